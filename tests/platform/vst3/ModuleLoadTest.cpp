// The TestGain bundle loaded from the outside, as a Linux host loads it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "TestGainIds.h"
#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/helpers/String16.h"
#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/hosting/HostParameterChanges.h"
#include "vst3layer/hosting/LoadedModule.h"
#include "vst3layer/hosting/MemoryStream.h"
#include "vst3layer/interfaces/AudioProcessor.h"
#include "vst3layer/interfaces/Component.h"
#include "vst3layer/interfaces/EditController.h"
#include "vst3layer/interfaces/ModuleExports.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3layer::InterfacePtr;
using vst3layer::queryInterfaceOf;

// Loads the bundle through LoadedModule::load. A failed load is recorded with the loader's error
// text but does not stop the test, so the result can be null and every caller asserts on it before
// use.
std::unique_ptr<vst3layer::LoadedModule> loadTestGain() {
    std::string error;
    auto module = vst3layer::LoadedModule::load(TESTGAIN_BUNDLE, error);
    EXPECT_TRUE(module) << error;
    return module;
}

TEST(Vst3Module, BundleLayoutNamesTheBinary) {
    // bundleBinaryPath maps a bundle directory to the shared object inside it; the second check
    // shows that a trailing slash on the bundle path gives the same binary path.
    EXPECT_EQ(vst3layer::bundleBinaryPath(TESTGAIN_BUNDLE), std::string(TESTGAIN_BINARY));
    EXPECT_EQ(vst3layer::bundleBinaryPath(std::string(TESTGAIN_BUNDLE) + "/"), std::string(TESTGAIN_BINARY));
}

TEST(Vst3Module, ExportsExactlyTheFiveEntryPoints) {
    // Lists only the defined dynamic symbols of the binary. Standard error is discarded, so when
    // nm cannot run the loop simply reads nothing.
    const std::string command = "nm -D --defined-only '" + std::string(TESTGAIN_BINARY) + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    // The 512-byte line buffer holds one nm line. The %399s width in the scan keeps the symbol
    // name within name[400], leaving room for its terminator.
    std::array<char, 512> line{};
    while (fgets(line.data(), line.size(), pipe) != nullptr) {
        char type = 0;
        char name[400] = {};
        // "<address> <type> <name>"; only code and data symbols count.
        if (std::sscanf(line.data(), "%*s %c %399s", &type, name) == 2 && std::strchr("TtDdBbRrVvWw", type)) {
            // A set is used, so a symbol that nm reports twice counts once.
            exported.insert(name);
        }
    }
    const int status = pclose(pipe);
    // A non-zero exit together with no output is taken to mean nm is missing, and the test is
    // skipped. If nm ran but found nothing, it still reaches the comparison and fails.
    if (status != 0 && exported.empty()) GTEST_SKIP() << "nm is not available";
    // The comparison is of the whole set, so any extra exported code or data symbol fails the
    // test, not only a missing entry point.
    EXPECT_EQ(exported, (std::set<std::string>{"ExitDll", "GetPluginFactory", "InitDll", "ModuleEntry", "ModuleExit"}));
}

// Two refusal paths are covered: a path with no binary in it, and a binary that lacks the
// ModuleEntry export. Each check only looks for a substring in the error text.
TEST(Vst3Module, RefusesModulesAHostWouldRefuse) {
    std::string error;
    EXPECT_FALSE(vst3layer::LoadedModule::load("/nonexistent/Nothing.vst3", error));
    EXPECT_NE(error.find("no plug-in binary"), std::string::npos) << error;
    EXPECT_FALSE(vst3layer::LoadedModule::load(MODULE_WITHOUT_ENTRY, error));
    EXPECT_NE(error.find("ModuleEntry"), std::string::npos) << error;
}

TEST(Vst3Module, FactoryDescribesOneAudioEffectClass) {
    auto module = loadTestGain();
    ASSERT_TRUE(module);
    IPluginFactory* factory = module->factory();
    PFactoryInfo factoryInfo;
    ASSERT_EQ(factory->getFactoryInfo(&factoryInfo), kResultOk);
    EXPECT_STREQ(factoryInfo.vendor, testgain::kVendor);
    // The flags must equal kUnicode exactly; no other factory flag may be set.
    EXPECT_EQ(factoryInfo.flags, PFactoryInfo::kUnicode);
    ASSERT_EQ(factory->countClasses(), 1);
    PClassInfo info;
    ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
    EXPECT_STREQ(info.category, "Audio Module Class");
    EXPECT_STREQ(info.name, "TestGain");
    EXPECT_TRUE(iidEqual(info.cid, testgain::kClassId));
    // The IPluginFactory2 view of the same factory adds the version and sub-category strings to
    // the class description. queryInterfaceOf returns a holder that gives its reference back at
    // scope end.
    auto factory2 = queryInterfaceOf<IPluginFactory2>(factory);
    ASSERT_TRUE(factory2);
    PClassInfo2 info2;
    ASSERT_EQ(factory2->getClassInfo2(0, &info2), kResultOk);
    EXPECT_STREQ(info2.version, testgain::kVersion);
    EXPECT_STREQ(info2.subCategories, "Fx|Tools");
}

