/*
 * Base behaviour shared by every editor control: values coming in, values going out, and the flags
 * that decide redraws. Values arrive through ValueFromHost, ValueFromUser and the mouse handlers,
 * and these paths end in FlagDirty. FlagDirty clamps the value to the range, sets both redraw
 * flags, and with push also sends the value to the plug-in and the captions. With or without push,
 * it gives the value to the editor for the other controls of the parameter. FlagClean after each
 * redraw makes a flagged control draw on two ticks, and auxiliary entries are packed IAuxParam
 * records in a heap block.
 */
#include "IControl.h"

#include <cmath>
#include <cstring>

#include "ICaptionControl.h"
#include "IEffectBase.h"
#include "IGraphics.h"
#include "IParameter.h"

namespace {
// NaN on either side counts as different.
bool Differs(double a, double b) { return !(a == b); }
} // namespace

IControl::IControl(IEffectBase* plugin, const IBounds& rect, std::int32_t paramIndex, IBlend blend)
    : plugin_(plugin), rect_(rect), hitRect_(rect), resizeRect_(rect), paramIndex_(paramIndex),
      blendMethod_(blend.method), blendWeight_(blend.weight) {}

IControl::~IControl() = default;

IGraphics* IControl::Editor() const { return plugin_ != nullptr ? plugin_->Editor() : nullptr; }

IParameter* IControl::Parameter() const {
    return plugin_ != nullptr && paramIndex_ >= 0 ? plugin_->ParameterAt(paramIndex_) : nullptr;
}

void IControl::MouseDown(std::int32_t, std::int32_t, const IMouseKeys& keys) {
    if (keys.right)
        RequestValueEntry();
}

void IControl::MouseUp(std::int32_t, std::int32_t, const IMouseKeys&) {}

void IControl::MouseDrag(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const IMouseKeys&) {}

void IControl::MouseDoubleClick(std::int32_t, std::int32_t, const IMouseKeys&) {
    // Negative until the first ValueFromHost, so a double-click before then does nothing.
    const double defaultValue = DefaultValue();
    if (defaultValue >= 0.0) {
        SetValue(defaultValue);
        FlagDirty(true);
    }
}

void IControl::MouseWheel(std::int32_t, std::int32_t, const IMouseKeys&, std::int32_t) {}

bool IControl::KeyDown(std::int32_t, std::int32_t, IKeyCode) { return false; }

void IControl::MouseOver(std::int32_t, std::int32_t, const IMouseKeys&) {}

void IControl::MouseOut() {}

void IControl::ScaleChanged(double) {}

void IControl::ValueFromHost(double value) {
    // The first host value becomes the default and is stored without flagging or pushing anything.
    if (DefaultValue() < 0.0) {
        SetValue(value);
        defaultValue_.store(value, std::memory_order_relaxed);
        return;
    }
    if (Differs(value, Value())) {
        SetValue(value);
        // Not pushed back to the plug-in side the value came from.
        FlagDirty(false);
        SetRedrawAgain();
    }
}

void IControl::ValueFromUser(double value) {
    if (Differs(value, Value())) {
        SetValue(value);
        // Pushed to the plug-in, unlike a host value.
        FlagDirty(true);
        SetRedrawAgain();
    }
}

void IControl::TextEntered(const char*) {}

void IControl::SetHidden(bool hidden) {
    hidden_.store(hidden, std::memory_order_relaxed);
    SetRedrawAgain();
    // Showing sets weight 1 whatever the greyed flag holds.
    blendWeight_.store(hidden ? 0.0f : 1.0f, std::memory_order_relaxed);
    FlagDirty(false);
}

void IControl::SetGrayed(bool greyed) {
    greyed_.store(greyed, std::memory_order_relaxed);
    // A greyed control draws at a quarter of full weight.
    blendWeight_.store(greyed ? 0.25f : 1.0f, std::memory_order_relaxed);
    FlagDirty(false);
}

bool IControl::HitTest(std::int32_t x, std::int32_t y) {
    if (hitRect_.IsEmpty())
        return false;
    // Right and bottom lie outside: a rectangle {0, 0, 10, 10} takes x from 0 to 9.
    return hitRect_.left <= x && x < hitRect_.right && hitRect_.top <= y && y < hitRect_.bottom;
}

