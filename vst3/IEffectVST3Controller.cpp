// IEffectVST3's edit-controller side: parameter conversions and texts, units,
// the program list, MIDI mapping, edit gestures, the host's parameter context
// menu and latency changes. Except the gestures (window thread) these run on
// the host's controller thread and take no lock; setParamNormalized writes
// one atomic double.
#include <algorithm>
#include <cmath>

#include "IEffectVST3.h"
#include "TextHelpers.h"
#include "Vst3Text.h"
#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/interfaces/ContextMenu.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

// ---- Parameter values ----

namespace {
// Bool and Enum parameters reach the host as lists of texts.
bool IsList(const IParameter& parameter) {
    return parameter.Kind() == ParameterKind::Bool || parameter.Kind() == ParameterKind::Enum;
}
} // namespace

tresult IEffectVST3::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) noexcept {
    const IParameter* parameter = ParameterAt(static_cast<std::int32_t>(std::min<ParamID>(id, INT32_MAX)));
    if (parameter == nullptr || string == nullptr)
        return kResultFalse;
    // Outside 0 to 1 the shape's power has no meaning (a negative base gives
    // NaN): the text is that of the nearest end. Not a number has no text.
    if (std::isnan(valueNormalized)) {
        string[0] = 0;
        return kResultFalse;
    }
    // The value the plug-in stores when this normalised value arrives (rounded
    // to the step), shown as the plug-in reads it: a list's entry, a range's
    // acting value.
    char text[IParameter::kTextSize];
    parameter->FormatValue(parameter->SteppedPlain(std::clamp(valueNormalized, 0.0, 1.0)), false, text, true);
    AsciiToString128(text, string);
    return kResultOk;
}

tresult IEffectVST3::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) noexcept {
    try {
        return SingleComponentEffect::getParamValueByString(id, string, valueNormalized);
    } catch (...) {
        return kInternalError;
    }
}

// A list's plain value is its entry: the one the plug-in reads after the
// host sends this normalised value (the step rounding and the plug-in's entry
// rule, not the host's own division of the travel). A range's plain value is
// its parameter object's (ShapedRangeParameter): the acting value.
ParamValue IEffectVST3::normalizedParamToPlain(ParamID id, ParamValue valueNormalized) noexcept {
    const IParameter* parameter = ParameterAt(static_cast<std::int32_t>(std::min<ParamID>(id, INT32_MAX)));
    if (parameter != nullptr && IsList(*parameter) && !std::isnan(valueNormalized)) {
        std::int32_t entry = 0;
        if (parameter->EntryOf(parameter->SteppedPlain(valueNormalized), entry))
            return entry;
    }
    try {
        return SingleComponentEffect::normalizedParamToPlain(id, valueNormalized);
    } catch (...) {
        return 0.0;
    }
}

ParamValue IEffectVST3::plainParamToNormalized(ParamID id, ParamValue plainValue) noexcept {
    const IParameter* parameter = ParameterAt(static_cast<std::int32_t>(std::min<ParamID>(id, INT32_MAX)));
    return parameter != nullptr ? parameter->PlainToNormalized(plainValue) : plainValue;
}

ParamValue IEffectVST3::getParamNormalized(ParamID id) noexcept {
    if (id == kBypassId)
        return Bypassed() ? 1.0 : 0.0;
    const IParameter* parameter = ParameterAt(static_cast<std::int32_t>(std::min<ParamID>(id, INT32_MAX)));
    return parameter != nullptr ? parameter->NormalizedValue() : 0.0;
}

// Only stores the value: the plug-in hears host changes through the process
// queues. 'bpas' and 'prst' cannot be set this way.
tresult IEffectVST3::setParamNormalized(ParamID id, ParamValue value) noexcept {
    IParameter* parameter = ParameterAt(static_cast<std::int32_t>(std::min<ParamID>(id, INT32_MAX)));
    if (parameter == nullptr || std::isnan(value))
        return kResultFalse;
    parameter->ApplyNormalized(value); // clamps into 0 to 1
    return kResultOk;
}

