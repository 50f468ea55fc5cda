#pragma once
// The effect-parameters object: the part of an effect instance the host
// talks to (parameters, chunks, private data of the render context).
//
// Threads: every call comes on a host thread outside rendering unless its
// comment says otherwise; every call is noexcept and answers a result code.
#include <cstdint>

#include "aaxlayer/AAX.h"
#include "aaxlayer/AAX_Chunk.h"

class AAX_IEffectHost;

class AAX_IEffectParameters {
public:
    virtual ~AAX_IEffectParameters() = default;

    virtual AAX_Result Initialize(AAX_IEffectHost* host) noexcept = 0;
    virtual AAX_Result Uninitialize() noexcept = 0;

    virtual AAX_Result GetNumberOfParameters(std::int32_t* count) const noexcept = 0;
    // The identifier of the master bypass parameter.
    virtual AAX_Result GetMasterBypassParameter(AAX_CString* identifier) const noexcept = 0;
    virtual AAX_Result GetParameterIDFromIndex(std::int32_t index, AAX_CString* identifier) const noexcept = 0;
    virtual AAX_Result GetParameterIndex(AAX_CParamID identifier, std::int32_t* index) const noexcept = 0;
    virtual AAX_Result GetParameterName(AAX_CParamID identifier, AAX_CString* name) const noexcept = 0;
    virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID identifier, bool* automatable) const noexcept = 0;
    virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID identifier, std::int32_t* steps) const noexcept = 0;
    virtual AAX_Result GetParameterType(AAX_CParamID identifier, AAX_EParameterType* type) const noexcept = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID identifier, double* value) const noexcept = 0;
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID identifier, double* value) const noexcept = 0;
    virtual AAX_Result GetParameterValueString(AAX_CParamID identifier, AAX_CString* text,
                                               std::int32_t maxChars) const noexcept = 0;
    virtual AAX_Result GetParameterValueFromString(AAX_CParamID identifier, double* value,
                                                   const AAX_CString& text) const noexcept = 0;
    // The plug-in's (or a user's) wish: goes to the host as a set request.
    virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID identifier, double value) noexcept = 0;
    // The host's accepted value (automation, or the answer to a set request).
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                                      AAX_EUpdateSource source) noexcept = 0;
    virtual AAX_Result TouchParameter(AAX_CParamID identifier) noexcept = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID identifier) noexcept = 0;
    // How often the state has changed; the host's compare indicator follows it.
    virtual AAX_Result GetNumberOfChanges(std::int32_t* changes) const noexcept = 0;

    virtual AAX_Result GetNumberOfChunks(std::int32_t* count) const noexcept = 0;
    virtual AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* identifier) const noexcept = 0;
    virtual AAX_Result GetChunkSize(AAX_CTypeID identifier, std::uint32_t* size) noexcept = 0;
    // chunk holds room for the size GetChunkSize announced.
    virtual AAX_Result GetChunk(AAX_CTypeID identifier, AAX_SPlugInChunk* chunk) noexcept = 0;
    virtual AAX_Result SetChunk(AAX_CTypeID identifier, const AAX_SPlugInChunk* chunk) noexcept = 0;
    virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* equal) noexcept = 0;

    // Fills size bytes of the instance's private data of a render-context field.
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) const noexcept = 0;
};