void IControl::FlagDirty(bool push) {
    // A NaN fails both comparisons and is stored as the maximum's min, which
    // std::fmin resolves to the maximum: no NaN reaches the plug-in.
    const double value = Value();
    // Example with the default range: 1.2 becomes 1 and -0.3 becomes 0.
    const double clamped = value < minimum_ ? minimum_ : std::fmin(value, maximum_);
    SetValue(clamped);
    dirty_.store(true, std::memory_order_relaxed);
    SetRedrawAgain();
    if (push && plugin_ != nullptr && paramIndex_ >= 0) {
        plugin_->SetParameterFromGUI(paramIndex_, clamped);
        if (IParameter* parameter = Parameter()) {
            if (valueCaption_ != nullptr) {
                char text[32];
                // Formats the parameter's own value, read after the plug-in took the new one,
                // rather than the control's clamped value.
                parameter->FormatValue(parameter->Value(), false, text, true);
                valueCaption_->SetCaption(text);
            }
            if (nameCaption_ != nullptr)
                nameCaption_->SetCaption(parameter->Name());
        }
    }
    // Runs with or without push, so every control of the parameter follows this one.
    if (paramIndex_ >= 0) {
        if (IGraphics* editor = Editor())
            editor->PushParamValue(paramIndex_, clamped, true);
    }
}

void IControl::FlagClean() {
    // A control flagged by FlagDirty has both flags set: the first clean leaves it dirty, and the
    // second clears it, giving two redraws.
    dirty_.store(redrawAgain_.load(std::memory_order_relaxed), std::memory_order_relaxed);
    redrawAgain_.store(false, std::memory_order_relaxed);
}

bool IControl::NeedsRedraw() { return IsDirty(); }

void IControl::EditorIdle() {}

void IControl::AuxValueFromHost(std::int32_t entry, double value) {
    if (entry < 0 || entry >= AuxParamCount())
        return;
    // Only the entry's last value changes; the control's own value stays.
    IAuxParam& aux = static_cast<IAuxParam*>(auxParams_.Data())[entry];
    if (Differs(value, aux.lastValue)) {
        aux.lastValue = value;
        FlagDirty(false);
        SetRedrawAgain();
    }
}

void IControl::MoveTo(std::int32_t x, std::int32_t y) {
    const std::int32_t width = rect_.Width();
    const std::int32_t height = rect_.Height();
    // Example: {10, 10, 50, 30} moved to (100, 0) becomes {100, 0, 140, 20}.
    rect_ = {x, y, x + width, y + height};
    hitRect_ = rect_;
}

std::int32_t IControl::AuxParamCount() const {
    return auxParams_.Size() / static_cast<std::int32_t>(sizeof(IAuxParam));
}

std::int32_t IControl::FindAuxEntry(std::int32_t paramIndex) const {
    const auto* entries = static_cast<const IAuxParam*>(auxParams_.Data());
    for (std::int32_t i = 0; i < AuxParamCount(); ++i) {
        if (entries[i].paramIndex == paramIndex)
            return i;
    }
    return -1;
}

void IControl::AddAuxParam(std::int32_t paramIndex) {
    const std::int32_t count = AuxParamCount();
    auto* entries = static_cast<IAuxParam*>(
        auxParams_.SetSize((count + 1) * static_cast<std::int32_t>(sizeof(IAuxParam)), false));
    // The new entry is written only when the block really holds count + 1 records.
    if (entries != nullptr && auxParams_.Size() == (count + 1) * static_cast<std::int32_t>(sizeof(IAuxParam)))
        entries[count] = IAuxParam{-1.0, paramIndex};
}

void IControl::RequestValueEntry() {
    if (paramIndex_ < 0 || valueEntryDisabled_)
        return;
    IParameter* parameter = Parameter();
    IGraphics* editor = Editor();
    if (parameter == nullptr || editor == nullptr)
        return;
    IBounds area = rect_;
    // A parameter with display texts gets its menu over the full rectangle.
    if (parameter->ValueTextCount() <= 0) {
        // Centred on the rectangle in single precision, truncated to pixels.
        const auto cx = static_cast<std::int32_t>(static_cast<float>(rect_.left + rect_.right) * 0.5f);
        const auto cy = static_cast<std::int32_t>(static_cast<float>(rect_.top + rect_.bottom) * 0.5f);
        const auto halfWidth = static_cast<std::int32_t>(static_cast<float>(rect_.Width()) * 0.5f);
        const auto halfHeight = static_cast<std::int32_t>(static_cast<float>(rect_.Height()) * 0.5f);
        area = {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
    }
    editor->AskParamValue(this, parameter, &area);
    // Marks the control for one more redraw after the prompt.
    SetRedrawAgain();
}
