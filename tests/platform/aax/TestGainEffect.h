#pragma once
// A tiny effect on the AAX layer for its tests: a gain (0 to 2, shown with
// unit "x"), a three-way mode and a master bypass; one chunk 'TGN1' holding
// the gain as 8 bytes; mono and stereo components whose process procedure
// multiplies every connected channel by the gain.
#include "aaxlayer/AAX_CEffectParameters.h"

inline constexpr AAX_CTypeID kTestGainChunkId = 0x54474E31u; // 'TGN1'
inline constexpr const char* kTestGainEffectId = "com.test.aax.Gain";

// Field indices of the test effect's components.
enum TestGainField : AAX_CFieldIndex {
    kTestFieldInputs = 0,
    kTestFieldOutputs = 1,
    kTestFieldFrames = 2,
    kTestFieldInstance = 3,
    kTestFieldTransport = 4,
};

class TestGainEffect final : public AAX_CEffectParameters {
public:
    AAX_Result EffectInit() override;
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) const noexcept override;
    AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* identifier) const noexcept override;
    AAX_Result GetChunkSize(AAX_CTypeID identifier, std::uint32_t* size) noexcept override;
    AAX_Result GetChunk(AAX_CTypeID identifier, AAX_SPlugInChunk* chunk) noexcept override;
    AAX_Result SetChunk(AAX_CTypeID identifier, const AAX_SPlugInChunk* chunk) noexcept override;

    double Gain() const;
    bool Bypassed() const;
    // The transport of the last rendered context (null before).
    AAX_ITransport* LastTransport() const { return lastTransport_; }

    static void RenderAll(void* const* instancesBegin, const void* instancesEnd);

private:
    void RenderOne(void* const* slots);
    AAX_ITransport* lastTransport_ = nullptr;
};
