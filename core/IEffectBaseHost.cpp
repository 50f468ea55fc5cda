// IEffectBase: the steps every format wrapper takes for its host, so that a
// wrapper only translates between its host's calls and these: a host's
// parameter value, a host's parameter id, and the saved state.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "EditorSeam.h"
#include "IEffectBase.h"
#include "IGraphics.h"

ZV_EDITOR_SEAM void IEffectBase::ApplyHostValue(std::int32_t index, double normalised) {
    IParameter* parameter = ParameterAt(index);
    if (parameter == nullptr || std::isnan(normalised))
        return;
    CritLockGuard guard(&Lock());
    parameter->ApplyNormalized(normalised);
    if (IGraphics* editor = Editor(); editor != nullptr)
        editor->PushParamValue(index, std::clamp(normalised, 0.0, 1.0), true);
    ParameterChanged(index, ChangeSource::Host);
}

std::int32_t IEffectBase::ParameterIndexForHostId(std::int64_t hostId, std::int32_t firstId) const {
    const std::int64_t index = hostId - firstId;
    return index >= 0 && index < ParameterCount() ? static_cast<std::int32_t>(index) : -1;
}

bool IEffectBase::SaveHostState(IStateChunk& chunk) {
    const std::int32_t start = chunk.Length();
    try {
        CritLockGuard guard(&Lock());
        if (SerializeState(chunk))
            return true;
    } catch (...) {
        // Out of memory: nothing may cross into the host.
    }
    chunk.Resize(start);
    return false;
}

std::int32_t IEffectBase::RestoreHostState(const IStateChunk& chunk, std::int32_t position,
                                           const std::function<bool(std::int32_t next)>& accept) {
    CritLockGuard guard(&Lock());
    std::vector<double> before;
    try {
        before.reserve(static_cast<std::size_t>(ParameterCount()));
        for (std::int32_t i = 0; i < ParameterCount(); ++i)
            before.push_back(ParameterAt(i)->Value());
        const std::int32_t next = UnserializeState(chunk, position);
        if (next >= 0 && (!accept || accept(next)))
            return next;
    } catch (...) {
        // Out of memory part way: refused like an unreadable state.
    }
    RestoreValues(before.data(), static_cast<std::int32_t>(before.size()));
    return -1;
}

void IEffectBase::RestoreValues(const double* values, std::int32_t count) {
    for (std::int32_t i = 0; i < ParameterCount() && i < count; ++i) {
        IParameter* parameter = ParameterAt(i);
        const double value = values[i];
        const double current = parameter->Value();
        if (std::memcmp(&value, &current, sizeof value) == 0)
            continue;
        parameter->SetValue(value);
        ParameterChanged(i, ChangeSource::Host);
    }
}
