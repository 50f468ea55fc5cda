// The controls' value handling: what the user's clicks, drags and wheel turns
// do, values from the host, the value prompt, hiding and greying.
#include <gtest/gtest.h>

#include <cmath>

#include "IBitmapControl.h"
#include "ICaptionControl.h"
#include "IKnobControl.h"
#include "EditorTestSupport.h"
#include "PictureCaches.h"

namespace {
// Button and modifier sets handed to the controls; kShift and kControl hold the left button with
// one modifier, which is what selects the fine drag and wheel steps below.
const IMouseKeys kLeft{true, false, false, false, false};
const IMouseKeys kRight{false, true, false, false, false};
const IMouseKeys kShift{true, false, true, false, false};
const IMouseKeys kControl{true, false, false, true, false};

// A knob that can be built and appended without drawing anything: Draw reports success and leaves
// the graphics alone, so only value handling is exercised.
class TestKnob : public IKnobControl {
public:
    using IKnobControl::IKnobControl;
    bool Draw(IGraphics*) override { return true; }
};

class ControlsTest : public ::testing::Test {
protected:
    // The editor is attached before any control is added, so every control a test appends already
    // reaches the effect's parameters and its informed list.
    void SetUp() override {
        editor = new TestEditor(&effect);
        effect.AttachEditor(editor);
    }
    // Appends the control to the editor's list and hands back the same typed pointer, so tests can
    // call control-specific methods on it afterwards.
    template <typename T>
    T* Add(T* control) {
        editor->AppendControl(control);
        return control;
    }

    EditorTestEffect effect;
    TestEditor* editor = nullptr;
    // Pictures that are never drawn here: only their frame layout counts.
    IBitmapRef twoFrames{nullptr, 56, 112, 2, false};
    // Three frames stacked in 138 rows give each frame 46 rows, hence the 100×46 rectangle
    // expected for a bitmap control built on it.
    IBitmapRef threeFrames{nullptr, 100, 138, 3, false};
    // Three frames laid side by side across 300 columns: each frame is 100×30.
    IBitmapRef threeSideBySide{nullptr, 300, 30, 3, true};
};
} // namespace

// Each click moves a switch by one frame, 1/(frames−1) in value, and wraps from the last frame
// back to the first.
TEST_F(ControlsTest, SwitchesStepThroughTheirFramesAndWrap) {
    auto* two = Add(new ISwitchControl(&effect, 0, 0, 1, &twoFrames, 0));
    auto* three = Add(new ISwitchControl(&effect, 0, 0, 3, &threeFrames, 0));
    std::vector<double> seenTwo, seenThree;
    // Each pass clicks both switches once: two frames go 0→1→0→1, three frames go 0→0.5→1.0 and
    // then wrap to 0.0.
    for (int i = 0; i < 3; ++i) {
        two->MouseDown(1, 1, kRight); // any button
        seenTwo.push_back(two->Value());
        three->MouseDoubleClick(1, 1, kLeft); // a double-click does the same
        seenThree.push_back(three->Value());
    }
    // One more click after the wrap shows the stepping resumes from the first frame: 0.0 → 0.5.
    three->MouseDown(1, 1, kLeft);
    seenThree.push_back(three->Value());
    EXPECT_EQ(seenTwo, (std::vector<double>{1.0, 0.0, 1.0}));
    EXPECT_EQ(seenThree, (std::vector<double>{0.5, 1.0, 0.0, 0.5}));
    // Each click reached the plug-in: parameter 1 is a Bool, so the host sees 1, 0, 1.
    ASSERT_GE(effect.informed.size(), 3u);
    EXPECT_EQ(effect.informed[0].index, 1);
    EXPECT_EQ(effect.informed[0].normalised, 1.0);
    EXPECT_EQ(effect.ParameterAt(1)->Value(), 1.0);
}

