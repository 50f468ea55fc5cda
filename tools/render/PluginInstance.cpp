/*
 * Wraps one loaded plug-in. The constructor loads the module and refuses it unless the component
 * has both a processor and a controller. It then initialises the component with the host context
 * and connects the recording handler. The other methods read the parameter list and pass state
 * bytes through, and any result other than kResultOk becomes Failure(kExitPlugin) naming the
 * class.
 */
#include "PluginInstance.h"

#include "Failure.h"
#include "vst3layer/helpers/String16.h"

namespace render {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// A tresult shown as its raw number, for messages.
std::string resultText(tresult result) { return "result " + std::to_string(result); }

} // namespace

PluginInstance::PluginInstance(const std::string& pluginPath) {
    std::string error;
    plugin_ = vst3layer::HostedPlugin::Load(pluginPath, error);
    if (!plugin_) throw Failure(kExitPlugin, error);
    if (!plugin_->Processor()) throw Failure(kExitPlugin, "'" + className() + "' has no IAudioProcessor");
    if (!plugin_->Controller()) {
        throw Failure(kExitPlugin,
                      "'" + className() + "' has no edit controller on its component (separate controllers are not supported)");
    }
    // Initialised only after both interfaces are found, so a refused plug-in is never initialised;
    // the handler is connected only once initialisation has succeeded.
    const tresult initialized = plugin_->Initialize(&host_);
    if (initialized != kResultOk) {
        throw Failure(kExitPlugin, "initialize of '" + className() + "' failed (" + resultText(initialized) + ")");
    }
    plugin_->ConnectHandler(&handler_);
}

// The hosted plug-in tears itself down in the hosts' order.
PluginInstance::~PluginInstance() = default;

std::vector<ParameterDescription> PluginInstance::parameters() const {
    std::vector<ParameterDescription> result;
    IEditController* controller = plugin_->Controller();
    const int32 count = controller->getParameterCount();
    for (int32 i = 0; i < count; ++i) {
        ParameterInfo info{};
        // A parameter whose info cannot be read is skipped, so the result may hold fewer entries
        // than getParameterCount.
        if (controller->getParameterInfo(i, info) != kResultOk) continue;
        result.push_back(ParameterDescription{
            info.id,
            vst3layer::toUtf8(info.title, 128),
            vst3layer::toUtf8(info.units, 128),
            info.defaultNormalizedValue,
            controller->normalizedParamToPlain(info.id, info.defaultNormalizedValue),
            controller->normalizedParamToPlain(info.id, 0.),
            controller->normalizedParamToPlain(info.id, 1.),
            info.stepCount,
            info.flags,
        });
    }
    return result;
}

void PluginInstance::restoreState(const std::vector<unsigned char>& bytes) {
    const tresult result = plugin_->RestoreState(bytes);
    if (result != kResultOk) {
        throw Failure(kExitPlugin, "'" + className() + "' refused the saved state (" + resultText(result) + ")");
    }
}

std::vector<unsigned char> PluginInstance::saveState() {
    std::vector<unsigned char> bytes;
    const tresult result = plugin_->SaveState(bytes);
    if (result != kResultOk) {
        throw Failure(kExitPlugin, "getState of '" + className() + "' failed (" + resultText(result) + ")");
    }
    return bytes;
}

} // namespace render
