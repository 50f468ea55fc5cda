// The equaliser's editor as built by the plug-in's constructor: the controls
// of the layout in order, with their rectangles, colours, parameters and
// pictures, and how the overlapping controls share the mouse.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <typeinfo>

#include "EditorTestSupport.h"
#include "IBitmapControl.h"
#include "ICairoDropdown.h"
#include "ICairoLabel.h"
#include "ICairoLineKnob.h"
#include "ICairoVULed.h"
#include "PictureCaches.h"
#include "Win32.h"
#include "zcairo_canvas.h"

namespace {

using namespace editortest;
using plugintest::MakePlugin;
using PI = ParameterIndex;

// The control classes of the layout.
enum class Type { Backdrop, Picture, Switch, Frames, Knob, ValueBox, Meter, Label };

// One row of the layout table, read by the first test. `index` must equal both the row's position
// and the control's ListIndex. A field a class has no use for holds -1, 0, kNone or nullptr.
// `resource` is checked only for pictures, through PictureResourceOf, and for value boxes and
// labels, through FontResourceOf, so the 0 given to knobs and meters is never compared.
struct Expected {
    std::int32_t index;
    Type type;
    std::int32_t parameter; // -1: none
    IBounds rect;
    std::int32_t resource;  // picture or font resource id; 0: none
    std::int32_t alignment; // text controls: 0 left, 2 centred; -1: none
    IRgba colour;           // knob pointer, text, or label colour (alpha, red, green, blue)
    const char* text;       // labels only
};

// Keeps the table rows short: Index turns a ParameterIndex into the plain number that ParamIndex()
// returns.
constexpr std::int32_t P(PI index) { return Index(index); }

// All zeros stands for "no colour": the unused colour of pictures and meters, and the expected
// fill of every value box that is not a readout.
constexpr IRgba kNone{0, 0, 0, 0};
constexpr IRgba kDark{255, 51, 51, 51};
constexpr IRgba kLight{255, 200, 200, 200};
constexpr IRgba kMid{255, 139, 139, 139};
constexpr IRgba kAmber{255, 255, 205, 67};
constexpr IRgba kGrey{255, 127, 127, 127};

// The editor's control list as laid out: class, parameter, rectangle,
// picture or font, alignment, colour.
const Expected kLayout[] = {
    {0, Type::Backdrop, -1, {0, 0, 700, 600}, 100, -1, kNone, nullptr},
    {1, Type::Knob, P(PI::InputGain), {30, 85, 78, 133}, 0, -1, kDark, nullptr},
    {2, Type::ValueBox, P(PI::InputGain), {18, 152, 90, 178}, 104, 2, kLight, nullptr},
    {3, Type::Knob, P(PI::OutputGain), {30, 267, 78, 315}, 0, -1, kDark, nullptr},
    {4, Type::ValueBox, P(PI::OutputGain), {18, 334, 90, 360}, 104, 2, kLight, nullptr},
    {5, Type::Knob, P(PI::HighShelfFreq), {330, 52, 420, 142}, 0, -1, kLight, nullptr},
    {6, Type::Picture, -1, {340, 66, 409, 135}, 101, -1, kNone, nullptr},
    {7, Type::Knob, P(PI::HighShelfGain), {348, 68, 402, 124}, 0, -1, kDark, nullptr},
    {8, Type::Knob, P(PI::Eq2Freq), {176, 168, 266, 258}, 0, -1, kLight, nullptr},
    {9, Type::Picture, -1, {186, 182, 255, 251}, 101, -1, kNone, nullptr},
    {10, Type::Knob, P(PI::Eq2Gain), {192, 184, 248, 240}, 0, -1, kDark, nullptr},
    {11, Type::Knob, P(PI::Eq1Freq), {330, 280, 420, 370}, 0, -1, kLight, nullptr},
    {12, Type::Picture, -1, {340, 294, 409, 363}, 101, -1, kNone, nullptr},
    {13, Type::Knob, P(PI::Eq1Gain), {346, 296, 402, 352}, 0, -1, kDark, nullptr},
    {14, Type::Knob, P(PI::LowShelfFreq), {176, 398, 266, 488}, 0, -1, kLight, nullptr},
    {15, Type::Picture, -1, {186, 412, 255, 481}, 101, -1, kNone, nullptr},
    {16, Type::Knob, P(PI::LowShelfGain), {192, 414, 248, 470}, 0, -1, kDark, nullptr},
    {17, Type::Knob, P(PI::HighPassFreq), {466, 28, 514, 76}, 0, -1, kDark, nullptr},
    {18, Type::ValueBox, P(PI::HighPassFreq), {523, 52, 572, 76}, 104, 0, kMid, nullptr},
    {19, Type::Knob, P(PI::LowPassFreq), {466, 99, 514, 146}, 0, -1, kDark, nullptr},
    {20, Type::ValueBox, P(PI::LowPassFreq), {522, 122, 578, 146}, 104, 0, kMid, nullptr},
    {21, Type::Knob, P(PI::SaturationAmount), {466, 384, 516, 434}, 0, -1, kDark, nullptr},
    {22, Type::ValueBox, P(PI::SaturationAmount), {524, 410, 580, 434}, 104, 0, kMid, nullptr},
    {23, Type::Knob, P(PI::HissLevel), {466, 459, 516, 510}, 0, -1, kDark, nullptr},
    {24, Type::ValueBox, P(PI::HissLevel), {524, 486, 580, 510}, 104, 0, kMid, nullptr},
    {25, Type::Switch, P(PI::HighPassOn), {200, 39, 256, 95}, 102, -1, kNone, nullptr},
    {26, Type::Switch, P(PI::EqActive), {354, 420, 410, 476}, 102, -1, kNone, nullptr},
    {27, Type::Switch, P(PI::AutoInputLevel), {462, 168, 518, 224}, 102, -1, kNone, nullptr},
    {28, Type::Switch, P(PI::LinkOutputToInput), {462, 220, 518, 276}, 102, -1, kNone, nullptr},
    {29, Type::Switch, P(PI::AnalogSaturationOn), {462, 272, 518, 328}, 102, -1, kNone, nullptr},
    {30, Type::Switch, P(PI::AnalogNoiseOn), {462, 324, 518, 380}, 102, -1, kNone, nullptr},
    {31, Type::Frames, P(PI::Eq1Q), {168, 312, 268, 358}, 103, -1, kNone, nullptr},
    {32, Type::Frames, P(PI::Eq2Q), {322, 200, 422, 246}, 103, -1, kNone, nullptr},
    {33, Type::Meter, -1, {124, 54, 144, 246}, 0, -1, kNone, nullptr},
    {34, Type::Meter, -1, {124, 239, 144, 366}, 0, -1, kNone, nullptr},
    {35, Type::Switch, P(PI::Readouts), {26, 420, 82, 476}, 102, -1, kNone, nullptr},
    {36, Type::Label, -1, {76, 431, 135, 445}, 105, 0, kLight, "Readouts"},
    {37, Type::ValueBox, P(PI::HighShelfFreq), {298, 26, 368, 50}, 106, 2, kAmber, nullptr},
    {38, Type::ValueBox, P(PI::HighShelfGain), {382, 26, 437, 50}, 106, 2, kAmber, nullptr},
    {39, Type::ValueBox, P(PI::Eq2Freq), {150, 142, 214, 166}, 106, 2, kAmber, nullptr},
    {40, Type::ValueBox, P(PI::Eq2Gain), {228, 142, 283, 165}, 106, 2, kAmber, nullptr},
    {41, Type::ValueBox, P(PI::Eq1Freq), {306, 254, 368, 278}, 106, 2, kAmber, nullptr},
    {42, Type::ValueBox, P(PI::Eq1Gain), {382, 254, 436, 278}, 106, 2, kAmber, nullptr},
    {43, Type::ValueBox, P(PI::LowShelfFreq), {158, 370, 213, 394}, 106, 2, kAmber, nullptr},
    {44, Type::ValueBox, P(PI::LowShelfGain), {228, 370, 284, 394}, 106, 2, kAmber, nullptr},
    {45, Type::Label, -1, {462, 572, 542, 584}, 105, 0, kGrey, "2.1.2"},
};

// The exact class of a control, as the layout names it.
Type TypeOf(IControl* control) {
    // typeid on the dereferenced pointer gives the exact dynamic class, so a switch or frame
    // selector never matches IBitmapControl here, even though the later dynamic_cast to
    // IBitmapControl reaches them. The order of these checks therefore does not matter.
    const std::type_info& type = typeid(*control);
    if (type == typeid(IBitmapControl))
        return control->ListIndex() == 0 ? Type::Backdrop : Type::Picture;
    if (type == typeid(ISwitchControl))
        return Type::Switch;
    if (type == typeid(ISwitchFramesControl))
        return Type::Frames;
    if (type == typeid(ICairoLineKnob))
        return Type::Knob;
    if (type == typeid(ICairoDropdown))
        return Type::ValueBox;
    if (type == typeid(ICairoVULed))
        return Type::Meter;
    if (type == typeid(ICairoLabel))
        return Type::Label;
    // An unknown class fails the test but still yields a value, so the row's other checks go on
    // running.
    ADD_FAILURE() << "unexpected class " << type.name();
    return Type::Backdrop;
}

// The resource a picture was loaded from; 0 when it is not a loaded picture.
std::int32_t PictureResourceOf(const IBitmapRef* picture) {
    // Searches the process-wide picture list by pointer identity, not by contents, so an equal
    // picture that was loaded some other way gives 0.
    PictureHandleList& list = PictureHandleList::Instance();
    for (std::int32_t i = 0; i < list.Count(); ++i)
        if (list.EntryAt(i)->picture == picture)
            return list.EntryAt(i)->resourceId;
    return 0;
}

// The font resource (raw data, type 10) whose bytes the face reads in place;
// 0 when none of the module's fonts.
std::int32_t FontResourceOf(FT_Face face, void* module) {
    if (face == nullptr)
        return 0;
    // Only resource ids 100 to 109 are tried. A face matches when its stream reads straight from
    // the locked resource bytes, so a face that works from a copy of the font is reported as 0.
    for (std::int32_t id = 100; id < 110; ++id) {
        auto handle = static_cast<HMODULE>(module);
        HRSRC found = FindResourceA(handle, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));
        if (found != nullptr && LockResource(LoadResource(handle, found)) == face->stream->base)
            return id;
    }
    return 0;
}

