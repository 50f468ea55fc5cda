#pragma once
// A small VST 3 host for the tests: it holds one plug-in object only through
// its VST 3 interfaces, as a host holds a plug-in, and drives it with the
// platform layer's host helpers (host application, component handler,
// parameter change lists, memory streams). The object comes from a built
// bundle (dlopen, GetPluginFactory, createInstance) or from the test itself.
// Nothing the host does around a process call allocates, so a test can count
// the plug-in's allocations across it.
#include <memory>
#include <string>
#include <vector>

#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/hosting/HostParameterChanges.h"
#include "vst3layer/hosting/HostedPlugin.h"
#include "vst3layer/hosting/RecordingComponentHandler.h"
#include "vst3layer/interfaces/AudioProcessor.h"
#include "vst3layer/interfaces/Component.h"
#include "vst3layer/interfaces/EditController.h"
#include "vst3layer/interfaces/Units.h"

namespace testsupport {

using Steinberg::int32;
using Steinberg::tresult;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

class Vst3TestHost {
public:
    static constexpr int32 kDefaultMaxBlock = 256;
    static constexpr double kDefaultRate = 48000.0;
    // Channels a process call over per-channel buffers passes at the most.
    static constexpr std::size_t kMaxChannels = 8;

    // Holds object through IComponent, IAudioProcessor, IEditController and
    // IUnitInfo, one reference each; the caller keeps its own reference.
    explicit Vst3TestHost(Steinberg::FUnknown* object, const char* hostName = "Test Host");
    // The bundle's first class, created as a host creates it. Null (with a
    // test failure) when the bundle cannot be loaded or gives no instance.
    static std::unique_ptr<Vst3TestHost> FromBundle(const std::string& bundlePath);
    // An object made in this process by the module's create function, whose
    // creation reference the host takes over (see AdoptCreated). Null (with a
    // test failure) when created is null or lacks an interface.
    static std::unique_ptr<Vst3TestHost> InProcess(Steinberg::Vst::IComponent* created);
    // The hosted plug-in's teardown: setProcessing(false) and setActive(false)
    // when active, the handler cleared and terminate when initialised here,
    // every reference released, then the module unloaded.
    virtual ~Vst3TestHost();
    Vst3TestHost(const Vst3TestHost&) = delete;
    Vst3TestHost& operator=(const Vst3TestHost&) = delete;

    Steinberg::Vst::IComponent* Component() const { return plugin_->Component(); }
    Steinberg::Vst::IAudioProcessor* Processor() const { return plugin_->Processor(); }
    Steinberg::Vst::IEditController* Controller() const { return plugin_->Controller(); }
    Steinberg::Vst::IUnitInfo* Units() const { return plugin_->Units(); }
    vst3layer::HostApplication& Application() { return application_; }
    vst3layer::RecordingComponentHandler& Handler() { return handler_; }

    // initialize with this host's application context.
    tresult Initialize();
    // setComponentHandler with this host's recording handler.
    void ConnectHandler();
    tresult Setup(int32 sampleSize, int32 maxBlock = kDefaultMaxBlock, double rate = kDefaultRate);
    tresult SetActive(bool active);
    // setBusArrangements for channels in and out, setupProcessing, setActive,
    // setProcessing. sampleSize is kSample32 or kSample64.
    bool Prepare(double rate, int32 maxBlock, int32 sampleSize, int32 channels);

    // A point for the next process call (cleared by it).
    void Queue(ParamID id, ParamValue value, int32 offset = 0);
    // Any ProcessData, with the queued changes attached when it has none.
    tresult Process(Steinberg::Vst::ProcessData& data);
    // One block over per-channel buffers, one input and one output bus of
    // their channel counts (in and out may be the same buffers).
    tresult Process(std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out, int32 frames);
    tresult Process(std::vector<std::vector<double>>& in, std::vector<std::vector<double>>& out, int32 frames);

    std::vector<unsigned char> SaveState();
    tresult RestoreState(const std::vector<unsigned char>& bytes);

private:
    template <typename Sample>
    tresult ProcessChannels(std::vector<std::vector<Sample>>& in, std::vector<std::vector<Sample>>& out,
                            int32 frames);

    Vst3TestHost(std::unique_ptr<vst3layer::HostedPlugin> plugin, const char* hostName);
    // Fails the test when the object lacks one of the four interfaces.
    bool CheckInterfaces() const;
    // A host of plugin; null (with a test failure) when it lacks an interface.
    static std::unique_ptr<Vst3TestHost> Hold(std::unique_ptr<vst3layer::HostedPlugin> plugin);

    // Declared before the plug-in, which needs them until it is torn down.
    vst3layer::HostApplication application_;
    vst3layer::RecordingComponentHandler handler_;
    vst3layer::HostParameterChanges changes_{32, 8};
    std::unique_ptr<vst3layer::HostedPlugin> plugin_;
};

// The text of a String128 field (the tests' texts are ASCII).
std::string Utf8(const Steinberg::Vst::TChar* text);

} // namespace testsupport
