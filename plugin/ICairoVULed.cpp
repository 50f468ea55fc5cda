/*
 * A five-LED level meter that smooths its value on the window thread. Each drawing feeds the
 * stored value, times the +18 dB display gain, through two peak followers in series. It maps the
 * second follower's state onto 0 to 5 lit LEDs and paints the column, lighting it from the bottom
 * up. It then flags itself dirty, so it is drawn again on every editor tick.
 */
#include "ICairoVULed.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "IGraphics.h"
#include "IRgba.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// 10^(18/20), 10^(3.9/20), the floor 1e-6 and the full-scale level 10^(3/20),
// written as the exponentials they are computed from.
const double kDisplayGain = std::exp(2.0723265836946);
const double kLevelGain = std::exp(0.44900409313383);
const double kLevelFloor = std::exp(-13.815510557964);
const double kFullScale = std::exp(0.3453877639491);

// LED 0 is drawn at the top, so it is red, LED 1 is yellow, and all the rest are green.
IRgba LedBase(int led) {
    if (led == 0)
        return {255, 255, 0, 0};
    if (led == 1)
        return {255, 255, 255, 0};
    return {255, 0, 255, 0};
}
} // namespace

ICairoVULed::ICairoVULed(IEffectBase* plugin, zcairo_canvas* canvas, const IBounds& rect)
    : IControl(plugin, rect, -1, IBlend{0, 1.0f}), zcairo_gui(canvas, this), displayGain_(kDisplayGain) {}

ICairoVULed::~ICairoVULed() = default;

double ICairoVULed::LitAmount() const {
    // The level is clamped between the floor and full scale, normalised, and square-rooted. A
    // level of a quarter of full scale gives sqrt(0.25) × 5 = 2.5 LEDs.
    const double level = std::clamp(kLevelGain * second_.State, kLevelFloor, kFullScale);
    return std::clamp(5.0 * std::sqrt(level / kFullScale), 0.0, 5.0);
}

bool ICairoVULed::Draw(IGraphics* editor) {
    // frameRate_ stays -1 until the first drawing that has an editor, so the followers are set up
    // exactly once.
    if (frameRate_ < 0 && editor != nullptr) {
        frameRate_ = editor->FrameRate();
        // A follower closes 99 % of a step in 300 ms of redraws.
        const double coefficient = std::pow(0.01, 1.0 / (frameRate_ * 300 * 0.001));
        for (PeakFollower* follower : {&first_, &second_}) {
            follower->Rate = frameRate_;
            follower->Rise = coefficient;
            follower->Fall = coefficient;
        }
    }
    BeginControlDraw(editor);
    cairo_t* cr = Context();
    if (cr == nullptr)
        return false;
    const IBounds& r = DrawRect();
    const double alpha = IsGreyed() ? 0.4 : 1.0;
    const double radius = (r.right - r.left) * 0.5;

    first_.Step(std::fabs(displayGain_ * Value()));
    second_.Step(std::fabs(first_.State));
    const double lit = LitAmount();
    // Splits the lit amount, so 2.5 gives a whole of 2 and a fraction of 0.5.
    const double fraction = std::fmod(lit, 1.0);
    const double whole = lit - fraction;

    for (int led = 0; led < kLedCount; ++led) {
        IRgba colour = LedBase(led);
        // Tracing lit = 2.5: LEDs 3 and 4 are at full brightness, LED 2 (5 - ceil 2.5) is at 50,
        // and LEDs 0 and 1 stay at the dim floor of 15.
        if (led < kLedCount - whole) {
            if (led == kLedCount - std::ceil(lit))
                colour.SetBrightness(std::max(fraction * 100, 15.0));
            else
                colour.SetBrightness(15);
        } else {
            colour.SetBrightness(100);
        }
        cairo_set_source_rgba(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, alpha);
        // LED centres are one diameter plus 5.5 pixels apart, starting from the truncated top
        // centre.
        cairo_arc(cr, r.left + radius, std::trunc(r.top + radius) + led * (2 * radius + 5.5), radius, 0, 2 * kPi);
        cairo_fill(cr);
    }
    EndControlDraw();
    // Marking itself dirty after every drawing keeps the meter redrawn, and so the followers
    // stepped, on each tick.
    FlagDirty(true);
    return true;
}