// The editor must hold 46 controls: the backdrop at index 0 and 45 more, each checked against its
// row of kLayout.
TEST(EditorLayout, HoldsTheBackdropAndFortyFiveControlsAsLaidOut) {
    auto plugin = MakePlugin();
    IGraphics* editor = plugin->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Width(), 700);
    EXPECT_EQ(editor->Height(), 600);
    ASSERT_EQ(editor->ControlCount(), 46);
    // Drawn once, so each text control shows where its alignment put the text.
    editor->RedrawArea({0, 0, 700, 600});
    // The module handle, taken from the canvas, is where FontResourceOf looks up the font
    // resources.
    void* module = plugin->Canvas()->ModuleHandle();

    for (const Expected& row : kLayout) {
        // Tags every failure in this pass with the row's index.
        SCOPED_TRACE(row.index);
        IControl* control = editor->ControlAt(row.index);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ListIndex(), row.index);
        EXPECT_EQ(TypeOf(control), row.type);
        EXPECT_EQ(control->Rect(), row.rect);
        EXPECT_EQ(control->ParamIndex(), row.parameter);
        // Only the backdrop uses blend method 1; every control blends at full weight.
        EXPECT_EQ(control->Blend().method, row.type == Type::Backdrop ? 1 : 0);
        EXPECT_FLOAT_EQ(control->Blend().weight, 1.0f);
        if (auto* picture = dynamic_cast<IBitmapControl*>(control)) {
            ASSERT_NE(picture->Picture(), nullptr);
            EXPECT_EQ(PictureResourceOf(picture->Picture()), row.resource);
            // One frame is the control's rectangle.
            const std::int32_t frames = picture->Picture()->frameCount;
            // For example, switch 25 is 56 × 56 with 2 frames, so its picture must be 56 wide and
            // 112 tall.
            EXPECT_EQ(picture->Picture()->width, row.rect.Width());
            EXPECT_EQ(picture->Picture()->height, row.rect.Height() * frames);
            EXPECT_EQ(frames, row.type == Type::Switch ? 2 : row.type == Type::Frames ? 3 : 1);
        }
        if (auto* knob = dynamic_cast<ICairoLineKnob*>(control)) {
            EXPECT_EQ(knob->Colour(), row.colour);
            // Every knob has gearing 4 and is dragged vertically, whatever its size.
            EXPECT_DOUBLE_EQ(knob->Gearing(), 4.0);
            EXPECT_EQ(knob->Direction(), IKnobControl::Vertical);
        }
        if (auto* box = dynamic_cast<ICairoDropdown*>(control)) {
            EXPECT_EQ(FontResourceOf(box->OwnFace(), module), row.resource);
            EXPECT_EQ(box->Alignment(), row.alignment);
            EXPECT_EQ(box->FrameColour(), row.colour);
            // Readouts are the boxes that use font 106. They get the dark fill, a 1-pixel line and
            // corner factor 0.6, while the other boxes have no fill, line or rounding. Value entry
            // stays enabled on all of them.
            const bool readout = row.resource == 106;
            EXPECT_EQ(box->FillColour(), readout ? kDark : kNone);
            EXPECT_DOUBLE_EQ(box->LineWidth(), readout ? 1.0 : 0.0);
            EXPECT_DOUBLE_EQ(box->CornerFactor(), readout ? 0.6 : 0.0);
            EXPECT_FALSE(box->ValueEntryDisabled());
        }
        if (auto* label = dynamic_cast<ICairoLabel*>(control)) {
            EXPECT_EQ(FontResourceOf(label->OwnFace(), module), row.resource);
            EXPECT_STREQ(label->LabelText(), row.text);
            EXPECT_EQ(label->Colour(), row.colour);
            // Left-aligned: the pen starts at the left edge.
            EXPECT_DOUBLE_EQ(label->PenX(), row.rect.left);
        }
    }
}

