/*
 * Loads a plug-in module, creates its first audio effect class and keeps typed references to the
 * component, processor, controller and unit-info interfaces of that single object. Initialize,
 * ConnectHandler, SetActive and SetProcessing record what they turned on, and the destructor
 * undoes those steps in reverse before releasing the interfaces and finally the module. Component
 * state is saved and restored through an in-memory stream.
 */
#include "vst3layer/hosting/HostedPlugin.h"

#include <cstring>

#include "vst3layer/hosting/MemoryStream.h"

namespace vst3layer {

using namespace Steinberg;
using namespace Steinberg::Vst;

HostedPlugin::HostedPlugin(FUnknown* object)
    : component_(queryInterfaceOf<IComponent>(object)),
      processor_(queryInterfaceOf<IAudioProcessor>(object)),
      controller_(queryInterfaceOf<IEditController>(object)),
      units_(queryInterfaceOf<IUnitInfo>(object)) {}

std::unique_ptr<HostedPlugin> HostedPlugin::Load(const std::string& path, std::string& error) {
    std::unique_ptr<LoadedModule> module = LoadedModule::load(path, error);
    if (!module)
        return nullptr;
    IPluginFactory* factory = module->factory();
    PClassInfo info{};
    bool found = false;
    // Stops at the first class whose 32-byte category field matches kVstAudioEffectClass; classes
    // whose getClassInfo fails are passed over.
    for (int32 i = 0; i < factory->countClasses() && !found; ++i)
        found = factory->getClassInfo(i, &info) == kResultOk &&
                strncmp(info.category, kVstAudioEffectClass, sizeof info.category) == 0;
    if (!found) {
        error = module->binaryPath() + " has no audio effect class";
        return nullptr;
    }
    // The length is bounded by the field because a name filling all 64 bytes has no terminator.
    const std::string name(info.name, strnlen(info.name, sizeof info.name));
    void* object = nullptr;
    const tresult created = factory->createInstance(info.cid, IComponent::iid, &object);
    if (created != kResultOk || object == nullptr) {
        error = "creating '" + name + "' failed (result " + std::to_string(created) + ")";
        return nullptr;
    }
    auto creation = InterfacePtr<IComponent>::adopt(static_cast<IComponent*>(object));
    auto plugin = std::make_unique<HostedPlugin>(creation.get());
    creation.reset(); // the plug-in's own references hold it now
    plugin->className_ = name;
    // module_ is stored after the interfaces are taken, and the destructor resets it last, so the
    // binary stays loaded while any interface is held.
    plugin->module_ = std::move(module);
    return plugin;
}

HostedPlugin::~HostedPlugin() {
    // Teardown runs in reverse order of setup: stop processing, deactivate, detach the handler,
    // terminate. Each step runs only when its flag records that it was done.
    if (processing_)
        processor_->setProcessing(false);
    if (active_)
        component_->setActive(false);
    if (handlerConnected_)
        controller_->setComponentHandler(nullptr);
    if (initialized_)
        component_->terminate();
    units_.reset();
    controller_.reset();
    processor_.reset();
    component_.reset();
    module_.reset(); // unloads only after the last reference is gone
}

const std::string& HostedPlugin::BinaryPath() const {
    // A static empty string keeps the returned reference valid when no module is held.
    static const std::string none;
    return module_ ? module_->binaryPath() : none;
}

tresult HostedPlugin::Initialize(FUnknown* context) {
    const tresult result = component_->initialize(context);
    // Once any Initialize succeeds, initialized_ stays true even if a later call fails, so the
    // destructor still terminates.
    initialized_ = initialized_ || result == kResultOk;
    return result;
}

void HostedPlugin::ConnectHandler(IComponentHandler* handler) {
    controller_->setComponentHandler(handler);
    // Passing a null handler marks the handler as disconnected, so the destructor skips detaching
    // it.
    handlerConnected_ = handler != nullptr;
}

tresult HostedPlugin::SetActive(bool active) {
    const tresult result = component_->setActive(active);
    // A failed activation or any deactivation leaves active_ false, so the destructor deactivates
    // only after a successful activation.
    active_ = active && result == kResultOk;
    return result;
}

tresult HostedPlugin::SetProcessing(bool processing) {
    const tresult result = processor_->setProcessing(processing);
    // Many plug-ins answer kNotImplemented; they are processing all the same.
    processing_ = processing;
    return result;
}

tresult HostedPlugin::SaveState(std::vector<unsigned char>& bytes) {
    MemoryStream stream;
    const tresult result = component_->getState(&stream);
    // The bytes written are returned even when getState fails, so callers need to check the
    // result.
    bytes = stream.bytes();
    return result;
}

tresult HostedPlugin::RestoreState(const std::vector<unsigned char>& bytes) {
    MemoryStream stream(bytes);
    return component_->setState(&stream);
}

} // namespace vst3layer
