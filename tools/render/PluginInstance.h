#pragma once
// One plug-in instance as the render tool hosts it: the loaded module, the
// created component with its processor and controller, and the host objects
// they were given.
#include <memory>
#include <string>
#include <vector>

#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/hosting/HostedPlugin.h"
#include "vst3layer/hosting/RecordingComponentHandler.h"
#include "vst3layer/interfaces/AudioProcessor.h"
#include "vst3layer/interfaces/Component.h"
#include "vst3layer/interfaces/EditController.h"

namespace render {

struct ParameterDescription {
    Steinberg::Vst::ParamID id;
    std::string title;
    std::string units;
    double defaultNormalized;
    double defaultPlain;
    double minPlain;  // plain value at normalised 0
    double maxPlain;  // plain value at normalised 1
    Steinberg::int32 stepCount;
    Steinberg::int32 flags;
};

class PluginInstance {
public:
    // Loads the module, creates its first "Audio Module Class" class with the
    // IComponent interface and initialises it with the host context. The
    // component must also answer IAudioProcessor and IEditController (a
    // single-component effect). Throws Failure(kExitPlugin).
    explicit PluginInstance(const std::string& pluginPath);
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;
    // terminate, release every interface, then unload the module.
    ~PluginInstance();

    const std::string& className() const { return plugin_->ClassName(); }
    const std::string& binaryPath() const { return plugin_->BinaryPath(); }
    Steinberg::Vst::IComponent& component() const { return *plugin_->Component(); }
    Steinberg::Vst::IAudioProcessor& processor() const { return *plugin_->Processor(); }
    Steinberg::Vst::IEditController& controller() const { return *plugin_->Controller(); }

    std::vector<ParameterDescription> parameters() const;

    // setState from the bytes; throws Failure(kExitPlugin) when refused.
    void restoreState(const std::vector<unsigned char>& bytes);
    // getState; throws Failure(kExitPlugin) when refused.
    std::vector<unsigned char> saveState();

private:
    // Declared before the plug-in, which needs them until it is torn down.
    vst3layer::HostApplication host_{"ZarvikVeltaro render"};
    vst3layer::RecordingComponentHandler handler_;
    std::unique_ptr<vst3layer::HostedPlugin> plugin_;
};

} // namespace render
