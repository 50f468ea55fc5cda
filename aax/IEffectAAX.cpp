// IEffectAAX: construction, the host-visible parameter list, host parameter
// updates, reports of editor changes, transport queries and latency.
// Rendering is in IEffectAAXRender.cpp, the state chunk in IEffectAAXChunks.cpp.
#include "IEffectAAX.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>

#include "AAX_CIEffectTaperDelegate.h"
#include "CritLock.h"
#include "IGraphics.h"
#include "TextHelpers.h"
#include "aaxlayer/AAX_CParameter.h"
#include "aaxlayer/AAX_IViewContainer.h"

namespace {

constexpr std::int32_t kIdentifierSize = 32;
constexpr std::uint32_t kDoubleSteps = 128;

} // namespace

IEffectAAX::IEffectAAX(std::int32_t nParams, const char* channelConfiguration, std::int32_t nPresets,
                       const char* effectName, const char* productName, const char* makerName, std::int32_t version,
                       std::int32_t uniqueCode, std::int32_t makerCode, std::int32_t latency, bool doesMidi,
                       bool stateChunks, bool isInstrument)
    : IEffectBase(nParams, channelConfiguration, nPresets, effectName, productName, makerName, version, uniqueCode,
                  makerCode, latency, doesMidi, stateChunks, isInstrument, FormatApi::Aax),
      pieceInputs_(static_cast<std::size_t>(InputCount()), nullptr),
      pieceOutputs_(static_cast<std::size_t>(OutputCount()), nullptr) {
    WriteTrace("IEffectAAX::IEffectAAX", 127, "%s%s", effectName, channelConfiguration);
    ConnectInputs(0, InputCount(), true);
    ConnectOutputs(0, OutputCount(), true);
    if (InputCount() > 0)
        AdoptBypassDelay(new IBypassDelay(InputCount(), OutputCount(), std::max(latency, 0)));
    SetBlockFrames(kFirstBlockFrames);
    SetHost("ProTools", version);
}

// The identifier texts go here; the AAX parameters go with the SDK base's
// parameter manager, then IEffectBase.
IEffectAAX::~IEffectAAX() { parameterIds_.Clear(true); }

AAX_Result IEffectAAX::EffectInit() {
    // Refused before anything is registered: the equaliser's filter designs
    // and oversampling are made for this range only (a rate of a few hertz
    // would take seconds per block, one of 1 Hz would pass audio untouched).
    float rate = 0.0f;
    Controller()->GetSampleRate(&rate);
    const auto sampleRate = static_cast<double>(rate);
    if (!(sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate))
        return AAX_ERROR_INVALID_ARGUMENT;

    AAX_CString bypassId;
    GetMasterBypassParameter(&bypassId); // "" while nothing is registered
    auto* bypass = new AAX_CParameter<bool>(bypassId.c_str(), "Master Bypass", false, AAX_CBinaryTaperDelegate<bool>(),
                                            AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    if (const AAX_Result added = mParameterManager.AddParameter(bypass); added != AAX_SUCCESS)
        return added;
    masterBypass_ = bypass;

    parameterIds_.Clear(true);
    for (std::int32_t i = 0; i < ParameterCount(); ++i)
        RegisterParameter(i);

    // The engine starts from its own values; every parameter is announced
    // once so it follows the parameters' values from the first block on, as
    // the first preset's restore does in the VST 3 build (no preset is loaded).
    NotifyAllParameters(ChangeSource::StateRestore);
    StoreSampleRate(sampleRate);
    ResetProcessing();
    return AAX_SUCCESS;
}

void IEffectAAX::RegisterParameter(std::int32_t index) {
    auto identifier = std::make_unique<GrowString>();
    identifier->Format(kIdentifierSize, "%i", index + 1);
    if (!parameterIds_.Append(identifier.get()))
        throw std::bad_alloc();
    const char* id = identifier.release()->Get();

    const IParameter& p = *ParameterAt(index);
    AAX_IParameter* parameter = nullptr;
    if (p.Kind() == ParameterKind::Bool || p.Kind() == ParameterKind::Enum) {
        std::map<std::int32_t, AAX_CString> texts;
        for (std::int32_t j = 0; j < p.ValueTextCount(); ++j) {
            std::int32_t value = 0;
            const char* text = p.ValueTextAt(j, &value);
            texts.emplace(value, text);
        }
        const auto minimum = static_cast<std::int32_t>(std::trunc(p.Min()));
        const auto maximum = static_cast<std::int32_t>(std::trunc(p.Max()));
        parameter = new AAX_CParameter<std::int32_t>(id, p.Name(), static_cast<std::int32_t>(std::trunc(p.Default())),
                                                     AAX_CLinearTaperDelegate<std::int32_t, 0>(minimum, maximum),
                                                     AAX_CStringDisplayDelegate<std::int32_t>(texts), p.Automatable());
        parameter->SetNumberOfSteps(static_cast<std::uint32_t>(p.ValueTextCount()));
        parameter->SetType(AAX_eParameterType_Discrete);
    } else {
        const AAX_CNumberDisplayDelegate<double, 2, 0> number;
        parameter = new AAX_CParameter<double>(id, p.Name(), p.Default(),
                                               AAX_CIEffectTaperDelegate<double>(p.Min(), p.Max(), p.Shape()),
                                               AAX_CUnitDisplayDelegateDecorator<double>(number, p.UnitText()),
                                               p.Automatable());
        parameter->SetNumberOfSteps(kDoubleSteps);
        parameter->SetType(AAX_eParameterType_Continuous);
    }
    mParameterManager.AddParameter(parameter);
}

const char* IEffectAAX::ParameterIdentifier(std::int32_t index) const {
    const GrowString* identifier = parameterIds_.At(index);
    return identifier != nullptr ? identifier->Get() : nullptr;
}

AAX_Result IEffectAAX::UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                                      AAX_EUpdateSource) noexcept {
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(identifier);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // The core ignores a value that is not a number; the host's copy must
    // not take one either, or the two would disagree from here on.
    if (!std::isfinite(value))
        return AAX_SUCCESS;
    {
        // The block reads the master bypass's value under this lock.
        CritLockGuard guard(&Lock());
        parameter->UpdateNormalizedValue(value);
        // The master bypass (no number in its identifier) has no IParameter.
        const std::int32_t index = ParameterIndexForHostId(std::strtoll(identifier, nullptr, 10), 1);
        // The host answers every value the plug-in reports (a restored chunk,
        // an editor change) with this call. A value already at that position
        // stays as it is: taken again from the position it would lose its
        // last bits (or its fraction, on a whole-number parameter), and a
        // project would read as modified right after loading.
        const IParameter* own = ParameterAt(index);
        if (own == nullptr || own->NormalizedValue() != value)
            ApplyHostValue(index, value);
    }
    return MarkParameterUpdated(identifier);
}

