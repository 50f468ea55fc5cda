#include "IKnobControl.h"

IKnobControl::IKnobControl(IEffectBase* plugin, const IBounds& rect, std::int32_t paramIndex,
                           std::int32_t direction, double gearing)
    : IControl(plugin, rect, paramIndex, IBlend{0, 1.0f}), direction_(direction), gearing_(gearing) {}

void IKnobControl::MouseDrag(std::int32_t, std::int32_t, std::int32_t dx, std::int32_t dy, const IMouseKeys& keys) {
    const double gearing = keys.shift || keys.control ? gearing_ * 10.0 : gearing_;
    const bool vertical = direction_ == Vertical;
    const std::int32_t length = vertical ? hitRect_.top - hitRect_.bottom : hitRect_.right - hitRect_.left;
    // A hit rectangle of zero length (or a gearing of 0) has no travel to
    // divide by: the value stays rather than jumping to an end.
    if (length != 0 && gearing != 0.0)
        AddToValue(static_cast<double>(vertical ? dy : dx) / static_cast<double>(length) / gearing);
    FlagDirty(true);
}

void IKnobControl::MouseWheel(std::int32_t, std::int32_t, const IMouseKeys& keys, std::int32_t notches) {
    AddToValue(notches * (keys.shift || keys.control ? 0.001 : 0.01));
    FlagDirty(true);
}
