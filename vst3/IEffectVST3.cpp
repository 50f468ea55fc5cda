// IEffectVST3: construction, identity, initialize/terminate, buses and the
// host-visible parameter list, and the set-up calls a host makes before
// processing. Processing is in IEffectVST3Process.cpp, the state stream in
// IEffectVST3State.cpp, the controller queries in IEffectVST3Controller.cpp.
#include "IEffectVST3.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "IEffectVST3View.h"
#include "IGraphics.h"
#include "ShapedRangeParameter.h"
#include "Vst3Text.h"
#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/interfaces/HostApplication.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The speaker arrangement the wrapper gives a bus of this many channels.
SpeakerArrangement ArrangementFor(std::int32_t channels) {
    switch (channels) {
    case 1: return SpeakerArr::kMono;
    case 2: return SpeakerArr::kStereo;
    case 3: return SpeakerArr::k30Music;
    case 4: return SpeakerArr::kBFormat;
    case 5: return SpeakerArr::k50;
    case 6: return SpeakerArr::k51;
    default: return SpeakerArr::kEmpty;
    }
}

std::int32_t FirstChannelCount(const SpeakerArrangement* arrangements, int32 count) {
    return count > 0 && arrangements != nullptr ? SpeakerArr::getChannelCount(arrangements[0]) : 0;
}

} // namespace

IEffectVST3::IEffectVST3(std::int32_t nParams, const char* channelConfiguration, std::int32_t nPresets,
                         const char* effectName, const char* productName, const char* makerName,
                         std::int32_t version, std::int32_t uniqueCode, std::int32_t makerCode, std::int32_t latency,
                         bool doesMidi, bool stateChunks, bool isInstrument)
    : IEffectBase(nParams, channelConfiguration, nPresets, effectName, productName, makerName, version, uniqueCode,
                  makerCode, latency, doesMidi, stateChunks, isInstrument, FormatApi::Vst3),
      inputs32_(static_cast<std::size_t>(InputCount()), nullptr),
      inputs64_(static_cast<std::size_t>(InputCount()), nullptr) {
    ConnectInputs(0, InputCount(), true);
    ConnectOutputs(0, OutputCount(), true);
    if (InputCount() > 0)
        AdoptBypassDelay(new IBypassDelay(InputCount(), OutputCount(), 0));
    SetInputBusLabel(0, "Main Input");
    SetOutputBusLabel(0, "Output");
}

// The views are not the wrapper's to release (none exist yet); the SDK base
// and then IEffectBase go after this body.
IEffectVST3::~IEffectVST3() = default;

// ---- Identity ----

tresult IEffectVST3::queryInterface(const TUID queriedIid, void** obj) noexcept {
    if (obj == nullptr)
        return kInvalidArgument;
    if (answerInterface<IUnitInfo>(queriedIid, this, obj) || answerInterface<IMidiMapping>(queriedIid, this, obj))
        return kResultOk;
    return SingleComponentEffect::queryInterface(queriedIid, obj);
}

uint32 IEffectVST3::addRef() noexcept { return FObject::addRef(); }

uint32 IEffectVST3::release() noexcept { return FObject::release(); }

bool IEffectVST3::isTypeOf(FClassID name, bool askBaseClass) const noexcept {
    return classNameEquals(name, "IEffectVST3") || (askBaseClass && SingleComponentEffect::isTypeOf(name, true));
}

// ---- initialize / terminate ----

tresult IEffectVST3::initialize(FUnknown* context) noexcept {
    // A host context is not required, so the base's "context already held"
    // cannot tell a second call: the built buses can.
    tresult result = SingleComponentEffect::initialize(context);
    if (built_)
        result = kResultFalse;
    try {
        // Every call identifies the host again (a second initialize included).
        if (auto host = vst3layer::queryInterfaceOf<IHostApplication>(context)) {
            String128 name{};
            host->getName(name);
            name[127] = 0;
            char narrow[128];
            Utf16LowBytes(name, narrow, sizeof narrow);
            SetHost(narrow, 0);
        }
        if (result == kResultOk) {
            BuildBusesAndParameters();
            built_ = true;
        }
        HostKnown();
        LoadPreset(0);
        return result;
    } catch (...) {
        // Half-built buses and parameters go again; the host releases us.
        if (result == kResultOk)
            SingleComponentEffect::terminate();
        return kOutOfMemory;
    }
}

tresult IEffectVST3::terminate() noexcept {
    views_.clear();
    built_ = false;
    return SingleComponentEffect::terminate();
}

