/*
 * Tests the effect base through TestEffect: its construction defaults, the channel configuration
 * text and its LegalIO check, host identification by name, and the ways parameter values reach the
 * editor. AttachEditor and RebuildCanvas bind a cairo canvas to the editor's own pixel buffer, and
 * the order matters: AttachEditor binds only a canvas already set with SetCanvas, and
 * RebuildCanvas only rebinds a canvas that already has a surface. The effect owns the attached
 * editor and deletes it when it is destroyed.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <string>

#include "TestEffect.h"
#include "zcairo_canvas.h"

// These are the values a TestEffect built with no arguments starts with; GetHostKind stays -1
// until SetHost has run.
TEST(IEffectBase, ConstructionValues) {
    TestEffect effect;
    EXPECT_EQ(effect.ParameterCount(), 23);
    EXPECT_EQ(effect.PresetCount(), 1);
    EXPECT_STREQ(effect.PresetName(0), "empty");
    EXPECT_STREQ(effect.EffectName(), "ZarvikVeltaro");
    EXPECT_STREQ(effect.ProductName(), "");
    EXPECT_STREQ(effect.MakerName(), "Zarvik");
    EXPECT_EQ(effect.Version(), 0x00020102);
    EXPECT_EQ(effect.UniqueCode(), 0x564C5437);
    EXPECT_EQ(effect.MakerCode(), FourCharCode("ZvRk"));
    // -1 means no host has been named yet, while an unknown name set later gives 0, as
    // SetHostIdentifies shows.
    EXPECT_EQ(effect.GetHostKind(), -1);
    EXPECT_EQ(effect.HostVersion(), 0);
    EXPECT_EQ(effect.GetFormatApi(), FormatApi::Vst3);
    EXPECT_EQ(effect.SampleRate(), 44100.0);
    EXPECT_EQ(effect.BlockSize(), 0);
    EXPECT_FALSE(effect.Bypassed());
    EXPECT_EQ(effect.CurrentPreset(), 0);
    EXPECT_EQ(effect.Latency(), 0);
    EXPECT_EQ(effect.TailSize(), 0);
    EXPECT_EQ(effect.BypassDelay(), nullptr);
    EXPECT_EQ(effect.Canvas(), nullptr);
    EXPECT_EQ(effect.Editor(), nullptr);
    EXPECT_EQ(effect.EditorResize(), nullptr);
    // ParameterAt answers null for any index outside 0 to 22 rather than failing.
    EXPECT_EQ(effect.ParameterAt(23), nullptr);
    EXPECT_EQ(effect.ParameterAt(-1), nullptr);
    EXPECT_EQ(effect.ParameterAt(0)->Kind(), ParameterKind::None);
}

TEST(IEffectBase, AaxFormat) {
    // The arguments are the parameter count, the channel configuration text, a count of 1 and the
    // format API.
    TestEffect effect(23, "1-1 2-2", 1, FormatApi::Aax);
    EXPECT_EQ(effect.GetFormatApi(), FormatApi::Aax);
    effect.SetHost("ProTools", effect.Version());
    // SetHost stores the version exactly as passed, here the effect's own 0x00020102.
    EXPECT_EQ(effect.GetHostKind(), 2);
    EXPECT_EQ(effect.HostVersion(), 0x00020102);
}

// The default configuration holds pairs 1-1 and 2-2; InputCount and OutputCount here equal the
// largest counts over the pairs.
TEST(IEffectBase, ChannelConfiguration) {
    TestEffect effect;
    ASSERT_EQ(effect.ChannelPairCount(), 2);
    EXPECT_EQ(effect.ChannelPairAt(0)->inputs, 1);
    EXPECT_EQ(effect.ChannelPairAt(1)->outputs, 2);
    EXPECT_EQ(effect.InputCount(), 2);
    EXPECT_EQ(effect.OutputCount(), 2);
    // A -1 on either side accepts any count on that side, so only the side that is given has to
    // match one pair; 1-2 fails because no pair combines those counts.
    const struct {
        int inputs, outputs;
        bool legal;
    } cases[] = {{1, 1, true},  {2, 2, true},   {1, 2, false},  {2, 1, false},
                 {0, 0, false}, {-1, 2, true},  {2, -1, true},  {-1, -1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(effect.LegalIO(c.inputs, c.outputs), c.legal) << c.inputs << "-" << c.outputs;
}

TEST(IEffectBase, NullConfigurationHasNoChannels) {
    TestEffect effect(2, nullptr);
    EXPECT_EQ(effect.ChannelPairCount(), 0);
    EXPECT_EQ(effect.InputCount(), 0);
    EXPECT_EQ(effect.OutputCount(), 0);
    // With no pairs nothing is legal, not even the -1 wildcards.
    EXPECT_FALSE(effect.LegalIO(-1, -1));
    EXPECT_FALSE(effect.LegalIO(0, 0));
    effect.SetBlockFrames(8);
    effect.RunBlockDouble(8); // no channels: nothing to do, nothing to crash
    effect.BypassSingle(8);
}

TEST(IEffectBase, ConfigurationEdgeTexts) {
    // The trailing space yields a second pair read as 0-0, so 0-0 becomes legal here.
    TestEffect trailing(1, "1-1 ");
    ASSERT_EQ(trailing.ChannelPairCount(), 2);
    EXPECT_EQ(trailing.ChannelPairAt(1)->inputs, 0);
    EXPECT_EQ(trailing.ChannelPairAt(1)->outputs, 0);
    EXPECT_TRUE(trailing.LegalIO(0, 0));

    // "2" with no dash reads as 2-0 and "x-3" as 0-0, giving three pairs; the counts come out as
    // the largest input 2 and the largest output 1.
    TestEffect odd(1, "2 0-1 x-3");
    ASSERT_EQ(odd.ChannelPairCount(), 3);
    EXPECT_TRUE(odd.LegalIO(2, 0));  // missing output count reads as 0
    EXPECT_TRUE(odd.LegalIO(0, 1));
    EXPECT_TRUE(odd.LegalIO(0, 0));  // nothing readable: both 0
    EXPECT_EQ(odd.InputCount(), 2);
    EXPECT_EQ(odd.OutputCount(), 1);

    // A configuration without inputs reports 0 inputs and 2 outputs.
    TestEffect instrument(1, "0-2");
    EXPECT_EQ(instrument.InputCount(), 0);
    EXPECT_EQ(instrument.OutputCount(), 2);
}

// The name is searched for known fragments anywhere inside it; a name matching none, and the empty
// name, give 0.
TEST(FindHostKind, TableOrder) {
    const struct {
        const char* name;
        IHostKind kind;
    } cases[] = {
        {"Cubase 10", 3},           {"Nuendo with CUBASE engine", 3}, {"Ableton Live 10", 9},
        {"REAPER", 1},              {"WaveLab", 31},                  {"ProTools", 2},
        {"Some Editor", 0},         {"", 0},                          {"Olive", 9},
        {"Ardour", 28},             {"VST3PluginTestHost", 27},       {"Studio One PreSonus", 26},
        {"FL Studio (Fruity)", 7},  {"Renoise", 29},                  {"Live Logic", 9},
    };
    // Entries such as "Olive" and "Live Logic" show that a fragment inside a longer word matches
    // too, and that the table's order decides which kind wins.
    for (const auto& c : cases)
        EXPECT_EQ(FindHostKind(c.name), c.kind) << c.name;
    EXPECT_EQ(FindHostKind(nullptr), 0);
    // Longer than the 255-character search buffer: cut, never overrun.
    std::string longName(300, 'x');
    longName.replace(100, 6, "Cubase");
    // The fragment at offset 100 lies inside the first 255 characters and is found; the one at
    // offset 280 lies past the cut and is not.
    EXPECT_EQ(FindHostKind(longName.c_str()), 3);
    longName.replace(100, 6, "xxxxxx");
    longName.replace(280, 7, "wavelab");
    EXPECT_EQ(FindHostKind(longName.c_str()), 0);
}

TEST(IEffectBase, SetHostIdentifies) {
    TestEffect effect;
    effect.SetHost("Cubase 10", 0);
    EXPECT_EQ(effect.GetHostKind(), 3);
    effect.SetHost("unheard of", 7);
    // A name with no match resets the kind to 0 even after an earlier match, and the version is
    // still stored.
    EXPECT_EQ(effect.GetHostKind(), 0);
    EXPECT_EQ(effect.HostVersion(), 7);
}

TEST(IEffectBase, BaseBehaviours) {
    TestEffect effect;
    char text[8] = "label";
    // The base MidiNoteLabel answers false and empties the text it was given.
    EXPECT_FALSE(effect.MidiNoteLabel(60, text));
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(effect.ReservedC());
    EXPECT_FALSE(effect.ReservedF(nullptr));
    EXPECT_FALSE(effect.IsOfflineRender());
    IMidiMessage message;
    // The base handler passes the message on once, which TestEffect counts in midiSent.
    effect.HandleMidiMessage(&message);
    EXPECT_EQ(effect.midiSent, 1);
    // NotifyAllParameters reports every index from 0 to 22 in order, each with the source it was
    // given.
    effect.NotifyAllParameters(ChangeSource::Plugin);
    ASSERT_EQ(effect.changes.size(), 23u);
    for (std::int32_t i = 0; i < 23; ++i)
        EXPECT_EQ(effect.changes[static_cast<std::size_t>(i)], (ParameterChange{i, ChangeSource::Plugin}));
}

TEST(IEffectBase, SetParameterFromGUI) {
    TestEffect effect;
    effect.DefineStandardParameters();
    // The Bool steps in tenths, so 0.73 is stored as 7 steps of 0.1; the informed value stays the
    // unrounded 0.73 and the change is reported as coming from the editor.
    effect.SetParameterFromGUI(1, 0.73); // the Bool
    EXPECT_DOUBLE_EQ(effect.ParameterAt(1)->Value(), 0.7000000000000001);
    ASSERT_EQ(effect.informed.size(), 1u);
    EXPECT_EQ(effect.informed[0].index, 1);
    EXPECT_EQ(effect.informed[0].normalised, 0.73); // as given, not as rounded
    ASSERT_EQ(effect.changes.size(), 1u);
    EXPECT_EQ(effect.changes[0], (ParameterChange{1, ChangeSource::Editor}));
}

TEST(IEffectBase, SetParameterFromGUIRejectsBadInput) {
    TestEffect effect;
    effect.DefineStandardParameters();
    // An index outside 0 to 22 or a NaN value is dropped before anything is informed or reported.
    effect.SetParameterFromGUI(23, 0.5);
    effect.SetParameterFromGUI(-1, 0.5);
    effect.SetParameterFromGUI(0, std::nan(""));
    EXPECT_TRUE(effect.informed.empty());
    EXPECT_TRUE(effect.changes.empty());
    // A value above 1 is clamped to 1 before it is stored and informed, so parameter 0 reaches its
    // plain maximum of 15.
    effect.SetParameterFromGUI(0, 1.5);
    EXPECT_EQ(effect.ParameterAt(0)->Value(), 15.0);
    EXPECT_EQ(effect.informed.back().normalised, 1.0);
}

TEST(IEffectBase, AttachNullEditorChangesNothing) {
    TestEffect effect;
    effect.AttachEditor(nullptr);
    EXPECT_EQ(effect.Editor(), nullptr);
    effect.RefreshParamControls(); // without an editor: nothing
    effect.RebuildCanvas();
    EXPECT_EQ(effect.Canvas(), nullptr);
}

TEST(IEffectBase, AttachEditorPushesValuesAndBindsCanvas) {
    bool deleted = false;
    {
        TestEffect effect;
        effect.DefineStandardParameters();
        effect.ParameterAt(0)->SetValue(15.0);
        auto* canvas = new zcairo_canvas(&effect);
        effect.SetCanvas(canvas);
        auto* editor = new FakeEditor(&effect, &deleted);
        // Attaching creates the editor's surface once, pushes all 23 values normalised in index
        // order, and binds the canvas that was already set.
        effect.AttachEditor(editor);
        EXPECT_EQ(effect.Editor(), editor);
        EXPECT_EQ(editor->surfacesCreated, 1);
        ASSERT_EQ(editor->pushes.size(), 23u);
        for (std::size_t i = 0; i < 23; ++i) {
            EXPECT_EQ(editor->pushes[i].index, static_cast<std::int32_t>(i));
            EXPECT_TRUE(editor->pushes[i].normalised);
        }
        EXPECT_EQ(editor->pushes[0].value, 1.0);
        EXPECT_EQ(editor->pushes[2].value, 0.5); // Enum default 1 of 0..2
        ASSERT_NE(canvas->Surface(), nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(canvas->Surface()), 700);
        EXPECT_EQ(cairo_image_surface_get_height(canvas->Surface()), 600);
        // A stride of 2800 for a width of 700 is 4 bytes per pixel.
        EXPECT_EQ(cairo_image_surface_get_stride(canvas->Surface()), 2800);
        EXPECT_EQ(cairo_image_surface_get_data(canvas->Surface()),
                  reinterpret_cast<unsigned char*>(editor->pixels.data()));
        EXPECT_FALSE(deleted);
    }
    // Leaving the scope destroys the effect, which deletes the editor and sets the flag through
    // the pointer given to FakeEditor.
    EXPECT_TRUE(deleted); // the object owns and deletes its editor
}

TEST(IEffectBase, AttachEditorWithoutCanvas) {
    TestEffect effect;
    auto* editor = new FakeEditor(&effect);
    effect.AttachEditor(editor);
    EXPECT_EQ(effect.Editor(), editor);
    effect.RebuildCanvas(); // no canvas: nothing
}

TEST(IEffectBase, RefreshPushesPlainValues) {
    TestEffect effect;
    effect.DefineStandardParameters();
    auto* editor = new FakeEditor(&effect);
    effect.AttachEditor(editor);
    editor->pushes.clear();
    effect.ParameterAt(3)->SetValue(-6.0);
    // RefreshParamControls pushes plain values rather than normalised ones, so parameter 3 arrives
    // as -6.
    effect.RefreshParamControls();
    ASSERT_EQ(editor->pushes.size(), 23u);
    EXPECT_EQ(editor->pushes[3].value, -6.0);
    EXPECT_FALSE(editor->pushes[3].normalised);
}

TEST(IEffectBase, RebuildCanvasFollowsNewPixels) {
    TestEffect effect;
    auto* canvas = new zcairo_canvas(&effect);
    effect.SetCanvas(canvas);
    auto* editor = new FakeEditor(&effect);
    effect.RebuildCanvas(); // no editor yet: nothing
    EXPECT_EQ(canvas->Surface(), nullptr);
    effect.AttachEditor(editor);
    // RecreatePixels gives the editor a new buffer; RebuildCanvas must run afterwards so that the
    // surface points at it and not at the old one.
    editor->RecreatePixels();
    effect.RebuildCanvas();
    ASSERT_NE(canvas->Surface(), nullptr);
    EXPECT_EQ(cairo_image_surface_get_data(canvas->Surface()),
              reinterpret_cast<unsigned char*>(editor->pixels.data()));
    // cairo paints into the editor's own pixels: red is bytes 00 00 FF, unused
    cairo_set_source_rgb(canvas->Context(), 1, 0, 0);
    cairo_rectangle(canvas->Context(), 0, 0, 1, 1);
    cairo_fill(canvas->Context());
    cairo_surface_flush(canvas->Surface());
    const auto* bytes = reinterpret_cast<const unsigned char*>(editor->pixels.data());
    // A cairo 32-bit pixel is stored as a native word, so on a little-endian machine its bytes
    // come blue, green, red.
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x00);
    EXPECT_EQ(bytes[2], 0xFF);
}

TEST(IEffectBase, RebuildCanvasWithoutSurfaceDoesNothing) {
    TestEffect effect;
    auto* canvas = new zcairo_canvas(&effect);
    auto* editor = new FakeEditor(&effect);
    // AttachEditor binds only a canvas set before it, and RebuildCanvas only rebinds a canvas that
    // already has a surface, so this canvas is never bound.
    effect.AttachEditor(editor); // canvas not yet set: stays unbound
    effect.SetCanvas(canvas);
    effect.RebuildCanvas();
    EXPECT_EQ(canvas->Surface(), nullptr);
}
