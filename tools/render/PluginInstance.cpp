#include "PluginInstance.h"

#include <cstring>

#include "Failure.h"
#include "vst3layer/helpers/String16.h"
#include "vst3layer/hosting/MemoryStream.h"

namespace render {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

std::string resultText(tresult result) { return "result " + std::to_string(result); }

} // namespace

PluginInstance::PluginInstance(const std::string& pluginPath) {
    std::string error;
    module_ = vst3layer::LoadedModule::load(pluginPath, error);
    if (!module_) throw Failure(kExitPlugin, error);

    IPluginFactory* factory = module_->factory();
    PClassInfo info;
    bool found = false;
    for (int32 i = 0; i < factory->countClasses() && !found; ++i) {
        found = factory->getClassInfo(i, &info) == kResultOk &&
                strncmp(info.category, kVstAudioEffectClass, sizeof info.category) == 0;
    }
    if (!found) throw Failure(kExitPlugin, module_->binaryPath() + " has no audio effect class");
    className_.assign(info.name, strnlen(info.name, sizeof info.name));

    void* obj = nullptr;
    const tresult created = factory->createInstance(info.cid, IComponent::iid, &obj);
    if (created != kResultOk || obj == nullptr) {
        throw Failure(kExitPlugin, "creating '" + className_ + "' failed (" + resultText(created) + ")");
    }
    component_ = vst3layer::InterfacePtr<IComponent>::adopt(static_cast<IComponent*>(obj));
    processor_ = vst3layer::queryInterfaceOf<IAudioProcessor>(component_.get());
    controller_ = vst3layer::queryInterfaceOf<IEditController>(component_.get());
    if (!processor_) throw Failure(kExitPlugin, "'" + className_ + "' has no IAudioProcessor");
    if (!controller_) {
        throw Failure(kExitPlugin,
                      "'" + className_ + "' has no edit controller on its component (separate controllers are not supported)");
    }
    const tresult initialized = component_->initialize(&host_);
    if (initialized != kResultOk) {
        throw Failure(kExitPlugin, "initialize of '" + className_ + "' failed (" + resultText(initialized) + ")");
    }
    initialized_ = true;
    controller_->setComponentHandler(&handler_);
}

PluginInstance::~PluginInstance() {
    if (initialized_) {
        controller_->setComponentHandler(nullptr);
        component_->terminate();
    }
    controller_.reset();
    processor_.reset();
    component_.reset();
}

std::vector<ParameterDescription> PluginInstance::parameters() const {
    std::vector<ParameterDescription> result;
    const int32 count = controller_->getParameterCount();
    for (int32 i = 0; i < count; ++i) {
        ParameterInfo info{};
        if (controller_->getParameterInfo(i, info) != kResultOk) continue;
        result.push_back(ParameterDescription{
            info.id,
            vst3layer::toUtf8(info.title, 128),
            vst3layer::toUtf8(info.units, 128),
            info.defaultNormalizedValue,
            controller_->normalizedParamToPlain(info.id, info.defaultNormalizedValue),
            controller_->normalizedParamToPlain(info.id, 0.),
            controller_->normalizedParamToPlain(info.id, 1.),
            info.stepCount,
            info.flags,
        });
    }
    return result;
}

void PluginInstance::restoreState(const std::vector<unsigned char>& bytes) {
    vst3layer::MemoryStream stream(bytes);
    const tresult result = component_->setState(&stream);
    if (result != kResultOk) {
        throw Failure(kExitPlugin, "'" + className_ + "' refused the saved state (" + resultText(result) + ")");
    }
}

std::vector<unsigned char> PluginInstance::saveState() {
    vst3layer::MemoryStream stream;
    const tresult result = component_->getState(&stream);
    if (result != kResultOk) {
        throw Failure(kExitPlugin, "getState of '" + className_ + "' failed (" + resultText(result) + ")");
    }
    return stream.bytes();
}

} // namespace render
