#pragma once
// The equaliser's editor: a 700 x 600 editor with the backdrop and the 45
// controls of the layout table, drawn partly from the module's pictures and
// partly with cairo through the plug-in's canvas.
//
// Threads: built on the thread that constructs the plug-in object, before
// any host call can reach the editor.
#include <cstdint>

class IEffectBase;
class IGraphics;

// A new editor of the layout's size for the plug-in, with its module handle,
// and a new canvas stored in (and owned by) the plug-in. No window yet: the
// host's attach creates it.
IGraphics* BuildEditor(IEffectBase* plugin);

// The list indexes a plug-in keeps of its meters and readouts.
struct EditorIndexes {
    std::int32_t inputMeter = -1;
    std::int32_t outputMeter = -1;
    std::int32_t readouts[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

// Builds the editor, appends every control of the layout in order, hands the
// editor to the plug-in (IEffectBase::AttachEditor) and widens the frequency
// knobs' click targets. Answers the indexes of the meters and readouts.
EditorIndexes BuildAndAttachEditor(IEffectBase* plugin);
