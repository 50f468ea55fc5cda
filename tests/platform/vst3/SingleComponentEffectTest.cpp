// SingleComponentEffect with EditController, ComponentBase and FObject: the
// behaviour a wrapper built on them relies on.
#include <gtest/gtest.h>

#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/helpers/SingleComponentEffect.h"
#include "vst3layer/helpers/String16.h"
#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/hosting/RecordingComponentHandler.h"
#include "vst3layer/interfaces/Units.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3layer::HostApplication;
using vst3layer::RecordingComponentHandler;

// Registers two parameters and a stereo in/out pair on each first initialize.
class ProbeEffect : public SingleComponentEffect {
public:
    // The optional flag is set by the destructor, which lets tests observe the moment of deletion.
    explicit ProbeEffect(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~ProbeEffect() override {
        if (destroyed_ != nullptr) *destroyed_ = true;
    }

    // The base initialize runs first. If it refuses, for example on a second call, nothing is
    // registered, so buses and parameters are never duplicated.
    tresult initialize(FUnknown* context) override {
        const tresult result = SingleComponentEffect::initialize(context);
        if (result != kResultOk) return result;
        addAudioInput(u"In", SpeakerArr::kStereo);
        addAudioOutput(u"Out", SpeakerArr::kStereo, kMain, 0);
        addEventInput(u"Notes", 4, kAux);
        // Gain uses id 0 over -10 to +10 dB, and Mode uses id 1 with the two entries A and B.
        parameters.addParameter(new RangeParameter(u"Gain", 0, u"dB", -10., 10., 0.));
        auto* list = new StringListParameter(u"Mode", 1);
        list->appendString(u"A");
        list->appendString(u"B");
        parameters.addParameter(list);
        return kResultOk;
    }

    // Expose the protected setup and input bus list to the tests.
    const ProcessSetup& keptSetup() const { return processSetup; }
    BusList& inputs() { return audioInputs; }

private:
    bool* destroyed_;
};

class SingleComponentEffectTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (effect != nullptr) effect->release();
    }

    HostApplication host{"Probe Host"};
    // The effect starts with one reference from new, and TearDown gives that reference back.
    ProbeEffect* effect = new ProbeEffect;
};

TEST_F(SingleComponentEffectTest, InitializeKeepsTheFirstContextAndRefusesASecond) {
    EXPECT_EQ(effect->initialize(&host), kResultOk);
    EXPECT_EQ(effect->getHostContext(), &host);
    // Initialisation takes exactly one reference on the host context.
    EXPECT_EQ(host.outstandingReferences(), 1);
    HostApplication other{"Other"};
    EXPECT_EQ(effect->initialize(&other), kResultFalse);
    EXPECT_EQ(effect->getHostContext(), &host);
    // The refused second context is never referenced.
    EXPECT_EQ(other.outstandingReferences(), 0);
    EXPECT_EQ(effect->getParameterCount(), 2) << "the refused call registers nothing";
}

TEST_F(SingleComponentEffectTest, TerminateDropsContextParametersBusesAndHandler) {
    RecordingComponentHandler handler;
    effect->initialize(&host);
    effect->setComponentHandler(&handler);
    // One reference is taken for each handler interface the effect queries.
    EXPECT_EQ(handler.outstandingReferences(), 2) << "IComponentHandler and IComponentHandler2";
    // terminate gives back the host and handler references and clears the parameters and buses. A
    // later initialize therefore registers everything again.
    EXPECT_EQ(effect->terminate(), kResultOk);
    EXPECT_EQ(host.outstandingReferences(), 0);
    EXPECT_EQ(handler.outstandingReferences(), 0);
    EXPECT_EQ(effect->getHostContext(), nullptr);
    EXPECT_EQ(effect->getParameterCount(), 0);
    EXPECT_EQ(effect->getBusCount(kAudio, kInput), 0);
    EXPECT_EQ(effect->getBusCount(kEvent, kInput), 0);
    EXPECT_EQ(effect->initialize(&host), kResultOk) << "initialize after terminate is a first call again";
    EXPECT_EQ(effect->getParameterCount(), 2);
}

TEST_F(SingleComponentEffectTest, ReleasingWithoutTerminateReturnsTheContext) {
    bool destroyed = false;
    auto* other = new ProbeEffect(&destroyed);
    other->initialize(&host);
    // Releasing the last reference without calling terminate still deletes the object and returns
    // the host reference.
    EXPECT_EQ(other->release(), 0u);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(host.outstandingReferences(), 0);
}

