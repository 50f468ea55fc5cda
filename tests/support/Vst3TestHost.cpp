/*
 * Wraps one HostedPlugin so a test can drive it as a host would. Construction checks the four
 * interfaces; the factories turn load or adoption failures into test failures and null; the thin
 * calls pass this host's application context and recording handler to the plug-in. Queue collects
 * parameter points in changes_, which Process attaches to a ProcessData that has no changes of its
 * own and clears after every call, so queued points reach only the next process call. The
 * per-channel overloads build one input and one output bus over the caller's vectors, using
 * pointer arrays on the stack.
 */
#include "Vst3TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "InProcessPlugin.h"
#include "vst3layer/helpers/String16.h"

namespace testsupport {

using namespace Steinberg;
using namespace Steinberg::Vst;

Vst3TestHost::Vst3TestHost(FUnknown* object, const char* hostName)
    : application_(hostName), plugin_(std::make_unique<vst3layer::HostedPlugin>(object)) {
    // The public constructor only reports a missing interface as a non-fatal failure and still
    // builds the host, whereas the factories go through Hold and return null instead.
    CheckInterfaces();
}

Vst3TestHost::Vst3TestHost(std::unique_ptr<vst3layer::HostedPlugin> plugin, const char* hostName)
    : application_(hostName), plugin_(std::move(plugin)) {}

// Succeeds only when the plug-in reports itself complete and also exposes IUnitInfo; otherwise it
// adds one non-fatal failure and returns false.
bool Vst3TestHost::CheckInterfaces() const {
    if (plugin_->Complete() && plugin_->Units() != nullptr)
        return true;
    ADD_FAILURE() << "the object lacks IComponent, IAudioProcessor, IEditController or IUnitInfo";
    return false;
}

std::unique_ptr<Vst3TestHost> Vst3TestHost::Hold(std::unique_ptr<vst3layer::HostedPlugin> plugin) {
    std::unique_ptr<Vst3TestHost> host(new Vst3TestHost(std::move(plugin), "Test Host"));
    if (!host->CheckInterfaces())
        return nullptr; // the object goes with the host, the module after it
    return host;
}

std::unique_ptr<Vst3TestHost> Vst3TestHost::FromBundle(const std::string& bundlePath) {
    std::string error;
    // Load explains a failure through error, which becomes the test's failure message.
    std::unique_ptr<vst3layer::HostedPlugin> plugin = vst3layer::HostedPlugin::Load(bundlePath, error);
    if (!plugin) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    return Hold(std::move(plugin));
}

std::unique_ptr<Vst3TestHost> Vst3TestHost::InProcess(IComponent* created) {
    // AdoptCreated takes over the creation reference; a null result here includes the case of a
    // null created pointer.
    std::unique_ptr<vst3layer::HostedPlugin> plugin = AdoptCreated(created);
    if (!plugin) {
        ADD_FAILURE() << "no plug-in object was created";
        return nullptr;
    }
    return Hold(std::move(plugin));
}

Vst3TestHost::~Vst3TestHost() = default;

tresult Vst3TestHost::Initialize() { return plugin_->Initialize(&application_); }

void Vst3TestHost::ConnectHandler() { plugin_->ConnectHandler(&handler_); }

tresult Vst3TestHost::Setup(int32 sampleSize, int32 maxBlock, double rate) {
    // The process mode is always realtime; sampleSize selects 32- or 64-bit samples and must match
    // the sample type later passed to Process.
    ProcessSetup setup{kRealtime, sampleSize, maxBlock, rate};
    return Processor()->setupProcessing(setup);
}

tresult Vst3TestHost::SetActive(bool active) { return plugin_->SetActive(active); }

bool Vst3TestHost::Prepare(double rate, int32 maxBlock, int32 sampleSize, int32 channels) {
    return StartProcessing(*plugin_, rate, maxBlock, sampleSize, channels);
}

void Vst3TestHost::Queue(ParamID id, ParamValue value, int32 offset) {
    int32 index = 0;
    // index first receives the parameter's queue index and is then reused by addPoint for the
    // point's index; an ASSERT failure ends this void function early.
    IParamValueQueue* queue = changes_.addParameterData(id, index);
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(queue->addPoint(offset, value, index), kResultOk);
}

tresult Vst3TestHost::Process(ProcessData& data) {
    // A caller's own change list wins; the queued points are then not delivered, yet they are
    // still cleared below.
    if (changes_.getParameterCount() > 0 && data.inputParameterChanges == nullptr)
        data.inputParameterChanges = &changes_;
    const tresult result = Processor()->process(data);
    // Cleared after every call, whatever the result, so a queued point never carries over into a
    // later block.
    changes_.clear();
    return result;
}

template <typename Sample>
tresult Vst3TestHost::ProcessChannels(std::vector<std::vector<Sample>>& in, std::vector<std::vector<Sample>>& out,
                                      int32 frames) {
    // Pointer arrays on the stack: the host side of the call allocates nothing.
    Sample* inputs[kMaxChannels] = {};
    Sample* outputs[kMaxChannels] = {};
    // Channels beyond kMaxChannels are dropped silently: ten input vectors pass eight channels.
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
    // Only the field matching the sample type is set; the other stays null from
    // value-initialisation, in step with symbolicSampleSize below.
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
    // There is always one bus each way, even when a vector list is empty; such a bus then has zero
    // channels.
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    // Goes through Process(ProcessData&) so that queued changes are attached and then cleared.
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
    std::vector<unsigned char> bytes;
    // EXPECT rather than ASSERT: a failed save is reported, and whatever bytes holds is still
    // returned.
    EXPECT_EQ(plugin_->SaveState(bytes), kResultOk);
    return bytes;
}

tresult Vst3TestHost::RestoreState(const std::vector<unsigned char>& bytes) {
    return plugin_->RestoreState(bytes);
}

// Converts at most 128 units, the length of a String128 field.
std::string Utf8(const TChar* text) { return vst3layer::toUtf8(text, 128); }

} // namespace testsupport