TEST_F(ControlsTest, BitmapControlPicksTheFrameByValue) {
    IBitmapControl control(&effect, 0, 0, -1, &threeFrames, 0);
    struct Case {
        double value;
        std::int32_t frame;
    };
    // The boundaries fit rounding value×(frames−1) to the nearest whole frame, counting frames
    // from 1: 0.2499×2 = 0.4998 rounds to 0, frame 1; 0.25×2 = 0.5 rounds to 1, frame 2; 0.75×2 =
    // 1.5 rounds to 2, frame 3.
    const Case cases[] = {{0.0, 1}, {0.2499, 1}, {0.25, 2}, {0.7499, 2}, {0.75, 3}, {1.0, 3}};
    for (const Case& c : cases) {
        control.SetValue(c.value);
        EXPECT_EQ(control.CurrentFrame(), c.frame) << c.value;
    }
    control.SetValue(std::nan("")); // only reachable by a derived control storing it
    EXPECT_EQ(control.CurrentFrame(), 1);
    // The rectangle is one frame high: 138 / 3 = 46.
    EXPECT_EQ(control.Rect(), (IBounds{0, 0, 100, 46}));
}

TEST_F(ControlsTest, NullPictureMakesAnInertControl) {
    auto* control = Add(new IBitmapControl(&effect, 5, 6, -1, nullptr, 0));
    // Without a picture the rectangle collapses to its corner, so it is empty, draws nothing and
    // is never hit.
    EXPECT_EQ(control->Rect(), (IBounds{5, 6, 5, 6}));
    editor->CreateDrawSurfaces();
    EXPECT_FALSE(control->Draw(editor));
    EXPECT_FALSE(control->HitTest(5, 6));
    auto* frames = Add(new ISwitchFramesControl(&effect, 0, 0, 3, nullptr, true, 0));
    // A null picture still leaves one slice, so the slice count is not zero here.
    EXPECT_EQ(frames->SliceCount(), 1);
    frames->MouseDown(0, 0, kLeft); // no slice holds it: value kept, still sent
    EXPECT_EQ(frames->Value(), 0.0);
}

TEST_F(ControlsTest, SwitchFramesSlicesSideBySideThenStackedAfterAMove) {
    // Frames side by side: the control is one frame wide, 300 / 3 = 100, starting at x = 10.
    IBitmapRef picture{nullptr, 300, 30, 3, true};
    auto* control = Add(new ISwitchFramesControl(&effect, 10, 0, 3, &picture, true, 0));
    ASSERT_EQ(control->Rect(), (IBounds{10, 0, 110, 30}));
    ASSERT_EQ(control->SliceCount(), 3);
    // Slices split the 100 columns in whole pixels, 100 / 3 = 33 each, so the last column,
    // 109..110, belongs to no slice.
    EXPECT_EQ(control->SliceAt(0), (IBounds{10, 0, 43, 30}));
    EXPECT_EQ(control->SliceAt(1), (IBounds{43, 0, 76, 30}));
    EXPECT_EQ(control->SliceAt(2), (IBounds{76, 0, 109, 30}));
    EXPECT_FALSE(control->ValueEntryDisabled());
    // x = 50 falls in slice 1 of 3, giving value 1/(3−1) = 0.5.
    control->MouseDown(10 + 40, 5, kLeft);
    EXPECT_EQ(control->Value(), 0.5);
    const std::size_t sent = effect.informed.size();
    control->MouseDown(10 + 99, 5, kLeft); // in no slice: kept, still sent
    EXPECT_EQ(control->Value(), 0.5);
    EXPECT_EQ(effect.informed.size(), sent + 1);
    // A double-click picks a slice like a press: x = 90 is in slice 2, value 1.0.
    control->MouseDoubleClick(10 + 80, 5, kLeft);
    EXPECT_EQ(control->Value(), 1.0);
    // After a move the slices become stacked rows of 30 / 3 = 10 pixels at the new position, while
    // the resize rectangle keeps the rectangle from construction.
    control->MoveTo(0, 100);
    EXPECT_EQ(control->Rect(), (IBounds{0, 100, 100, 130}));
    EXPECT_EQ(control->HitRect(), control->Rect());
    EXPECT_EQ(control->ResizeRect(), (IBounds{10, 0, 110, 30}));
    EXPECT_EQ(control->SliceAt(0), (IBounds{0, 100, 100, 110}));
    EXPECT_EQ(control->SliceAt(2), (IBounds{0, 120, 100, 130}));
}

