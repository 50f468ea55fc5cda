// A program built from the plug-in core alone: a small plug-in object made,
// changed from the "host", saved and restored. Its binary must need neither the
// editor's vector drawing library nor FreeType, and carry none of the editor's
// code (checked by the core_only_* tests).
#include <cstdio>

#include "IEffectBase.h"

namespace {

class CoreOnlyEffect final : public IEffectBase {
public:
    CoreOnlyEffect()
        : IEffectBase(2, "1-1 2-2", 1, "CoreOnly", "", "Test", 0x10000, FourCharCode("TEST"), FourCharCode("Test"), 0,
                      false, false, false, FormatApi::Vst3) {
        ParameterAt(0)->DefineDouble("Gain", 0.0, -10.0, 10.0, 0.1, "dB", "", 1.0);
        ParameterAt(1)->DefineBool("On", true, "", "");
    }
    void BeginInformHostOfParamChange(std::int32_t) override {}
    void InformHostOfParamChange(std::int32_t, double) override {}
    void EndInformHostOfParamChange(std::int32_t) override {}
    void ReservedD() override {}
    std::int32_t HostSamplePosition() override { return 0; }
    double HostTempo() override { return 120.0; }
    void HostTimeSignature(std::int32_t& numerator, std::int32_t& denominator) override {
        numerator = 4;
        denominator = 4;
    }
    void HostTransport(ITransportInfo&) override {}
    void ResizeEditor(std::int32_t, std::int32_t) override {}
    bool SendMidiToHost(const IMidiMessage*) override { return false; }
};

} // namespace

int main() {
    CoreOnlyEffect effect;
    effect.ApplyHostValue(0, 0.75);
    IStateChunk state;
    if (!effect.SaveHostState(state))
        return 1;
    effect.ApplyHostValue(0, 0.0);
    if (effect.RestoreHostState(state, 0) < 0)
        return 1;
    std::printf("gain %.1f\n", effect.ParameterAt(0)->Value());
    return effect.ParameterAt(0)->Value() == 5.0 ? 0 : 1;
}