TEST(Vst3Module, GetPluginFactoryHandsOutTheSameFactoryWithOneMoreReference) {
    auto module = loadTestGain();
    ASSERT_TRUE(module);
    // The export is fetched straight from the loaded handle, as a host would do without the
    // LoadedModule wrapper.
    const auto getFactory = reinterpret_cast<GetFactoryProc>(dlsym(module->handle(), "GetPluginFactory"));
    ASSERT_NE(getFactory, nullptr);
    IPluginFactory* again = getFactory();
    EXPECT_EQ(again, module->factory());
    // A count of 3 after addRef means the count was 2 after getFactory, which is the module's own
    // reference plus the one this call handed out. The two releases return both extra references,
    // so the module's reference survives the test.
    EXPECT_EQ(again->addRef(), 3u);
    again->release();
    again->release();
}

// Creates, initialises and prepares one TestGain instance.
class TestGainInstance : public ::testing::Test {
protected:
    // createInstance returns the object with one reference, which adopt takes over without adding
    // another. The processor and controller are queried from that same object because TestGain is
    // a single component. initialize must succeed here, or no test body runs.
    void SetUp() override {
        module = loadTestGain();
        ASSERT_TRUE(module);
        void* obj = nullptr;
        ASSERT_EQ(module->factory()->createInstance(testgain::kClassId, IComponent::iid, &obj), kResultOk);
        component = InterfacePtr<IComponent>::adopt(static_cast<IComponent*>(obj));
        processor = queryInterfaceOf<IAudioProcessor>(component.get());
        controller = queryInterfaceOf<IEditController>(component.get());
        ASSERT_TRUE(processor && controller);
        ASSERT_EQ(component->initialize(&host), kResultOk);
    }

    // TearDown still runs when an ASSERT in SetUp fails, hence the null check before terminate.
    // All three holders are dropped before the host's count is checked, so a reference the plug-in
    // kept from the host shows up as a failure.
    void TearDown() override {
        if (component) component->terminate();
        processor.reset();
        controller.reset();
        component.reset();
        EXPECT_EQ(host.outstandingReferences(), 0);
    }

    // The order follows the VST3 call sequence: bus arrangements and the processing setup are
    // given while inactive, then the component is activated and processing is switched on. The
    // single input bus and single output bus get the same arrangement, and the sample rate is
    // fixed at 48 kHz.
    void prepare(SpeakerArrangement arrangement, int32 sampleSize, int32 maxBlock) {
        ASSERT_EQ(processor->setBusArrangements(&arrangement, 1, &arrangement, 1), kResultOk);
        ProcessSetup setup{kRealtime, sampleSize, maxBlock, 48000.};
        ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
        ASSERT_EQ(component->setActive(1), kResultOk);
        ASSERT_EQ(processor->setProcessing(1), kResultOk);
    }

    // The host application counts the references it hands out, which lets TearDown check that the
    // plug-in gave them all back.
    vst3layer::HostApplication host{"Module Test Host"};
    std::unique_ptr<vst3layer::LoadedModule> module;
    InterfacePtr<IComponent> component;
    InterfacePtr<IAudioProcessor> processor;
    InterfacePtr<IEditController> controller;
};

TEST_F(TestGainInstance, ReportsItsBusesAndParameters) {
    BusInfo bus{};
    ASSERT_EQ(component->getBusInfo(kAudio, kInput, 0, bus), kResultOk);
    EXPECT_EQ(bus.channelCount, 2);
    EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(processor->canProcessSampleSize(kSample64), kResultTrue);
    ASSERT_EQ(controller->getParameterCount(), 3);
    ParameterInfo info{};
    ASSERT_EQ(controller->getParameterInfo(2, info), kResultOk);
    EXPECT_EQ(info.id, testgain::kBypassId);
    EXPECT_EQ(info.flags & ParameterInfo::kIsBypass, ParameterInfo::kIsBypass);
    // 54/72 fits a linear gain range from -60 to +12 dB: (-6 - (-60)) / (12 - (-60)) = 54/72 =
    // 0.75.
    EXPECT_DOUBLE_EQ(controller->plainParamToNormalized(testgain::kGainId, -6.), 54. / 72.);
}

