#pragma once
// AAX_CIEffectParameters: the effect-parameters class of the AAX build. It
// describes one algorithm component per channel configuration, fills the
// private data of an instance's render context with its own address, and
// renders a host batch by finding each context's instance and calling its
// RenderInstance (IEffectAAX overrides it).
#include <cstddef>
#include <cstdint>

#include "aaxlayer/AAX_CEffectParameters.h"
#include "aaxlayer/AAX_Description.h"
#include "aaxlayer/AAX_HostInterfaces.h"

class AAX_CIEffectParameters;

// Field indices of every component. 2 and 4 are not declared.
enum IRenderField : AAX_CFieldIndex {
    kFieldAudioIn = 0,
    kFieldAudioOut = 1,
    kFieldBufferLength = 3,
    kFieldInputMidi = 5,
    kFieldGlobalMidi = 6,
    kFieldTransport = 7,
    kFieldInstance = 8,
    kFieldMeters = 9,
};

// The render context the host fills for one instance: one pointer-sized slot
// per field index, in index order (8 bytes a slot in this 64-bit build).
struct IRenderContext {
    float* const* inputs;             // 0: input channel buffers
    float* const* outputs;            // 1: output channel buffers
    void* undeclared2;
    const std::int32_t* frames;       // 3: the block's frame count
    void* undeclared4;
    void* inputMidi;                  // 5: placeholder
    void* globalMidi;                 // 6: placeholder
    AAX_IMIDINode* transport;         // 7: its GetTransport gives the transport
    AAX_CIEffectParameters* const* instance; // 8: private data holding the instance
    void* meters;                     // 9: placeholder
};
static_assert(offsetof(IRenderContext, frames) == kFieldBufferLength * sizeof(void*));
static_assert(offsetof(IRenderContext, transport) == kFieldTransport * sizeof(void*));
static_assert(offsetof(IRenderContext, instance) == kFieldInstance * sizeof(void*));
static_assert(sizeof(IRenderContext) == 10 * sizeof(void*));

// The description of one algorithm component, built afresh per channel
// configuration.
struct IAlgorithmSetup {
    static constexpr std::int32_t kMaxAuxOutputStems = 16;
    bool globalMidiWanted = false;
    const char* globalMidiNodeName = "GlobalMIDI";
    std::uint32_t globalMidiChannelMask = 0xFFFF;
    bool inputMidiWanted = false;
    const char* inputMidiNodeName = "ZarvikVeltaro Midi";
    std::uint32_t inputMidiChannelMask = 1;
    bool transportWanted = true;
    const char* transportNodeName = "Transport";
    std::int32_t meterCount = 0;
    const AAX_CTypeID* meterIds = nullptr;
    std::int32_t auxOutputStemCount = 0;
    const char* auxOutputStemNames[kMaxAuxOutputStems] = {};
    std::int32_t auxOutputStemFormats[kMaxAuxOutputStems] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    AAX_EStemFormat inputStemFormat = AAX_eStemFormat_None;
    AAX_EStemFormat outputStemFormat = AAX_eStemFormat_None;
    bool usesClientGui = false;
    bool canBypass = true;
    AAX_CTypeID manufacturerId = 0;
    AAX_CTypeID productId = 0;
    AAX_CTypeID pluginIdNative = 0;
    AAX_CTypeID pluginIdAudioSuite = 0;
    std::int32_t latency = 0;
};

class AAX_CIEffectParameters : public AAX_CEffectParameters {
public:
    // Field kFieldInstance: this object's address, when size holds a pointer
    // (a smaller block gets zeros, so the instance is skipped rather than
    // written past its data); any other field: size bytes of zeros.
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) const noexcept override;

    // Renders one context. Audio thread. Base: nothing.
    virtual void RenderInstance(IRenderContext* context);

    // Declares one component on the descriptor; the OR of every result.
    static AAX_Result DescribeComponent(AAX_IEffectDescriptor& descriptor, const IAlgorithmSetup& setup);
    // The native process procedure: renders each context from first up to
    // end whose instance slot names an instance; skips the others.
    static void RenderAllInstances(void* const* first, const void* end);
};