// An index outside the list names no parameter: nothing goes to the host.
void IEffectAAX::BeginInformHostOfParamChange(std::int32_t index) {
    if (const char* identifier = ParameterIdentifier(index); identifier != nullptr)
        TouchParameter(identifier);
}

void IEffectAAX::InformHostOfParamChange(std::int32_t index, double normalised) {
    if (const char* identifier = ParameterIdentifier(index); identifier != nullptr)
        SetParameterNormalizedValue(identifier, normalised);
}

void IEffectAAX::EndInformHostOfParamChange(std::int32_t index) {
    if (const char* identifier = ParameterIdentifier(index); identifier != nullptr)
        ReleaseParameter(identifier);
}

std::int32_t IEffectAAX::HostSamplePosition() {
    std::int64_t sample = 0;
    if (transport_ != nullptr)
        transport_->GetCurrentNativeSampleLocation(&sample);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(sample)));
}

double IEffectAAX::HostTempo() {
    double tempo = 0.0;
    if (transport_ != nullptr)
        transport_->GetCurrentTempo(&tempo);
    return tempo;
}

void IEffectAAX::HostTimeSignature(std::int32_t& numerator, std::int32_t& denominator) {
    numerator = 4;
    denominator = 4;
    if (transport_ != nullptr)
        transport_->GetCurrentMeter(&numerator, &denominator);
}

void IEffectAAX::HostTransport(ITransportInfo& info) {
    if (transport_ == nullptr)
        return;
    transport_->GetCurrentTempo(&info.tempo);
    transport_->IsTransportPlaying(&info.playing);
    transport_->GetCurrentMeter(&info.numerator, &info.denominator);
    std::int64_t ticks = 0;
    transport_->GetCurrentTickPosition(&ticks);
    info.quarterNotePosition = static_cast<double>(ticks) / kAAX_TicksPerQuarter;
    std::int64_t sample = 0;
    transport_->GetCurrentNativeSampleLocation(&sample);
    info.samplePosition = static_cast<double>(sample);
    std::int64_t start = 0;
    std::int64_t end = 0;
    transport_->GetCurrentLoopPosition(&info.cycling, &start, &end);
    info.cycleStart = static_cast<double>(start) / kAAX_TicksPerQuarter;
    info.cycleEnd = static_cast<double>(end) / kAAX_TicksPerQuarter;
}

void IEffectAAX::ResizeEditor(std::int32_t width, std::int32_t height) {
    IGraphics* editor = Editor();
    if (editor == nullptr || editor->ViewContainer() == nullptr)
        return;
    AAX_Point size{static_cast<float>(height), static_cast<float>(width)};
    editor->ViewContainer()->SetViewSize(size);
    EditorResizeConfirmed();
    RebuildCanvas();
}

void IEffectAAX::SetLatencySamples(std::int32_t samples) {
    if (AAX_IController* controller = Controller(); controller != nullptr)
        controller->SetSignalLatency(samples);
    IEffectBase::SetLatencySamples(samples);
}

void IEffectAAX::MarkStateChanged() { ++mNumPlugInChanges; }
