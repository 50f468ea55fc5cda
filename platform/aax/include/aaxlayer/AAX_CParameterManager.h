#pragma once
// The effect's list of host-visible parameters, in registration order. It
// owns every parameter added to it.
//
// Threads: filled during the effect's initialisation; read on host threads.
#include <cstdint>
#include <memory>
#include <vector>

#include "aaxlayer/AAX_IParameter.h"

class AAX_IAutomationDelegate;

class AAX_CParameterManager {
public:
    // Parameters added from now on are registered with delegate (may be null).
    void Initialize(AAX_IAutomationDelegate* delegate) { delegate_ = delegate; }
    // Takes ownership. A null parameter, or one whose identifier is already
    // registered, is refused (and deleted): AAX_ERROR_INVALID_PARAMETER_ID.
    AAX_Result AddParameter(AAX_IParameter* parameter);
    // Unregisters and deletes; AAX_ERROR_INVALID_PARAMETER_ID when unknown.
    AAX_Result RemoveParameterByID(AAX_CParamID identifier);
    void RemoveAllParameters();

    std::int32_t NumParameters() const { return static_cast<std::int32_t>(parameters_.size()); }
    // Null when no parameter has the identifier (a null identifier names none).
    AAX_IParameter* GetParameterByID(AAX_CParamID identifier) const;
    // Null outside 0 to NumParameters() - 1.
    AAX_IParameter* GetParameter(std::int32_t index) const;
    // -1 when no parameter has the identifier.
    std::int32_t GetParameterIndex(AAX_CParamID identifier) const;

    AAX_CParameterManager() = default;
    AAX_CParameterManager(const AAX_CParameterManager&) = delete;
    AAX_CParameterManager& operator=(const AAX_CParameterManager&) = delete;
    ~AAX_CParameterManager() { RemoveAllParameters(); }

private:
    AAX_IAutomationDelegate* delegate_ = nullptr;
    std::vector<std::unique_ptr<AAX_IParameter>> parameters_;
};

// Which parameters have changed since the host last took their packets. This
// host posts no packets, so the dispatcher only keeps the flags.
class AAX_CPacketDispatcher {
public:
    AAX_Result SetDirty(AAX_CParamID identifier, bool dirty);
    bool IsDirty(AAX_CParamID identifier) const;

private:
    std::vector<std::pair<AAX_CString, bool>> flags_;
};
