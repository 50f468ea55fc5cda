#include "Vst3TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "vst3layer/helpers/String16.h"
#include "vst3layer/hosting/MemoryStream.h"
#include "vst3layer/interfaces/Speakers.h"

namespace testsupport {

using namespace Steinberg;
using namespace Steinberg::Vst;

Vst3TestHost::Vst3TestHost(FUnknown* object, const char* hostName)
    : application_(hostName),
      component_(vst3layer::queryInterfaceOf<IComponent>(object)),
      processor_(vst3layer::queryInterfaceOf<IAudioProcessor>(object)),
      controller_(vst3layer::queryInterfaceOf<IEditController>(object)),
      units_(vst3layer::queryInterfaceOf<IUnitInfo>(object)) {
    if (!component_ || !processor_ || !controller_ || !units_)
        ADD_FAILURE() << "the object lacks IComponent, IAudioProcessor, IEditController or IUnitInfo";
}

std::unique_ptr<Vst3TestHost> Vst3TestHost::FromBundle(const std::string& bundlePath) {
    std::string error;
    std::unique_ptr<vst3layer::LoadedModule> module = vst3layer::LoadedModule::load(bundlePath, error);
    if (!module) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    IPluginFactory* factory = module->factory();
    PClassInfo info{};
    if (factory->countClasses() != 1 || factory->getClassInfo(0, &info) != kResultOk) {
        ADD_FAILURE() << "the bundle describes no class";
        return nullptr;
    }
    void* object = nullptr;
    if (factory->createInstance(info.cid, IComponent::iid, &object) != kResultOk || object == nullptr) {
        ADD_FAILURE() << "createInstance failed";
        return nullptr;
    }
    auto created = vst3layer::InterfacePtr<IComponent>::adopt(static_cast<IComponent*>(object));
    auto host = std::make_unique<Vst3TestHost>(created.get());
    created.reset(); // the host holds references of its own
    if (!host->component_ || !host->processor_ || !host->controller_ || !host->units_)
        return nullptr; // the object goes with the host, the module after it
    host->module_ = std::move(module);
    return host;
}

Vst3TestHost::~Vst3TestHost() {
    if (active_) {
        processor_->setProcessing(false);
        component_->setActive(false);
    }
    if (initialized_)
        component_->terminate();
    units_.reset();
    controller_.reset();
    processor_.reset();
    component_.reset();
    module_.reset(); // unloads only after the last reference is gone
}

tresult Vst3TestHost::Initialize() {
    const tresult result = component_->initialize(&application_);
    initialized_ = initialized_ || result == kResultOk;
    return result;
}

void Vst3TestHost::ConnectHandler() { controller_->setComponentHandler(&handler_); }

tresult Vst3TestHost::Setup(int32 sampleSize, int32 maxBlock, double rate) {
    ProcessSetup setup{kRealtime, sampleSize, maxBlock, rate};
    return processor_->setupProcessing(setup);
}

tresult Vst3TestHost::SetActive(bool active) {
    const tresult result = component_->setActive(active);
    active_ = active && result == kResultOk;
    return result;
}

bool Vst3TestHost::Prepare(double rate, int32 maxBlock, int32 sampleSize, int32 channels) {
    SpeakerArrangement in = channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
    SpeakerArrangement out = in;
    if (processor_->setBusArrangements(&in, 1, &out, 1) != kResultOk)
        return false;
    if (Setup(sampleSize, maxBlock, rate) != kResultOk)
        return false;
    const bool active = SetActive(true) == kResultOk;
    processor_->setProcessing(true);
    return active;
}

void Vst3TestHost::Queue(ParamID id, ParamValue value, int32 offset) {
    int32 index = 0;
    IParamValueQueue* queue = changes_.addParameterData(id, index);
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(queue->addPoint(offset, value, index), kResultOk);
}

tresult Vst3TestHost::Process(ProcessData& data) {
    if (changes_.getParameterCount() > 0 && data.inputParameterChanges == nullptr)
        data.inputParameterChanges = &changes_;
    const tresult result = processor_->process(data);
    changes_.clear();
    return result;
}

template <typename Sample>
tresult Vst3TestHost::ProcessChannels(std::vector<std::vector<Sample>>& in, std::vector<std::vector<Sample>>& out,
                                      int32 frames) {
    // Pointer arrays on the stack: the host side of the call allocates nothing.
    Sample* inputs[kMaxChannels] = {};
    Sample* outputs[kMaxChannels] = {};
    const std::size_t inCount = std::min(in.size(), kMaxChannels);
    const std::size_t outCount = std::min(out.size(), kMaxChannels);
    for (std::size_t c = 0; c < inCount; ++c)
        inputs[c] = in[c].data();
    for (std::size_t c = 0; c < outCount; ++c)
        outputs[c] = out[c].data();
    AudioBusBuffers inputBus{};
    AudioBusBuffers outputBus{};
    inputBus.numChannels = static_cast<int32>(inCount);
    outputBus.numChannels = static_cast<int32>(outCount);
    if constexpr (std::is_same_v<Sample, float>) {
        inputBus.channelBuffers32 = inputs;
        outputBus.channelBuffers32 = outputs;
    } else {
        inputBus.channelBuffers64 = inputs;
        outputBus.channelBuffers64 = outputs;
    }
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = std::is_same_v<Sample, float> ? kSample32 : kSample64;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    return Process(data);
}

tresult Vst3TestHost::Process(std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out,
                              int32 frames) {
    return ProcessChannels(in, out, frames);
}

tresult Vst3TestHost::Process(std::vector<std::vector<double>>& in, std::vector<std::vector<double>>& out,
                              int32 frames) {
    return ProcessChannels(in, out, frames);
}

std::vector<unsigned char> Vst3TestHost::SaveState() {
    vst3layer::MemoryStream stream;
    EXPECT_EQ(component_->getState(&stream), kResultOk);
    return stream.bytes();
}

tresult Vst3TestHost::RestoreState(const std::vector<unsigned char>& bytes) {
    vst3layer::MemoryStream stream(bytes);
    return component_->setState(&stream);
}

std::string Utf8(const TChar* text) { return vst3layer::toUtf8(text, 128); }

} // namespace testsupport