// ---- Units: the root unit, then one per parameter group ----

int32 IEffectVST3::getUnitCount() noexcept { return GroupList().Count() + 1; }

tresult IEffectVST3::getUnitInfo(int32 unitIndex, UnitInfo& info) noexcept {
    if (unitIndex < 0 || unitIndex > GroupList().Count())
        return kResultFalse;
    info.id = unitIndex;
    info.parentUnitId = unitIndex == 0 ? kNoParentUnitId : kRootUnitId;
    AsciiToString128(unitIndex == 0 ? "Root Unit" : GroupList().At(unitIndex - 1), info.name);
    info.programListId = kNoProgramListId;
    return kResultOk;
}

// The program list is answered when asked but not announced.
int32 IEffectVST3::getProgramListCount() noexcept { return 0; }

tresult IEffectVST3::getProgramListInfo(int32 listIndex, ProgramListInfo& info) noexcept {
    if (listIndex != 0)
        return kResultFalse;
    info.id = static_cast<ProgramListID>(kPresetId);
    AsciiToString128("Factory Presets", info.name);
    info.programCount = PresetCount();
    return kResultOk;
}

tresult IEffectVST3::getProgramName(ProgramListID listId, int32 programIndex, String128 name) noexcept {
    if (listId != static_cast<ProgramListID>(kPresetId) || name == nullptr)
        return kResultFalse;
    AsciiToString128(PresetName(programIndex), name);
    return kResultOk;
}

tresult IEffectVST3::getProgramInfo(ProgramListID, int32, CString, String128) noexcept { return kNotImplemented; }

tresult IEffectVST3::hasProgramPitchNames(ProgramListID, int32) noexcept { return kNotImplemented; }

tresult IEffectVST3::getProgramPitchName(ProgramListID, int32, int16, String128) noexcept { return kNotImplemented; }

UnitID IEffectVST3::getSelectedUnit() noexcept { return kRootUnitId; }

tresult IEffectVST3::selectUnit(UnitID) noexcept { return kNotImplemented; }

tresult IEffectVST3::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) noexcept { return kNotImplemented; }

tresult IEffectVST3::setUnitProgramData(int32, int32, IBStream*) noexcept { return kNotImplemented; }

// ---- MIDI mapping: no controller is mapped; id stays untouched ----

tresult IEffectVST3::getMidiControllerAssignment(int32, int16, CtrlNumber, ParamID&) noexcept { return kResultFalse; }

// ---- What the plug-in tells its host ----

void IEffectVST3::BeginInformHostOfParamChange(std::int32_t index) {
    WriteTrace("IEffectVST3::BeginInformHostOfParamChange", __LINE__, "%d", index);
    beginEdit(static_cast<ParamID>(index));
}

void IEffectVST3::InformHostOfParamChange(std::int32_t index, double normalised) {
    WriteTrace("IEffectVST3::InformHostOfParamChange", __LINE__, "%d:%f", index, normalised);
    performEdit(static_cast<ParamID>(index), normalised);
}

void IEffectVST3::EndInformHostOfParamChange(std::int32_t index) {
    WriteTrace("IEffectVST3::EndInformHostOfParamChange", __LINE__, "%d", index);
    endEdit(static_cast<ParamID>(index));
}

void IEffectVST3::ShowHostParamMenu(std::int32_t index, std::int32_t x, std::int32_t y) {
    IComponentHandler* handler = getComponentHandler();
    if (handler == nullptr || views_.empty())
        return;
    auto handler3 = vst3layer::queryInterfaceOf<IComponentHandler3>(handler);
    if (!handler3)
        return;
    const auto id = static_cast<ParamID>(index);
    if (IContextMenu* menu = handler3->createContextMenu(views_.front(), &id); menu != nullptr) {
        menu->popup(x, y);
        menu->release();
    }
}

void IEffectVST3::SetLatencySamples(std::int32_t samples) {
    IEffectBase::SetLatencySamples(samples);
    if (IComponentHandler* handler = getComponentHandler(); handler != nullptr)
        handler->restartComponent(kLatencyChanged);
}