TEST_F(TestGainInstance, RefusesArrangementsOtherThanMatchingMonoOrStereo) {
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    SpeakerArrangement surround = SpeakerArr::k51;
    EXPECT_EQ(processor->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    // A stereo input paired with a mono output is refused with kResultFalse, not kInvalidArgument,
    // as is a matching 5.1 pair.
    EXPECT_EQ(processor->setBusArrangements(&stereo, 1, &mono, 1), kResultFalse);
    EXPECT_EQ(processor->setBusArrangements(&surround, 1, &surround, 1), kResultFalse);
}

TEST_F(TestGainInstance, ProcessesABlockWithASampleAccurateGainChange) {
    prepare(SpeakerArr::kStereo, kSample32, 64);
    std::array<float, 8> left{}, right{}, outLeft{}, outRight{};
    left.fill(0.5f);
    right.fill(-0.25f);
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    AudioBusBuffers in{};
    in.numChannels = 2;
    in.channelBuffers32 = inputs;
    AudioBusBuffers out{};
    out.numChannels = 2;
    out.channelBuffers32 = outputs;
    // addParameterData writes the new queue's index into index, and addPoint reuses the same
    // variable as its own output index.
    vst3layer::HostParameterChanges changes(4, 4);
    int32 index = 0;
    changes.addParameterData(testgain::kGainId, index)
        ->addPoint(4, controller->plainParamToNormalized(testgain::kGainId, -6.), index);
    ProcessData data{};
    data.symbolicSampleSize = kSample32;
    data.numSamples = 8;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    data.inputParameterChanges = &changes;
    ASSERT_EQ(processor->process(data), kResultOk);
    // -6 dB is a factor of 10^(-6/20), about 0.501. Samples 0 to 3 keep the default gain and pass
    // through unchanged, so 0.5 stays 0.5 and becomes about 0.2506 from sample 4 on. The
    // comparison is exact, not approximate.
    const double gain = std::pow(10., -6. / 20.);
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(outLeft[s], s < 4 ? 0.5f : static_cast<float>(0.5 * gain)) << s;
        EXPECT_EQ(outRight[s], s < 4 ? -0.25f : static_cast<float>(-0.25 * gain)) << s;
    }
    // Only numSamples changes. 65 is one more than the 64-sample maximum block given to prepare.
    data.numSamples = 65;
    EXPECT_EQ(processor->process(data), kInvalidArgument) << "longer than the set-up's maximum block";
}

TEST_F(TestGainInstance, StateRoundTripsThroughAStream) {
    // A mono 64-bit setup. The same bus serves as input and output below, so processing works in
    // place on samples.
    prepare(SpeakerArr::kMono, kSample64, 16);
    std::array<double, 4> samples{1., 1., 1., 1.};
    double* channels[] = {samples.data()};
    AudioBusBuffers bus{};
    bus.numChannels = 1;
    bus.channelBuffers64 = channels;
    vst3layer::HostParameterChanges changes(4, 4);
    int32 index = 0;
    // Both points sit at offset 0 with normalised value 1: polarity on, and gain at its top, +12
    // dB.
    changes.addParameterData(testgain::kPolarityId, index)->addPoint(0, 1., index);
    changes.addParameterData(testgain::kGainId, index)->addPoint(0, 1., index);
    ProcessData data{};
    data.symbolicSampleSize = kSample64;
    data.numSamples = 4;
    data.numInputs = data.numOutputs = 1;
    data.inputs = data.outputs = &bus;
    data.inputParameterChanges = &changes;
    ASSERT_EQ(processor->process(data), kResultOk);
    // 1.0 times +12 dB, which is 10^(12/20), about 3.981, then inverted by the polarity gives
    // about -3.981 for the first sample.
    EXPECT_DOUBLE_EQ(samples[0], -std::pow(10., 12. / 20.));

    vst3layer::MemoryStream saved;
    ASSERT_EQ(component->getState(&saved), kResultOk);
    EXPECT_EQ(saved.bytes().size(), static_cast<std::size_t>(testgain::kStateSize));
    // No reference to the stream remains after getState, so the plug-in does not keep it.
    EXPECT_EQ(saved.outstandingReferences(), 0);

    // A copy one byte shorter than the saved state must be refused with kResultFalse.
    vst3layer::MemoryStream truncated(std::vector<unsigned char>(saved.bytes().begin(), saved.bytes().end() - 1));
    EXPECT_EQ(component->setState(&truncated), kResultFalse);

    // The saved stream is rewound before setState reads it. Afterwards the controller side reports
    // both parameters at 1, the values that were processed.
    saved.rewind();
    ASSERT_EQ(component->setState(&saved), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(testgain::kGainId), 1.);
    EXPECT_EQ(controller->getParamNormalized(testgain::kPolarityId), 1.);
}

TEST(Vst3Module, InitializeWithoutAHostApplicationIsRefused) {
    auto module = loadTestGain();
    ASSERT_TRUE(module);
    void* obj = nullptr;
    ASSERT_EQ(module->factory()->createInstance(testgain::kClassId, IComponent::iid, &obj), kResultOk);
    auto component = InterfacePtr<IComponent>::adopt(static_cast<IComponent*>(obj));
    // The component is never initialised, so it is released at scope end without a terminate call.
    EXPECT_EQ(component->initialize(nullptr), kResultFalse);
}

} // namespace