// A full-height drag moves the value by 1/gearing: with 48 rows and gearing 4, dy = −48 adds 48 /
// (4×48) = 0.25, so 0.5 → 0.75; upward drags raise the value.
TEST_F(ControlsTest, KnobDragGearing) {
    auto* knob = Add(new TestKnob(&effect, IBounds{0, 0, 48, 48}, 0, IKnobControl::Vertical, 4.0));
    knob->SetValue(0.5);
    knob->MouseDrag(0, 0, 0, -48, kLeft);
    EXPECT_DOUBLE_EQ(knob->Value(), 0.75);
    // Control divides the step by ten: 0.25 / 10 = 0.025, so 0.75 → 0.775.
    knob->MouseDrag(0, 0, 0, -48, kControl);
    EXPECT_DOUBLE_EQ(knob->Value(), 0.775);
    // Shift also gives the tenth step, here downward: 0.775 − 0.025 = 0.75.
    knob->MouseDrag(0, 0, 0, 48, kShift);
    EXPECT_DOUBLE_EQ(knob->Value(), 0.75);
    for (int i = 0; i < 10; ++i)
        knob->MouseDrag(0, 0, 0, -48, kLeft);
    EXPECT_EQ(knob->Value(), 1.0); // never above the range
    knob->MouseDrag(0, 0, 500, 0, kLeft); // sideways does nothing to a vertical knob
    EXPECT_EQ(knob->Value(), 1.0);
    // This knob reads horizontal travel over its width: dx = 50 on 100 columns with gearing 2 adds
    // 50 / (2×100) = 0.25.
    auto* horizontal = Add(new TestKnob(&effect, IBounds{0, 0, 100, 10}, -1, 1, 2.0));
    horizontal->MouseDrag(0, 0, 50, 0, kLeft);
    EXPECT_DOUBLE_EQ(horizontal->Value(), 0.25);
    // −400 would take 0.25 − 2.0 below zero, so the value stops at 0.
    horizontal->MouseDrag(0, 0, -400, 0, kLeft);
    EXPECT_EQ(horizontal->Value(), 0.0);
    // A hit rectangle without height has no travel: the value stays.
    auto* flat = Add(new TestKnob(&effect, IBounds{0, 5, 10, 5}, -1, IKnobControl::Vertical, 4.0));
    flat->SetValue(0.3);
    flat->MouseDrag(0, 0, 0, -10, kLeft);
    EXPECT_EQ(flat->Value(), 0.3);
}

TEST_F(ControlsTest, KnobWheel) {
    auto* knob = Add(new TestKnob(&effect, IBounds{0, 0, 48, 48}, 0, IKnobControl::Vertical, 4.0));
    knob->SetValue(0.5);
    // One wheel notch adds 0.01; with Shift a notch is 0.001, so −3 notches take 0.51 to 0.507.
    knob->MouseWheel(0, 0, kLeft, 1);
    EXPECT_DOUBLE_EQ(knob->Value(), 0.51);
    knob->MouseWheel(0, 0, kShift, -3);
    EXPECT_DOUBLE_EQ(knob->Value(), 0.507);
    // A huge turn is clamped at the bottom of the range.
    knob->MouseWheel(0, 0, kLeft, -1000);
    EXPECT_EQ(knob->Value(), 0.0);
    // The value went to the plug-in: parameter 0 is -15..15 dB, step 1.
    EXPECT_EQ(effect.ParameterAt(0)->Value(), -15.0);
}

TEST_F(ControlsTest, FirstHostValueBecomesTheDefaultWithoutFlagging) {
    auto* knob = Add(new TestKnob(&effect, IBounds{0, 0, 10, 10}, 0, IKnobControl::Vertical, 4.0));
    // Restoring a default needs one; until the host has sent a value, a double-click neither moves
    // the value nor sends anything.
    knob->MouseDoubleClick(1, 1, kLeft); // no default yet: nothing
    EXPECT_EQ(knob->Value(), 0.0);
    EXPECT_TRUE(effect.informed.empty());
    knob->FlagClean(); // clean the construction's dirty flag
    // The first host value sets both the value and the default and leaves the control unflagged.
    knob->ValueFromHost(0.4);
    EXPECT_EQ(knob->Value(), 0.4);
    EXPECT_EQ(knob->DefaultValue(), 0.4);
    EXPECT_FALSE(knob->NeedsRedraw());
    knob->ValueFromHost(0.4); // equal: nothing
    EXPECT_FALSE(knob->NeedsRedraw());
    // A later, different host value flags the control for redraw.
    knob->ValueFromHost(0.9);
    EXPECT_TRUE(knob->NeedsRedraw());
    EXPECT_TRUE(knob->RedrawAgain());
    EXPECT_TRUE(effect.informed.empty()); // a host value is never sent back
    // The double-click now restores the default 0.4 and, as a user change, sends it once.
    knob->MouseDoubleClick(1, 1, kLeft);
    EXPECT_EQ(knob->Value(), 0.4);
    ASSERT_EQ(effect.informed.size(), 1u);
    EXPECT_EQ(effect.informed[0].normalised, 0.4);
}

