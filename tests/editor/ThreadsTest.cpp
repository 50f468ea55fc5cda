// Values pushed on the audio thread (under the plug-in lock) while the window
// thread ticks, draws and drags: run under the thread sanitizer this shows the
// controls' shared value and redraw flags are safe to touch from both.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CairoKnob.h"
#include "EditorTestSupport.h"
#include "zcairo_canvas.h"

TEST(EditorThreadsTest, AudioThreadPushesWhileTheWindowThreadDraws) {
    EditorTestEffect effect;
    auto* canvas = new zcairo_canvas(&effect);
    effect.SetCanvas(canvas);
    auto* editor = new TestEditor(&effect, 200, 100);
    auto* knob = new CairoKnob(&effect, canvas, {10, 10, 60, 70}, 0, 104);
    auto* twin = new CairoKnob(&effect, canvas, {80, 10, 130, 70}, 0, 105);
    editor->AppendControl(knob);
    editor->AppendControl(twin);
    effect.AttachEditor(editor);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        for (int i = 0; i < 2000; ++i) {
            CritLockGuard guard(&effect.Lock());
            editor->PushParamValue(0, (i % 100) / 100.0, true);
        }
        done = true;
    });
    const IMouseKeys left{true, false, false, false, false};
    int ticks = 0;
    while (!done || ticks < 10) {
        editor->DispatchMouseDown(30, 30, left);
        editor->DispatchMouseDrag(30, 30 - (ticks % 7), left);
        editor->DispatchMouseUp(30, 30, left);
        editor->Tick();
        ++ticks;
    }
    audio.join();
    EXPECT_GE(knob->Value(), 0.0);
    EXPECT_LE(knob->Value(), 1.0);
    knob->ValueFromUser(0.3);
    EXPECT_EQ(twin->Value(), 0.3); // a user change still reaches the twin
}
