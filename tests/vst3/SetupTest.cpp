// IEffectVST3 as a host sees it before processing: identity, initialize and
// terminate, the host-visible parameters, units and program list, buses and
// their arrangements, the processing set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Vst3Text.h"
#include "WrapperHost.h"
#include "vst3layer/interfaces/HostApplication.h"
#include "vst3layer/interfaces/Messages.h"

namespace wrappertest {
namespace {

// Queries FUnknown from the processor, asks that object for each listed interface, and checks that
// every pointer leads back to the same FUnknown. It then checks the shared reference count and
// that an interface the effect lacks is refused.
TEST(Identity, EveryInterfaceIsTheSameObjectWithOneCount) {
    WrapperHost host;
    FUnknown* unknown = nullptr;
    ASSERT_EQ(host.Processor()->queryInterface(FUnknown::iid, reinterpret_cast<void**>(&unknown)), kResultOk);
    const Uid iids[] = {IPluginBase::iid,      IConnectionPoint::iid, IEditController::iid, IEditController2::iid,
                        IComponent::iid,       IAudioProcessor::iid,  IUnitInfo::iid,       IMidiMapping::iid};
    // Each queryInterface in the loop adds a reference. Both are released before the next
    // iteration, so the count checked after the loop sees none of them.
    for (const Uid& iid : iids) {
        void* part = nullptr;
        ASSERT_EQ(unknown->queryInterface(iid, &part), kResultOk) << uidToString(iid);
        ASSERT_NE(part, nullptr);
        // Every part answers FUnknown with the same object.
        FUnknown* again = nullptr;
        ASSERT_EQ(static_cast<FUnknown*>(part)->queryInterface(FUnknown::iid, reinterpret_cast<void**>(&again)),
                  kResultOk);
        EXPECT_EQ(again, unknown);
        // The FUnknown answer and the part pointer each hold their own reference. Skipping either
        // release would add one to the addRef result below for every interface in the list.
        again->release();
        static_cast<FUnknown*>(part)->release();
    }
    // The count is shared: 1 creation + 4 held by the host + this one.
    EXPECT_EQ(unknown->addRef(), 7u);
    EXPECT_EQ(unknown->release(), 6u);
    // Drops the reference taken by the first queryInterface, leaving only the references the host
    // and the creation hold.
    unknown->release();

    // Pre-filled with a non-null value so the check below proves that a refused query writes
    // nullptr rather than leaving the output as it was.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(unknown->queryInterface(IHostApplication::iid, &none), kNoInterface);
    EXPECT_EQ(none, nullptr);
}

// Builds the effect directly with a flag that is set on destruction. It takes a reference through
// IUnitInfo and releases through IAudioProcessor, which shows that one count serves every base:
// the first release leaves one reference, and the release through the other base deletes the
// object.
TEST(Identity, LastReleaseDeletesTheObject) {
    std::atomic<bool> deleted{false};
    auto* effect = new TestVst3Effect(&deleted);
    IUnitInfo* units = effect;
    units->addRef();
    // Releases the creation reference through a different base than the one that holds the extra
    // reference.
    static_cast<IAudioProcessor*>(effect)->release();
    EXPECT_FALSE(deleted);
    EXPECT_EQ(units->release(), 0u);
    EXPECT_TRUE(deleted);
}

// isA gives the most derived name. The table shows that with askBase false only that name matches,
// that with askBase true the listed base names match too, and that null and an unrelated class
// never match.
TEST(Identity, ClassNames) {
    WrapperHost host;
    const TestVst3Effect& effect = host.Effect();
    EXPECT_STREQ(effect.isA(), "IEffectVST3");
    struct Case {
        const char* name;
        bool askBase;
        bool expected;
    };
    const Case cases[] = {{"IEffectVST3", false, true},          {"IEffectVST3", true, true},
                          {"FObject", false, false},             {"FObject", true, true},
                          {"SingleComponentEffect", true, true}, {"EditController", true, true},
                          {"ComponentBase", true, true},         {"ComponentBase", false, false},
                          {"CPluginView", true, false},          {nullptr, true, false}};
    // The message prints the name and the askBase flag because several cases share a name.
    for (const Case& c : cases)
        EXPECT_EQ(effect.isTypeOf(c.name, c.askBase), c.expected) << (c.name ? c.name : "null") << c.askBase;
}

// After initialize the host list holds the preset entry, then the bypass entry, then the plugin's
// parameters. The table is walked by host index, so a reordering shows up as a mismatch at that
// index.
TEST(Initialize, HostSeesPresetBypassThenThePluginParameters) {
    WrapperHost host;
    ASSERT_EQ(host.Component()->initialize(&host.Application()), kResultOk);
    IEditController* controller = host.Controller();
    // The undefined parameter has no host parameter.
    ASSERT_EQ(controller->getParameterCount(), 6);

    struct Expected {
        ParamID id;
        const char* title;
        const char* units;
        int32 flags;
        int32 stepCount;
        UnitID unit;
        double defaultNormalized;
    };
    // Rows follow host index order. The Freq default works out as (1000 − 20) / (20000 − 20) ≈
    // 0.0490, and raising that to the power 1/2.4 gives about 0.285.
    const Expected expected[] = {
        {IEffectVST3::kPresetId, "Preset", "", ParameterInfo::kIsProgramChange, 1, 0, 0.0},
        {IEffectVST3::kBypassId, "Bypass", "", 0x10009, 1, 0, 0.0},
        {0, "Gain", "dB", ParameterInfo::kCanAutomate, 0, 0, 0.5},
        // The default on the parameter's own curved travel (shape 2.4).
        {1, "Freq", "Hz", ParameterInfo::kCanAutomate, 0, 1, std::pow((1000.0 - 20.0) / (20000.0 - 20.0), 1.0 / 2.4)},
        // A Bool showing a display text has no units; lists carry their defaults.
        {2, "Active", "", ParameterInfo::kCanAutomate | ParameterInfo::kIsList, 1, 0, 1.0},
        {3, "Mode", "", ParameterInfo::kCanAutomate | ParameterInfo::kIsList, 2, 1, 0.5},
    };
    // Only indices 0 to 5 exist. Index 6, one past the end, is checked after the loop and must
    // answer kResultFalse.
    for (int32 i = 0; i < 6; ++i) {
        ParameterInfo info{};
        ASSERT_EQ(controller->getParameterInfo(i, info), kResultOk);
        const Expected& e = expected[i];
        EXPECT_EQ(info.id, e.id) << i;
        EXPECT_EQ(Utf8(info.title), e.title) << i;
        EXPECT_EQ(Utf8(info.units), e.units) << i;
        EXPECT_EQ(info.flags, e.flags) << i;
        EXPECT_EQ(info.stepCount, e.stepCount) << i;
        EXPECT_EQ(info.unitId, e.unit) << i;
        EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, e.defaultNormalized) << i;
    }
    ParameterInfo info{};
    EXPECT_EQ(controller->getParameterInfo(6, info), kResultFalse);

