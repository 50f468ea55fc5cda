// The plug-in's creation routine, as the module entry expects it: here it
// makes a TestVst3Effect (or nothing, or an object of another format, on
// request of the factory tests).
#include "TestPluginObject.h"

#include "TestVst3Effect.h"

namespace wrappertest {
std::atomic<int> pluginObjectsCreated{0};
std::atomic<CreationMode> creationMode{CreationMode::Normal};
} // namespace wrappertest

namespace {
// An IEffectBase that is not a VST 3 object.
class OtherFormatEffect : public IEffectBase {
public:
    OtherFormatEffect()
        : IEffectBase(1, "1-1", 0, "Other", "", "Zarvik", 0, 0, 0, 0, false, false, false, FormatApi::Aax) {}
    void BeginInformHostOfParamChange(std::int32_t) override {}
    void InformHostOfParamChange(std::int32_t, double) override {}
    void EndInformHostOfParamChange(std::int32_t) override {}
    void ReservedD() override {}
    std::int32_t HostSamplePosition() override { return 0; }
    double HostTempo() override { return 0.0; }
    void HostTimeSignature(std::int32_t&, std::int32_t&) override {}
    void HostTransport(ITransportInfo&) override {}
    void ResizeEditor(std::int32_t, std::int32_t) override {}
    bool SendMidiToHost(const IMidiMessage*) override { return false; }
};
} // namespace

IEffectBase* CreatePluginObject() {
    using wrappertest::CreationMode;
    switch (wrappertest::creationMode.load()) {
    case CreationMode::Nothing: return nullptr;
    case CreationMode::OtherFormat: return new OtherFormatEffect();
    case CreationMode::Throw: throw std::runtime_error("constructor failed");
    case CreationMode::Normal: break;
    }
    ++wrappertest::pluginObjectsCreated;
    return new TestVst3Effect();
}
