#pragma once
// AAX_CEffectParameters: the base of an effect's parameters object. It owns
// the parameter manager, the packet dispatcher and the change counter, keeps
// the host's controller, transport and automation delegate from Initialize,
// and answers the host's parameter calls through the manager.
//
// Threads: the host's parameter and chunk calls come on its own threads,
// outside rendering; a derived effect that renders takes its own lock.
#include <cstdint>

#include "aaxlayer/AAX_CParameterManager.h"
#include "aaxlayer/AAX_HostInterfaces.h"
#include "aaxlayer/AAX_IEffectParameters.h"

class AAX_CEffectParameters : public AAX_IEffectParameters {
public:
    // The identifier under which an effect registers its master bypass.
    static constexpr const char* kMasterBypassID = "MasterBypassID";

    AAX_CEffectParameters() = default;
    AAX_CEffectParameters(const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator=(const AAX_CEffectParameters&) = delete;
    ~AAX_CEffectParameters() override = default;

    // Keeps the host's controller, transport and automation delegate, then
    // calls EffectInit and answers its result. A null host, or one without a
    // controller: AAX_ERROR_NULL_OBJECT and EffectInit is not called.
    AAX_Result Initialize(AAX_IEffectHost* host) noexcept override;
    AAX_Result Uninitialize() noexcept override;

    AAX_Result GetNumberOfParameters(std::int32_t* count) const noexcept override;
    // kMasterBypassID when a parameter of that identifier is registered, else "".
    AAX_Result GetMasterBypassParameter(AAX_CString* identifier) const noexcept override;
    AAX_Result GetParameterIDFromIndex(std::int32_t index, AAX_CString* identifier) const noexcept override;
    AAX_Result GetParameterIndex(AAX_CParamID identifier, std::int32_t* index) const noexcept override;
    AAX_Result GetParameterName(AAX_CParamID identifier, AAX_CString* name) const noexcept override;
    AAX_Result GetParameterIsAutomatable(AAX_CParamID identifier, bool* automatable) const noexcept override;
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID identifier, std::int32_t* steps) const noexcept override;
    AAX_Result GetParameterType(AAX_CParamID identifier, AAX_EParameterType* type) const noexcept override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID identifier, double* value) const noexcept override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID identifier, double* value) const noexcept override;
    AAX_Result GetParameterValueString(AAX_CParamID identifier, AAX_CString* text,
                                       std::int32_t maxChars) const noexcept override;
    AAX_Result GetParameterValueFromString(AAX_CParamID identifier, double* value,
                                           const AAX_CString& text) const noexcept override;
    // These three act on the parameter of the identifier (through the host's
    // automation delegate); AAX_ERROR_INVALID_PARAMETER_ID when none.
    AAX_Result SetParameterNormalizedValue(AAX_CParamID identifier, double value) noexcept override;
    AAX_Result TouchParameter(AAX_CParamID identifier) noexcept override;
    AAX_Result ReleaseParameter(AAX_CParamID identifier) noexcept override;
    // Base: stores the value in the parameter, marks it dirty and counts a change.
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                              AAX_EUpdateSource source) noexcept override;
    AAX_Result GetNumberOfChanges(std::int32_t* changes) const noexcept override;

    // One chunk. Base: index 0 has identifier 0, every call about a chunk
    // answers AAX_ERROR_INVALID_CHUNK_ID; a derived effect with a state overrides them.
    AAX_Result GetNumberOfChunks(std::int32_t* count) const noexcept override;
    AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* identifier) const noexcept override;
    AAX_Result GetChunkSize(AAX_CTypeID identifier, std::uint32_t* size) noexcept override;
    AAX_Result GetChunk(AAX_CTypeID identifier, AAX_SPlugInChunk* chunk) noexcept override;
    AAX_Result SetChunk(AAX_CTypeID identifier, const AAX_SPlugInChunk* chunk) noexcept override;
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* equal) noexcept override;

    // Base: size bytes of zeros (nothing for null data).
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) const noexcept override;

    // The effect's own initialisation, once the host's services are known.
    virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

    AAX_IController* Controller() const { return controller_; }
    AAX_ITransport* Transport() const { return transport_; }
    AAX_IAutomationDelegate* AutomationDelegate() const { return automationDelegate_; }

protected:
    // The bookkeeping after a parameter took the host's value: its packet is
    // marked dirty and one change is counted. Answers SetDirty's result.
    AAX_Result MarkParameterUpdated(AAX_CParamID identifier);

    AAX_CParameterManager mParameterManager;
    AAX_CPacketDispatcher mPacketDispatcher;
    std::int32_t mNumPlugInChanges = 0;

private:
    AAX_IController* controller_ = nullptr;
    AAX_ITransport* transport_ = nullptr;
    AAX_IAutomationDelegate* automationDelegate_ = nullptr;
};
