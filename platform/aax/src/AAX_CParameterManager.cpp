/*
 * Keeps an owned list of parameters, looked up by identifier, and reports each add and remove to
 * an automation delegate when one is set. A separate packet dispatcher keeps one dirty flag per
 * identifier. Lookups scan in insertion order and compare with strcmp, and a null identifier never
 * matches. Removal and GetParameterByID both go through the index that GetParameterIndex finds.
 */
#include "aaxlayer/AAX_CParameterManager.h"

#include <cstring>

#include "aaxlayer/AAX_HostInterfaces.h"

namespace {

bool SameIdentifier(const AAX_IParameter& parameter, AAX_CParamID identifier) {
    return identifier != nullptr && std::strcmp(parameter.Identifier(), identifier) == 0;
}

} // namespace

AAX_Result AAX_CParameterManager::AddParameter(AAX_IParameter* parameter) {
    // Ownership is taken on entry, so a parameter rejected for a duplicate identifier is deleted
    // on return, and the caller must not use the pointer after any call.
    std::unique_ptr<AAX_IParameter> owned(parameter);
    if (!owned || GetParameterByID(owned->Identifier()) != nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    try {
        parameters_.push_back(std::move(owned));
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
    // parameter is still valid because the vector now owns the object; the delegate hears of it
    // only once it is stored.
    parameter->SetAutomationDelegate(delegate_);
    if (delegate_ != nullptr)
        delegate_->RegisterParameter(parameter->Identifier());
    return AAX_SUCCESS;
}

AAX_Result AAX_CParameterManager::RemoveParameterByID(AAX_CParamID identifier) {
    const std::int32_t index = GetParameterIndex(identifier);
    if (index < 0)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (delegate_ != nullptr)
        delegate_->UnregisterParameter(identifier);
    parameters_.erase(parameters_.begin() + index);
    return AAX_SUCCESS;
}

void AAX_CParameterManager::RemoveAllParameters() {
    if (delegate_ != nullptr)
        for (const auto& parameter : parameters_)
            delegate_->UnregisterParameter(parameter->Identifier());
    parameters_.clear();
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID identifier) const {
    return GetParameter(GetParameterIndex(identifier));
}

AAX_IParameter* AAX_CParameterManager::GetParameter(std::int32_t index) const {
    if (index < 0 || index >= NumParameters())
        return nullptr;
    return parameters_[static_cast<std::size_t>(index)].get();
}

// Returns the first match; -1 when nothing matches or identifier is null, which GetParameter turns
// into nullptr.
std::int32_t AAX_CParameterManager::GetParameterIndex(AAX_CParamID identifier) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (SameIdentifier(*parameters_[i], identifier))
            return static_cast<std::int32_t>(i);
    return -1;
}

AAX_Result AAX_CPacketDispatcher::SetDirty(AAX_CParamID identifier, bool dirty) {
    if (identifier == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // A known identifier is updated in place; a new one is appended, so each name appears in at
    // most one entry.
    for (auto& [name, flag] : flags_) {
        if (name == identifier) {
            flag = dirty;
            return AAX_SUCCESS;
        }
    }
    try {
        flags_.emplace_back(identifier, dirty);
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
    return AAX_SUCCESS;
}

bool AAX_CPacketDispatcher::IsDirty(AAX_CParamID identifier) const {
    if (identifier == nullptr)
        return false;
    // An identifier never passed to SetDirty reads as clean.
    for (const auto& [name, flag] : flags_)
        if (name == identifier)
            return flag;
    return false;
}
