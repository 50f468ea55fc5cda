#pragma once
// The picture controls: a control that draws the frame of its picture chosen
// by its value, a switch that steps through the frames on every click, and a
// switch whose click picks the frame of the slice under the pointer.
#include "HeapBlock.h"
#include "IControl.h"

struct IBitmapRef;

class IBitmapControl : public IControl {
public:
    // The rectangle is one frame of the picture placed at (x, y). The picture
    // is shared by the process and not owned; a null picture makes a control
    // of zero size that draws nothing.
    IBitmapControl(IEffectBase* plugin, std::int32_t x, std::int32_t y, std::int32_t paramIndex,
                   IBitmapRef* picture, std::int32_t blendMethod);

    // Frame 1 for a single-frame picture, else trunc((N - 1) x value + 0.5) + 1
    // kept within 1..N. False, drawing nothing, without a picture.
    bool Draw(IGraphics* editor) override;

    IBitmapRef* Picture() const { return picture_; }
    // The frame Draw would pick for the current value (1 without a picture).
    std::int32_t CurrentFrame() const;

protected:
    IBitmapRef* picture_;
};

class ISwitchControl : public IBitmapControl {
public:
    ISwitchControl(IEffectBase* plugin, std::int32_t x, std::int32_t y, std::int32_t paramIndex, IBitmapRef* picture,
                   std::int32_t blendMethod);

    // Whatever the button: steps the value by 1 / (N - 1), wrapping to 0 after
    // the last frame, and sends it to the plug-in.
    void MouseDown(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override;
    void MouseDoubleClick(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override;
};

class ISwitchFramesControl : public ISwitchControl {
public:
    // One click slice per frame of the picture, side by side or stacked.
    ISwitchFramesControl(IEffectBase* plugin, std::int32_t x, std::int32_t y, std::int32_t paramIndex,
                         IBitmapRef* picture, bool slicesSideBySide, std::int32_t blendMethod);
    ~ISwitchFramesControl() override;

    // Whatever the button: the first slice holding the point sets the value
    // i / (count - 1); outside every slice the value stays. Sent in both cases.
    void MouseDown(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override;
    void MouseDoubleClick(std::int32_t x, std::int32_t y, const IMouseKeys& keys) override;
    // Moves, then rebuilds the slices as stacked bands of the new rectangle.
    void MoveTo(std::int32_t x, std::int32_t y) override;

    std::int32_t SliceCount() const;
    // The empty rectangle outside the list.
    IBounds SliceAt(std::int32_t index) const;

private:
    void BuildSlices(std::int32_t count, bool sideBySide);

    HeapBlock slices_{4096}; // IBounds, one per frame, in frame order
};
