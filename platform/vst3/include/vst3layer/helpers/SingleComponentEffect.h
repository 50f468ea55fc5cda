#pragma once
// One object that is component, audio processor and edit controller at once.
#include "vst3layer/helpers/Bus.h"
#include "vst3layer/helpers/EditController.h"
#include "vst3layer/interfaces/AudioProcessor.h"
#include "vst3layer/interfaces/Component.h"

namespace Steinberg::Vst {

// Answers FUnknown, IPluginBase, IConnectionPoint, IEditController,
// IEditController2, IComponent and IAudioProcessor, all with one reference
// count. A subclass overrides process, the state calls and whatever it changes.
class SingleComponentEffect : public EditController, public IComponent, public IAudioProcessor {
public:
    SingleComponentEffect();
    ~SingleComponentEffect() override;

    tresult queryInterface(const TUID queriedIid, void** obj) override;
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }

    FClassID isA() const override { return "SingleComponentEffect"; }
    bool isTypeOf(FClassID name, bool askBaseClass = true) const override;

    // IPluginBase (component and controller alike): terminate removes the
    // parameters and all buses and drops the host context.
    tresult initialize(FUnknown* context) override;
    tresult terminate() override;

    // IComponent + IEditController state: kNotImplemented here.
    tresult setState(IBStream* state) override;
    tresult getState(IBStream* state) override;

    // IComponent
    tresult getControllerClassId(TUID classId) override;
    tresult setIoMode(IoMode mode) override;
    int32 getBusCount(MediaType type, BusDirection dir) override;
    tresult getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) override;
    tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
    tresult activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
    tresult setActive(TBool state) override;

    // IAudioProcessor. setBusArrangements accepts one arrangement per existing
    // audio bus and stores them; canProcessSampleSize accepts 32-bit only;
    // setupProcessing keeps the set-up when its sample size is accepted.
    tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                               int32 numOuts) override;
    tresult getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
    tresult canProcessSampleSize(int32 symbolicSampleSize) override;
    uint32 getLatencySamples() override;
    tresult setupProcessing(ProcessSetup& setup) override;
    tresult setProcessing(TBool state) override;
    tresult process(ProcessData& data) override;
    uint32 getTailSamples() override;

    // Appends a bus and answers it (null for an unknown list).
    AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                            int32 flags = BusInfo::kDefaultActive);
    AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                             int32 flags = BusInfo::kDefaultActive);
    EventBus* addEventInput(const TChar* name, int32 channels = 16, BusType busType = kMain,
                            int32 flags = BusInfo::kDefaultActive);
    EventBus* addEventOutput(const TChar* name, int32 channels = 16, BusType busType = kMain,
                             int32 flags = BusInfo::kDefaultActive);
    void removeAudioBusses();
    void removeEventBusses();
    // Null for a media type or direction outside the four lists.
    BusList* getBusList(MediaType type, BusDirection dir);

protected:
    BusList audioInputs{kAudio, kInput};
    BusList audioOutputs{kAudio, kOutput};
    BusList eventInputs{kEvent, kInput};
    BusList eventOutputs{kEvent, kOutput};
    // Starts as real time, 32-bit, 1024 frames, 44100 Hz.
    ProcessSetup processSetup{kRealtime, kSample32, 1024, 44100.};
};

} // namespace Steinberg::Vst
