// The equaliser's cairo-drawn controls: their geometry, their texts, the
// meters' smoothing and LED colours, the value boxes' mouse and cursor
// handling, and each drawn at several values against golden hashes of its
// pixels. Run with ZV_PRINT_GOLDEN=1 to print the hashes instead of checking
// them (after a deliberate change of the drawing).
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "ICairoDropdown.h"
#include "ICairoLabel.h"
#include "ICairoLineKnob.h"
#include "ICairoVULed.h"
#include "zcairo_canvas.h"

namespace {

using namespace editortest;
using plugintest::MakePlugin;

// Paints the rectangle black, then lets the control draw over it.
void DrawAlone(ZarvikVeltaro& plugin, IControl& control) {
    cairo_t* cr = plugin.Canvas()->Context();
    const IBounds& r = control.Rect();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_fill(cr);
    control.Draw(plugin.Editor());
    cairo_surface_flush(plugin.Canvas()->Surface());
}

bool PrintGolden() { return std::getenv("ZV_PRINT_GOLDEN") != nullptr; }

void ExpectGolden(const std::string& name, std::uint64_t hash, std::uint64_t golden) {
    if (PrintGolden()) {
        std::printf("    {\"%s\", 0x%016llxull},\n", name.c_str(), static_cast<unsigned long long>(hash));
        return;
    }
    EXPECT_EQ(hash, golden) << name;
}

constexpr std::uint32_t kDarkPixel = 0x333333;

TEST(CairoLineKnob, HalfwayIsAVerticalLineFromTheCentreUpToTheEdge) {
    auto plugin = MakePlugin();
    auto* knob = ControlAs<ICairoLineKnob>(*plugin, 1); // input gain, 48 x 48 at (30, 85), centre (54, 109)
    knob->SetValue(0.5);
    DrawAlone(*plugin, *knob);
    EXPECT_FLOAT_EQ(knob->OuterRadius(), 24.0f);
    IGraphics& editor = *plugin->Editor();
    for (std::int32_t y = 86; y < 109; ++y) // 24 pixels up, 4.8 wide: columns 52 to 55 fully covered
        for (std::int32_t x = 53; x <= 54; ++x)
            EXPECT_EQ(PixelAt(editor, x, y), kDarkPixel) << x << "," << y;
    EXPECT_EQ(PixelAt(editor, 54, 115), 0u); // nothing below the centre
    EXPECT_EQ(PixelAt(editor, 49, 100), 0u); // nor beside the line
}

TEST(CairoLineKnob, EndsOfTheTravelPointDownLeftAndDownRight) {
    auto plugin = MakePlugin();
    auto* knob = ControlAs<ICairoLineKnob>(*plugin, 1);
    IGraphics& editor = *plugin->Editor();
    // At value 0 the line ends near (cx - 14.1, cy + 19.4), at 1 near (cx + 14.1, cy + 19.4).
    knob->SetValue(0.0);
    DrawAlone(*plugin, *knob);
    EXPECT_EQ(PixelAt(editor, 54 - 12, 109 + 16), kDarkPixel);
    EXPECT_EQ(PixelAt(editor, 54 + 12, 109 + 16), 0u);
    knob->SetValue(1.0);
    DrawAlone(*plugin, *knob);
    EXPECT_EQ(PixelAt(editor, 54 + 12, 109 + 16), kDarkPixel);
    EXPECT_EQ(PixelAt(editor, 54 - 12, 109 + 16), 0u);
}

TEST(CairoDropdown, ShowsTheValueAndUnitAndAFollowingBlankForAnEmptyUnit) {
    auto plugin = MakePlugin();
    plugintest::Change(*plugin, ParameterIndex::HighShelfFreq, 2500.0);
    auto* readout = ControlAs<ICairoDropdown>(*plugin, 37);
    DrawAlone(*plugin, *readout);
    EXPECT_STREQ(readout->DisplayText(), "2500 Hz");
    // Text size 24 x 0.6 = 14.4 in the seven-segment font, whose ascender is
    // one em, descender 0 and line gap 0.09 em: a line box of 15.696 pixels,
    // which whole-pixel font metrics give as ascent 15 and height 16.
    EXPECT_DOUBLE_EQ(readout->FontAscent(), 15.0);
    EXPECT_DOUBLE_EQ(readout->FontDescent(), 0.0);
    EXPECT_DOUBLE_EQ(readout->FontHeight(), 16.0);

    // A box on a choice parameter shows its text, whose unit is empty.
    ICairoDropdown box(plugin.get(), plugin->Canvas(), {10, 10, 80, 34}, Index(ParameterIndex::Eq2Q),
                       {255, 255, 205, 67}, 1.0, 0.6, 2, true, {255, 51, 51, 51}, 106, "resources/alarm-clock.ttf");
    DrawAlone(*plugin, box);
    EXPECT_STREQ(box.DisplayText(), "Medium ");
}

TEST(CairoDropdown, DrawsNothingOutsideItsRectangle) {
    auto plugin = MakePlugin();
    IGraphics& editor = *plugin->Editor();
    cairo_t* cr = plugin->Canvas()->Context();
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    ICairoDropdown box(plugin.get(), plugin->Canvas(), {100, 100, 170, 124}, Index(ParameterIndex::Eq1Freq),
                       {255, 255, 205, 67}, 6.0, 0.1, 0, true, {255, 255, 0, 0}, 104, "x");
    box.Draw(&editor);
    for (std::int32_t y = 95; y < 130; ++y)
        for (std::int32_t x = 95; x < 175; ++x)
            if (x < 100 || x >= 170 || y < 100 || y >= 124) {
                ASSERT_EQ(PixelAt(editor, x, y), 0x0000FFu) << x << "," << y;
            }
}

// A headless editor that records pointer shapes, menus and text entries.
class RecordingEditor : public IGraphicsHeadless {
public:
    using IGraphicsHeadless::IGraphicsHeadless;
    void SetCursorShape(ICursorShape shape) override { shapes.push_back(shape); }
    IMenuList* RunPopupMenu(IMenuList* menu, const IBounds&) override {
        ++menus;
        DropMouseCapture();
        (void)menu;
        return nullptr;
    }
    void OpenTextEntry(IControl*, const ITextStyle*, const IBounds&, const char* text, IParameter*) override {
        entries.push_back(text);
    }
    std::vector<ICursorShape> shapes;
    int menus = 0;
    std::vector<std::string> entries;
};

TEST(CairoDropdown, MouseOpensMenusForChoicesTextEntryOnDoubleClickAndChangesThePointer) {
    auto plugin = MakePlugin();
    auto* editor = new RecordingEditor(plugin.get(), 700, 600);
    plugin->AttachEditor(editor); // replaces the plug-in's editor
    auto* frequency = new ICairoDropdown(plugin.get(), plugin->Canvas(), {10, 10, 80, 34},
                                         Index(ParameterIndex::Eq1Freq), {255, 200, 200, 200}, 0, 0, 2, true,
                                         {0, 0, 0, 0}, 104, "x");
    auto* choice = new ICairoDropdown(plugin.get(), plugin->Canvas(), {10, 40, 80, 64}, Index(ParameterIndex::Eq1Q),
                                      {255, 200, 200, 200}, 0, 0, 2, true, {0, 0, 0, 0}, 104, "x");
    editor->AppendControl(frequency);
    editor->AppendControl(choice);
    IMouseKeys left;
    left.left = true;

    // Before its first drawing a box uses the plug-in's editor for the pointer.
    frequency->MouseOver(20, 20, {});
    EXPECT_EQ(editor->shapes, (std::vector<ICursorShape>{8}));
    choice->MouseOver(20, 50, {});   // a choice box does not drag: no up-down arrow
    choice->MouseOut();
    EXPECT_EQ(editor->shapes, (std::vector<ICursorShape>{8, 0}));
    frequency->SetHidden(true);
    frequency->MouseOver(20, 20, {});
    frequency->MouseOut();
    EXPECT_EQ(editor->shapes.size(), 2u);
    frequency->SetHidden(false);

    frequency->MouseDown(20, 20, left); // drags like a knob: no menu
    EXPECT_EQ(editor->menus, 0);
    choice->MouseDown(20, 50, left);
    EXPECT_EQ(editor->menus, 1);

    frequency->Draw(editor);
    frequency->MouseDoubleClick(20, 20, left);
    EXPECT_EQ(editor->shapes.back(), 1);
    ASSERT_EQ(editor->entries.size(), 1u);
    EXPECT_EQ(editor->entries[0], "150");
}

// Feeds value and draws the meter count times.
void Settle(ZarvikVeltaro& plugin, ICairoVULed& meter, double value, int count) {
    for (int i = 0; i < count; ++i) {
        meter.ValueFromHost(value);
        DrawAlone(plugin, meter);
    }
}

const double kFullScale = std::exp(0.3453877639491);
const double kMeterGain = std::exp(0.44900409313383) * std::exp(2.0723265836946);
// The constant peak from which k LEDs are fully lit.
double Threshold(int k) { return kFullScale * (k / 5.0) * (k / 5.0) / kMeterGain; }

TEST(CairoVULed, SteadyLevelsLightTheLedsFromTheBottomUp) {
    const double published[] = {0.00454, 0.01816, 0.04086, 0.07264, 0.11350};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(Threshold(k), published[k - 1], 0.000005);
        auto plugin = MakePlugin();
        auto* meter = ControlAs<ICairoVULed>(*plugin, 33);
        Settle(*plugin, *meter, Threshold(k) * 1.001, 300);
        EXPECT_GE(std::floor(meter->LitAmount()), k);
        Settle(*plugin, *meter, Threshold(k) * 0.999, 300);
        EXPECT_LT(meter->LitAmount(), k);
    }
}