TEST_F(ControlsTest, ValuesOutsideTheRangeAreClampedBeforeTheyGoAnywhere) {
    auto* knob = Add(new TestKnob(&effect, IBounds{0, 0, 10, 10}, 0, IKnobControl::Vertical, 4.0));
    // User values are clamped to 0..1 before they are stored or sent; the loop at the end checks
    // that every sent value stayed inside.
    knob->ValueFromUser(7.0);
    EXPECT_EQ(knob->Value(), 1.0);
    knob->ValueFromUser(-2.0);
    EXPECT_EQ(knob->Value(), 0.0);
    knob->ValueFromUser(std::nan(""));
    EXPECT_EQ(knob->Value(), 1.0); // not a number: the top of the range, as the clamp reads it
    for (const auto& sent : effect.informed)
        EXPECT_TRUE(sent.normalised >= 0.0 && sent.normalised <= 1.0);
}

TEST_F(ControlsTest, PushedValuesReachEveryControlOfTheParameter) {
    // a and b share parameter 4; other is bound to 6 and follows 4 only as an auxiliary parameter.
    auto* a = Add(new TestKnob(&effect, IBounds{0, 0, 10, 10}, 4, IKnobControl::Vertical, 4.0));
    auto* b = Add(new TestKnob(&effect, IBounds{0, 0, 10, 10}, 4, IKnobControl::Vertical, 4.0));
    auto* other = Add(new TestKnob(&effect, IBounds{0, 0, 10, 10}, 6, IKnobControl::Vertical, 4.0));
    other->AddAuxParam(4);
    editor->PushParamValue(4, 15.0, false); // plain: the top of -15..15
    EXPECT_EQ(a->Value(), 1.0);
    EXPECT_EQ(b->Value(), 1.0);
    // other stays at 0: the push for parameter 4 sets the value of a and b but not of a control
    // that only lists 4 as auxiliary.
    EXPECT_EQ(other->Value(), 0.0);
    // FindAuxEntry gives the position in the auxiliary list, or −1 when the parameter is not in
    // it.
    EXPECT_EQ(other->FindAuxEntry(4), 0);
    EXPECT_EQ(other->FindAuxEntry(5), -1);
    // A user change on one control moves its twin, through the editor.
    a->ValueFromUser(0.25);
    EXPECT_EQ(b->Value(), 0.25);
    EXPECT_TRUE(b->NeedsRedraw());
    EXPECT_TRUE(other->NeedsRedraw()); // it follows parameter 4 as an auxiliary one
    // An unknown parameter index is ignored whichever way the last flag is set.
    editor->PushParamValue(99, 0.0, false); // no such parameter: nothing
    editor->PushParamValue(99, 0.0, true);
}

