#include "WrapperHost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "vst3layer/helpers/String16.h"

namespace wrappertest {

template <typename Sample>
HostBuffers<Sample>::HostBuffers(std::int32_t channels, std::int32_t frames)
    : samples(static_cast<std::size_t>(channels), std::vector<Sample>(static_cast<std::size_t>(frames))) {
    for (auto& channel : samples)
        pointers.push_back(channel.data());
    FillPattern();
}

template <typename Sample>
void HostBuffers<Sample>::FillPattern() {
    for (std::size_t c = 0; c < samples.size(); ++c)
        for (std::size_t f = 0; f < samples[c].size(); ++f)
            samples[c][f] = static_cast<Sample>((c + 1) * 0.01 * (static_cast<double>(f % 50) - 25.0));
}

template <typename Sample>
void HostBuffers<Sample>::Fill(Sample value) {
    for (auto& channel : samples)
        std::fill(channel.begin(), channel.end(), value);
}

template struct HostBuffers<float>;
template struct HostBuffers<double>;

namespace {
template <typename Interface>
Interface* Query(FUnknown* object) {
    void* result = nullptr;
    EXPECT_EQ(object->queryInterface(Interface::iid, &result), kResultOk);
    return static_cast<Interface*>(result);
}
} // namespace

WrapperHost::WrapperHost(const char* hostName) : application_(hostName) {
    effect_ = new TestVst3Effect(&deleted);
    FUnknown* unknown = static_cast<IAudioProcessor*>(effect_);
    component_ = Query<IComponent>(unknown);
    processor_ = Query<IAudioProcessor>(unknown);
    controller_ = Query<IEditController>(unknown);
    units_ = Query<IUnitInfo>(unknown);
}

WrapperHost::~WrapperHost() {
    if (initialized_)
        component_->terminate();
    units_->release();
    controller_->release();
    processor_->release();
    component_->release();
    // The creation reference: the object goes with it.
    static_cast<IAudioProcessor*>(effect_)->release();
}

void WrapperHost::Start(std::int32_t sampleSize) {
    ASSERT_EQ(component_->initialize(&application_), kResultOk);
    initialized_ = true;
    controller_->setComponentHandler(&handler_);
    ASSERT_EQ(Setup(sampleSize), kResultOk);
    ASSERT_EQ(component_->setActive(1), kResultOk);
}

tresult WrapperHost::Setup(std::int32_t sampleSize, std::int32_t maxBlock, double rate) {
    ProcessSetup setup{kRealtime, sampleSize, maxBlock, rate};
    return processor_->setupProcessing(setup);
}

void WrapperHost::Queue(ParamID id, ParamValue value, std::int32_t offset) {
    int32 index = 0;
    IParamValueQueue* queue = changes_.addParameterData(id, index);
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(queue->addPoint(offset, value, index), kResultOk);
}

tresult WrapperHost::ProcessRaw(ProcessData& data) {
    if (changes_.getParameterCount() > 0 && data.inputParameterChanges == nullptr)
        data.inputParameterChanges = &changes_;
    const tresult result = processor_->process(data);
    changes_.clear();
    return result;
}

template <typename Sample>
tresult WrapperHost::ProcessBuffers(HostBuffers<Sample>& in, HostBuffers<Sample>& out, std::int32_t frames,
                                    bool inPlace) {
    in.FillPattern();
    out.Fill(static_cast<Sample>(99));
    HostBuffers<Sample>& target = inPlace ? in : out;
    AudioBusBuffers inputs{};
    AudioBusBuffers outputs{};
    inputs.numChannels = 2;
    outputs.numChannels = 2;
    if constexpr (std::is_same_v<Sample, float>) {
        inputs.channelBuffers32 = in.pointers.data();
        outputs.channelBuffers32 = target.pointers.data();
    } else {
        inputs.channelBuffers64 = in.pointers.data();
        outputs.channelBuffers64 = target.pointers.data();
    }
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = std::is_same_v<Sample, float> ? kSample32 : kSample64;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputs;
    data.outputs = &outputs;
    return ProcessRaw(data);
}

tresult WrapperHost::Process32(std::int32_t frames, bool inPlace) { return ProcessBuffers(in32, out32, frames, inPlace); }

tresult WrapperHost::Process64(std::int32_t frames, bool inPlace) { return ProcessBuffers(in64, out64, frames, inPlace); }

std::vector<unsigned char> WrapperHost::SaveState() {
    vst3layer::MemoryStream stream;
    EXPECT_EQ(component_->getState(&stream), kResultOk);
    return stream.bytes();
}

tresult WrapperHost::LoadState(const std::vector<unsigned char>& bytes) {
    vst3layer::MemoryStream stream(bytes);
    return component_->setState(&stream);
}

std::string Narrow(const TChar* text) { return vst3layer::toUtf8(text, 128); }

} // namespace wrappertest
