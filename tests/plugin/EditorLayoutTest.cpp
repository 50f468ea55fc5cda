// The equaliser's editor as built by the plug-in's constructor: the controls
// of the layout in order, with their rectangles, colours, parameters and
// pictures, and how the overlapping controls share the mouse.
#include <gtest/gtest.h>

#include "EditorLayoutTable.h"
#include "EditorTestSupport.h"
#include "IBitmapControl.h"
#include "ICairoDropdown.h"
#include "ICairoLabel.h"
#include "ICairoLineKnob.h"
#include "ICairoVULed.h"
#include "PictureCaches.h"

namespace {

using namespace editor_layout;
using namespace editortest;
using plugintest::MakePlugin;

IRgba Expected(Colour colour) {
    switch (colour) {
    case Colour::Dark: return {255, 51, 51, 51};
    case Colour::Light: return {255, 200, 200, 200};
    case Colour::Mid: return {255, 139, 139, 139};
    case Colour::Amber: return {255, 255, 205, 67};
    case Colour::Grey: return {255, 127, 127, 127};
    case Colour::None: break;
    }
    return {};
}

TEST(EditorLayout, HoldsTheBackdropAndFortyFiveControlsInTableOrder) {
    auto plugin = MakePlugin();
    IGraphics* editor = plugin->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Width(), 700);
    EXPECT_EQ(editor->Height(), 600);
    ASSERT_EQ(editor->ControlCount(), 46);

    auto* backdrop = dynamic_cast<IBitmapControl*>(editor->ControlAt(0));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->Rect(), (IBounds{0, 0, 700, 600}));
    EXPECT_EQ(backdrop->Blend().method, 1);

    for (std::int32_t index = 1; index <= kRowCount; ++index) {
        SCOPED_TRACE(index);
        const Row& row = RowAt(index);
        IControl* control = editor->ControlAt(index);
        EXPECT_EQ(control->ListIndex(), index);
        EXPECT_EQ(control->Rect(), (IBounds{row.rect.left, row.rect.top, row.rect.right, row.rect.bottom}));
        EXPECT_EQ(control->ParamIndex(), row.parameter);
        EXPECT_EQ(control->Blend().method, 0);
        EXPECT_FLOAT_EQ(control->Blend().weight, 1.0f);
        switch (row.kind) {
        case Kind::LineKnob: {
            auto* knob = dynamic_cast<ICairoLineKnob*>(control);
            ASSERT_NE(knob, nullptr);
            EXPECT_EQ(knob->Colour(), Expected(row.colour));
            EXPECT_DOUBLE_EQ(knob->Gearing(), 4.0);
            EXPECT_EQ(knob->Direction(), IKnobControl::Vertical);
            break;
        }
        case Kind::ValueText:
        case Kind::Readout: {
            auto* box = dynamic_cast<ICairoDropdown*>(control);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->FrameColour(), Expected(row.colour));
            const bool readout = row.kind == Kind::Readout;
            EXPECT_EQ(box->FillColour(), readout ? Expected(Colour::Dark) : (IRgba{0, 0, 0, 0}));
            EXPECT_DOUBLE_EQ(box->LineWidth(), readout ? 1.0 : 0.0);
            EXPECT_DOUBLE_EQ(box->CornerFactor(), readout ? 0.6 : 0.0);
            EXPECT_EQ(box->Alignment(), row.alignment);
            EXPECT_TRUE(box->OwnFontLoaded());
            EXPECT_FALSE(box->ValueEntryDisabled());
            break;
        }
        case Kind::GainDisc:
        case Kind::Switch:
        case Kind::BandwidthPick: {
            auto* picture = dynamic_cast<IBitmapControl*>(control);
            ASSERT_NE(picture, nullptr);
            ASSERT_NE(picture->Picture(), nullptr);
            const int frames = row.kind == Kind::GainDisc ? 1 : row.kind == Kind::Switch ? 2 : 3;
            EXPECT_EQ(picture->Picture()->frameCount, frames);
            EXPECT_EQ(row.kind == Kind::BandwidthPick, dynamic_cast<ISwitchFramesControl*>(control) != nullptr);
            EXPECT_EQ(row.kind == Kind::GainDisc, dynamic_cast<ISwitchControl*>(control) == nullptr);
            break;
        }
        case Kind::LevelMeter:
            EXPECT_NE(dynamic_cast<ICairoVULed*>(control), nullptr);
            break;
        case Kind::Label: {
            auto* label = dynamic_cast<ICairoLabel*>(control);
            ASSERT_NE(label, nullptr);
            EXPECT_STREQ(label->LabelText(), row.text);
            EXPECT_EQ(label->Colour(), Expected(row.colour));
            EXPECT_TRUE(label->OwnFontLoaded());
            break;
        }
        }
    }
}

