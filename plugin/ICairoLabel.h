#pragma once
// A fixed line of text in a font from the module's resources.
// Threads: window thread.
#include "GrowString.h"
#include "IControl.h"
#include "IRgba.h"
#include "zcairo_gui.h"
#include "zcairo_text.h"

class ICairoLabel : public IControl, public zcairo_gui, public zcairo_text {
public:
    // sizeFactor: the font size as a share of the rectangle's height;
    // alignment: 0 left, 1 right, 2 centred. The font is resource fontId of
    // type 10 (raw data); fontPath names the file it was made from.
    ICairoLabel(IEffectBase* plugin, zcairo_canvas* canvas, const IBounds& rect, IRgba colour, const char* text,
                std::int32_t fontId, const char* fontPath, double sizeFactor, std::int32_t alignment);
    ~ICairoLabel() override;

    bool Draw(IGraphics* editor) override;

    const char* LabelText() const { return label_.Get(); }
    const IRgba& Colour() const { return colour_; }

private:
    GrowString label_{128};
    IRgba colour_;
    double sizeFactor_;
    std::int32_t alignment_;
};
