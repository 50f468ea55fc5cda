// IEffectBase: presets, the binary parameter chunk and state comparison.
//
// Binary parameter chunk, from its start position: int32 N (little-endian),
// then N doubles, the plain values of parameters 0 .. N-1. No magic number,
// version or checksum: 188 bytes for 23 parameters.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "IEffectBase.h"

#include "EditorResizing.h"
#include "EditorSeam.h"
#include "TextHelpers.h"

namespace {
constexpr const char* kUserPreset = "user preset";

double ClampToRange(const IParameter& parameter, double value) {
    if (value < parameter.Min())
        return parameter.Min();
    return std::min(value, parameter.Max());
}
} // namespace

void IEffectBase::FillDefaultPresets(const char* name, std::int32_t count) {
    for (std::int32_t round = 0; round < count; ++round) {
        IPresetSlot* slot = nullptr;
        for (std::int32_t i = 0; i < PresetCount() && slot == nullptr; ++i)
            if (!presets_.At(i)->initialised)
                slot = presets_.At(i);
        if (slot == nullptr)
            return; // every preset is filled; later rounds would do nothing either
        slot->initialised = true;
        std::snprintf(slot->name, sizeof slot->name, "%s", name != nullptr ? name : "Empty");
        SerializeState(slot->chunk);
    }
}

bool IEffectBase::LoadPreset(std::int32_t index) {
    IPresetSlot* slot = presets_.At(index);
    if (slot == nullptr)
        return false;
    bool result = false;
    if (slot->initialised) {
        result = UnserializeState(slot->chunk, 0) > 0;
    } else {
        std::int32_t users = 0;
        for (std::int32_t i = 0; i < PresetCount(); ++i)
            if (std::strstr(presets_.At(i)->name, kUserPreset) != nullptr)
                ++users;
        slot->initialised = true;
        std::snprintf(slot->name, sizeof slot->name, "%s %d", kUserPreset, users + 1);
        result = SerializeState(slot->chunk);
    }
    if (result) {
        currentPreset_ = index;
        PresetsChanged();
        RefreshParamControls();
    }
    return result;
}

const char* IEffectBase::PresetName(std::int32_t index) const {
    const IPresetSlot* slot = presets_.At(index);
    return slot != nullptr ? slot->name : "";
}

ZV_EDITOR_SEAM bool IEffectBase::SerializeParams(IStateChunk& chunk) {
    CritLockGuard guard(&lock_);
    bool result = chunk.WriteInt32(ParameterCount());
    // The editor-resize settings travel between the count and the values.
    for (std::int32_t i = 0; editorResize_ != nullptr && i < editorResize_->SettingCount() && result; ++i)
        result = chunk.WriteDouble(editorResize_->SettingAt(i)->value) && chunk.Length() > 0;
    for (std::int32_t i = 0; i < ParameterCount() && result; ++i) {
        const IParameter* parameter = ParameterAt(i);
        WriteTrace("IEffectBase::SerializeParams", __LINE__, "%d %s %f", i, parameter->Name(), parameter->Value());
        result = chunk.WriteDouble(parameter->Value()) && chunk.Length() > 0;
    }
    return result;
}

ZV_EDITOR_SEAM std::int32_t IEffectBase::UnserializeParams(const IStateChunk& chunk, std::int32_t position) {
    CritLockGuard guard(&lock_);
    const std::int32_t n = ParameterCount();
    std::int32_t stored = 0;
    position = chunk.ReadInt32(stored, position);
    for (std::int32_t i = 0; editorResize_ != nullptr && i < editorResize_->SettingCount() && position >= 0; ++i) {
        EditorResizing::Setting* setting = editorResize_->SettingAt(i);
        double value = 0.0;
        position = chunk.ReadDouble(value, position);
        // Clamped into the setting's own range; a value that is not finite is corrupt and kept out.
        if (position >= 0 && std::isfinite(value))
            setting->value = value < setting->minimum ? setting->minimum : std::min(value, setting->maximum);
    }
    for (std::int32_t i = 0; i < stored && i < n && position >= 0; ++i) {
        IParameter* parameter = ParameterAt(i);
        WriteTrace("IEffectBase::UnserializeParams", __LINE__, "%d %s %f", i, parameter->Name(), parameter->Value());
        double value = 0.0;
        position = chunk.ReadDouble(value, position);
        // A value cut off by the chunk's end counts as 0.0. A value that is not
        // finite is corrupt: the parameter keeps its value (clamping would let
        // a NaN through and turn infinities into range ends).
        if (std::isfinite(value))
            parameter->SetValue(ClampToRange(*parameter, value));
    }
    NotifyAllParameters(ChangeSource::StateRestore);
    return position;
}

bool IEffectBase::StateEquals(const double* values, std::int32_t start) {
    if (ParameterCount() == 0)
        return true;
    if (values == nullptr || start < 0)
        return false;
    for (std::int32_t i = 0; i < ParameterCount(); ++i) {
        const float ours = static_cast<float>(ParameterAt(i)->Value());
        const float theirs = static_cast<float>(values[start + i]);
        const float difference = ours - theirs; // single precision on purpose
        if (!(std::fabs(static_cast<double>(difference)) < 0.00001))
            return false;
    }
    return true;
}
