// Mouse and key events through the editor: hit order, capture, host gestures,
// mouse-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestSupport.h"

namespace {
const IMouseKeys kLeft{true, false, false, false, false};
const IMouseKeys kRight{false, true, false, false, false};

class DispatchTest : public ::testing::Test {
protected:
    // Index 0: a backdrop-like control over the whole editor; 1 and 2 overlap
    // at (40..60, 40..60); 2 is bound to parameter 5.
    void SetUp() override {
        editor = new TestEditor(&effect);
        effect.AttachEditor(editor);
        backdrop = Add({0, 0, 200, 150}, -1, "back");
        lower = Add({20, 20, 60, 60}, 4, "lower");
        upper = Add({40, 40, 80, 80}, 5, "upper");
        log.clear();
    }
    LoggingControl* Add(const IBounds& rect, std::int32_t param, const char* name) {
        auto* control = new LoggingControl(&effect, rect, param, &log, name);
        editor->AppendControl(control);
        return control;
    }

    EditorTestEffect effect;
    TestEditor* editor = nullptr;
    std::vector<std::string> log;
    LoggingControl* backdrop = nullptr;
    LoggingControl* lower = nullptr;
    LoggingControl* upper = nullptr;
};
} // namespace

TEST_F(DispatchTest, PressGoesToTheTopmostVisibleEnabledControl) {
    editor->DispatchMouseDown(50, 50, kLeft);
    EXPECT_EQ(editor->CapturedControl(), 2);
    upper->SetHidden(true);
    editor->DispatchMouseDown(50, 50, kLeft);
    EXPECT_EQ(editor->CapturedControl(), 1);
    lower->SetGrayed(true);
    editor->DispatchMouseDown(50, 50, kLeft);
    EXPECT_EQ(editor->CapturedControl(), 0); // the backdrop takes part like any control
    EXPECT_EQ(log, (std::vector<std::string>{"upper:MouseDown@50,50", "lower:MouseDown@50,50",
                                             "back:MouseDown@50,50"}));
    editor->DispatchMouseDown(500, 500, kLeft); // outside every control
    EXPECT_EQ(editor->CapturedControl(), -1);
    EXPECT_EQ(editor->LastMouseX(), -1);
}