TEST_F(SingleComponentEffectTest, ProcessSetupStartsAsRealtime32Bit1024At44100) {
    const ProcessSetup& setup = effect->keptSetup();
    EXPECT_EQ(setup.processMode, kRealtime);
    EXPECT_EQ(setup.symbolicSampleSize, kSample32);
    EXPECT_EQ(setup.maxSamplesPerBlock, 1024);
    EXPECT_EQ(setup.sampleRate, 44100.);
}

TEST_F(SingleComponentEffectTest, SetupProcessingKeepsOnlyAcceptedSampleSizes) {
    ProcessSetup setup{kOffline, kSample64, 256, 48000.};
    EXPECT_EQ(effect->canProcessSampleSize(kSample64), kResultFalse);
    // setupProcessing checks canProcessSampleSize first. A refused setup leaves the stored one
    // untouched, so the block size stays 1024.
    EXPECT_EQ(effect->setupProcessing(setup), kResultFalse);
    EXPECT_EQ(effect->keptSetup().maxSamplesPerBlock, 1024);
    setup.symbolicSampleSize = kSample32;
    EXPECT_EQ(effect->setupProcessing(setup), kResultOk);
    EXPECT_EQ(effect->keptSetup().maxSamplesPerBlock, 256);
    EXPECT_EQ(effect->keptSetup().sampleRate, 48000.);
}

