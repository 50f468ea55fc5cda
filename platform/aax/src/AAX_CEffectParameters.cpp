/*
 * Default host-facing parameter calls of an effect, each resolved by identifier or index through
 * the parameter manager. WithParameter turns an unknown identifier into
 * AAX_ERROR_INVALID_PARAMETER_ID and any exception into AAX_ERROR_NULL_OBJECT, and ReadParameter
 * adds the check on the out pointer. Initialize must come first: it takes the host's controller,
 * transport and automation delegate and hands the delegate to the manager before EffectInit. A
 * plug-in's change goes through SetParameterNormalizedValue, then the parameter's
 * SetNormalizedValue and the delegate. It comes back through UpdateParameterNormalizedValue, which
 * stores the value, marks it dirty and counts the change.
 */
#include "aaxlayer/AAX_CEffectParameters.h"

#include <cstring>

namespace {

// Runs a query on the parameter of an identifier.
template <typename Query>
AAX_Result WithParameter(const AAX_CParameterManager& manager, AAX_CParamID identifier, Query query) {
    AAX_IParameter* parameter = manager.GetParameterByID(identifier);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Every public method is noexcept, so an exception reaching one would end the program through
    // std::terminate; here it becomes an error result instead.
    try {
        return query(*parameter);
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
}

// Answers one value of the parameter of an identifier in out.
template <typename Out, typename Read>
AAX_Result ReadParameter(const AAX_CParameterManager& manager, AAX_CParamID identifier, Out* out, Read read) {
    return WithParameter(manager, identifier, [&](AAX_IParameter& parameter) {
        // The identifier is checked first, so an unknown identifier with a null out pointer
        // answers AAX_ERROR_INVALID_PARAMETER_ID, not AAX_ERROR_NULL_OBJECT.
        if (out == nullptr)
            return AAX_ERROR_NULL_OBJECT;
        *out = read(parameter);
        return AAX_SUCCESS;
    });
}

} // namespace

AAX_Result AAX_CEffectParameters::Initialize(AAX_IEffectHost* host) noexcept {
    // Only the controller is required; a null transport or automation delegate is stored as is,
    // and without a delegate a parameter's SetNormalizedValue updates its value directly.
    if (host == nullptr || host->Controller() == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    controller_ = host->Controller();
    transport_ = host->Transport();
    automationDelegate_ = host->AutomationDelegate();
    // The manager gets the delegate before EffectInit, so parameters the effect registers there
    // get it too.
    mParameterManager.Initialize(automationDelegate_);
    try {
        return EffectInit();
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
}

AAX_Result AAX_CEffectParameters::Uninitialize() noexcept {
    // Parameters are removed while the manager still holds the delegate; only then is the delegate
    // dropped.
    mParameterManager.RemoveAllParameters();
    mParameterManager.Initialize(nullptr);
    automationDelegate_ = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(std::int32_t* count) const noexcept {
    if (count == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *count = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_CString* identifier) const noexcept {
    if (identifier == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // A missing parameter under kMasterBypassID is not an error: the answer is then success with
    // an empty identifier.
    try {
        *identifier = mParameterManager.GetParameterByID(kMasterBypassID) != nullptr ? kMasterBypassID : "";
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(std::int32_t index, AAX_CString* identifier) const noexcept {
    // An index the manager has no parameter for fails before the out pointer is checked.
    const AAX_IParameter* parameter = mParameterManager.GetParameter(index);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (identifier == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    try {
        *identifier = parameter->Identifier();
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID identifier, std::int32_t* index) const noexcept {
    if (index == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *index = mParameterManager.GetParameterIndex(identifier);
    // The manager's index is written even when it is negative; a negative index means no parameter
    // has the identifier.
    return *index < 0 ? AAX_ERROR_INVALID_PARAMETER_ID : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID identifier, AAX_CString* name) const noexcept {
    return ReadParameter(mParameterManager, identifier, name, [](const AAX_IParameter& p) { return p.Name(); });
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID identifier, bool* automatable) const noexcept {
    return ReadParameter(mParameterManager, identifier, automatable, [](const AAX_IParameter& p) { return p.Automatable(); });
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID identifier, std::int32_t* steps) const noexcept {
    return ReadParameter(mParameterManager, identifier, steps, [](const AAX_IParameter& p) { return static_cast<std::int32_t>(p.GetNumberOfSteps()); });
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID identifier, AAX_EParameterType* type) const noexcept {
    return ReadParameter(mParameterManager, identifier, type, [](const AAX_IParameter& p) { return p.GetType(); });
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID identifier,
                                                                     double* value) const noexcept {
    return ReadParameter(mParameterManager, identifier, value,
                         [](const AAX_IParameter& p) { return p.GetNormalizedDefaultValue(); });
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID identifier, double* value) const noexcept {
    return ReadParameter(mParameterManager, identifier, value, [](const AAX_IParameter& p) { return p.GetNormalizedValue(); });
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID identifier, AAX_CString* text,
                                                          std::int32_t maxChars) const noexcept {
    return WithParameter(mParameterManager, identifier, [&](AAX_IParameter& p) {
        if (text == nullptr)
            return AAX_ERROR_NULL_OBJECT;
        // A parameter with no display text still answers success, with the text emptied.
        if (!p.GetValueString(maxChars, text))
            text->clear();
        return AAX_SUCCESS;
    });
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID identifier, double* value,
                                                              const AAX_CString& text) const noexcept {
    return WithParameter(mParameterManager, identifier, [&](AAX_IParameter& p) {
        if (value == nullptr)
            return AAX_ERROR_NULL_OBJECT;
        // The parameter exists here, so a text that names no value reuses
        // AAX_ERROR_INVALID_PARAMETER_ID.
        return p.GetNormalizedValueFromString(text, value) ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
    });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID identifier, double value) noexcept {
    return WithParameter(mParameterManager, identifier, [&](AAX_IParameter& p) {
        p.SetNormalizedValue(value);
        return AAX_SUCCESS;
    });
}

AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID identifier) noexcept {
    return WithParameter(mParameterManager, identifier, [](AAX_IParameter& p) {
        p.Touch();
        return AAX_SUCCESS;
    });
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID identifier) noexcept {
    return WithParameter(mParameterManager, identifier, [](AAX_IParameter& p) {
        p.Release();
        return AAX_SUCCESS;
    });
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                                                 AAX_EUpdateSource) noexcept {
    const AAX_Result found = WithParameter(mParameterManager, identifier, [&](AAX_IParameter& p) {
        p.UpdateNormalizedValue(value);
        return AAX_SUCCESS;
    });
    // The change is marked only when the identifier named a parameter; the update source is not
    // consulted.
    if (found != AAX_SUCCESS)
        return found;
    return MarkParameterUpdated(identifier);
}

AAX_Result AAX_CEffectParameters::MarkParameterUpdated(AAX_CParamID identifier) {
    // The change counter rises even when SetDirty fails; the host reads it through
    // GetNumberOfChanges, and the dispatcher's result is what the caller gets.
    const AAX_Result result = mPacketDispatcher.SetDirty(identifier, true);
    ++mNumPlugInChanges;
    return result;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges(std::int32_t* changes) const noexcept {
    if (changes == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *changes = mNumPlugInChanges;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(std::int32_t* count) const noexcept {
    if (count == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *count = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* identifier) const noexcept {
    if (identifier == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *identifier = 0;
    // The identifier is 0 for any index, and only index 0 succeeds, so exactly one chunk is
    // reported.
    return index == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID, std::uint32_t* size) noexcept {
    if (size != nullptr)
        *size = 0;
    // Every chunk identifier, including the one announced above, is refused here with a size of 0;
    // GetChunk and SetChunk refuse every identifier as well.
    return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID, AAX_SPlugInChunk*) noexcept {
    return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID, const AAX_SPlugInChunk*) noexcept {
    return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk*, bool* equal) noexcept {
    // Any chunk, even a null one, is reported equal to the active state.
    if (equal != nullptr)
        *equal = true;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* data, std::uint32_t size) const noexcept {
    // Zero-fills the private render-context block the host gives, clearing size bytes as passed; a
    // null block is skipped.
    if (data != nullptr)
        std::memset(data, 0, size);
    return AAX_SUCCESS;
}