TEST(CairoVULed, ThirtyRedrawsASecondCloseNinetyNinePercentInNineRedraws) {
    auto plugin = MakePlugin();
    auto* meter = ControlAs<ICairoVULed>(*plugin, 34);
    Settle(*plugin, *meter, 0.05, 300);
    EXPECT_EQ(meter->FrameRate(), 30);
    EXPECT_NEAR(meter->FirstFollower().Rise, 0.59948, 0.00001);
    const double before = meter->FirstFollower().State;
    Settle(*plugin, *meter, 0.0, 9);
    EXPECT_NEAR(meter->FirstFollower().State / before, 0.01, 1e-9);
}

TEST(CairoVULed, HalfwayLightsTwoLedsWholeOneHalfAndTwoAtFifteenPercent) {
    auto plugin = MakePlugin();
    auto* meter = ControlAs<ICairoVULed>(*plugin, 33); // 20 wide, top 54: centres 64, 89.5, 115, 140.5, 166
    Settle(*plugin, *meter, Threshold(5) * 0.25, 400);  // lit = 2.5
    EXPECT_NEAR(meter->LitAmount(), 2.5, 1e-9);
    IGraphics& editor = *plugin->Editor();
    EXPECT_EQ(PixelAt(editor, 134, 64), 0x260000u);  // red at 15 %
    EXPECT_EQ(PixelAt(editor, 134, 89), 0x262600u);  // yellow at 15 %
    const std::uint32_t middle = PixelAt(editor, 134, 115);
    EXPECT_EQ(middle & 0xFF00FFu, 0u);
    EXPECT_NEAR(static_cast<double>(middle >> 8), 127.5, 1.0); // green at 50 %
    EXPECT_EQ(PixelAt(editor, 134, 140), 0x00FF00u);
    EXPECT_EQ(PixelAt(editor, 134, 166), 0x00FF00u);
}