TEST(EditorLayout, MeterAndReadoutIndexesAndTheVersionLabel) {
    auto plugin = MakePlugin();
    EXPECT_EQ(plugin->InputMeterIndex(), 33);
    EXPECT_EQ(plugin->OutputMeterIndex(), 34);
    // The frequency readouts come first (37, 39, 41, 43), followed by the gain readouts in the
    // same band order (38, 40, 42, 44).
    EXPECT_EQ(plugin->ReadoutIndexes(), (std::array<std::int32_t, 8>{37, 39, 41, 43, 38, 40, 42, 44}));
    EXPECT_STREQ(ControlAs<ICairoLabel>(*plugin, 45)->LabelText(), "2.1.2");
    EXPECT_STREQ(ControlAs<ICairoLabel>(*plugin, 36)->LabelText(), "Readouts");
}

// The hit rectangle is the drawn rectangle grown by 20 on each side. For example, knob 5 at {330,
// 52, 420, 142} takes clicks in {310, 32, 440, 162}, while its drawn width stays 90.
TEST(EditorLayout, FrequencyKnobsTakeClicksTwentyPixelsAroundThem) {
    auto plugin = MakePlugin();
    const std::int32_t kFrequencyKnobs[] = {5, 8, 11, 14};
    const IBounds expected[] = {{310, 32, 440, 162}, {156, 148, 286, 278}, {310, 260, 440, 390}, {156, 378, 286, 508}};
    for (int k = 0; k < 4; ++k) {
        IControl* knob = plugin->Editor()->ControlAt(kFrequencyKnobs[k]);
        EXPECT_EQ(knob->HitRect(), expected[k]);
        EXPECT_EQ(knob->Rect().Width(), 90);
    }
}

