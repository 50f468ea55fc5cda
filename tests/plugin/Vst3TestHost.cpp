/*
 * Drives one VST 3 plug-in instance through its interfaces the way a host would, for end-to-end
 * tests. Both factory functions build an empty host and hand one IComponent reference to Adopt,
 * which also obtains the processor, controller and unit-info interfaces of the same object. Tests
 * then call Initialize, Prepare, and any number of Process, SaveState or RestoreState calls. The
 * destructor undoes only the steps that succeeded, and it releases the interface holders before
 * the module. Failures are reported as non-fatal googletest failures and, from the factories, as a
 * null host.
 */
#include "Vst3TestHost.h"

#include <gtest/gtest.h>

#include "PluginCreation.h"
#include "ZarvikVeltaro.h"
#include "vst3layer/hosting/MemoryStream.h"
#include "vst3layer/interfaces/Speakers.h"

namespace plugintest {

using namespace Steinberg;
using namespace Steinberg::Vst;

// The bundle must export exactly one class, which is then index 0. The module is stored in the
// host before any instance exists, so it outlives every holder of that instance.
std::unique_ptr<Vst3TestHost> Vst3TestHost::FromBundle(const std::string& bundlePath) {
    std::unique_ptr<Vst3TestHost> host(new Vst3TestHost());
    std::string error;
    host->module_ = vst3layer::LoadedModule::load(bundlePath, error);
    if (!host->module_) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    IPluginFactory* factory = host->module_->factory();
    PClassInfo info{};
    if (factory->countClasses() != 1 || factory->getClassInfo(0, &info) != kResultOk) {
        ADD_FAILURE() << "the bundle describes no class";
        return nullptr;
    }
    void* object = nullptr;
    // A successful createInstance hands back one reference, and Adopt takes it over without adding
    // another.
    if (factory->createInstance(info.cid, IComponent::iid, &object) != kResultOk || object == nullptr) {
        ADD_FAILURE() << "createInstance failed";
        return nullptr;
    }
    return host->Adopt(static_cast<IComponent*>(object)) ? std::move(host) : nullptr;
}

std::unique_ptr<Vst3TestHost> Vst3TestHost::InProcess() {
    std::unique_ptr<Vst3TestHost> host(new Vst3TestHost());
    // dynamic_cast yields null for any object that is not a ZarvikVeltaro, and that case fails the
    // same way a failed creation does.
    auto* plugin = dynamic_cast<ZarvikVeltaro*>(CreatePluginObject());
    if (plugin == nullptr) {
        ADD_FAILURE() << "CreatePluginObject failed";
        return nullptr;
    }
    // The creation reference becomes the host's IComponent reference.
    return host->Adopt(static_cast<IComponent*>(plugin)) ? std::move(host) : nullptr;
}

// component_ takes over the caller's reference, and the other three holders are filled by querying
// the same object. On failure the caller drops the host. Its destructor then only releases
// holders, because initialized_ and active_ are still false.
bool Vst3TestHost::Adopt(IComponent* component) {
    component_ = vst3layer::InterfacePtr<IComponent>::adopt(component);
    processor_ = vst3layer::queryInterfaceOf<IAudioProcessor>(component);
    controller_ = vst3layer::queryInterfaceOf<IEditController>(component);
    units_ = vst3layer::queryInterfaceOf<IUnitInfo>(component);
    if (!processor_ || !controller_ || !units_) {
        ADD_FAILURE() << "the component lacks IAudioProcessor, IEditController or IUnitInfo";
        return false;
    }
    return true;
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
    // Once any initialize call has succeeded the flag stays true, so a later failing call cannot
    // cause the destructor to skip terminate.
    initialized_ = initialized_ || result == kResultOk;
    return result;
}

bool Vst3TestHost::Prepare(double rate, int32 maxBlock, int32 sampleSize, int32 channels) {
    SpeakerArrangement arrangement = channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
    SpeakerArrangement in = arrangement;
    SpeakerArrangement out = arrangement;
    if (processor_->setBusArrangements(&in, 1, &out, 1) != kResultOk)
        return false;
    ProcessSetup setup{kRealtime, sampleSize, maxBlock, rate};
    if (processor_->setupProcessing(setup) != kResultOk)
        return false;
    sampleSize_ = sampleSize;
    inputPointers_.assign(static_cast<std::size_t>(channels), nullptr);
    outputPointers_.assign(static_cast<std::size_t>(channels), nullptr);
    // setProcessing is sent even when activation was refused. The return value and the
    // destructor's shutdown follow setActive alone.
    active_ = component_->setActive(true) == kResultOk;
    processor_->setProcessing(true);
    return active_;
}

template <typename Sample>
tresult Vst3TestHost::ProcessAny(std::vector<std::vector<Sample>>& in, std::vector<std::vector<Sample>>& out,
                                 int32 frames, IParameterChanges* changes) {
    // in and out must each hold at least as many channels as Prepare was given. Each block
    // re-points the slots at the current buffers' data.
    for (std::size_t c = 0; c < inputPointers_.size(); ++c) {
        inputPointers_[c] = in[c].data();
        outputPointers_[c] = out[c].data();
    }
    AudioBusBuffers inputBus{};
    AudioBusBuffers outputBus{};
    inputBus.numChannels = static_cast<int32>(inputPointers_.size());
    outputBus.numChannels = static_cast<int32>(outputPointers_.size());
    // The branch chosen at compile time fills only the 32- or 64-bit buffer field that matches the
    // sample type. The sampleSize_ given to Prepare must agree with it.
    if constexpr (sizeof(Sample) == sizeof(float)) {
        inputBus.channelBuffers32 = reinterpret_cast<Sample32**>(inputPointers_.data());
        outputBus.channelBuffers32 = reinterpret_cast<Sample32**>(outputPointers_.data());
    } else {
        inputBus.channelBuffers64 = reinterpret_cast<Sample64**>(inputPointers_.data());
        outputBus.channelBuffers64 = reinterpret_cast<Sample64**>(outputPointers_.data());
    }
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = sampleSize_;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.inputParameterChanges = changes;
    return processor_->process(data);
}

tresult Vst3TestHost::Process(std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out,
                              int32 frames, IParameterChanges* changes) {
    return ProcessAny(in, out, frames, changes);
}

tresult Vst3TestHost::Process(std::vector<std::vector<double>>& in, std::vector<std::vector<double>>& out,
                              int32 frames, IParameterChanges* changes) {
    return ProcessAny(in, out, frames, changes);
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

// Stops at size units or at the first zero, whichever comes first. Each UTF-16 unit is narrowed to
// one char.
std::string Utf8(const TChar* text, int32 size) {
    std::string result;
    for (int32 i = 0; i < size && text[i] != 0; ++i)
        result.push_back(static_cast<char>(text[i]));
    return result;
}

// ASSERT_NE returns from Add when the queue is null, so no point is added. The index of the added
// point is not used.
void HostChanges::Add(ParamID id, ParamValue value, int32 offset) {
    int32 index = 0;
    IParamValueQueue* queue = changes.addParameterData(id, index);
    ASSERT_NE(queue, nullptr);
    int32 point = 0;
    queue->addPoint(offset, value, point);
}

} // namespace plugintest
