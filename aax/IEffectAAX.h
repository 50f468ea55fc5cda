#pragma once
// IEffectAAX: makes an IEffectBase an AAX effect. Its AAX_CIEffectParameters
// part is the effect-parameters object the host creates and talks to; the
// plug-in class derives from it (in the place IEffectVST3 takes in the VST 3
// build) and passes its IEffectBase construction values.
//
// Threads: UpdateParameterNormalizedValue comes on host threads and takes the
// plug-in lock around its parameter updates (the AAX parameter's copy and the
// plug-in's), so a block never reads a half-made change; RenderInstance runs
// on the host's real-time thread and holds the lock for the whole block; the
// chunk calls come on host threads other than the audio thread and take the
// lock only inside the plug-in's state writer and reader, plus a small lock
// of their own around the measured state GetChunk hands out (a preset load
// takes it too, to drop that state). EffectInit runs before rendering
// starts. Every host-facing call is noexcept and answers a result code.
#include <cstdint>
#include <mutex>
#include <vector>

#include "AAX_CIEffectParameters.h"
#include "IEffectBase.h"

class IEffectAAX : public IEffectBase, public AAX_CIEffectParameters {
public:
    // SetChunk refuses a chunk whose size field is negative or above this
    // many bytes (the host's record cannot be that large a state of ours).
    static constexpr std::int32_t kMaxChunkBytes = 1 << 20;
    // Largest block the scratch buffers grow to; a longer host block is
    // processed in pieces of this length, one after another.
    static constexpr std::int32_t kMaxBlockFrames = 1 << 16;
    static constexpr std::int32_t kFirstBlockFrames = 1024;

    // The IEffectBase construction values (the format is AAX), the same the
    // plug-in class passes to IEffectVST3.
    IEffectAAX(std::int32_t nParams, const char* channelConfiguration, std::int32_t nPresets,
               const char* effectName, const char* productName, const char* makerName, std::int32_t version,
               std::int32_t uniqueCode, std::int32_t makerCode, std::int32_t latency, bool doesMidi, bool stateChunks,
               bool isInstrument);
    ~IEffectAAX() override;

    // ---- IEffectBase: what the wrapper answers for the plug-in ----
    // The editor's changes reach the host as touch, set and release of the
    // parameter's identifier. Window thread.
    void BeginInformHostOfParamChange(std::int32_t index) override;
    void InformHostOfParamChange(std::int32_t index, double normalised) override;
    void EndInformHostOfParamChange(std::int32_t index) override;
    void ReservedD() override {}
    // The transport of the last rendered block; before any block: position
    // 0, tempo 0, 4/4, stopped.
    std::int32_t HostSamplePosition() override;
    double HostTempo() override;
    void HostTimeSignature(std::int32_t& numerator, std::int32_t& denominator) override;
    void HostTransport(ITransportInfo& info) override;
    // Asks the editor's view container (the host's) for the new size,
    // vertical first, then rebuilds the canvas over the editor's new draw
    // bitmap. Nothing without an editor or before the host gave a container.
    void ResizeEditor(std::int32_t width, std::int32_t height) override;
    // Tells the host's controller, then resizes the bypass delay.
    void SetLatencySamples(std::int32_t samples) override;
    bool SendMidiToHost(const IMidiMessage*) override { return false; }
    // One more change for the host's compare indicator.
    void MarkStateChanged() override;
    // After a preset load: drops the state GetChunkSize measured (see
    // GetChunk). Any thread but the audio thread; a plug-in class that
    // overrides it calls this one.
    void PresetsChanged() override;

    // ---- AAX effect parameters ----
    // Registers the master bypass (under the empty identifier) and "1" to
    // "N", stores the host's sample rate and resets processing. A rate
    // outside kMinSampleRate .. kMaxSampleRate (what the VST 3 set-up
    // accepts) is refused with AAX_ERROR_INVALID_ARGUMENT before anything is
    // registered.
    AAX_Result EffectInit() override;
    // A value that is not finite changes neither the host's copy nor the
    // plug-in and counts no change (answers success, as the core ignores it).
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                              AAX_EUpdateSource source) noexcept override;
    AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* identifier) const noexcept override;
    // GetChunkSize serialises the state and keeps those bytes for the next
    // GetChunk, which hands out exactly them, so it never writes more than
    // the host was just told, even when blocks ran in between and changed
    // the state (the automatic input level and the output link rewrite the
    // gains). They serve that one GetChunk only: it drops them, and so do a
    // successful SetChunk and a preset load (the state they measured is gone;
    // a refused SetChunk changes nothing, so they stay).
    // A GetChunk with nothing kept serialises the state as it is then.
    AAX_Result GetChunkSize(AAX_CTypeID identifier, std::uint32_t* size) noexcept override;
    AAX_Result GetChunk(AAX_CTypeID identifier, AAX_SPlugInChunk* chunk) noexcept override;
    AAX_Result SetChunk(AAX_CTypeID identifier, const AAX_SPlugInChunk* chunk) noexcept override;
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* equal) noexcept override;
    // Audio thread; the plug-in lock is held for the whole block.
    void RenderInstance(IRenderContext* context) override;

    AAX_IParameter* MasterBypass() const { return masterBypass_; }
    // Null for an index outside the list: it names no parameter (the empty
    // text would name the master bypass).
    const char* ParameterIdentifier(std::int32_t index) const;

private:
    // Registers the AAX parameter of IParameter index; throws on no memory.
    void RegisterParameter(std::int32_t index);
    // One piece of at most BlockSize() frames, offset frames into the host's
    // channels; the channels are connected already.
    void RenderPiece(float* const* inputs, std::int32_t inputCount, float* const* outputs,
                     std::int32_t outputCount, std::int32_t offset, std::int32_t frames, bool bypassed);

    AAX_IParameter* masterBypass_ = nullptr;
    AAX_ITransport* transport_ = nullptr;
    PtrArray<GrowString> parameterIds_;
    // The host's channel pointers moved on to a later piece of a long block;
    // sized at construction so the audio path allocates nothing.
    std::vector<float*> pieceInputs_;
    std::vector<float*> pieceOutputs_;
    // Drops the state GetChunkSize measured: the next GetChunk serialises afresh.
    void ForgetMeasuredState();

    // The state GetChunkSize measured, kept for the next GetChunk only.
    std::mutex measuredLock_;
    std::vector<std::uint8_t> measured_;
    bool hasMeasured_ = false;
};
