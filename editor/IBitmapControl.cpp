/*
 * Draws a parameter's value as one frame of a multi-frame picture and turns clicks into new
 * values. IBitmapControl maps the value to a frame number in CurrentFrame, and Draw hands that
 * frame to the editor with the control's blend. ISwitchControl adds a fixed step on each click.
 * ISwitchFramesControl instead divides the rectangle into one slice per frame and sets the value
 * of the slice clicked. Both click paths end in FlagDirty(true), which clamps the value and sends
 * it to the plug-in.
 */
#include "IBitmapControl.h"

#include <algorithm>
#include <cmath>

#include "IGraphics.h"
#include "PictureCaches.h"

namespace {
// A null picture or a frame count of 0 or less counts as one frame, so callers divide by frames -
// 1 only after checking for at least two.
std::int32_t FrameCountOf(const IBitmapRef* picture) {
    return picture != nullptr ? std::max(1, picture->frameCount) : 1;
}
} // namespace

// The bounds are computed from the picture argument before picture_ is stored.
IBitmapControl::IBitmapControl(IEffectBase* plugin, std::int32_t x, std::int32_t y, std::int32_t paramIndex,
                               IBitmapRef* picture, std::int32_t blendMethod)
    : IControl(plugin, IBounds::ForFrame(x, y, picture), paramIndex, IBlend{blendMethod, 1.0f}),
      picture_(picture) {}

std::int32_t IBitmapControl::CurrentFrame() const {
    const std::int32_t frames = FrameCountOf(picture_);
    if (frames < 2)
        return 1;
    // A NaN value cannot reach here through FlagDirty, but a derived control
    // may store one directly: it shows the first frame.
    const double position = (frames - 1) * Value() + 0.5;
    // Also catches a negative position; a value just below 0, such as -0.1 with 5 frames (position
    // 0.1), still passes and gives frame 1.
    if (!(position >= 0.0))
        return 1;
    // Capping at frames before the cast keeps a large value from overflowing the integer: value 2
    // with 5 frames gives 8.5, capped to 5, plus 1 is 6, clamped to frame 5. Value 0.6 gives 2.9,
    // truncated to 2, so frame 3.
    const auto frame = static_cast<std::int64_t>(std::min(position, static_cast<double>(frames))) + 1;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(frame, 1, frames));
}

bool IBitmapControl::Draw(IGraphics* editor) {
    if (picture_ == nullptr)
        return false;
    const IBlend blend = Blend();
    // rect_ is the one-frame rectangle from the constructor; frame numbers count from 1.
    return editor->DrawPictureFrame(picture_, rect_, CurrentFrame(), &blend);
}

ISwitchControl::ISwitchControl(IEffectBase* plugin, std::int32_t x, std::int32_t y, std::int32_t paramIndex,
                               IBitmapRef* picture, std::int32_t blendMethod)
    : IBitmapControl(plugin, x, y, paramIndex, picture, blendMethod) {}

void ISwitchControl::MouseDown(std::int32_t, std::int32_t, const IMouseKeys&) {
    const std::int32_t frames = FrameCountOf(picture_);
    // A picture of one frame steps by 1, so the value goes 0, 1, then 2 wraps to 0.
    const double step = frames < 2 ? 1.0 : 1.0 / (frames - 1);
    double value = Value() + step;
    // The tolerance keeps a sum that rounding left just above 1 on the last frame: with 4 frames,
    // steps of 1/3 reach about 1.0 and show frame 4, and the next click gives about 1.33 and wraps
    // to 0.
    if (value > 1.001)
        value = 0.0;
    SetValue(value);
    // Clamps a stored value above 1 back to 1 and sends the result to the plug-in.
    FlagDirty(true);
}

void ISwitchControl::MouseDoubleClick(std::int32_t x, std::int32_t y, const IMouseKeys& keys) {
    // Replaces the base reset-to-default, so a quick second click steps again.
    MouseDown(x, y, keys);
}

ISwitchFramesControl::ISwitchFramesControl(IEffectBase* plugin, std::int32_t x, std::int32_t y,
                                           std::int32_t paramIndex, IBitmapRef* picture, bool slicesSideBySide,
                                           std::int32_t blendMethod)
    : ISwitchControl(plugin, x, y, paramIndex, picture, blendMethod) {
    // Lets RequestValueEntry open a prompt for this control; IControl starts with it disabled, and
    // the MouseDown below never requests one.
    valueEntryDisabled_ = false;
    // Uses the rectangle the base constructor has just set.
    BuildSlices(FrameCountOf(picture), slicesSideBySide);
}

ISwitchFramesControl::~ISwitchFramesControl() = default;

void ISwitchFramesControl::BuildSlices(std::int32_t count, bool sideBySide) {
    auto* slices = static_cast<IBounds*>(slices_.SetSize(count * static_cast<std::int32_t>(sizeof(IBounds)), true));
    // After a failed allocation or a size that does not match, no slice is written.
    if (slices == nullptr || SliceCount() != count)
        return;
    const IBounds r = rect_;
    if (sideBySide) {
        // Truncation leaves the remainder outside every slice: width 100 over 3 frames gives
        // slices 0-33, 33-66 and 66-99, so a click in column 99 sets nothing.
        const auto w = static_cast<std::int32_t>(static_cast<float>(r.Width()) / static_cast<float>(count));
        for (std::int32_t i = 0; i < count; ++i)
            slices[i] = {r.left + i * w, r.top, r.left + i * w + w, r.bottom};
    } else {
        const auto h = static_cast<std::int32_t>(static_cast<float>(r.Height()) / static_cast<float>(count));
        for (std::int32_t i = 0; i < count; ++i)
            slices[i] = {r.left, r.top + i * h, r.right, r.top + i * h + h};
    }
}

std::int32_t ISwitchFramesControl::SliceCount() const {
    return slices_.Size() / static_cast<std::int32_t>(sizeof(IBounds));
}

IBounds ISwitchFramesControl::SliceAt(std::int32_t index) const {
    if (index < 0 || index >= SliceCount())
        return {};
    return static_cast<const IBounds*>(slices_.Data())[index];
}

void ISwitchFramesControl::MouseDown(std::int32_t x, std::int32_t y, const IMouseKeys&) {
    const std::int32_t count = SliceCount();
    // With 3 slices, a click in the middle one sets 1 / 2 = 0.5.
    for (std::int32_t i = 0; i < count; ++i) {
        const IBounds slice = SliceAt(i);
        // Edges are half-open, so a point on a shared edge belongs to the later slice; an empty
        // slice never matches.
        if (!slice.IsEmpty() && slice.left <= x && x < slice.right && slice.top <= y && y < slice.bottom) {
            // A single slice (a picture of one frame, which this control is
            // not meant for) would divide by zero: it sets 0.
            SetValue(count > 1 ? static_cast<double>(i) / (count - 1) : 0.0);
            break;
        }
    }
    // Runs even when no slice matched, sending the unchanged value again.
    FlagDirty(true);
}

void ISwitchFramesControl::MouseDoubleClick(std::int32_t x, std::int32_t y, const IMouseKeys& keys) {
    MouseDown(x, y, keys);
}

void ISwitchFramesControl::MoveTo(std::int32_t x, std::int32_t y) {
    IControl::MoveTo(x, y);
    // Keeps the slice count, but the side-by-side choice made at construction is not kept.
    BuildSlices(SliceCount(), false);
}
