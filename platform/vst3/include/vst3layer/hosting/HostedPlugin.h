#pragma once
// One plug-in object held the way a host holds it, for every host of this
// project (the render tool and the tests): through IComponent,
// IAudioProcessor, IEditController and IUnitInfo, one reference each; made
// from a module's first audio-effect class or handed in by the caller;
// initialised with a host context and given a component handler; and torn
// down in the order hosts use: processing off and inactive when this object
// switched them on, handler cleared, terminate, references released, module
// unloaded last.
#include <memory>
#include <string>
#include <vector>

#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/hosting/LoadedModule.h"
#include "vst3layer/interfaces/AudioProcessor.h"
#include "vst3layer/interfaces/Component.h"
#include "vst3layer/interfaces/EditController.h"
#include "vst3layer/interfaces/Units.h"

namespace vst3layer {

class HostedPlugin {
public:
    // Loads the module (a bundle folder or the .so) and creates its first
    // class of category "Audio Module Class" as IComponent. Null with the
    // reason in error when the module cannot be loaded, has no such class or
    // gives no instance. The other interfaces may be missing (see Complete).
    static std::unique_ptr<HostedPlugin> Load(const std::string& path, std::string& error);
    // Holds object through the four interfaces; the caller keeps its own reference.
    explicit HostedPlugin(Steinberg::FUnknown* object);
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;
    ~HostedPlugin();

    // Whether the object answers IComponent, IAudioProcessor and IEditController.
    bool Complete() const { return component_ && processor_ && controller_; }
    Steinberg::Vst::IComponent* Component() const { return component_.get(); }
    Steinberg::Vst::IAudioProcessor* Processor() const { return processor_.get(); }
    Steinberg::Vst::IEditController* Controller() const { return controller_.get(); }
    // Null when the object has no unit information.
    Steinberg::Vst::IUnitInfo* Units() const { return units_.get(); }
    // The class's name and the module's binary ("" for an object handed in).
    const std::string& ClassName() const { return className_; }
    const std::string& BinaryPath() const;

    // initialize with the host's context (kept by the caller while this lives).
    Steinberg::tresult Initialize(Steinberg::FUnknown* context);
    // setComponentHandler; cleared again before terminate.
    void ConnectHandler(Steinberg::Vst::IComponentHandler* handler);
    Steinberg::tresult SetActive(bool active);
    Steinberg::tresult SetProcessing(bool processing);

    // getState into bytes (emptied first).
    Steinberg::tresult SaveState(std::vector<unsigned char>& bytes);
    Steinberg::tresult RestoreState(const std::vector<unsigned char>& bytes);

private:
    // Declared first so it is destroyed last: the module outlives its objects.
    std::unique_ptr<LoadedModule> module_;
    InterfacePtr<Steinberg::Vst::IComponent> component_;
    InterfacePtr<Steinberg::Vst::IAudioProcessor> processor_;
    InterfacePtr<Steinberg::Vst::IEditController> controller_;
    InterfacePtr<Steinberg::Vst::IUnitInfo> units_;
    std::string className_;
    bool initialized_ = false;
    bool handlerConnected_ = false;
    bool active_ = false;
    bool processing_ = false;
};

} // namespace vst3layer
