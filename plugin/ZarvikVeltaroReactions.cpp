// ZarvikVeltaro: what each parameter change does to the engine, and the link
// of the output gain to the input gain.
#include "CritLock.h"
#include "IControl.h"
#include "IGraphics.h"
#include "PluginMath.h"
#include "ZarvikVeltaro.h"

using namespace plugin_math;

namespace {
// Saturation drive from the amount in percent: u = 10^(-35 / (20 k)), k = v / 100,
// evaluated left to right as the stored engine values expect.
double SaturationDriveFor(double amountPercent) {
    const double k = amountPercent / 100.0;
    return DbToLinear((1.0 / k) * -35.0);
}
} // namespace

void ZarvikVeltaro::ParameterChanged(std::int32_t index, ChangeSource source) {
    CritLockGuard guard(&Lock());
    if (index < 0 || index >= kParameterCount || ParameterAt(index) == nullptr)
        return;
    const double v = ParameterAt(index)->Value();
    Veltaro& e = engine_;

    switch (static_cast<ParameterIndex>(index)) {
    case ParameterIndex::LowShelfFreq:
        e.LowShelfFreqSmoother.Target = Trunc(v);
        break;
    case ParameterIndex::LowShelfGain:
        e.LowShelfGainSmoother.Target = v; // shelves act on the unrounded dB value
        break;
    case ParameterIndex::Eq1Freq:
        e.Eq1FreqSmoother.Target = Trunc(v);
        break;
    case ParameterIndex::Eq1Gain:
        e.Eq1GainSmoother.Target = DbToLinear(Trunc(v)); // bands act in whole dB
        break;
    case ParameterIndex::Eq1Q:
        e.SetBandQ(0, static_cast<int>(Trunc(v)));
        break;
    case ParameterIndex::Eq2Freq:
        e.Eq2FreqSmoother.Target = Trunc(v);
        break;
    case ParameterIndex::Eq2Gain:
        e.Eq2GainSmoother.Target = DbToLinear(Trunc(v));
        break;
    case ParameterIndex::Eq2Q:
        e.SetBandQ(1, static_cast<int>(Trunc(v)));
        break;
    case ParameterIndex::HighShelfFreq:
        // The engine works with half the shown frequency.
        e.HighShelfFreqSmoother.Target = Trunc(Trunc(v) * 0.5);
        break;
    case ParameterIndex::HighShelfGain:
        e.HighShelfGainSmoother.Target = v;
        break;
    case ParameterIndex::HighPassOn:
        e.HighPassEnabled = v >= 0.5;
        break;
    case ParameterIndex::InputGain:
        e.InputTrimLinear = DbToLinear(v);
        ApplyOutputLink(source);
        break;
    case ParameterIndex::OutputGain:
        e.OutputTrimLinear = DbToLinear(v);
        break;
    case ParameterIndex::AnalogSaturationOn:
        e.SaturationEnabled = v != 0.0; // unlike the other switches, any value but 0 is on
        break;
    case ParameterIndex::SaturationAmount: {
        const double u = SaturationDriveFor(v);
        e.SaturationDrive = u;
        e.SaturationDriveInverse = 1.0 / u;
        break;
    }
    case ParameterIndex::EqActive:
        e.EqDisabled = !(v >= 0.5);
        break;
    case ParameterIndex::AnalogNoiseOn:
        e.HissEnabled = v >= 0.5;
        break;
    case ParameterIndex::HissLevel:
        e.HissLevelLinear = DbToLinear(v);
        break;
    case ParameterIndex::AutoInputLevel:    // read by RenderBlock on every block
    case ParameterIndex::LinkOutputToInput: // read by the output link
        break;
    case ParameterIndex::LowPassFreq:
        e.LowPassFreqHz = Trunc(v);
        e.DesignLowPass();
        break;
    case ParameterIndex::HighPassFreq:
        e.HighPassFreqHz = Trunc(v);
        e.DesignHighPass();
        break;
    case ParameterIndex::Readouts:
        ShowReadouts(v >= 0.5);
        break;
    }
}

void ZarvikVeltaro::ApplyOutputLink(ChangeSource source) {
    // Host automation of the input gain never moves the output gain. A state
    // or preset restore sets every value, OutputGain included, before any is
    // announced: the link must not overwrite the saved OutputGain, or a
    // reloaded project would not play as it was saved.
    if (source == ChangeSource::Host || source == ChangeSource::StateRestore)
        return;
    if (!(Parameter(ParameterIndex::LinkOutputToInput).Value() >= 0.5))
        return;
    IParameter& output = Parameter(ParameterIndex::OutputGain);
    // 0 - x rather than -x: an input gain of 0 dB gives +0.0, not -0.0, which
    // the saved state would write as "-0.0" (a default instance's state is
    // 892 bytes only with +0.0). Every other value is plainly negated.
    const double negated = 0.0 - Parameter(ParameterIndex::InputGain).Value();
    output.SetValue(ClampToParameter(negated, output));
    ParameterChanged(Index(ParameterIndex::OutputGain), ChangeSource::Plugin);
    ShowInEditor(ParameterIndex::OutputGain);
}

void ZarvikVeltaro::ShowReadouts(bool shown) {
    IGraphics* editor = Editor();
    if (editor == nullptr)
        return;
    for (const std::int32_t index : readoutIndexes_)
        if (IControl* readout = editor->ControlAt(index))
            readout->SetHidden(!shown);
}

void ZarvikVeltaro::ShowInEditor(ParameterIndex index) {
    if (IGraphics* editor = Editor())
        editor->PushParamValue(Index(index), Parameter(index).NormalizedValue(), true);
}