TEST_F(ControlsTest, ValuePromptMenuForEnumsAndTextEntryForNumbers) {
    // Parameter 2 is an enumeration with three entries; value entry is off by default, so it is
    // switched on first.
    auto* choice = Add(new TestKnob(&effect, IBounds{10, 10, 60, 30}, 2, IKnobControl::Vertical, 4.0));
    choice->SetValueEntryDisabled(false);
    // The test editor returns this entry index as the answer to the next menu.
    editor->choice = 2;
    // A right press on a control with value entry enabled opens the prompt; for an enumeration
    // that is a menu of its display texts with one entry checked.
    choice->MouseDown(20, 20, kRight);
    ASSERT_EQ(editor->menuTexts.size(), 3u);
    EXPECT_EQ(editor->menuTexts[0].text, "Wide");
    EXPECT_EQ(editor->menuTexts[1].text, "Medium");
    EXPECT_EQ(editor->menuTexts[1].flags, IMenuEntry::Checked);
    EXPECT_EQ(editor->menuTexts[2].flags, 0);
    EXPECT_EQ(editor->menuArea, (IBounds{10, 10, 60, 30})); // display texts: the control's rectangle
    // The chosen entry index 2 goes to the parameter as a plain value and to the control as its
    // normalized equivalent.
    EXPECT_EQ(choice->Value(), effect.ParameterAt(2)->PlainToNormalized(2.0));
    EXPECT_EQ(effect.ParameterAt(2)->Value(), 2.0);
    EXPECT_TRUE(choice->RedrawAgain());
    // A dismissed menu gives the control nothing.
    editor->choice = -1;
    const std::size_t sent = effect.informed.size();
    choice->RequestValueEntry();
    EXPECT_EQ(effect.informed.size(), sent);

    auto* gain = Add(new TestKnob(&effect, IBounds{0, 0, 5, 5}, 0, IKnobControl::Vertical, 4.0));
    gain->SetValueEntryDisabled(false);
    // Setting the gain parameter to its top, 15, fixes the text the prompt opens with.
    effect.ParameterAt(0)->ApplyNormalized(1.0);
    gain->RequestValueEntry();
    EXPECT_EQ(editor->entryControl, gain);
    EXPECT_EQ(editor->entryText, "15"); // the parameter's display precision is 0
    EXPECT_EQ(editor->entryArea, (IBounds{0, 0, 4, 4})); // rebuilt around the centre, truncated
    // A 72×20 rectangle is taken as the entry area unchanged.
    auto* box = Add(new TestKnob(&effect, IBounds{18, 0, 90, 20}, 0, IKnobControl::Vertical, 4.0));
    box->SetValueEntryDisabled(false);
    box->RequestValueEntry();
    EXPECT_EQ(editor->entryArea, (IBounds{18, 0, 90, 20}));
    // Disabled (the default) or without a parameter: nothing.
    editor->entryControl = nullptr;
    Add(new TestKnob(&effect, IBounds{0, 0, 5, 5}, 0, IKnobControl::Vertical, 4.0))->RequestValueEntry();
    Add(new TestKnob(&effect, IBounds{0, 0, 5, 5}, -1, IKnobControl::Vertical, 4.0))->RequestValueEntry();
    EXPECT_EQ(editor->entryControl, nullptr);
    // AskParamValue does nothing when any one of the control, the parameter or the area is null.
    editor->AskParamValue(nullptr, effect.ParameterAt(0), &editor->entryArea);
    editor->AskParamValue(box, nullptr, &editor->entryArea);
    editor->AskParamValue(box, effect.ParameterAt(0), nullptr);
    EXPECT_EQ(editor->entryControl, nullptr);
}

TEST_F(ControlsTest, HidingAndGreyingSetTheBlendWeight) {
    // Greying gives weight 0.25 and hiding gives 0; unhiding sets 1.0 even while the control is
    // still greyed, and the greyed state itself is kept.
    auto* knob = Add(new TestKnob(&effect, IBounds{0, 0, 10, 10}, -1, IKnobControl::Vertical, 4.0));
    knob->SetGrayed(true);
    EXPECT_EQ(knob->Blend().weight, 0.25f);
    knob->SetHidden(true);
    EXPECT_EQ(knob->Blend().weight, 0.0f);
    knob->SetHidden(false);
    EXPECT_EQ(knob->Blend().weight, 1.0f);
    EXPECT_TRUE(knob->IsGreyed());
    EXPECT_TRUE(knob->NeedsRedraw());
}

TEST_F(ControlsTest, HitTestIsHalfOpenAndAnEmptyRectangleNeverHits) {
    // Hit testing includes the left and top edges and excludes the right and bottom ones: 10..19
    // hit, 20 misses.
    TestKnob knob(&effect, IBounds{10, 10, 20, 20}, -1, 0, 1.0);
    EXPECT_TRUE(knob.HitTest(10, 10));
    EXPECT_TRUE(knob.HitTest(19, 19));
    EXPECT_FALSE(knob.HitTest(20, 15));
    EXPECT_FALSE(knob.HitTest(15, 20));
    // A default rectangle is empty, so no point hits it.
    TestKnob none(&effect, IBounds{}, -1, 0, 1.0);
    EXPECT_FALSE(none.HitTest(0, 0));
}