void IEffectVST3::BuildBusesAndParameters() {
    String128 name;
    if (const SpeakerArrangement inputs = ArrangementFor(InputCount()); inputs != SpeakerArr::kEmpty) {
        AsciiToString128(InputBusLabel(0), name);
        addAudioInput(name, inputs);
    }
    // The output bus exists even when the arrangement table has nothing for it.
    AsciiToString128(OutputBusLabel(0), name);
    addAudioOutput(name, ArrangementFor(OutputCount()));

    if (PresetCount() > 0) {
        parameters.addParameter(std::make_unique<Parameter>(u"Preset", kPresetId, u"", 0.0, PresetCount(),
                                                            ParameterInfo::kIsProgramChange, kRootUnitId));
    }
    auto bypass = std::make_unique<StringListParameter>(
        u"Bypass", kBypassId, nullptr,
        ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass, kRootUnitId);
    bypass->appendString(u"off");
    bypass->appendString(u"on");
    parameters.addParameter(std::move(bypass));

    for (std::int32_t i = 0; i < ParameterCount(); ++i)
        RegisterParameter(i);
}

void IEffectVST3::RegisterParameter(std::int32_t index) {
    const IParameter* parameter = ParameterAt(index);
    // The group enters the unit list whatever the kind, None included.
    const std::int32_t unit = UnitForGroup(parameter->Group());
    String128 title;
    String128 units;
    AsciiToString128(parameter->Name(), title);
    AsciiToString128(parameter->UnitText(), units);
    const int32 automate = parameter->Automatable() ? ParameterInfo::kCanAutomate : 0;
    const auto id = static_cast<ParamID>(index);

    switch (parameter->Kind()) {
    case ParameterKind::Bool:
    case ParameterKind::Enum: {
        auto list = std::make_unique<StringListParameter>(title, id, units, automate | ParameterInfo::kIsList, unit);
        String128 entry;
        for (std::int32_t v = 0; v < parameter->ValueTextCount(); ++v) {
            AsciiToString128(parameter->ValueText(v), entry);
            list->appendString(entry);
        }
        // The host resets a control to this value, so it must be the
        // parameter's own default ("EQ active" starts on, not off).
        list->getInfo().defaultNormalizedValue = parameter->PlainToNormalized(parameter->Default());
        list->setNormalized(list->getInfo().defaultNormalizedValue);
        parameters.addParameter(std::move(list));
        break;
    }
    case ParameterKind::Int:
    case ParameterKind::Double: {
        auto range = std::make_unique<ShapedRangeParameter>(title, id, units, *parameter, automate, unit);
        range->setPrecision(parameter->Precision());
        parameters.addParameter(std::move(range));
        break;
    }
    case ParameterKind::None:
        break;
    }
}

std::int32_t IEffectVST3::UnitForGroup(const char* group) {
    if (group == nullptr || group[0] == '\0')
        return kRootUnitId;
    PtrArray<const char>& groups = GroupList();
    for (std::int32_t i = 0; i < groups.Count(); ++i)
        if (std::strcmp(groups.At(i), group) == 0)
            return i + 1;
    return groups.Append(group) ? groups.Count() : kRootUnitId;
}

// ---- Buses and set-up ----

tresult IEffectVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                        int32 numOuts) noexcept {
    // A missing first arrangement counts as an empty one.
    const std::int32_t a = FirstChannelCount(inputs, numIns);
    const std::int32_t b = FirstChannelCount(outputs, numOuts);
    // A combination we cannot do is refused and changes nothing: the channels
    // stay as the last accepted arrangement left them. Hosts do not all ask
    // again after a refusal (Ardour asks a mono track for stereo in, mono out
    // and then processes regardless); with every channel disconnected the
    // equaliser would pass such a track through untouched.
    if (!LegalIO(a, b))
        return kResultFalse;
    const std::int32_t connectedBefore = ConnectedChannels();
    ConnectInputs(0, InputCount(), false);
    ConnectOutputs(0, OutputCount(), false);
    try {
        RebuildMainBus(audioInputs, a, "Input");
        ConnectInputs(0, a, true);
        RebuildMainBus(audioOutputs, b, "Output");
        ConnectOutputs(0, b, true);
        // The plug-in's channel count follows the connections; hosts may
        // arrange the buses after set-up, so the processing is reset here
        // too (before the next block, whatever the order of the calls).
        if (ConnectedChannels() != connectedBefore)
            ResetProcessing();
    } catch (...) {
        return kOutOfMemory;
    }
    return numIns == 1 ? kResultOk : kResultFalse;
}

std::int32_t IEffectVST3::ConnectedChannels() const {
    // Inputs in the low half, outputs in the high half: any change shows.
    std::int32_t pattern = 0;
    for (std::int32_t i = 0; i < std::min(InputCount(), 16); ++i)
        pattern |= InputConnected(i) ? 1 << i : 0;
    for (std::int32_t i = 0; i < std::min(OutputCount(), 15); ++i)
        pattern |= OutputConnected(i) ? 1 << (16 + i) : 0;
    return pattern;
}

