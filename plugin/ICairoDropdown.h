#pragma once
// A value box: a framed, optionally rounded box with its parameter's value
// and unit. It drags and turns with the wheel like a knob; a double-click
// opens the value entry; for a parameter with a list of choices (Enum) a
// press opens the list instead. The pointer shows an up-down arrow over a box
// that drags and a text beam while a value is typed.
//
// Threads: window thread only; it reads its parameter's value while drawing.
#include "GrowString.h"
#include "IKnobControl.h"
#include "IRgba.h"
#include "zcairo_gui.h"
#include "zcairo_text.h"

class ICairoDropdown : public IKnobControl, public zcairo_gui, public zcairo_text {
public:
    // paramIndex must name an existing parameter. lineWidth in pixels;
    // cornerFactor 0 or less gives square corners, above 0 rounded ones
    // (smaller factors, larger radii); alignment 0 left, 1 right, 2 centred.
    // The font is resource fontId of type 10 (raw data).
    ICairoDropdown(IEffectBase* plugin, zcairo_canvas* canvas, const IBounds& rect, std::int32_t paramIndex,
                   IRgba frameColour, double lineWidth, double cornerFactor, std::int32_t alignment, bool showUnit,
                   IRgba fillColour, std::int32_t fontId, const char* fontPath);
    ~ICairoDropdown() override;

    void MouseDown(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override;
    void MouseDoubleClick(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override;
    void MouseOver(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override;
    void MouseOut() override;
    bool Draw(IGraphics* editor) override;

    // The text of the last drawing.
    const char* DisplayText() const { return displayText_.Get(); }
    const IRgba& FrameColour() const { return frameColour_; }
    const IRgba& FillColour() const { return fillColour_; }
    double LineWidth() const { return lineWidth_; }
    double CornerFactor() const { return cornerFactor_; }
    std::int32_t Alignment() const { return alignment_; }

private:
    bool IsChoiceList() const;
    // The editor that drew the box last; before the first drawing, the
    // plug-in's editor (null when there is none).
    IGraphics* CursorEditor() const;

    IRgba frameColour_;
    IRgba fillColour_;
    bool showUnit_;
    GrowString displayText_{128};
    double lineWidth_;
    double cornerFactor_;
    std::int32_t alignment_;
    IGraphics* editor_ = nullptr; // not owned
};