TEST_F(ControlsTest, CaptionsFollowTheirParameter) {
    // Two captions the knob keeps up to date: value shows the parameter's display text, name shows
    // the parameter's name.
    auto* value = Add(new ICaptionControl(&effect, IBounds{0, 0, 50, 10}));
    auto* name = Add(new ICaptionControl(&effect, IBounds{0, 10, 50, 20}));
    auto* knob = Add(new TestKnob(&effect, IBounds{0, 0, 10, 10}, 2, IKnobControl::Vertical, 4.0));
    knob->SetValueCaption(value);
    knob->SetNameCaption(name);
    value->FlagClean();
    // Normalized 1.0 on parameter 2 selects its last entry, "Narrow", and the caption change flags
    // the value caption.
    knob->ValueFromUser(1.0);
    EXPECT_STREQ(value->Caption(), "Narrow");
    EXPECT_STREQ(name->Caption(), "Choice");
    EXPECT_TRUE(value->NeedsRedraw());
    value->FlagClean();
    value->FlagClean();
    value->SetCaption("Narrow"); // unchanged: not flagged
    EXPECT_FALSE(value->NeedsRedraw());
}

TEST_F(ControlsTest, ControlsListIndexes) {
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(editor->AppendControl(new TestKnob(&effect, IBounds{0, 0, 1, 1}, -1, 0, 1.0)), i);
    // Out-of-range lookups return null.
    EXPECT_EQ(editor->ControlAt(4), nullptr);
    EXPECT_EQ(editor->ControlAt(-1), nullptr);
    auto* replacement = new TestKnob(&effect, IBounds{0, 0, 1, 1}, -1, 0, 1.0);
    IControl* old = editor->ControlAt(2);
    editor->SwapControlAt(0, replacement); // the backdrop's place: nothing
    editor->SwapControlAt(4, replacement); // outside: nothing
    EXPECT_EQ(editor->ControlAt(0)->ListIndex(), 0);
    // Swapping puts the replacement in the slot and sets its list index; the count stays at 4.
    editor->SwapControlAt(2, replacement);
    EXPECT_EQ(editor->ControlAt(2), replacement);
    EXPECT_EQ(replacement->ListIndex(), 2);
    EXPECT_EQ(editor->ControlCount(), 4);
    delete old; // handed back to the caller
}

// Controls appended before attaching take their parameters' current normalized values, which also
// become their defaults, without a redraw flag or any message to the host.
TEST(AttachEditorTest, ControlsStartAtTheCurrentValuesTakenAsTheirDefaults) {
    EditorTestEffect effect;
    effect.ParameterAt(0)->ApplyNormalized(1.0);
    effect.ParameterAt(2)->ApplyNormalized(0.5);
    auto* editor = new TestEditor(&effect);
    auto* gain = new TestKnob(&effect, IBounds{0, 0, 10, 10}, 0, IKnobControl::Vertical, 4.0);
    auto* choice = new TestKnob(&effect, IBounds{0, 0, 10, 10}, 2, IKnobControl::Vertical, 4.0);
    auto* none = new TestKnob(&effect, IBounds{0, 0, 10, 10}, -1, IKnobControl::Vertical, 4.0);
    editor->AppendControl(gain);
    editor->AppendControl(choice);
    editor->AppendControl(none);
    effect.AttachEditor(editor);
    EXPECT_EQ(effect.Editor(), editor);
    EXPECT_NE(editor->DrawPixels(), nullptr);
    EXPECT_EQ(editor->DrawRowSpan(), 200);
    EXPECT_EQ(gain->Value(), 1.0);
    EXPECT_EQ(gain->DefaultValue(), 1.0);
    EXPECT_EQ(choice->Value(), 0.5);
    // A control without a parameter keeps −1 as its default.
    EXPECT_EQ(none->DefaultValue(), -1.0);
    EXPECT_FALSE(gain->RedrawAgain()); // the first value does not flag the control
    EXPECT_TRUE(effect.informed.empty()); // nothing went back to the host
    // A later state load moves the controls through plain values.
    effect.ParameterAt(0)->ApplyNormalized(0.0);
    // Refreshing sets each control from its parameter and, unlike the first value, flags it for
    // redraw.
    effect.RefreshParamControls();
    EXPECT_EQ(gain->Value(), 0.0);
    EXPECT_TRUE(gain->NeedsRedraw());
}
