// The equaliser's editor redrawn tick by tick after a user's gesture holds
// exactly the picture that a redraw of the whole editor gives for the same
// state: no control is drawn over itself where only part of it was repainted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EditorTestSupport.h"

namespace {

using namespace editortest;
using plugintest::MakePlugin;

enum class Gesture { Click, Drag, Wheel };

const char* NameOf(Gesture gesture) {
    switch (gesture) {
    case Gesture::Click: return "click";
    case Gesture::Drag: return "drag";
    case Gesture::Wheel: return "wheel";
    }
    return "?";
}

std::vector<std::uint32_t> Picture(IGraphics& editor) {
    std::vector<std::uint32_t> pixels;
    for (std::int32_t y = 0; y < editor.Height(); ++y)
        for (std::int32_t x = 0; x < editor.Width(); ++x)
            pixels.push_back(PixelAt(editor, x, y));
    return pixels;
}

// The timer ticks until a tick finds nothing to draw.
void TickUntilClean(IGraphics& editor) {
    for (int tick = 0; tick < 10 && Tick(editor); ++tick) {
    }
}

// A point where the control is the one the mouse reaches: inside its target
// rectangle and outside every visible control above it; the one nearest its
// centre. False when the control is covered everywhere.
bool PointOnTop(IGraphics& editor, std::int32_t index, std::int32_t& px, std::int32_t& py) {
    IControl* control = editor.ControlAt(index);
    const IBounds& r = control->HitRect();
    long best = -1;
    for (std::int32_t y = r.top; y < r.bottom; ++y)
        for (std::int32_t x = r.left; x < r.right; ++x) {
            if (!control->HitTest(x, y))
                continue;
            bool covered = false;
            for (std::int32_t above = index + 1; above < editor.ControlCount() && !covered; ++above) {
                IControl* other = editor.ControlAt(above);
                covered = !other->IsHidden() && !other->IsGreyed() && other->HitTest(x, y);
            }
            if (covered)
                continue;
            const long dx = 2 * x - (r.left + r.right);
            const long dy = 2 * y - (r.top + r.bottom);
            const long distance = dx * dx + dy * dy;
            if (best < 0 || distance < best) {
                best = distance;
                px = x;
                py = y;
            }
        }
    return best >= 0;
}

// Channel difference and count of the pixels that differ.
std::string Difference(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& whole,
                       std::int32_t width) {
    int count = 0, largest = 0, firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == whole[i])
            continue;
        if (count++ == 0) {
            firstX = static_cast<int>(i % width);
            firstY = static_cast<int>(i / width);
        }
        for (int shift = 0; shift < 24; shift += 8)
            largest = std::max(largest, std::abs(static_cast<int>((shown[i] >> shift) & 0xFF) -
                                                 static_cast<int>((whole[i] >> shift) & 0xFF)));
    }
    return std::to_string(count) + " pixels differ, first at (" + std::to_string(firstX) + ", " +
           std::to_string(firstY) + "), largest channel difference " + std::to_string(largest);
}

// Each control gets a plug-in of its own, as an editor just opened shows it,
// and the three gestures one after the other.
TEST(IncrementalRedraw, EveryGestureOnEveryControlLeavesTheWholeRedrawsPicture) {
    IMouseKeys keys;
    keys.left = true;
    int reached = 0;
    for (std::int32_t index = 0; index < 46; ++index) {
        auto plugin = MakePlugin();
        IGraphics& editor = *plugin->Editor();
        ASSERT_EQ(editor.ControlCount(), 46);
        const IBounds whole{0, 0, editor.Width(), editor.Height()};
        editor.InvalidateAllControls();
        TickUntilClean(editor);
        std::int32_t x = 0, y = 0;
        ASSERT_TRUE(PointOnTop(editor, index, x, y)) << "control " << index << " is out of the mouse's reach";
        for (const Gesture gesture : {Gesture::Click, Gesture::Drag, Gesture::Wheel}) {
            SCOPED_TRACE("control " + std::to_string(index) + " at (" + std::to_string(x) + ", " +
                         std::to_string(y) + "), " + NameOf(gesture));
            switch (gesture) {
            case Gesture::Click:
                editor.DispatchMouseDown(x, y, keys);
                EXPECT_EQ(editor.CapturedControl(), index);
                editor.DispatchMouseUp(x, y, keys);
                break;
            case Gesture::Drag:
                editor.DispatchMouseDown(x, y, keys);
                for (int step = 1; step <= 3; ++step)
                    editor.DispatchMouseDrag(x, y - 7 * step, keys);
                editor.DispatchMouseUp(x, y - 21, keys);
                break;
            case Gesture::Wheel:
                editor.DispatchMouseWheel(x, y, IMouseKeys{}, 2);
                break;
            }
            TickUntilClean(editor);
            const std::vector<std::uint32_t> shown = Picture(editor);
            editor.RedrawArea(whole);
            const std::vector<std::uint32_t> redrawn = Picture(editor);
            EXPECT_TRUE(shown == redrawn) << Difference(shown, redrawn, editor.Width());
            ++reached;
        }
    }
    EXPECT_EQ(reached, 46 * 3);
}

} // namespace