// Presses at (x, y) and drags 60 pixels up: which parameter moved.
struct DragCase {
    // One mouse case: a label for the trace, the press point, whether the readouts are shown, and
    // which parameter the capture and the drag must move.
    const char* what;
    std::int32_t x, y;
    bool readoutsShown;
    ParameterIndex moved;
};

// Each case points at a spot inside several rectangles. (375, 42) is inside knob 5's hit margin,
// with x between readout 37's right edge at 368 and readout 38's left edge at 382. (375, 96) is
// inside gain knob 7, which comes after knob 5 in the list. (330, 40) is inside readout 37 and
// also inside knob 5's margin. (221, 404) is inside knob 14 but above its picture (412) and its
// gain knob (414).
TEST(EditorLayout, OverlappingControlsShareTheMouseAsLaidOut) {
    const DragCase cases[] = {
        // 10 pixels above the high-shelf knob, at its centre, between the two readouts.
        {"margin above the high-shelf knob", 375, 42, true, ParameterIndex::HighShelfFreq},
        {"gain knob inside the frequency ring", 375, 96, false, ParameterIndex::HighShelfGain},
        {"hidden readout lets the knob below take it", 330, 40, false, ParameterIndex::HighShelfFreq},
        {"shown readout takes it", 330, 40, true, ParameterIndex::HighShelfFreq},
        {"ring of the low-shelf knob", 221, 404, false, ParameterIndex::LowShelfFreq},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh plug-in, so a value moved in one case cannot hide a move in the
        // next.
        auto plugin = MakePlugin();
        plugintest::Change(*plugin, ParameterIndex::Readouts, c.readoutsShown ? 1.0 : 0.0);
        const double before = plugintest::Value(*plugin, c.moved);
        IGraphics& editor = *plugin->Editor();
        IMouseKeys keys;
        keys.left = true;
        editor.DispatchMouseDown(c.x, c.y, keys);
        const IControl* captured = editor.ControlAt(editor.CapturedControl());
        ASSERT_NE(captured, nullptr);
        // Readout 37 and knob 5 share HighShelfFreq, so this check cannot tell them apart; the
        // next test compares control indexes instead.
        EXPECT_EQ(captured->ParamIndex(), Index(c.moved));
        editor.DispatchMouseDrag(c.x, c.y - 60, keys);
        editor.DispatchMouseUp(c.x, c.y - 60, keys);
        // A drag upward must raise the captured control's value.
        EXPECT_GT(plugintest::Value(*plugin, c.moved), before);
    }
}

