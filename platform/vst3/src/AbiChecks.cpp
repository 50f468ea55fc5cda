// Compile-time checks of every record's layout against the Linux x86-64
// binary interface. A failure here means hosts would read the wrong bytes.
#include <cstddef>

#include "vst3layer/interfaces/AudioProcessor.h"
#include "vst3layer/interfaces/Component.h"
#include "vst3layer/interfaces/ContextMenu.h"
#include "vst3layer/interfaces/EditController.h"
#include "vst3layer/interfaces/PluginFactory.h"
#include "vst3layer/interfaces/PlugView.h"
#include "vst3layer/interfaces/Units.h"

namespace Steinberg {

// Each record gets a size and an alignment assertion, and the message stringizes the type, so a
// failing build names the record, as in "PClassInfo size".
#define VST3LAYER_CHECK_SIZE(Type, size, align) \
    static_assert(sizeof(Type) == (size), #Type " size"); \
    static_assert(alignof(Type) == (align), #Type " alignment")
// The message reads Type::field, so a failure points at the exact field that moved.
#define VST3LAYER_CHECK_OFFSET(Type, field, offset) static_assert(offsetof(Type, field) == (offset), #Type "::" #field)

// These are the primitive widths every offset below builds on: a one-byte TBool, two-byte UTF-16
// units and a 16-byte class ID.
static_assert(sizeof(TBool) == 1 && sizeof(char16) == 2 && sizeof(TUID) == 16);
// A String128 is 128 UTF-16 units, so 256 bytes with alignment 2, which lets a string field start
// right after a 4-byte field at offset 4.
static_assert(sizeof(Vst::String128) == 256 && alignof(Vst::String128) == 2);
static_assert(sizeof(Vst::SpeakerArrangement) == 8 && sizeof(Vst::ParamValue) == 8);

// vendor takes 64 bytes at 0, url 256 bytes at 64 and email 128 bytes at 320, then the 4-byte
// flags at 448 gives 452 with no tail padding.
VST3LAYER_CHECK_SIZE(PFactoryInfo, 452, 4);
VST3LAYER_CHECK_OFFSET(PFactoryInfo, vendor, 0);
VST3LAYER_CHECK_OFFSET(PFactoryInfo, url, 64);
VST3LAYER_CHECK_OFFSET(PFactoryInfo, email, 320);
VST3LAYER_CHECK_OFFSET(PFactoryInfo, flags, 448);

// A 16-byte cid, a 4-byte cardinality at 16, a 32-byte category at 20 and a 64-byte name at 52 end
// exactly at 116.
VST3LAYER_CHECK_SIZE(PClassInfo, 116, 4);
VST3LAYER_CHECK_OFFSET(PClassInfo, cid, 0);
VST3LAYER_CHECK_OFFSET(PClassInfo, cardinality, 16);
VST3LAYER_CHECK_OFFSET(PClassInfo, category, 20);
VST3LAYER_CHECK_OFFSET(PClassInfo, name, 52);

// This keeps the PClassInfo prefix, then classFlags at 116, 128 bytes of subCategories and three
// 64-byte texts at 248, 312 and 376, ending at 440.
VST3LAYER_CHECK_SIZE(PClassInfo2, 440, 4);
VST3LAYER_CHECK_OFFSET(PClassInfo2, cid, 0);
VST3LAYER_CHECK_OFFSET(PClassInfo2, cardinality, 16);
VST3LAYER_CHECK_OFFSET(PClassInfo2, category, 20);
VST3LAYER_CHECK_OFFSET(PClassInfo2, name, 52);
VST3LAYER_CHECK_OFFSET(PClassInfo2, classFlags, 116);
VST3LAYER_CHECK_OFFSET(PClassInfo2, subCategories, 120);
VST3LAYER_CHECK_OFFSET(PClassInfo2, vendor, 248);
VST3LAYER_CHECK_OFFSET(PClassInfo2, version, 312);
VST3LAYER_CHECK_OFFSET(PClassInfo2, sdkVersion, 376);

// category and subCategories stay 8-bit as in PClassInfo2, but the texts are UTF-16: name spans 52
// to 180, which is 64 units of 2 bytes, and each later text takes 128 bytes, so sdkVersion ends at
// 696.
VST3LAYER_CHECK_SIZE(PClassInfoW, 696, 4);
VST3LAYER_CHECK_OFFSET(PClassInfoW, category, 20);
VST3LAYER_CHECK_OFFSET(PClassInfoW, name, 52);
VST3LAYER_CHECK_OFFSET(PClassInfoW, classFlags, 180);
VST3LAYER_CHECK_OFFSET(PClassInfoW, subCategories, 184);
VST3LAYER_CHECK_OFFSET(PClassInfoW, vendor, 312);
VST3LAYER_CHECK_OFFSET(PClassInfoW, version, 440);
VST3LAYER_CHECK_OFFSET(PClassInfoW, sdkVersion, 568);

VST3LAYER_CHECK_SIZE(ViewRect, 16, 4);
VST3LAYER_CHECK_OFFSET(ViewRect, left, 0);
VST3LAYER_CHECK_OFFSET(ViewRect, top, 4);
VST3LAYER_CHECK_OFFSET(ViewRect, right, 8);
VST3LAYER_CHECK_OFFSET(ViewRect, bottom, 12);

namespace Vst {

// sampleRate sits at 16, an 8-byte boundary, and that also sets the record's alignment to 8.
VST3LAYER_CHECK_SIZE(ProcessSetup, 24, 8);
VST3LAYER_CHECK_OFFSET(ProcessSetup, processMode, 0);
VST3LAYER_CHECK_OFFSET(ProcessSetup, symbolicSampleSize, 4);
VST3LAYER_CHECK_OFFSET(ProcessSetup, maxSamplesPerBlock, 8);
VST3LAYER_CHECK_OFFSET(ProcessSetup, sampleRate, 16);

// Both buffer pointers share offset 16, so they overlap in one slot and the record stays at 24
// bytes.
VST3LAYER_CHECK_SIZE(AudioBusBuffers, 24, 8);
VST3LAYER_CHECK_OFFSET(AudioBusBuffers, numChannels, 0);
VST3LAYER_CHECK_OFFSET(AudioBusBuffers, silenceFlags, 8);
VST3LAYER_CHECK_OFFSET(AudioBusBuffers, channelBuffers32, 16);
VST3LAYER_CHECK_OFFSET(AudioBusBuffers, channelBuffers64, 16);

// The seven fields from inputs to processContext sit 8 bytes apart, from 24 to 72, so the record
// ends at 80.
VST3LAYER_CHECK_SIZE(ProcessData, 80, 8);
VST3LAYER_CHECK_OFFSET(ProcessData, processMode, 0);
VST3LAYER_CHECK_OFFSET(ProcessData, symbolicSampleSize, 4);
VST3LAYER_CHECK_OFFSET(ProcessData, numSamples, 8);
VST3LAYER_CHECK_OFFSET(ProcessData, numInputs, 12);
VST3LAYER_CHECK_OFFSET(ProcessData, numOutputs, 16);
VST3LAYER_CHECK_OFFSET(ProcessData, inputs, 24);
VST3LAYER_CHECK_OFFSET(ProcessData, outputs, 32);
VST3LAYER_CHECK_OFFSET(ProcessData, inputParameterChanges, 40);
VST3LAYER_CHECK_OFFSET(ProcessData, outputParameterChanges, 48);
VST3LAYER_CHECK_OFFSET(ProcessData, inputEvents, 56);
VST3LAYER_CHECK_OFFSET(ProcessData, outputEvents, 64);
VST3LAYER_CHECK_OFFSET(ProcessData, processContext, 72);

// Chord and FrameRate are checked whole because ProcessContext embeds them at 88 and 96.
VST3LAYER_CHECK_SIZE(Chord, 4, 2);
VST3LAYER_CHECK_SIZE(FrameRate, 8, 4);
// The 4-byte chord at 88 leaves smpteOffsetSubframes at 92 and the 8-byte frameRate at 96, and
// samplesToNextClock at 104 closes the record at 112.
VST3LAYER_CHECK_SIZE(ProcessContext, 112, 8);
VST3LAYER_CHECK_OFFSET(ProcessContext, state, 0);
VST3LAYER_CHECK_OFFSET(ProcessContext, sampleRate, 8);
VST3LAYER_CHECK_OFFSET(ProcessContext, projectTimeSamples, 16);
VST3LAYER_CHECK_OFFSET(ProcessContext, systemTime, 24);
VST3LAYER_CHECK_OFFSET(ProcessContext, continousTimeSamples, 32);
VST3LAYER_CHECK_OFFSET(ProcessContext, projectTimeMusic, 40);
VST3LAYER_CHECK_OFFSET(ProcessContext, barPositionMusic, 48);
VST3LAYER_CHECK_OFFSET(ProcessContext, cycleStartMusic, 56);
VST3LAYER_CHECK_OFFSET(ProcessContext, cycleEndMusic, 64);
VST3LAYER_CHECK_OFFSET(ProcessContext, tempo, 72);
VST3LAYER_CHECK_OFFSET(ProcessContext, timeSigNumerator, 80);
VST3LAYER_CHECK_OFFSET(ProcessContext, timeSigDenominator, 84);
VST3LAYER_CHECK_OFFSET(ProcessContext, chord, 88);
VST3LAYER_CHECK_OFFSET(ProcessContext, smpteOffsetSubframes, 92);
VST3LAYER_CHECK_OFFSET(ProcessContext, frameRate, 96);
VST3LAYER_CHECK_OFFSET(ProcessContext, samplesToNextClock, 104);

// name is a String128 running from 12 to 268, so busType follows at 268 and flags at 272, for 276
// bytes.
VST3LAYER_CHECK_SIZE(BusInfo, 276, 4);
VST3LAYER_CHECK_OFFSET(BusInfo, mediaType, 0);
VST3LAYER_CHECK_OFFSET(BusInfo, direction, 4);
VST3LAYER_CHECK_OFFSET(BusInfo, channelCount, 8);
VST3LAYER_CHECK_OFFSET(BusInfo, name, 12);
VST3LAYER_CHECK_OFFSET(BusInfo, busType, 268);
VST3LAYER_CHECK_OFFSET(BusInfo, flags, 272);

// Because busIndex sits at 4, there is one unchecked 4-byte field at offset 0.
VST3LAYER_CHECK_SIZE(RoutingInfo, 12, 4);
VST3LAYER_CHECK_OFFSET(RoutingInfo, busIndex, 4);
VST3LAYER_CHECK_OFFSET(RoutingInfo, channel, 8);

// Three String128 texts at 4, 260 and 516 end at 772, and stepCount then ends at 776, already
// 8-aligned for defaultNormalizedValue; unitId and flags close the record at 792.
VST3LAYER_CHECK_SIZE(ParameterInfo, 792, 8);
VST3LAYER_CHECK_OFFSET(ParameterInfo, id, 0);
VST3LAYER_CHECK_OFFSET(ParameterInfo, title, 4);
VST3LAYER_CHECK_OFFSET(ParameterInfo, shortTitle, 260);
VST3LAYER_CHECK_OFFSET(ParameterInfo, units, 516);
VST3LAYER_CHECK_OFFSET(ParameterInfo, stepCount, 772);
VST3LAYER_CHECK_OFFSET(ParameterInfo, defaultNormalizedValue, 776);
VST3LAYER_CHECK_OFFSET(ParameterInfo, unitId, 784);
VST3LAYER_CHECK_OFFSET(ParameterInfo, flags, 788);

VST3LAYER_CHECK_SIZE(UnitInfo, 268, 4);
VST3LAYER_CHECK_OFFSET(UnitInfo, parentUnitId, 4);
VST3LAYER_CHECK_OFFSET(UnitInfo, name, 8);
VST3LAYER_CHECK_OFFSET(UnitInfo, programListId, 264);

VST3LAYER_CHECK_SIZE(ProgramListInfo, 264, 4);
VST3LAYER_CHECK_OFFSET(ProgramListInfo, name, 4);
VST3LAYER_CHECK_OFFSET(ProgramListInfo, programCount, 260);

VST3LAYER_CHECK_SIZE(IContextMenuItem, 264, 4);
VST3LAYER_CHECK_OFFSET(IContextMenuItem, tag, 256);
VST3LAYER_CHECK_OFFSET(IContextMenuItem, flags, 260);

// type at 18 makes flags 2 bytes wide, and payload starts at the next 8-byte boundary, 24, with up
// to 24 bytes to use.
VST3LAYER_CHECK_SIZE(Event, 48, 8);
VST3LAYER_CHECK_OFFSET(Event, busIndex, 0);
VST3LAYER_CHECK_OFFSET(Event, sampleOffset, 4);
VST3LAYER_CHECK_OFFSET(Event, ppqPosition, 8);
VST3LAYER_CHECK_OFFSET(Event, flags, 16);
VST3LAYER_CHECK_OFFSET(Event, type, 18);
VST3LAYER_CHECK_OFFSET(Event, payload, 24);

// Interfaces are one vtable pointer and nothing else.
static_assert(sizeof(IComponent) == 8 && sizeof(IAudioProcessor) == 8 && sizeof(IEditController) == 8);

} // namespace Vst
} // namespace Steinberg
