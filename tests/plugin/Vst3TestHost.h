#pragma once
// A small VST 3 host for the end-to-end tests: it drives the plug-in only
// through its VST 3 interfaces, in the order a real host calls them
// (initialize, setBusArrangements, setupProcessing, setActive, process...).
// The instance comes either from the built bundle (dlopen, GetPluginFactory,
// createInstance) or, where a test must see inside the process (allocation
// counts), from CreatePluginObject in this executable.
#include <memory>
#include <string>
#include <vector>

#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/hosting/HostParameterChanges.h"
#include "vst3layer/hosting/LoadedModule.h"
#include "vst3layer/interfaces/AudioProcessor.h"
#include "vst3layer/interfaces/Component.h"
#include "vst3layer/interfaces/EditController.h"
#include "vst3layer/interfaces/Units.h"

namespace plugintest {

using Steinberg::int32;
using Steinberg::tresult;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

class Vst3TestHost {
public:
    // Null (with a test failure) when the bundle cannot be loaded or gives no instance.
    static std::unique_ptr<Vst3TestHost> FromBundle(const std::string& bundlePath);
    static std::unique_ptr<Vst3TestHost> InProcess();
    ~Vst3TestHost();

    // initialize with a host context named "TestHost".
    tresult Initialize();
    // setBusArrangements for channels in and out, setupProcessing, setActive,
    // setProcessing. sampleSize is kSample32 or kSample64.
    bool Prepare(double rate, int32 maxBlock, int32 sampleSize, int32 channels);

    // One process call over per-channel buffers (in and out may be the same
    // buffers), with the given parameter changes (or none).
    tresult Process(std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out, int32 frames,
                    Steinberg::Vst::IParameterChanges* changes = nullptr);
    tresult Process(std::vector<std::vector<double>>& in, std::vector<std::vector<double>>& out, int32 frames,
                    Steinberg::Vst::IParameterChanges* changes = nullptr);

    std::vector<unsigned char> SaveState();
    tresult RestoreState(const std::vector<unsigned char>& bytes);

    Steinberg::Vst::IComponent* component() const { return component_.get(); }
    Steinberg::Vst::IAudioProcessor* processor() const { return processor_.get(); }
    Steinberg::Vst::IEditController* controller() const { return controller_.get(); }
    Steinberg::Vst::IUnitInfo* units() const { return units_.get(); }

private:
    Vst3TestHost() = default;
    bool Adopt(Steinberg::Vst::IComponent* component);
    template <typename Sample>
    tresult ProcessAny(std::vector<std::vector<Sample>>& in, std::vector<std::vector<Sample>>& out, int32 frames,
                       Steinberg::Vst::IParameterChanges* changes);

    std::unique_ptr<vst3layer::LoadedModule> module_;
    vst3layer::HostApplication application_{"TestHost"};
    vst3layer::InterfacePtr<Steinberg::Vst::IComponent> component_;
    vst3layer::InterfacePtr<Steinberg::Vst::IAudioProcessor> processor_;
    vst3layer::InterfacePtr<Steinberg::Vst::IEditController> controller_;
    vst3layer::InterfacePtr<Steinberg::Vst::IUnitInfo> units_;
    bool initialized_ = false;
    bool active_ = false;
    int32 sampleSize_ = Steinberg::Vst::kSample32;
    // Per-block channel pointer arrays, sized in Prepare so process allocates nothing.
    std::vector<void*> inputPointers_;
    std::vector<void*> outputPointers_;
};

// Text of a UTF-16 field, up to its first zero.
std::string Utf8(const Steinberg::Vst::TChar* text, int32 size = 128);

// One queue with one point per change, as a host sends automation.
struct HostChanges {
    HostChanges() : changes(32, 4) {}
    void Add(ParamID id, ParamValue value, int32 offset = 0);
    vst3layer::HostParameterChanges changes;
};

} // namespace plugintest
