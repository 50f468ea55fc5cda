#pragma once
// A knob drawn as one straight pointer line from near its centre towards its
// edge, over whatever lies below it (the backdrop's knob face, a disc).
// Dragging and the wheel are the knob base's; a double-click restores the
// value the knob was first given.
//
// Threads: drawing and the mouse on the window thread; the value also arrives
// from the audio thread (IControl's atomics).
#include "IKnobControl.h"
#include "IRgba.h"
#include "zcairo_gui.h"

class ICairoLineKnob : public IKnobControl, public zcairo_gui {
public:
    // Radii in pixels from the centre; an outer radius of 0 becomes half the
    // rectangle's width at the first drawing. Angles in radians, 0 straight
    // up, growing clockwise: the pointer's angle at value 0 and at value 1.
    ICairoLineKnob(IEffectBase* plugin, std::int32_t paramIndex, const IBounds& rect, IRgba colour,
                   zcairo_canvas* canvas, double innerRadius, double outerRadius, double minimumAngle,
                   double maximumAngle);
    ~ICairoLineKnob() override;

    bool Draw(IGraphics* editor) override;

    float OuterRadius() const { return outerRadius_; }
    const IRgba& Colour() const { return colour_; }

private:
    float minimumAngle_;
    float maximumAngle_;
    float innerRadius_;
    float outerRadius_;
    IRgba colour_;
};
