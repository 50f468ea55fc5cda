#pragma once
// A level meter of five round LEDs in a column, lit from the bottom up: red
// at the top, yellow, then three green. It smooths what it shows with two
// followers stepped once per drawing, so it rises and falls over about 300 ms
// of redraws whatever the audio block size.
//
// Threads: the value (the linear peak of the newest sample frame) arrives on
// the audio thread through IControl::ValueFromHost, which only stores it
// (atomically) and flags the control; drawing, the followers and the frame
// rate belong to the window thread. No lock is shared between the two.
#include "IControl.h"
#include "PeakFollower.h"
#include "zcairo_gui.h"

class ICairoVULed : public IControl, public zcairo_gui {
public:
    static constexpr int kLedCount = 5;

    ICairoVULed(IEffectBase* plugin, zcairo_canvas* canvas, const IBounds& rect);
    ~ICairoVULed() override;

    // Steps the followers, draws the LEDs and flags itself again, so a meter
    // is redrawn on every editor tick while the window is open.
    bool Draw(IGraphics* editor) override;

    // How many LEDs the followers' state lights, 0 to 5 (fraction included).
    double LitAmount() const;
    std::int32_t FrameRate() const { return frameRate_; }
    const PeakFollower& FirstFollower() const { return first_; }
    const PeakFollower& SecondFollower() const { return second_; }

private:
    std::int32_t frameRate_ = -1; // the editor's, fixed at the first drawing
    double displayGain_;          // +18 dB
    PeakFollower first_;
    PeakFollower second_;
};