TEST(EditorLayout, MeterAndReadoutIndexesAndTheVersionLabel) {
    auto plugin = MakePlugin();
    EXPECT_EQ(plugin->InputMeterIndex(), 33);
    EXPECT_EQ(plugin->OutputMeterIndex(), 34);
    EXPECT_EQ(plugin->ReadoutIndexes(), (std::array<std::int32_t, 8>{37, 39, 41, 43, 38, 40, 42, 44}));
    EXPECT_STREQ(ControlAs<ICairoLabel>(*plugin, 45)->LabelText(), "2.1.2");
    EXPECT_STREQ(ControlAs<ICairoLabel>(*plugin, 36)->LabelText(), "Readouts");
}

TEST(EditorLayout, FrequencyKnobsTakeClicksTwentyPixelsAroundThem) {
    auto plugin = MakePlugin();
    const IBounds expected[] = {{310, 32, 440, 162}, {156, 148, 286, 278}, {310, 260, 440, 390}, {156, 378, 286, 508}};
    for (int k = 0; k < 4; ++k) {
        IControl* knob = plugin->Editor()->ControlAt(kFrequencyKnobIndexes[k]);
        EXPECT_EQ(knob->HitRect(), expected[k]);
        EXPECT_EQ(knob->Rect().Width(), 90);
    }
}

// Presses at (x, y) and drags 60 pixels up: which parameter moved.
struct DragCase {
    const char* what;
    std::int32_t x, y;
    bool readoutsShown;
    ParameterIndex moved;
};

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
        auto plugin = MakePlugin();
        plugintest::Change(*plugin, ParameterIndex::Readouts, c.readoutsShown ? 1.0 : 0.0);
        const double before = plugintest::Value(*plugin, c.moved);
        IGraphics& editor = *plugin->Editor();
        IMouseKeys keys;
        keys.left = true;
        editor.DispatchMouseDown(c.x, c.y, keys);
        const IControl* captured = editor.ControlAt(editor.CapturedControl());
        ASSERT_NE(captured, nullptr);
        EXPECT_EQ(captured->ParamIndex(), Index(c.moved));
        editor.DispatchMouseDrag(c.x, c.y - 60, keys);
        editor.DispatchMouseUp(c.x, c.y - 60, keys);
        EXPECT_GT(plugintest::Value(*plugin, c.moved), before);
    }
}

TEST(EditorLayout, HiddenAndShownReadoutsDecideWhoTakesTheClick) {
    auto plugin = MakePlugin();
    IGraphics& editor = *plugin->Editor();
    IMouseKeys keys;
    keys.left = true;
    plugintest::Change(*plugin, ParameterIndex::Readouts, 0.0);
    editor.DispatchMouseDown(330, 40, keys);
    EXPECT_EQ(editor.CapturedControl(), 5);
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
    const std::int32_t xs[] = {left + 5, left + 50, left + 95};
    for (int third = 0; third < 3; ++third) {
        Click(*plugin->Editor(), xs[third], top + 20);
        EXPECT_DOUBLE_EQ(plugintest::Value(*plugin, ParameterIndex::Eq1Q), expected[third]) << third;
    }
    char text[33];
    plugintest::Param(*plugin, ParameterIndex::Eq1Q).FormatValue(2.0, false, text, true);
    EXPECT_STREQ(text, "Narrow");
}

TEST(EditorLayout, SwitchesStepOnAClickAndTheLaterOfTwoOverlappingSwitchesWins) {
    auto plugin = MakePlugin();
    // Rows 220 to 223 belong to both AutoInputLevel (162..224) and the link switch (220..276).
    const double link = plugintest::Value(*plugin, ParameterIndex::LinkOutputToInput);
    const double autoLevel = plugintest::Value(*plugin, ParameterIndex::AutoInputLevel);
    Click(*plugin->Editor(), 490, 221);
    EXPECT_NE(plugintest::Value(*plugin, ParameterIndex::LinkOutputToInput), link);
    EXPECT_EQ(plugintest::Value(*plugin, ParameterIndex::AutoInputLevel), autoLevel);
}

} // namespace