TEST_F(SingleComponentEffectTest, BusListsAnswerCountInfoActivationAndArrangement) {
    effect->initialize(&host);
    EXPECT_EQ(effect->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(effect->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(effect->getBusCount(kEvent, kInput), 1);
    EXPECT_EQ(effect->getBusCount(kEvent, kOutput), 0);
    // An unknown media type simply counts zero buses.
    EXPECT_EQ(effect->getBusCount(7, kInput), 0);

    BusInfo info{};
    ASSERT_EQ(effect->getBusInfo(kAudio, kOutput, 0, info), kResultOk);
    EXPECT_EQ(info.mediaType, kAudio);
    EXPECT_EQ(info.direction, kOutput);
    EXPECT_EQ(info.channelCount, 2);
    EXPECT_EQ(vst3layer::toUtf8(info.name), "Out");
    EXPECT_EQ(info.busType, kMain);
    EXPECT_EQ(info.flags, 0u);
    ASSERT_EQ(effect->getBusInfo(kEvent, kInput, 0, info), kResultOk);
    EXPECT_EQ(info.channelCount, 4);
    EXPECT_EQ(info.busType, kAux);
    // The event bus reports kDefaultActive, while the audio output, created with flags 0, reports
    // no flags.
    EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));

    EXPECT_EQ(effect->getBusInfo(kAudio, kInput, 1, info), kInvalidArgument);
    EXPECT_EQ(effect->getBusInfo(kAudio, kInput, -1, info), kInvalidArgument);
    // A bad index, negative or too large, or an unknown direction is refused with
    // kInvalidArgument.
    EXPECT_EQ(effect->getBusInfo(kAudio, 5, 0, info), kInvalidArgument);

    // Audio buses start inactive until activateBus switches them on.
    EXPECT_FALSE(effect->inputs().at(0)->isActive());
    EXPECT_EQ(effect->activateBus(kAudio, kInput, 0, 1), kResultOk);
    EXPECT_TRUE(effect->inputs().at(0)->isActive());
    EXPECT_EQ(effect->activateBus(kAudio, kInput, 3, 1), kInvalidArgument);

    SpeakerArrangement arrangement = 0;
    EXPECT_EQ(effect->getBusArrangement(kInput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::kStereo);
    // A missing bus in getBusArrangement gives kResultFalse, unlike getBusInfo's kInvalidArgument.
    EXPECT_EQ(effect->getBusArrangement(kOutput, 1, arrangement), kResultFalse);
}

TEST_F(SingleComponentEffectTest, DefaultSetBusArrangementsNeedsOneArrangementPerBus) {
    effect->initialize(&host);
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement two[2] = {SpeakerArr::kMono, SpeakerArr::kMono};
    // The arrangement counts must match the bus counts: two inputs for one bus are refused, and a
    // null array is an invalid argument.
    EXPECT_EQ(effect->setBusArrangements(two, 2, &mono, 1), kResultFalse);
    EXPECT_EQ(effect->setBusArrangements(nullptr, 1, &mono, 1), kInvalidArgument);
    EXPECT_EQ(effect->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    BusInfo info{};
    effect->getBusInfo(kAudio, kInput, 0, info);
    // An accepted mono arrangement changes the bus's reported channel count from 2 to 1.
    EXPECT_EQ(info.channelCount, 1);
}

TEST_F(SingleComponentEffectTest, EditGesturesGoToTheComponentHandler) {
    // Edit gestures fail while no component handler is set.
    EXPECT_EQ(effect->beginEdit(0), kResultFalse) << "no handler yet";
    RecordingComponentHandler handler;
    EXPECT_EQ(effect->setComponentHandler(&handler), kResultOk);
    EXPECT_EQ(effect->beginEdit(0), kResultOk);
    EXPECT_EQ(effect->performEdit(0, 0.25), kResultOk);
    EXPECT_EQ(effect->endEdit(0), kResultOk);
    EXPECT_EQ(effect->setDirty(true), kResultOk);
    using Call = RecordingComponentHandler::Call;
    const auto entries = handler.entries();
    // Each gesture and setDirty reaches the handler once, in call order.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].call, Call::BeginEdit);
    EXPECT_EQ(entries[1].call, Call::PerformEdit);
    EXPECT_EQ(entries[1].value, 0.25);
    EXPECT_EQ(entries[2].call, Call::EndEdit);
    EXPECT_EQ(entries[3].call, Call::SetDirty);

    RecordingComponentHandler replacement;
    effect->setComponentHandler(&replacement);
    // Setting a new handler releases the previous one, and setting nullptr releases the current
    // one.
    EXPECT_EQ(handler.outstandingReferences(), 0);
    effect->setComponentHandler(nullptr);
    EXPECT_EQ(replacement.outstandingReferences(), 0);
}

TEST_F(SingleComponentEffectTest, ParameterQueriesFollowRegistrationOrder) {
    effect->initialize(&host);
    ParameterInfo info{};
    ASSERT_EQ(effect->getParameterInfo(1, info), kResultOk);
    EXPECT_EQ(info.id, 1u);
    EXPECT_EQ(vst3layer::toUtf8(info.title), "Mode");
    // The index is a registration position, not an id; only 0 and 1 exist.
    EXPECT_EQ(effect->getParameterInfo(2, info), kResultFalse);
    EXPECT_EQ(effect->getParameterInfo(-1, info), kResultFalse);

    // Gain spans -10 to +10, so 0.75 maps to -10 + 0.75 × 20 = 5.
    EXPECT_DOUBLE_EQ(effect->normalizedParamToPlain(0, 0.75), 5.);
    EXPECT_DOUBLE_EQ(effect->plainParamToNormalized(0, 5.), 0.75);
    // For an unknown id the conversions pass the value through unchanged.
    EXPECT_EQ(effect->normalizedParamToPlain(99, 0.3), 0.3) << "unknown id: value unchanged";
    EXPECT_EQ(effect->plainParamToNormalized(99, 4.), 4.);

    String128 out{};
    EXPECT_EQ(effect->getParamStringByValue(1, 1., out), kResultOk);
    EXPECT_EQ(vst3layer::toUtf8(out), "B");
    EXPECT_EQ(effect->getParamStringByValue(99, 1., out), kResultFalse);
    ParamValue value = 0.;
    TChar entry[] = u"B";
    // "B" is index 1 of two entries, whose normalised value is 1/1 = 1.
    EXPECT_EQ(effect->getParamValueByString(1, entry, value), kResultOk);
    EXPECT_EQ(value, 1.);
    TChar unknown[] = u"C";
    EXPECT_EQ(effect->getParamValueByString(1, unknown, value), kResultFalse);

    EXPECT_EQ(effect->setParamNormalized(0, 0.25), kResultOk);
    EXPECT_EQ(effect->getParamNormalized(0), 0.25);
    EXPECT_EQ(effect->setParamNormalized(99, 0.25), kResultFalse);
    // An unknown id reads back as 0.
    EXPECT_EQ(effect->getParamNormalized(99), 0.);
}

TEST_F(SingleComponentEffectTest, QueryInterfaceAnswersEveryInterfaceOfTheObject) {
    const struct {
        const char* name;
        const char8* iid;
    } answered[] = {{"FUnknown", FUnknown::iid},
                    {"IPluginBase", IPluginBase::iid},
                    {"IConnectionPoint", IConnectionPoint::iid},
                    {"IEditController", IEditController::iid},
                    {"IEditController2", IEditController2::iid},
                    {"IComponent", IComponent::iid},
                    {"IAudioProcessor", IAudioProcessor::iid}};
    for (const auto& c : answered) {
        void* obj = nullptr;
        // Every listed interface is answered with one added reference, raising the count from 1 to
        // 2, and the release restores it.
        ASSERT_EQ(effect->queryInterface(c.iid, &obj), kResultOk) << c.name;
        EXPECT_NE(obj, nullptr) << c.name;
        EXPECT_EQ(effect->getRefCount(), 2u) << c.name;
        static_cast<FUnknown*>(obj)->release();
    }
    void* obj = reinterpret_cast<void*>(1);
    // An unanswered interface also clears the output pointer, so it does not keep the 1 placed
    // there.
    EXPECT_EQ(effect->queryInterface(IUnitInfo::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(effect->queryInterface(IComponent::iid, nullptr), kInvalidArgument);
}

TEST_F(SingleComponentEffectTest, EveryInterfaceLeadsBackToTheSameIdentity) {
    auto component = vst3layer::queryInterfaceOf<IComponent>(static_cast<IAudioProcessor*>(effect));
    auto controller = vst3layer::queryInterfaceOf<IEditController>(static_cast<IAudioProcessor*>(effect));
    ASSERT_TRUE(component && controller);
    auto fromComponent = vst3layer::queryInterfaceOf<FUnknown>(component.get());
    auto fromController = vst3layer::queryInterfaceOf<FUnknown>(controller.get());
    // Querying FUnknown through either interface yields the same pointer, the object's single
    // identity.
    EXPECT_EQ(fromComponent.get(), fromController.get());
    auto processor = vst3layer::queryInterfaceOf<IAudioProcessor>(controller.get());
    EXPECT_EQ(processor.get(), static_cast<IAudioProcessor*>(effect));
}

TEST_F(SingleComponentEffectTest, ClassNameQueriesAskBaseClassesOnlyWhenTold) {
    EXPECT_STREQ(effect->isA(), "SingleComponentEffect");
    for (const char* name : {"SingleComponentEffect", "EditController", "ComponentBase", "FObject"}) {
        // Passing true makes isTypeOf walk the whole base chain up to FObject.
        EXPECT_TRUE(effect->isTypeOf(name, true)) << name;
    }
    EXPECT_TRUE(effect->isTypeOf("SingleComponentEffect", false));
    EXPECT_FALSE(effect->isTypeOf("FObject", false));
    EXPECT_FALSE(effect->isTypeOf("CPluginView", true));
    // A null name never matches.
    EXPECT_FALSE(effect->isTypeOf(nullptr, true));
}

TEST_F(SingleComponentEffectTest, TheLastReleaseDeletesTheObject) {
    bool destroyed = false;
    auto* other = new ProbeEffect(&destroyed);
    IComponent* component = other;
    // addRef and release share one count across all interfaces; it starts at 1 after new.
    EXPECT_EQ(component->addRef(), 2u);
    EXPECT_EQ(static_cast<IEditController*>(other)->release(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(component->release(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST_F(SingleComponentEffectTest, OnePeerConnectionAtATime) {
    ProbeEffect* peer = new ProbeEffect;
    EXPECT_EQ(effect->connect(nullptr), kInvalidArgument);
    EXPECT_EQ(effect->connect(peer), kResultOk);
    // Only one peer is held at a time: a second connect is refused, as is disconnecting an object
    // that is not the peer.
    EXPECT_EQ(effect->connect(peer), kResultFalse);
    EXPECT_EQ(effect->disconnect(effect), kResultFalse);
    EXPECT_EQ(effect->disconnect(peer), kResultOk);
    EXPECT_EQ(effect->getPeer(), nullptr);
    // Connecting takes no reference on the peer.
    EXPECT_EQ(peer->getRefCount(), 1u) << "the peer is not owned";
    peer->release();
}

TEST_F(SingleComponentEffectTest, KnobModeHelpAndAbout) {
    EXPECT_EQ(effect->setKnobMode(kLinearMode), kResultOk);
    EXPECT_EQ(effect->getKnobMode(), kLinearMode);
    // An unknown mode is refused and the previous mode is kept.
    EXPECT_EQ(effect->setKnobMode(7), kResultFalse);
    EXPECT_EQ(effect->getKnobMode(), kLinearMode);
    // Help and the about box are refused by default.
    EXPECT_EQ(effect->openHelp(1), kResultFalse);
    EXPECT_EQ(effect->openAboutBox(0), kResultFalse);
}

} // namespace