void IEffectVST3::RebuildMainBus(BusList& list, std::int32_t channels, const char* name) {
    const auto* bus = dynamic_cast<const AudioBus*>(list.at(0));
    if (bus == nullptr || SpeakerArr::getChannelCount(bus->getArrangement()) == channels)
        return;
    String128 text;
    AsciiToString128(name, text);
    auto rebuilt = std::make_unique<AudioBus>(text, kMain, BusInfo::kDefaultActive, ArrangementFor(channels));
    list.erase(0);
    list.append(std::move(rebuilt));
}

tresult IEffectVST3::canProcessSampleSize(int32 symbolicSampleSize) noexcept {
    return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultOk : kResultFalse;
}

tresult IEffectVST3::setupProcessing(ProcessSetup& setup) noexcept {
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultOk)
        return kResultFalse;
    // A rate or block size beyond what the plug-in object is made for is
    // refused and the previous set-up stays (the scratch buffers are sized
    // from the block size; the engine divides by the rate).
    if (!(setup.sampleRate >= kMinSampleRate && setup.sampleRate <= kMaxSampleRate) ||
        setup.maxSamplesPerBlock > kMaxBlockFrames)
        return kInvalidArgument;
    const double previousRate = SampleRate();
    const std::int32_t previousBlock = BlockSize();
    try {
        // The bypass is left alone: the host's bypass parameter is its only truth.
        StoreSampleRate(setup.sampleRate);
        SetBlockFrames(setup.maxSamplesPerBlock);
        if (BlockSize() != std::max(setup.maxSamplesPerBlock, 0))
            throw std::bad_alloc();
        ResetProcessing();
    } catch (...) {
        // Out of memory part way: back to the previous set-up, as far as memory allows.
        try {
            StoreSampleRate(previousRate);
            SetBlockFrames(previousBlock);
            ResetProcessing();
        } catch (...) {
        }
        return kOutOfMemory;
    }
    processSetup = setup;
    return kResultOk;
}

tresult IEffectVST3::setActive(TBool state) noexcept {
    ActivationChanged(state != 0);
    return kResultOk;
}

uint32 IEffectVST3::getLatencySamples() noexcept { return static_cast<uint32>(std::max(Latency(), 0)); }

uint32 IEffectVST3::getTailSamples() noexcept { return static_cast<uint32>(std::max(TailSize(), 0)); }

tresult IEffectVST3::setKnobMode(KnobMode) noexcept { return kResultOk; }

IPlugView* IEffectVST3::createView(FIDString name) noexcept {
    if (name == nullptr || std::strcmp(name, "editor") != 0)
        return nullptr;
    try {
        views_.reserve(views_.size() + 1);
        auto* view = new IEffectVST3View(this);
        views_.push_back(view);
        return view;
    } catch (...) {
        return nullptr;
    }
}

void IEffectVST3::ForgetView(IPlugView* view) {
    const auto entry = std::find(views_.begin(), views_.end(), view);
    if (entry != views_.end())
        views_.erase(entry);
}

// ---- What the plug-in asks of its host ----

bool IEffectVST3::IsOfflineRender() { return processSetup.processMode == kOffline; }

std::int32_t IEffectVST3::HostSamplePosition() {
    // The low 32 bits, as the plug-in object's interface is 32-bit.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(context_.projectTimeSamples & 0xFFFFFFFF));
}

double IEffectVST3::HostTempo() { return context_.tempo; }

void IEffectVST3::HostTimeSignature(std::int32_t& numerator, std::int32_t& denominator) {
    numerator = hasContext_ ? context_.timeSigNumerator : 4;
    denominator = hasContext_ ? context_.timeSigDenominator : 4;
}

void IEffectVST3::HostTransport(ITransportInfo& info) {
    info = ITransportInfo{};
    if (!hasContext_)
        return;
    info.tempo = context_.tempo;
    info.samplePosition = static_cast<double>(context_.projectTimeSamples);
    info.quarterNotePosition = context_.projectTimeMusic;
    info.lastBarPosition = context_.barPositionMusic;
    info.cycleStart = context_.cycleStartMusic;
    info.cycleEnd = context_.cycleEndMusic;
    info.numerator = context_.timeSigNumerator;
    info.denominator = context_.timeSigDenominator;
    info.playing = (context_.state & ProcessContext::kPlaying) != 0;
    info.cycling = (context_.state & ProcessContext::kCycleActive) != 0;
}

void IEffectVST3::ResizeEditor(std::int32_t width, std::int32_t height) {
    if (Editor() == nullptr || views_.empty())
        return;
    auto* view = static_cast<IEffectVST3View*>(views_.front());
    IPlugFrame* frame = view->getFrame();
    if (frame == nullptr)
        return;
    view->ExpectNewSize();
    ViewRect rect{0, 0, width, height};
    frame->resizeView(view, &rect);
}

bool IEffectVST3::SendMidiToHost(const IMidiMessage*) { return false; }
