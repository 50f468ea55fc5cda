// The timer tick's dirty area (every change drawn on two consecutive ticks,
// idle calls on every second clean tick) and the paint's redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestSupport.h"

namespace {
class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor = new TestEditor(&effect);
        effect.AttachEditor(editor);
    }
    LoggingControl* Add(const IBounds& rect, const char* name, std::uint32_t colour = 0) {
        auto* control = new LoggingControl(&effect, rect, -1, &log, name, colour);
        editor->AppendControl(control);
        return control;
    }
    // Runs one tick as the window does; returns the names drawn.
    std::vector<std::string> Tick() {
        log.clear();
        editor->Tick();
        return log;
    }

    EditorTestEffect effect;
    TestEditor* editor = nullptr;
    std::vector<std::string> log;
};
using Names = std::vector<std::string>;
} // namespace

TEST_F(RedrawTest, NewControlsAreDrawnOnTheFirstTwoTicksThenIdle) {
    Add({0, 0, 10, 10}, "a");
    Add({50, 50, 60, 60}, "b");
    EXPECT_EQ(Tick(), (Names{"a:Draw", "b:Draw"})); // dirty from construction
    EXPECT_EQ(editor->LastPresented(), (IBounds{0, 0, 60, 60}));
    // A new control starts dirty without redraw-again: drawn once.
    EXPECT_EQ(Tick(), Names{});
    EXPECT_EQ(effect.idleCalls, 0);
}

TEST_F(RedrawTest, IdleComesOnEverySecondCleanTickAndAChangeRestartsTheCount) {
    LoggingControl* a = Add({0, 0, 10, 10}, "a");
    Tick(); // draws the new control
    ASSERT_FALSE(a->NeedsRedraw());
    std::vector<int> idleAfterTick;
    std::vector<bool> drawnOnTick;
    for (int tick = 1; tick <= 8; ++tick) {
        if (tick == 3)
            a->FlagDirty(false); // changed just before the 3rd tick
        drawnOnTick.push_back(!Tick().empty());
        idleAfterTick.push_back(effect.idleCalls);
    }
    EXPECT_EQ(drawnOnTick, (std::vector<bool>{false, false, true, true, false, false, false, false}));
    // Idle on the 2nd tick, then (the count restarted by ticks 3 and 4) on the 6th and 8th.
    EXPECT_EQ(idleAfterTick, (std::vector<int>{0, 1, 1, 1, 1, 2, 2, 3}));
    EXPECT_EQ(a->idleCalls, 3);
}

TEST_F(RedrawTest, APaintDrawsEverythingMeetingTheAreaInPainterOrder) {
    Add({0, 0, 200, 150}, "back", 0x111111);
    LoggingControl* knob = Add({20, 20, 60, 60}, "knob", 0x222222);
    Add({100, 100, 150, 140}, "far", 0x333333);
    Add({40, 40, 80, 80}, "above", 0x444444);
    Tick();
    Tick();
    knob->FlagDirty(false);
    EXPECT_EQ(Tick(), (Names{"back:Draw", "knob:Draw", "above:Draw"}));
    const std::uint32_t* pixels = editor->DrawPixels();
    const std::int32_t span = editor->DrawRowSpan();
    EXPECT_EQ(pixels[30 * span + 30], 0x222222u);
    EXPECT_EQ(pixels[50 * span + 50], 0x444444u); // the control above covers the knob
    EXPECT_EQ(pixels[10 * span + 10], 0x111111u);
}

TEST_F(RedrawTest, RedrawAreaUsesTheOneSidedMeetsAndFlagsEveryControlClean) {
    LoggingControl* right = Add({200, 120, 250, 150}, "right");
    LoggingControl* left = Add({50, 120, 100, 150}, "left");
    LoggingControl* hidden = Add({120, 120, 130, 130}, "hidden");
    hidden->SetHidden(true);
    log.clear();
    EXPECT_TRUE(editor->RedrawArea({100, 100, 200, 200}));
    EXPECT_EQ(log, (Names{"right:Draw"}));
    EXPECT_EQ(editor->DrawArea(), (IBounds{100, 100, 200, 200}));
    // Drawn or not, everything was flagged clean once: the hidden control was
    // flagged twice (new, then hidden) and is dirty for one more tick.
    EXPECT_FALSE(right->NeedsRedraw());
    EXPECT_FALSE(left->NeedsRedraw());
    EXPECT_TRUE(hidden->NeedsRedraw());
}

TEST_F(RedrawTest, HiddenDirtyControlsStillCountForTheArea) {
    Tick();
    LoggingControl* hidden = Add({10, 10, 20, 20}, "hidden");
    hidden->SetHidden(true);
    IBounds area;
    EXPECT_TRUE(editor->CollectDirtyArea(&area));
    EXPECT_EQ(area, (IBounds{10, 10, 20, 20}));
}

TEST_F(RedrawTest, AnEditorWithoutControlsStillPresents) {
    EXPECT_TRUE(editor->RedrawArea({1, 2, 3, 4}));
    EXPECT_EQ(editor->PresentCount(), 1);
    EXPECT_EQ(editor->LastPresented(), (IBounds{1, 2, 3, 4}));
}

TEST_F(RedrawTest, InvalidateAllControlsDrawsEverythingOnTwoTicks) {
    Add({0, 0, 10, 10}, "a");
    Add({20, 20, 30, 30}, "b");
    Tick();
    Tick();
    editor->InvalidateAllControls();
    EXPECT_EQ(Tick(), (Names{"a:Draw", "b:Draw"}));
    EXPECT_EQ(Tick(), (Names{"a:Draw", "b:Draw"}));
    EXPECT_EQ(Tick(), Names{});
}

TEST_F(RedrawTest, APaintForAnotherReasonCostsADirtyControlOneOfItsDraws) {
    LoggingControl* a = Add({0, 0, 10, 10}, "a");
    Tick();
    a->FlagDirty(false);
    editor->RedrawArea({100, 100, 110, 110}); // uncovered elsewhere
    EXPECT_EQ(Tick(), (Names{"a:Draw"}));
    EXPECT_EQ(Tick(), Names{});
}
