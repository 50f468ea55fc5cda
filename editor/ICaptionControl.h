#pragma once
// A control that shows a line of text (a parameter's value or name, set by the
// control it belongs to). It draws the text with the editor's text drawing in
// its own text style.
#include "IControl.h"

class ICaptionControl : public IControl {
public:
    ICaptionControl(IEffectBase* plugin, const IBounds& rect, const char* text = "");

    // Replaces the text; flags the control when the text changed.
    void SetCaption(const char* text);
    const char* Caption() const { return text_.Get(); }

    bool Draw(IGraphics* editor) override;

private:
    GrowString text_{128};
};
