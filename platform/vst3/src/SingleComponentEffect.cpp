/*
 * Combines the component and audio-processor interfaces with EditController in one object. The
 * four bus lists (audio and event, input and output) back the bus queries through getBusList.
 * State, routing, processing and I/O mode answer kNotImplemented, and only 32-bit samples are
 * accepted. Busses are added with the add methods and all of them are removed in terminate.
 */
#include "vst3layer/helpers/SingleComponentEffect.h"

namespace Steinberg::Vst {

SingleComponentEffect::SingleComponentEffect() = default;
SingleComponentEffect::~SingleComponentEffect() = default;

tresult SingleComponentEffect::queryInterface(const TUID queriedIid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    // The component and processor interfaces are answered here, and all others go to
    // EditController.
    if (answerInterface<IComponent>(queriedIid, this, obj) ||
        answerInterface<IAudioProcessor>(queriedIid, this, obj)) {
        return kResultOk;
    }
    return EditController::queryInterface(queriedIid, obj);
}

bool SingleComponentEffect::isTypeOf(FClassID name, bool askBaseClass) const {
    // Answers its own class name, and the base class names only when askBaseClass is set.
    return classNameEquals(name, "SingleComponentEffect") || (askBaseClass && EditController::isTypeOf(name, true));
}

tresult SingleComponentEffect::initialize(FUnknown* context) { return EditController::initialize(context); }

tresult SingleComponentEffect::terminate() {
    // Busses are removed before the controller part terminates, so a later initialize starts with
    // empty lists.
    removeAudioBusses();
    removeEventBusses();
    return EditController::terminate();
}

tresult SingleComponentEffect::setState(IBStream* /*state*/) { return kNotImplemented; }
tresult SingleComponentEffect::getState(IBStream* /*state*/) { return kNotImplemented; }

tresult SingleComponentEffect::getControllerClassId(TUID /*classId*/) { return kNotImplemented; }
tresult SingleComponentEffect::setIoMode(IoMode /*mode*/) { return kNotImplemented; }

int32 SingleComponentEffect::getBusCount(MediaType type, BusDirection dir) {
    const BusList* list = getBusList(type, dir);
    return list != nullptr ? list->size() : 0;
}

tresult SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) {
    const BusList* list = getBusList(type, dir);
    // An unknown type or direction, or an index that the list does not resolve to a bus, answers
    // kInvalidArgument.
    const Bus* found = list != nullptr ? list->at(index) : nullptr;
    if (found == nullptr) return kInvalidArgument;
    // The type and direction are filled in here; the bus itself supplies the remaining fields.
    bus.mediaType = type;
    bus.direction = dir;
    return found->getInfo(bus) ? kResultOk : kResultFalse;
}

tresult SingleComponentEffect::getRoutingInfo(RoutingInfo& /*inInfo*/, RoutingInfo& /*outInfo*/) {
    return kNotImplemented;
}

tresult SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state) {
    const BusList* list = getBusList(type, dir);
    Bus* found = list != nullptr ? list->at(index) : nullptr;
    if (found == nullptr) return kInvalidArgument;
    // Any nonzero state counts as active.
    found->setActive(state != 0);
    return kResultOk;
}

// Activation is accepted without any other effect.
tresult SingleComponentEffect::setActive(TBool /*state*/) { return kResultOk; }

tresult SingleComponentEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts) {
    // Argument checks come first, so a null array with a nonzero count answers kInvalidArgument
    // rather than kResultFalse.
    if (numIns < 0 || numOuts < 0 || (numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr)) {
        return kInvalidArgument;
    }
    // The counts must equal the current audio bus counts exactly; the host cannot add or remove
    // busses this way.
    if (numIns != audioInputs.size() || numOuts != audioOutputs.size()) return kResultFalse;
    const auto apply = [](const BusList& list, const SpeakerArrangement* arrangements) {
        for (int32 i = 0; i < list.size(); ++i) {
            // The arrangement at index i goes to bus i, and entries that are not audio busses are
            // skipped.
            if (auto* bus = dynamic_cast<AudioBus*>(list.at(i))) bus->setArrangement(arrangements[i]);
        }
    };
    apply(audioInputs, inputs);
    apply(audioOutputs, outputs);
    return kResultOk;
}

tresult SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) {
    const BusList* list = getBusList(kAudio, dir);
    // Only audio busses have an arrangement, so any other case answers kResultFalse.
    const auto* bus = list != nullptr ? dynamic_cast<const AudioBus*>(list->at(index)) : nullptr;
    if (bus == nullptr) return kResultFalse;
    arr = bus->getArrangement();
    return kResultOk;
}

tresult SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize) {
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 SingleComponentEffect::getLatencySamples() { return 0; }

tresult SingleComponentEffect::setupProcessing(ProcessSetup& setup) {
    // Setups for any sample size other than 32-bit are refused without being stored.
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue) return kResultFalse;
    processSetup = setup;
    return kResultOk;
}

tresult SingleComponentEffect::setProcessing(TBool /*state*/) { return kNotImplemented; }
tresult SingleComponentEffect::process(ProcessData& /*data*/) { return kNotImplemented; }
uint32 SingleComponentEffect::getTailSamples() { return kNoTail; }

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                               int32 flags) {
    // The list returns the bus it took ownership of; it is cast back to the type that was just
    // built.
    return static_cast<AudioBus*>(audioInputs.append(std::make_unique<AudioBus>(name, busType, flags, arr)));
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                                int32 flags) {
    return static_cast<AudioBus*>(audioOutputs.append(std::make_unique<AudioBus>(name, busType, flags, arr)));
}

EventBus* SingleComponentEffect::addEventInput(const TChar* name, int32 channels, BusType busType, int32 flags) {
    return static_cast<EventBus*>(eventInputs.append(std::make_unique<EventBus>(name, busType, flags, channels)));
}

EventBus* SingleComponentEffect::addEventOutput(const TChar* name, int32 channels, BusType busType, int32 flags) {
    return static_cast<EventBus*>(eventOutputs.append(std::make_unique<EventBus>(name, busType, flags, channels)));
}

void SingleComponentEffect::removeAudioBusses() {
    audioInputs.clear();
    audioOutputs.clear();
}

void SingleComponentEffect::removeEventBusses() {
    eventInputs.clear();
    eventOutputs.clear();
}

// Maps each media type and direction to one of the four lists; other combinations give nullptr.
BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir) {
    if (type == kAudio) {
        if (dir == kInput) return &audioInputs;
        if (dir == kOutput) return &audioOutputs;
    } else if (type == kEvent) {
        if (dir == kInput) return &eventInputs;
        if (dir == kOutput) return &eventOutputs;
    }
    return nullptr;
}

} // namespace Steinberg::Vst