TEST(CairoVULed, ValuesAboveOneAreClampedWhenFlagged) {
    auto plugin = MakePlugin();
    auto* meter = ControlAs<ICairoVULed>(*plugin, 33);
    meter->ValueFromHost(0.2);
    meter->ValueFromHost(5.0);
    EXPECT_DOUBLE_EQ(meter->Value(), 1.0);
    DrawAlone(*plugin, *meter);
    EXPECT_TRUE(meter->IsDirty()); // drawn again on the next tick
}

struct GoldenCase {
    const char* name;
    std::uint64_t hash;
};

// Each control drawn alone on black at several values.
const GoldenCase kGolden[] = {
#include "CairoControlsGolden.inc"
    {"", 0},
};

std::uint64_t GoldenFor(const std::string& name) {
    for (const GoldenCase& g : kGolden)
        if (name == g.name)
            return g.hash;
    return 0;
}

TEST(CairoControlsGolden, EachControlAtSeveralValues) {
    auto plugin = MakePlugin();
    IGraphics& editor = *plugin->Editor();
    auto check = [&](const std::string& name, IControl& control) {
        DrawAlone(*plugin, control);
        ExpectGolden(name, PixelHash(editor, control.Rect()), GoldenFor(name));
    };
    for (const double value : {0.0, 0.3, 0.5, 1.0}) {
        const std::string v = std::to_string(value).substr(0, 3);
        for (const std::int32_t index : {1, 5, 7, 23}) {
            IControl& knob = *editor.ControlAt(index);
            knob.SetValue(value);
            check("knob" + std::to_string(index) + "@" + v, knob);
        }
    }
    for (const double plain : {-30.0, 0.0, 12.5}) {
        plugintest::Change(*plugin, ParameterIndex::InputGain, plain, ChangeSource::Host);
        check("value text 2@" + std::to_string(static_cast<int>(plain)), *editor.ControlAt(2));
    }
    for (const double plain : {750.0, 2500.0, 15000.0}) {
        plugintest::Change(*plugin, ParameterIndex::HighShelfFreq, plain);
        check("readout 37@" + std::to_string(static_cast<int>(plain)), *editor.ControlAt(37));
    }
    plugintest::Change(*plugin, ParameterIndex::HighShelfGain, -6.0);
    check("readout 38@-6", *editor.ControlAt(38));
    editor.ControlAt(38)->SetGrayed(true);
    check("readout 38 greyed", *editor.ControlAt(38));
    for (const double value : {0.0, 0.01, 0.03, 0.2}) {
        auto meter = std::make_unique<ICairoVULed>(plugin.get(), plugin->Canvas(), IBounds{124, 54, 144, 246});
        Settle(*plugin, *meter, value, 200);
        check("meter@" + std::to_string(value).substr(0, 4), *meter);
    }
    check("label 36", *editor.ControlAt(36));
    check("label 45", *editor.ControlAt(45));
}

} // namespace