// At (330, 40), which lies inside both readout 37 and knob 5's widened hit area, the Readouts
// switch alone decides which control captures the mouse.
TEST(EditorLayout, HiddenAndShownReadoutsDecideWhoTakesTheClick) {
    auto plugin = MakePlugin();
    IGraphics& editor = *plugin->Editor();
    IMouseKeys keys;
    keys.left = true;
    plugintest::Change(*plugin, ParameterIndex::Readouts, 0.0);
    editor.DispatchMouseDown(330, 40, keys);
    EXPECT_EQ(editor.CapturedControl(), 5);
    // Releasing the button ends the capture, so the second press is dispatched afresh.
    editor.DispatchMouseUp(330, 40, keys);
    plugintest::Change(*plugin, ParameterIndex::Readouts, 1.0);
    editor.DispatchMouseDown(330, 40, keys);
    EXPECT_EQ(editor.CapturedControl(), 37);
    editor.DispatchMouseUp(330, 40, keys);
}

TEST(EditorLayout, ThirdsOfABandwidthSelectorPickWideMediumNarrow) {
    auto plugin = MakePlugin();
    const std::int32_t left = 168, top = 312; // the EQ 1 selector, 100 pixels wide
    const double expected[] = {0.0, 1.0, 2.0};
    // Points 5, 50 and 95 pixels into the 100-pixel selector fall in its first, middle and last
    // thirds, giving values 0, 1 and 2.
    const std::int32_t xs[] = {left + 5, left + 50, left + 95};
    for (int third = 0; third < 3; ++third) {
        Click(*plugin->Editor(), xs[third], top + 20);
        EXPECT_DOUBLE_EQ(plugintest::Value(*plugin, ParameterIndex::Eq1Q), expected[third]) << third;
    }
    char text[33];
    // FormatValue writes the display text of choice 2 into a 33-character buffer.
    plugintest::Param(*plugin, ParameterIndex::Eq1Q).FormatValue(2.0, false, text, true);
    EXPECT_STREQ(text, "Narrow");
}

TEST(EditorLayout, SwitchesStepOnAClickAndTheLaterOfTwoOverlappingSwitchesWins) {
    auto plugin = MakePlugin();
    // Rows 220 to 223 belong to both AutoInputLevel (162..224) and the link switch (220..276).
    const double link = plugintest::Value(*plugin, ParameterIndex::LinkOutputToInput);
    const double autoLevel = plugintest::Value(*plugin, ParameterIndex::AutoInputLevel);
    // (490, 221) lies in both switch 27 ({462, 168, 518, 224}) and switch 28 ({462, 220, 518,
    // 276}). The later control in the list, 28, must take the click, so only the link value
    // changes.
    Click(*plugin->Editor(), 490, 221);
    EXPECT_NE(plugintest::Value(*plugin, ParameterIndex::LinkOutputToInput), link);
    EXPECT_EQ(plugintest::Value(*plugin, ParameterIndex::AutoInputLevel), autoLevel);
}

} // namespace
