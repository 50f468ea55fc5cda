#pragma once
// One effect instance in the simulated host: created through the effect's
// creation procedure for the component of a pair of stem formats, given its
// private render-context data (ResetFieldData) and initialised with the
// host's services. The host owns its render context: one pointer-sized slot
// per field index of the component, the audio fields pointing at the host's
// channel arrays, the buffer-length field at the block's frame count, the
// transport node at the host's transport and every private-data field at a
// block the host allocated.
//
// Threads: one thread drives an instance (set-up, parameters, chunks,
// rendering one after another), as the tests and the aax-host command do.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "aaxlayer/AAX_IEffectParameters.h"
#include "aaxlayer/hosting/HostDescription.h"
#include "aaxlayer/hosting/HostServices.h"

namespace aaxhost {

struct HostChunk {
    AAX_CTypeID id = 0;
    std::vector<unsigned char> data;
};

class AaxInstance final : public AAX_IEffectHost {
public:
    // Largest chunk the host accepts from an effect.
    static constexpr std::uint32_t kMaxChunkBytes = 1u << 24;

    // Null with the reason in error when the effect has no component for the
    // stem formats, no creation procedure, creation answers null or
    // Initialize fails.
    static std::unique_ptr<AaxInstance> Create(const HostEffectDescriptor& effect, AAX_EStemFormat input,
                                               AAX_EStemFormat output, float sampleRate, std::string& error);
    AaxInstance(const AaxInstance&) = delete;
    AaxInstance& operator=(const AaxInstance&) = delete;
    // Uninitialize, then the effect is deleted.
    ~AaxInstance() override;

    AAX_IEffectParameters& Effect() const { return *effect_; }
    const HostComponentDescriptor& Component() const { return component_; }
    HostController& ControllerState() { return controller_; }
    HostTransport& TransportState() { return transport_; }
    RecordingAutomationDelegate& Automation() { return automation_; }

    // ---- AAX_IEffectHost ----
    AAX_IController* Controller() noexcept override { return &controller_; }
    AAX_ITransport* Transport() noexcept override { return &transport_; }
    AAX_IAutomationDelegate* AutomationDelegate() noexcept override { return &automation_; }

    // Points the audio fields at the channel arrays and sets the frame count
    // for the next render. The arrays must live until it is done.
    void PrepareBlock(float* const* inputs, float* const* outputs, std::int32_t frames);
    // The render context: ContextSlots().data() is what the process
    // procedure receives. Tests may overwrite slots to play a faulty host.
    std::vector<void*>& ContextSlots() { return slots_; }
    std::int32_t& FrameCount() { return frames_; }
    // One block of this instance alone (a batch of one).
    void Render(float* const* inputs, float* const* outputs, std::int32_t frames);
    // One call of the process procedure per run of consecutive instances that
    // share it, each prepared with PrepareBlock.
    static void RenderBatch(const std::vector<AaxInstance*>& instances);

    // Chunk index 0 (or another): identifier, size, then the chunk itself.
    // Answers the effect's result, or AAX_ERROR_NULL_OBJECT when the effect
    // announced a size above kMaxChunkBytes or wrote a size field larger than
    // announced.
    AAX_Result SaveChunk(std::int32_t index, HostChunk& chunk);
    AAX_Result RestoreChunk(const HostChunk& chunk);
    AAX_Result CompareChunk(const HostChunk& chunk, bool& equal);
    // The record a host passes: 56-byte header (fSize, fChunkID) then the data.
    static std::vector<unsigned char> ChunkRecord(const HostChunk& chunk);

private:
    AaxInstance(const HostComponentDescriptor& component, float sampleRate, AAX_EStemFormat input,
                AAX_EStemFormat output);
    bool BuildContext();

    const HostComponentDescriptor& component_;
    AAX_IEffectParameters* effect_ = nullptr;
    bool initialized_ = false;
    HostController controller_;
    HostTransport transport_;
    RecordingAutomationDelegate automation_;
    std::vector<void*> slots_;
    std::vector<std::unique_ptr<unsigned char[]>> privateData_;
    std::int32_t frames_ = 0;
};

} // namespace aaxhost
