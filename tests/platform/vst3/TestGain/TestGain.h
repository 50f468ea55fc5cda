#pragma once
// A stereo or mono gain built from the layer's helper classes: the test
// module that the layer's, the render tool's and the host tests load.
//
// Parameter changes are applied sample-accurately at their queue offsets so a
// test can see exactly where a host placed a change. The processor's values
// (gain, polarity, bypass) are what getState saves.
#include "TestGainIds.h"
#include "vst3layer/helpers/SingleComponentEffect.h"

namespace testgain {

using namespace Steinberg;
using namespace Steinberg::Vst;

class TestGain : public SingleComponentEffect {
public:
    static FUnknown* create(void* context);

    FClassID isA() const override { return "TestGain"; }

    // Refuses a context without IHostApplication (kResultFalse), so a host
    // that forgets it is caught.
    tresult initialize(FUnknown* context) override;

    tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                               int32 numOuts) override;
    tresult canProcessSampleSize(int32 symbolicSampleSize) override;
    tresult setProcessing(TBool state) override;
    tresult process(ProcessData& data) override;

    // A short, unknown or out-of-range state is refused with kResultFalse
    // and changes nothing.
    tresult setState(IBStream* state) override;
    tresult getState(IBStream* state) override;
    tresult setComponentState(IBStream* state) override { return setState(state); }

private:
    struct Settings {
        double gainDb = 0.;
        bool inverted = false;
        bool bypassed = false;
    };

    void applyChange(ParamID id, ParamValue normalized);
    double linearGain() const;
    template <class Sample>
    void render(ProcessData& data, Sample** in, Sample** out, int32 channels);
    void syncControllerParameters();

    Settings settings_;
    Parameter* gain_ = nullptr;
    Parameter* polarity_ = nullptr;
    Parameter* bypass_ = nullptr;
};

} // namespace testgain