TEST_F(DispatchTest, PressAndReleaseFrameTheHostGesture) {
    editor->DispatchMouseDown(50, 50, kLeft);
    editor->DispatchMouseUp(300, 300, kLeft); // the captured control gets the release wherever it is
    EXPECT_EQ(effect.begun, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(effect.ended, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(log, (std::vector<std::string>{"upper:MouseDown@50,50", "upper:MouseUp@300,300"}));
    EXPECT_EQ(editor->CapturedControl(), -1);
    // A control without a parameter makes no gesture.
    editor->DispatchMouseDown(5, 5, kLeft);
    editor->DispatchMouseUp(5, 5, kLeft);
    EXPECT_EQ(effect.begun.size(), 1u);
    EXPECT_EQ(effect.ended.size(), 1u);
    // A release over nothing after a press over nothing does nothing.
    editor->DispatchMouseDown(500, 5, kLeft);
    editor->DispatchMouseUp(500, 5, kLeft);
    EXPECT_EQ(effect.ended.size(), 1u);
}

TEST_F(DispatchTest, RightPressUnderVst3OpensTheHostMenuOnly) {
    editor->DispatchMouseDown(70, 70, kRight);
    ASSERT_EQ(effect.hostMenus.size(), 1u);
    EXPECT_EQ(effect.hostMenus[0].index, 5);
    EXPECT_EQ(effect.hostMenus[0].x, 70);
    EXPECT_TRUE(effect.begun.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(editor->CapturedControl(), -1);
    // The release reaches the control under the pointer and ends a gesture
    // that never began.
    editor->DispatchMouseUp(70, 70, kRight);
    EXPECT_EQ(log, (std::vector<std::string>{"upper:MouseUp@70,70"}));
    EXPECT_EQ(effect.ended, (std::vector<std::int32_t>{5}));
    // A right press on a control without a parameter is an ordinary press.
    log.clear();
    editor->DispatchMouseDown(5, 5, kRight);
    EXPECT_EQ(log, (std::vector<std::string>{"back:MouseDown@5,5"}));
}

TEST_F(DispatchTest, AaxRightPressIsOfferedToTheHostFirst) {
    EditorTestEffect aax(FormatApi::Aax);
    auto* aaxEditor = new TestEditor(&aax);
    aax.AttachEditor(aaxEditor);
    std::vector<std::string> aaxLog;
    aaxEditor->AppendControl(new LoggingControl(&aax, {0, 0, 50, 50}, 3, &aaxLog, "knob"));
    aaxEditor->AppendControl(new LoggingControl(&aax, {50, 0, 100, 50}, -1, &aaxLog, "label"));
    static std::vector<std::int32_t> offered;
    static std::int32_t answer = 0;
    offered.clear();
    IGraphics::SetHostPressHandler([](AAX_IViewContainer*, std::int32_t param, std::int32_t modifiers) {
        offered.push_back(param);
        offered.push_back(modifiers);
        return answer;
    });
    // Without a view container nothing is offered.
    aaxEditor->DispatchMouseDown(10, 10, kRight);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(aax.begun, (std::vector<std::int32_t>{3}));
    aaxEditor->DispatchMouseUp(10, 10, kRight);

    aaxEditor->SetViewContainer(reinterpret_cast<AAX_IViewContainer*>(&aax));
    aaxLog.clear();
    answer = 0; // the host takes it: the control gets nothing, the capture stays
    const IMouseKeys shiftRight{false, true, true, false, false};
    aaxEditor->DispatchMouseDown(10, 10, shiftRight);
    EXPECT_EQ(offered, (std::vector<std::int32_t>{3, 16 | 1}));
    EXPECT_TRUE(aaxLog.empty());
    EXPECT_EQ(aaxEditor->CapturedControl(), 0);
    aaxEditor->DispatchMouseUp(10, 10, kRight);
    EXPECT_EQ(aaxLog, (std::vector<std::string>{"knob:MouseUp@10,10"}));
    EXPECT_EQ(aax.ended, (std::vector<std::int32_t>{3, 3}));

    answer = 1; // refused: an ordinary press
    aaxLog.clear();
    aaxEditor->DispatchMouseDown(10, 10, kRight);
    EXPECT_EQ(aax.begun, (std::vector<std::int32_t>{3, 3}));
    EXPECT_EQ(aaxLog, (std::vector<std::string>{"knob:MouseDown@10,10"}));
    offered.clear();
    aaxEditor->DispatchMouseDown(60, 10, kLeft); // no parameter: never offered
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(aax.hostMenus.empty());
    IGraphics::SetHostPressHandler(nullptr);
}

TEST_F(DispatchTest, DoubleClickSequenceOnAParameterControl) {
    editor->DispatchMouseDown(70, 70, kLeft);
    editor->DispatchMouseUp(70, 70, kLeft);
    EXPECT_FALSE(editor->DispatchDoubleClick(70, 70, kLeft));
    editor->DispatchMouseUp(70, 70, kLeft);
    EXPECT_EQ(log, (std::vector<std::string>{"upper:MouseDown@70,70", "upper:MouseUp@70,70",
                                             "upper:DoubleClick@70,70", "upper:MouseUp@70,70"}));
    EXPECT_EQ(effect.begun, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(effect.ended, (std::vector<std::int32_t>{5, 5}));
    // Acting as a click: a press without a gesture, and the window captures.
    upper->SetDoubleClickActsAsClick(true);
    log.clear();
    EXPECT_TRUE(editor->DispatchDoubleClick(70, 70, kLeft));
    EXPECT_EQ(log, (std::vector<std::string>{"upper:MouseDown@70,70"}));
    EXPECT_EQ(editor->CapturedControl(), 2);
    EXPECT_EQ(effect.begun.size(), 1u);
    EXPECT_FALSE(editor->DispatchDoubleClick(500, 500, kLeft));
}

TEST_F(DispatchTest, DragSendsDifferencesToTheCapturedControlOnly) {
    editor->DispatchMouseDrag(50, 50, kLeft); // nothing captured
    editor->DispatchMouseDown(50, 50, kLeft);
    editor->DispatchMouseDrag(55, 47, kLeft);
    editor->DispatchMouseDrag(55, 47, kLeft); // same position: nothing
    upper->SetHidden(true);                   // still gets its drags
    editor->DispatchMouseDrag(500, 0, kLeft);
    EXPECT_EQ(log, (std::vector<std::string>{"upper:MouseDown@50,50", "upper:MouseDrag@5,-3",
                                             "upper:MouseDrag@445,-47"}));
}

TEST_F(DispatchTest, WheelGoesToTheCapturedControlElseTheOneUnderThePointer) {
    editor->DispatchMouseWheel(30, 30, kLeft, 1);
    editor->DispatchMouseDown(70, 70, kLeft);
    editor->DispatchMouseWheel(30, 30, kLeft, 1);
    editor->DispatchMouseWheel(500, 500, kLeft, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"lower:Wheel@30,30", "upper:MouseDown@70,70", "upper:Wheel@30,30",
                                             "upper:Wheel@500,500"}));
    EXPECT_EQ(editor->CapturedControl(), 2);
}

TEST_F(DispatchTest, MouseOverFollowsThePointerAndCapture) {
    EXPECT_FALSE(editor->DispatchMouseOver(30, 30, {}));
    EXPECT_TRUE(log.empty());
    editor->EnableMouseOver();
    EXPECT_TRUE(editor->DispatchMouseOver(30, 30, {}));
    EXPECT_TRUE(editor->DispatchMouseOver(70, 70, {}));
    EXPECT_EQ(editor->MouseOverControl(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"lower:Over@30,30", "upper:Over@70,70", "lower:Out"}));
    // Outside every control: nothing changes, no MouseOut.
    log.clear();
    EXPECT_TRUE(editor->DispatchMouseOver(500, 500, {}));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(editor->MouseOverControl(), 2);
    // Greyed controls are skipped unless they want mouse-over when greyed.
    lower->SetGrayed(true);
    editor->DispatchMouseOver(30, 30, {});
    EXPECT_EQ(editor->MouseOverControl(), 0);
    lower->SetMouseOverWhenGreyed(true);
    editor->DispatchMouseOver(30, 30, {});
    EXPECT_EQ(editor->MouseOverControl(), 1);
    // While a control holds the mouse it is the target wherever the pointer is.
    editor->DispatchMouseDown(70, 70, kLeft);
    log.clear();
    editor->DispatchMouseOver(5, 5, {});
    EXPECT_EQ(log, (std::vector<std::string>{"upper:Over@5,5", "lower:Out"}));
    // A hidden captured control: true, nothing else.
    upper->SetHidden(true);
    log.clear();
    EXPECT_TRUE(editor->DispatchMouseOver(6, 6, {}));
    EXPECT_TRUE(log.empty());
    editor->DispatchMouseOut();
    EXPECT_EQ(log, (std::vector<std::string>{"back:Out", "lower:Out", "upper:Out"}));
    EXPECT_EQ(editor->MouseOverControl(), -1);
}

TEST_F(DispatchTest, KeysGoToTheControlUnderThePointerOrTheKeyCatcher) {
    upper->takesKeys = true;
    EXPECT_TRUE(editor->DispatchKeyDown(70, 70, IKeys::Up));
    EXPECT_FALSE(editor->DispatchKeyDown(30, 30, IKeys::Up)); // lower declines; the catcher is not asked
    EXPECT_FALSE(editor->DispatchKeyDown(5, 5, IKeys::Up));   // the backdrop never gets keys
    std::vector<std::string> catcherLog;
    auto* catcher = new LoggingControl(&effect, {}, -1, &catcherLog, "catcher");
    catcher->takesKeys = true;
    editor->SetKeyCatcher(catcher);
    EXPECT_TRUE(editor->DispatchKeyDown(5, 5, IKeys::Space));
    EXPECT_TRUE(editor->DispatchKeyDown(500, 5, IKeys::Space));
    editor->DispatchMouseDown(5, 5, kLeft); // the backdrop captured
    EXPECT_TRUE(editor->DispatchKeyDown(70, 70, IKeys::LetterA));
    EXPECT_EQ(catcherLog.size(), 3u);
    editor->DispatchMouseDown(50, 50, kLeft); // upper captured: it gets the key wherever the pointer is
    EXPECT_TRUE(editor->DispatchKeyDown(5, 5, IKeys::Digit0));
    EXPECT_EQ(log.back(), "upper:Key@5,0");
}

TEST_F(DispatchTest, DropMouseCaptureForgetsThePress) {
    editor->DispatchMouseDown(50, 50, kLeft);
    editor->DropMouseCapture();
    EXPECT_EQ(editor->CapturedControl(), -1);
    EXPECT_EQ(editor->LastMouseX(), -1);
    EXPECT_EQ(editor->LastMouseY(), -1);
}
