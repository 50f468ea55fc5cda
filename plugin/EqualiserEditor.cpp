/*
 * Builds the equaliser's editor from the layout table. BuildEditor makes the editor object and a
 * cairo canvas that it stores in the plug-in. BuildAndAttachEditor reads that canvas back, loads
 * the three control pictures and the backdrop, and turns each table row into a control through
 * MakeControl, appending them in table order. While appending, it records the list indexes the
 * plug-in needs for its meters and readouts. Only after the editor is handed to the plug-in are
 * the frequency knobs' hit rectangles widened.
 */
#include "EqualiserEditor.h"

#include "EditorLayoutTable.h"
#include "IBitmapControl.h"
#include "ICairoDropdown.h"
#include "ICairoLabel.h"
#include "ICairoLineKnob.h"
#include "ICairoVULed.h"
#include "IEffectBase.h"
#include "IGraphics.h"
#include "PluginEditorWindow.h"
#include "Win32.h"
#include "zcairo_canvas.h"

namespace {

using namespace editor_layout;

constexpr const char* kTitilliumPath = "resources/TitilliumWeb-Regular.ttf";
constexpr const char* kSegmentPath = "resources/alarm-clock.ttf";
// The pointers turn through 288 degrees, from -0.8 pi to +0.8 pi, 0 straight up.
constexpr double kKnobAngle = 2.5132741228718345;

// Colour::None, and any value the switch does not list, falls through to an all-zero colour.
IRgba ColourOf(Colour colour) {
    switch (colour) {
    case Colour::Dark: return {255, 51, 51, 51};
    case Colour::Light: return {255, 200, 200, 200};
    case Colour::Mid: return {255, 139, 139, 139};
    case Colour::Amber: return {255, 255, 205, 67};
    case Colour::Grey: return {255, 127, 127, 127};
    case Colour::None: break;
    }
    return {0, 0, 0, 0};
}

// Rect and IBounds list their edges in the same order, so this is a field-for-field copy.
IBounds BoundsOf(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

struct Pictures {
    IBitmapRef* gainDisc;
    IBitmapRef* button;
    IBitmapRef* bandwidth;
};

// Cairo controls use the whole row rectangle, while the bitmap controls take only its top-left
// corner. A kind the switch does not list gives null.
IControl* MakeControl(IEffectBase* plugin, zcairo_canvas* canvas, const Row& row, const Pictures& pictures) {
    const IBounds rect = BoundsOf(row.rect);
    const IRgba clear{0, 0, 0, 0};
    switch (row.kind) {
    case Kind::LineKnob:
        // Both radii are 0, so the pointer starts at the centre and its outer end becomes half the
        // width at the first drawing. The value range spans -kKnobAngle to +kKnobAngle.
        return new ICairoLineKnob(plugin, row.parameter, rect, ColourOf(row.colour), canvas, 0.0, 0.0, -kKnobAngle,
                                  kKnobAngle);
    case Kind::ValueText:
        return new ICairoDropdown(plugin, canvas, rect, row.parameter, ColourOf(row.colour), 0.0, 0.0,
                                  row.alignment, true, clear, kValueFont, kTitilliumPath);
    case Kind::Readout:
        // Readouts ignore the row's colour and alignment: amber text on a dark fill, a 1-pixel
        // frame and centred text. A corner factor of 0.6 on a 30-pixel-high box gives a radius of
        // 29 / 10 / 0.6, about 4.8.
        return new ICairoDropdown(plugin, canvas, rect, row.parameter, ColourOf(Colour::Amber), 1.0, 0.6, 2, true,
                                  ColourOf(Colour::Dark), kReadoutFont, kSegmentPath);
    case Kind::GainDisc:
        // Parameter -1: a picture tied to no parameter.
        return new IBitmapControl(plugin, rect.left, rect.top, -1, pictures.gainDisc, 0);
    case Kind::Switch:
        return new ISwitchControl(plugin, rect.left, rect.top, row.parameter, pictures.button, 0);
    case Kind::BandwidthPick:
        return new ISwitchFramesControl(plugin, rect.left, rect.top, row.parameter, pictures.bandwidth, true, 0);
    case Kind::LevelMeter:
        return new ICairoVULed(plugin, canvas, rect);
    case Kind::Label:
        return new ICairoLabel(plugin, canvas, rect, ColourOf(row.colour), row.text, kLabelFont, kTitilliumPath,
                               1.0, 0);
    }
    return nullptr;
}

} // namespace

IGraphics* BuildEditor(IEffectBase* plugin) {
    void* module = zvThisModule();
    IGraphics* editor = MakePluginEditorWindow(plugin, kEditorWidth, kEditorHeight, 0, module);
    auto* canvas = new zcairo_canvas(plugin);
    // The canvas is stored in the plug-in before returning, because BuildAndAttachEditor reads it
    // back through Canvas() and passes it to every cairo control.
    plugin->SetCanvas(canvas);
    canvas->SetModuleHandle(module);
    return editor;
}

EditorIndexes BuildAndAttachEditor(IEffectBase* plugin) {
    IGraphics* editor = BuildEditor(plugin);
    zcairo_canvas* canvas = plugin->Canvas();
    editor->EnableMouseOver();
    const Pictures pictures{editor->LoadPicture(kGainDiscPicture, "resources/img/eq-gain-bkg.png", 1, false),
                            editor->LoadPicture(kSwitchPicture, "resources/img/button.png", 2, false),
                            editor->LoadPicture(kBandwidthPicture, "resources/img/q-select.png", 3, false)};
    editor->SetBackdrop(kBackdropPicture, "resources/img/background.png");

    EditorIndexes indexes;
    for (std::int32_t row = 0; row < kRowCount; ++row) {
        const std::int32_t index = editor->AppendControl(MakeControl(plugin, canvas, kRows[row], pictures));
        // The row's place in the table, not the index AppendControl answers, decides which slot a
        // control fills. Slots that no row matches stay -1.
        const std::int32_t place = ControlIndex(row);
        if (place == kInputMeterIndex)
            indexes.inputMeter = index;
        else if (place == kOutputMeterIndex)
            indexes.outputMeter = index;
        // All eight readout places are checked for every row, so a place listed twice would fill
        // both slots.
        for (int r = 0; r < 8; ++r)
            if (place == kReadoutIndexes[r])
                indexes.readouts[r] = index;
    }

    plugin->AttachEditor(editor);
    // Goes through the plug-in's editor pointer rather than the local one. When the plug-in holds
    // no editor, the widening is skipped.
    if (IGraphics* attached = plugin->Editor()) {
        for (const std::int32_t index : kFrequencyKnobIndexes) {
            IControl* knob = attached->ControlAt(index);
            const IBounds& r = knob->Rect();
            // Only the click target grows, by the margin on every side. A knob at
            // (100,100)-(140,140) with a margin of 5 answers clicks in (95,95)-(145,145) but still
            // draws in its own rectangle.
            knob->SetHitRect({r.left - kFrequencyKnobMargin, r.top - kFrequencyKnobMargin,
                              r.right + kFrequencyKnobMargin, r.bottom + kFrequencyKnobMargin});
        }
    }
    return indexes;
}
