// Skeleton: compiles and answers the SDK base's defaults; built out next.
#include "IEffectVST3.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

IEffectVST3::IEffectVST3(std::int32_t nParams, const char* channelConfiguration, std::int32_t nPresets,
                         const char* effectName, const char* productName, const char* makerName,
                         std::int32_t version, std::int32_t uniqueCode, std::int32_t makerCode, std::int32_t latency,
                         bool doesMidi, bool stateChunks, bool isInstrument)
    : IEffectBase(nParams, channelConfiguration, nPresets, effectName, productName, makerName, version, uniqueCode,
                  makerCode, latency, doesMidi, stateChunks, isInstrument, FormatApi::Vst3) {}

IEffectVST3::~IEffectVST3() = default;

void IEffectVST3::ShowHostParamMenu(std::int32_t, std::int32_t, std::int32_t) {}
void IEffectVST3::BeginInformHostOfParamChange(std::int32_t) {}
void IEffectVST3::InformHostOfParamChange(std::int32_t, double) {}
void IEffectVST3::EndInformHostOfParamChange(std::int32_t) {}
bool IEffectVST3::IsOfflineRender() { return false; }
std::int32_t IEffectVST3::HostSamplePosition() { return 0; }
double IEffectVST3::HostTempo() { return 0.0; }
void IEffectVST3::HostTimeSignature(std::int32_t& numerator, std::int32_t& denominator) {
    numerator = 4;
    denominator = 4;
}
void IEffectVST3::HostTransport(ITransportInfo&) {}
void IEffectVST3::ResizeEditor(std::int32_t, std::int32_t) {}
void IEffectVST3::SetLatencySamples(std::int32_t samples) { IEffectBase::SetLatencySamples(samples); }
bool IEffectVST3::SendMidiToHost(const IMidiMessage*) { return false; }

tresult IEffectVST3::queryInterface(const TUID queriedIid, void** obj) noexcept {
    return SingleComponentEffect::queryInterface(queriedIid, obj);
}
uint32 IEffectVST3::addRef() noexcept { return FObject::addRef(); }
uint32 IEffectVST3::release() noexcept { return FObject::release(); }
bool IEffectVST3::isTypeOf(FClassID name, bool askBaseClass) const noexcept {
    return classNameEquals(name, "IEffectVST3") || (askBaseClass && SingleComponentEffect::isTypeOf(name, true));
}
tresult IEffectVST3::initialize(FUnknown* context) noexcept { return SingleComponentEffect::initialize(context); }
tresult IEffectVST3::terminate() noexcept { return SingleComponentEffect::terminate(); }
tresult IEffectVST3::setState(IBStream*) noexcept { return kNotImplemented; }
tresult IEffectVST3::getState(IBStream*) noexcept { return kNotImplemented; }
tresult IEffectVST3::setComponentState(IBStream*) noexcept { return kNotImplemented; }
tresult IEffectVST3::setActive(TBool) noexcept { return kResultOk; }
tresult IEffectVST3::getParamStringByValue(ParamID, ParamValue, String128) noexcept { return kResultFalse; }
tresult IEffectVST3::getParamValueByString(ParamID, TChar*, ParamValue&) noexcept { return kResultFalse; }
ParamValue IEffectVST3::plainParamToNormalized(ParamID, ParamValue plainValue) noexcept { return plainValue; }
ParamValue IEffectVST3::getParamNormalized(ParamID) noexcept { return 0.0; }
tresult IEffectVST3::setParamNormalized(ParamID, ParamValue) noexcept { return kResultFalse; }
IPlugView* IEffectVST3::createView(FIDString) noexcept { return nullptr; }
tresult IEffectVST3::setKnobMode(KnobMode) noexcept { return kResultOk; }
tresult IEffectVST3::setBusArrangements(SpeakerArrangement*, int32, SpeakerArrangement*, int32) noexcept {
    return kResultFalse;
}
tresult IEffectVST3::canProcessSampleSize(int32 size) noexcept {
    return size == kSample32 || size == kSample64 ? kResultOk : kResultFalse;
}
uint32 IEffectVST3::getLatencySamples() noexcept { return 0; }
tresult IEffectVST3::setupProcessing(ProcessSetup&) noexcept { return kResultOk; }
tresult IEffectVST3::process(ProcessData&) noexcept { return kResultOk; }
uint32 IEffectVST3::getTailSamples() noexcept { return 0; }
int32 IEffectVST3::getUnitCount() noexcept { return 1; }
tresult IEffectVST3::getUnitInfo(int32, UnitInfo&) noexcept { return kResultFalse; }
int32 IEffectVST3::getProgramListCount() noexcept { return 0; }
tresult IEffectVST3::getProgramListInfo(int32, ProgramListInfo&) noexcept { return kResultFalse; }
tresult IEffectVST3::getProgramName(ProgramListID, int32, String128) noexcept { return kResultFalse; }
tresult IEffectVST3::getProgramInfo(ProgramListID, int32, CString, String128) noexcept { return kNotImplemented; }
tresult IEffectVST3::hasProgramPitchNames(ProgramListID, int32) noexcept { return kNotImplemented; }
tresult IEffectVST3::getProgramPitchName(ProgramListID, int32, int16, String128) noexcept { return kNotImplemented; }
UnitID IEffectVST3::getSelectedUnit() noexcept { return 0; }
tresult IEffectVST3::selectUnit(UnitID) noexcept { return kNotImplemented; }
tresult IEffectVST3::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) noexcept { return kNotImplemented; }
tresult IEffectVST3::setUnitProgramData(int32, int32, IBStream*) noexcept { return kNotImplemented; }
tresult IEffectVST3::getMidiControllerAssignment(int32, int16, CtrlNumber, ParamID&) noexcept { return kResultFalse; }

void IEffectVST3::BuildBusesAndParameters() {}
void IEffectVST3::RegisterParameter(std::int32_t) {}
std::int32_t IEffectVST3::UnitForGroup(const char*) { return 0; }
void IEffectVST3::ApplyParameterChanges(IParameterChanges&) {}
void IEffectVST3::ApplyHostValue(ParamID, ParamValue) {}
void IEffectVST3::ProcessAudio(ProcessData&) {}
bool IEffectVST3::ReadStream(IBStream&, IStateChunk&) { return false; }
tresult IEffectVST3::RestoreState(IBStream*) { return kResultFalse; }
bool IEffectVST3::RebuildBus(BusList&, std::int32_t, const char*) { return false; }
