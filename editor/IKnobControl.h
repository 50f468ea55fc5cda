#pragma once
// A control whose value follows mouse drags and wheel turns. It has no drawing
// of its own: knob-like controls derive from it and draw themselves.
#include "IControl.h"

class IKnobControl : public IControl {
public:
    static constexpr std::int32_t Vertical = 0; // any other direction is horizontal

    // gearing: how many hit-rectangle lengths of mouse travel sweep the range.
    IKnobControl(IEffectBase* plugin, const IBounds& rect, std::int32_t paramIndex, std::int32_t direction,
                 double gearing);

    // Vertical: moving up raises the value by dy / (hit top - hit bottom) /
    // gearing; Shift or Control gear ten times finer.
    void MouseDrag(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy, const IMouseKeys& keys) override;
    // 0.01 per notch, 0.001 with Shift or Control.
    void MouseWheel(std::int32_t x, std::int32_t y, const IMouseKeys& keys, std::int32_t notches) override;

    std::int32_t Direction() const { return direction_; }
    double Gearing() const { return gearing_; }

protected:
    std::int32_t direction_;
    double gearing_;
};