    // The list entries are the display texts by value.
    String128 text{};
    // The bypass entry gives no text for value 1.0. Mode's text "Narrow" maps back to normalized
    // 1.0, the last of its three steps (stepCount 2 gives 0, 0.5 and 1.0).
    EXPECT_EQ(controller->getParamStringByValue(IEffectVST3::kBypassId, 1.0, text), kResultFalse);
    ParamValue value = -1.0;
    String128 narrow{};
    AsciiToString128("Narrow", narrow);
    ASSERT_EQ(controller->getParamValueByString(TestVst3Effect::Mode, narrow, value), kResultOk);
    EXPECT_DOUBLE_EQ(value, 1.0);
    // The registered default is the value the parameter holds.
    EXPECT_NEAR(controller->getParamNormalized(1), std::pow((1000.0 - 20.0) / (20000.0 - 20.0), 1.0 / 2.4), 1e-12);
}

// A second initialize with another context answers kResultFalse. It still re-identifies the host
// from the new context's name and reloads the preset. That counts a second state restore for Gain
// and puts its value back from 12.0 to 0.0.
TEST(Initialize, SecondCallAnswersFalseButIdentifiesAndReloadsThePreset) {
    WrapperHost host("Steinberg Cubase 12");
    TestVst3Effect& effect = host.Effect();
    ASSERT_EQ(host.Component()->initialize(&host.Application()), kResultOk);
    EXPECT_EQ(effect.GetHostKind(), 3);
    EXPECT_EQ(effect.Changes(TestVst3Effect::Gain, ChangeSource::StateRestore), 1);

    // A value changed after the first load comes back with the preset.
    effect.ParameterAt(TestVst3Effect::Gain)->SetValue(12.0);
    // A context on the stack. Its outstanding reference count is checked below to confirm that the
    // effect did not keep it.
    vst3layer::HostApplication other("REAPER");
    EXPECT_EQ(host.Component()->initialize(&other), kResultFalse);
    EXPECT_EQ(effect.GetHostKind(), 1);
    EXPECT_EQ(effect.Changes(TestVst3Effect::Gain, ChangeSource::StateRestore), 2);
    EXPECT_EQ(effect.ParameterAt(TestVst3Effect::Gain)->Value(), 0.0);
    // The parameter and bus lists stay built; the refused second call does not tear them down.
    EXPECT_EQ(host.Controller()->getParameterCount(), 6);
    EXPECT_EQ(host.Component()->getBusCount(kAudio, kInput), 1);
    // The first context stays the one held; the second is not kept.
    EXPECT_EQ(other.outstandingReferences(), 0);
    // terminate must release the first context, so its count returns to zero.
    EXPECT_EQ(host.Component()->terminate(), kResultOk);
    EXPECT_EQ(host.Application().outstandingReferences(), 0);
}

// terminate empties the parameter and bus lists, and a fresh initialize rebuilds them with the
// same counts. Host index 3 is Freq, which must come back in unit 1.
TEST(Initialize, TerminateThenInitializeRebuildsTheSameLists) {
    WrapperHost host;
    IComponent* component = host.Component();
    ASSERT_EQ(component->initialize(&host.Application()), kResultOk);
    ASSERT_EQ(component->terminate(), kResultOk);
    EXPECT_EQ(host.Controller()->getParameterCount(), 0);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 0);
    ASSERT_EQ(component->initialize(&host.Application()), kResultOk);
    EXPECT_EQ(host.Controller()->getParameterCount(), 6);
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
    // The group list survives terminate: still one group, same unit.
    EXPECT_EQ(host.Units()->getUnitCount(), 2);
    ParameterInfo info{};
    ASSERT_EQ(host.Controller()->getParameterInfo(3, info), kResultOk);
    EXPECT_EQ(info.unitId, 1);
    // Pairs the second initialize with a terminate before the host is destroyed.
    component->terminate();
}

// A context that does not answer IHostApplication still initializes. The host kind stays -1, and
// every plugin parameter still gets a state-restore change, so the preset is loaded without a host
// name.
TEST(Initialize, ContextWithoutHostApplicationLeavesTheHostUnidentified) {
    WrapperHost host;
    // Any FUnknown-based object that does not answer IHostApplication serves as the context here.
    vst3layer::HostParameterChanges notAnApplication(1, 1);
    EXPECT_EQ(host.Component()->initialize(&notAnApplication), kResultOk);
    EXPECT_EQ(host.Effect().GetHostKind(), -1);
    EXPECT_EQ(host.Effect().ChangesOfSource(ChangeSource::StateRestore), TestVst3Effect::kParameterCount);
    host.Component()->terminate();
}

// The main input bus is named "Main Input" and the output bus "Output", both stereo, and the input
// is active by default. The output's default arrangement is stereo, and there is no event input
// bus.
TEST(Initialize, MainBusesAreNamedFromTheBusLabels) {
    WrapperHost host;
    ASSERT_EQ(host.Component()->initialize(&host.Application()), kResultOk);
    BusInfo bus{};
    ASSERT_EQ(host.Component()->getBusInfo(kAudio, kInput, 0, bus), kResultOk);
    EXPECT_EQ(Utf8(bus.name), "Main Input");
    EXPECT_EQ(bus.channelCount, 2);
    EXPECT_EQ(bus.busType, kMain);
    EXPECT_EQ(bus.flags, BusInfo::kDefaultActive);
    ASSERT_EQ(host.Component()->getBusInfo(kAudio, kOutput, 0, bus), kResultOk);
    EXPECT_EQ(Utf8(bus.name), "Output");
    EXPECT_EQ(bus.channelCount, 2);
    SpeakerArrangement arrangement = 0;
    EXPECT_EQ(host.Processor()->getBusArrangement(kOutput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::kStereo);
    EXPECT_EQ(host.Component()->getBusCount(kEvent, kInput), 0);
    host.Component()->terminate();
}

// Unit 0 is the root, with no parent (-1) and no program list (-1). Unit 1 is the group, with the
// root as its parent. Indices outside 0 to 1 on either side are refused. selectUnit is not
// implemented, so the selected unit stays the root.
TEST(Units, RootUnitThenOneUnitPerGroup) {
    WrapperHost host;
    IUnitInfo* units = host.Units();
    ASSERT_EQ(host.Component()->initialize(&host.Application()), kResultOk);
    ASSERT_EQ(units->getUnitCount(), 2);
    UnitInfo info{};
    ASSERT_EQ(units->getUnitInfo(0, info), kResultOk);
    EXPECT_EQ(info.id, 0);
    EXPECT_EQ(info.parentUnitId, -1);
    EXPECT_EQ(Utf8(info.name), "Root Unit");
    EXPECT_EQ(info.programListId, -1);
    ASSERT_EQ(units->getUnitInfo(1, info), kResultOk);
    EXPECT_EQ(info.id, 1);
    EXPECT_EQ(info.parentUnitId, 0);
    EXPECT_EQ(Utf8(info.name), TestVst3Effect::kGroup);
    EXPECT_EQ(units->getUnitInfo(2, info), kResultFalse);
    EXPECT_EQ(units->getUnitInfo(-1, info), kResultFalse);
    EXPECT_EQ(units->getSelectedUnit(), 0);
    EXPECT_EQ(units->selectUnit(1), kNotImplemented);
    host.Component()->terminate();
}

// Runs without initialize. The program list count reports 0, yet index 0 still answers with a list
// whose id equals the preset parameter id and which holds one program.
TEST(Units, ProgramListIsAnsweredButNotAnnounced) {
    WrapperHost host;
    IUnitInfo* units = host.Units();
    EXPECT_EQ(units->getProgramListCount(), 0);
    ProgramListInfo list{};
    ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
    EXPECT_EQ(static_cast<ParamID>(list.id), IEffectVST3::kPresetId);
    EXPECT_EQ(Utf8(list.name), "Factory Presets");
    EXPECT_EQ(list.programCount, 1);
    EXPECT_EQ(units->getProgramListInfo(1, list), kResultFalse);

    String128 name{};
    ASSERT_EQ(units->getProgramName(static_cast<ProgramListID>(IEffectVST3::kPresetId), 0, name), kResultOk);
    EXPECT_EQ(Utf8(name), "-");
    // Program index 5 lies past the list's single program yet still answers kResultOk, with an
    // empty name. An unknown list id is refused.
    ASSERT_EQ(units->getProgramName(static_cast<ProgramListID>(IEffectVST3::kPresetId), 5, name), kResultOk);
    EXPECT_EQ(Utf8(name), "");
    EXPECT_EQ(units->getProgramName(7, 0, name), kResultFalse);
    EXPECT_EQ(units->hasProgramPitchNames(0, 0), kNotImplemented);
}

// Each case starts from a freshly initialized host. After one setBusArrangements call it checks
// the result, the connection of input and output channels 0 and 1, and the input bus's channel
// count and name. A mono input bus is named "Input", while a stereo one keeps "Main Input".
TEST(BusArrangements, Cases) {
    constexpr SpeakerArrangement kMono = SpeakerArr::kMono;
    constexpr SpeakerArrangement kStereo = SpeakerArr::kStereo;
    struct Case {
        const char* name;
        std::vector<SpeakerArrangement> inputs;
        std::vector<SpeakerArrangement> outputs;
        tresult result;
        bool input0, input1, output0, output1;
        int32 inputChannels;  // of the input bus afterwards
        const char* inputName;
    };
    const Case cases[] = {
        {"stereo", {kStereo}, {kStereo}, kResultOk, true, true, true, true, 2, "Main Input"},
        {"mono", {kMono}, {kMono}, kResultOk, true, false, true, false, 1, "Input"},
        // Refused combinations leave the channels and buses as they were.
        {"stereo in, mono out", {kStereo}, {kMono}, kResultFalse, true, true, true, true, 2, "Main Input"},
        {"two input arrangements", {kMono, kMono}, {kMono}, kResultFalse, true, false, true, false, 1, "Input"},
        {"no input arrangement", {}, {kMono}, kResultFalse, true, true, true, true, 2, "Main Input"},
        {"5.1", {SpeakerArr::k51}, {SpeakerArr::k51}, kResultFalse, true, true, true, true, 2, "Main Input"},
    };
    for (const Case& c : cases) {
        WrapperHost host;
        ASSERT_EQ(host.Component()->initialize(&host.Application()), kResultOk);
        // The arrangements are copied because setBusArrangements takes non-const pointers. An
        // empty input list is passed as nullptr with a count of 0.
        auto inputs = c.inputs;
        auto outputs = c.outputs;
        EXPECT_EQ(host.Processor()->setBusArrangements(inputs.empty() ? nullptr : inputs.data(),
                                                       static_cast<int32>(inputs.size()), outputs.data(),
                                                       static_cast<int32>(outputs.size())),
                  c.result)
            << c.name;
        const TestVst3Effect& effect = host.Effect();
        EXPECT_EQ(effect.InputConnected(0), c.input0) << c.name;
        EXPECT_EQ(effect.InputConnected(1), c.input1) << c.name;
        EXPECT_EQ(effect.OutputConnected(0), c.output0) << c.name;
        EXPECT_EQ(effect.OutputConnected(1), c.output1) << c.name;
        BusInfo bus{};
        ASSERT_EQ(host.Component()->getBusInfo(kAudio, kInput, 0, bus), kResultOk);
        EXPECT_EQ(bus.channelCount, c.inputChannels) << c.name;
        EXPECT_EQ(Utf8(bus.name), c.inputName) << c.name;
        host.Component()->terminate();
    }
}

// After mono in and mono out are accepted, a stereo-in, mono-out request is refused. Mono stays in
// place: channel 1 stays disconnected on both sides and the output bus keeps one channel.
TEST(BusArrangements, ARefusalKeepsTheLastAcceptedArrangement) {
    WrapperHost host;
    ASSERT_EQ(host.Component()->initialize(&host.Application()), kResultOk);
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    ASSERT_EQ(host.Processor()->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    EXPECT_EQ(host.Processor()->setBusArrangements(&stereo, 1, &mono, 1), kResultFalse);
    const TestVst3Effect& effect = host.Effect();
    EXPECT_TRUE(effect.InputConnected(0));
    EXPECT_FALSE(effect.InputConnected(1));
    EXPECT_TRUE(effect.OutputConnected(0));
    EXPECT_FALSE(effect.OutputConnected(1));
    BusInfo bus{};
    ASSERT_EQ(host.Component()->getBusInfo(kAudio, kOutput, 0, bus), kResultOk);
    EXPECT_EQ(bus.channelCount, 1);
    host.Component()->terminate();
}

// Going back to stereo rebuilds the output bus with two channels and its stereo name. It stays a
// single bus, and output channel 1 is connected again.
TEST(BusArrangements, MonoThenStereoAgainRebuildsTheBuses) {
    WrapperHost host;
    ASSERT_EQ(host.Component()->initialize(&host.Application()), kResultOk);
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    ASSERT_EQ(host.Processor()->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    ASSERT_EQ(host.Processor()->setBusArrangements(&stereo, 1, &stereo, 1), kResultOk);
    BusInfo bus{};
    ASSERT_EQ(host.Component()->getBusInfo(kAudio, kOutput, 0, bus), kResultOk);
    EXPECT_EQ(bus.channelCount, 2);
    EXPECT_EQ(Utf8(bus.name), "Output");
    EXPECT_EQ(host.Component()->getBusCount(kAudio, kOutput), 1);
    EXPECT_TRUE(host.Effect().OutputConnected(1));
    host.Component()->terminate();
}

// Both 32-bit and 64-bit sample sizes are accepted and any other value is refused. A valid set-up
// stores the rate and block size and resets once, without clearing a bypass that was set before
// it.
TEST(ProcessingSetup, SampleSizesAndRates) {
    WrapperHost host;
    TestVst3Effect& effect = host.Effect();
    IAudioProcessor* processor = host.Processor();
    EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultOk);
    EXPECT_EQ(processor->canProcessSampleSize(kSample64), kResultOk);
    EXPECT_EQ(processor->canProcessSampleSize(2), kResultFalse);

    effect.SetBypassed(true);
    ASSERT_EQ(host.Setup(kSample64, 512, 96000.0), kResultOk);
    EXPECT_TRUE(effect.Bypassed()); // the host's bypass parameter stays the truth
    EXPECT_EQ(effect.SampleRate(), 96000.0);
    EXPECT_EQ(effect.BlockSize(), 512);
    EXPECT_EQ(effect.Resets(), 1);

    // Refused set-ups change nothing.
    EXPECT_EQ(host.Setup(2, 64, 44100.0), kResultFalse);
    EXPECT_EQ(host.Setup(-1, 64, 44100.0), kResultFalse);
    EXPECT_EQ(host.Setup(kSample32, 64, 0.0), kInvalidArgument);
    EXPECT_EQ(host.Setup(kSample32, 64, -48000.0), kInvalidArgument);
    EXPECT_EQ(host.Setup(kSample32, 64, std::nan("")), kInvalidArgument);
    EXPECT_EQ(host.Setup(kSample32, 64, INFINITY), kInvalidArgument);
    EXPECT_EQ(effect.SampleRate(), 96000.0);
    EXPECT_EQ(effect.BlockSize(), 512);
    EXPECT_EQ(effect.Resets(), 1);
    EXPECT_FALSE(effect.IsOfflineRender());

    // An offline set-up with a maximum block of -5 is accepted. The offline flag is set, and the
    // block size is stored as 0.
    ProcessSetup offline{kOffline, kSample32, -5, 44100.0};
    ASSERT_EQ(processor->setupProcessing(offline), kResultOk);
    EXPECT_TRUE(effect.IsOfflineRender());
    EXPECT_EQ(effect.BlockSize(), 0);

    // Latency and tail both report zero samples and setProcessing answers kNotImplemented, while
    // setActive succeeds both on and off.
    EXPECT_EQ(processor->getLatencySamples(), 0u);
    EXPECT_EQ(processor->getTailSamples(), 0u);
    EXPECT_EQ(processor->setProcessing(1), kNotImplemented);
    EXPECT_EQ(host.Component()->setActive(1), kResultOk);
    EXPECT_EQ(host.Component()->setActive(0), kResultOk);
}

// With resets made to fail, a new set-up reports kOutOfMemory and keeps the previous rate and
// block size.
TEST(ProcessingSetup, ASetUpThatRunsOutOfMemoryKeepsThePreviousOne) {
    WrapperHost host;
    TestVst3Effect& effect = host.Effect();
    ASSERT_EQ(host.Setup(kSample64, 512, 96000.0), kResultOk);
    effect.FailResets(true);
    EXPECT_EQ(host.Setup(kSample32, 256, 44100.0), kOutOfMemory);
    EXPECT_EQ(effect.SampleRate(), 96000.0);
    EXPECT_EQ(effect.BlockSize(), 512);
    effect.FailResets(false);
    // The kept set-up is the 64-bit one: a 64-bit block is processed.
    EXPECT_EQ(host.Process64(64), kResultOk);
    EXPECT_EQ(effect.Renders(), 1);
}

} // namespace
} // namespace wrappertest
