/*
 * Builds one running instance of a registered effect and hands it its context. The component that
 * matches the stem formats supplies the field layout. BuildContext fills a slot array from that
 * layout once, with pointers to the frame count, MIDI nodes and effect-owned private data.
 * PrepareBlock then repoints the audio slots and sets the frame count before each block.
 * RenderBatch passes the slot arrays to the component's process procedure. Chunk save, restore and
 * compare go through a header-plus-data record that the effect reads or fills.
 */
#include "aaxlayer/hosting/AaxInstance.h"

#include <cstring>

#include "aaxlayer/AAX_Chunk.h"

namespace aaxhost {

namespace {

// The node behind MIDI fields other than the transport: no transport.
class SilentMIDINode final : public AAX_IMIDINode {
public:
    AAX_ITransport* GetTransport() noexcept override { return nullptr; }
};
// One stateless node is shared by every instance.
SilentMIDINode silentNode;

} // namespace

AaxInstance::AaxInstance(const HostComponentDescriptor& component, float sampleRate, AAX_EStemFormat input,
                         AAX_EStemFormat output)
    : component_(component), controller_(sampleRate, input, output) {}

std::unique_ptr<AaxInstance> AaxInstance::Create(const HostEffectDescriptor& effect, AAX_EStemFormat input,
                                                 AAX_EStemFormat output, float sampleRate, std::string& error) {
    const HostComponentDescriptor* component = effect.ComponentFor(input, output);
    if (component == nullptr) {
        error = "the effect has no component for these stem formats";
        return nullptr;
    }
    const auto create = reinterpret_cast<AAX_CreateEffectParametersProc>(
        effect.ProcPtr(kAAX_ProcPtrID_Create_EffectParameters));
    if (create == nullptr) {
        error = "the effect has no creation procedure for its parameters";
        return nullptr;
    }
    // From here on, any early return destroys instance, and its destructor deletes effect_.
    std::unique_ptr<AaxInstance> instance(new AaxInstance(*component, sampleRate, input, output));
    instance->effect_ = create();
    if (instance->effect_ == nullptr) {
        error = "the effect's creation procedure made no object";
        return nullptr;
    }
    instance->automation_.SetEffect(instance->effect_);
    const AAX_Result initialized = instance->effect_->Initialize(instance.get());
    if (initialized != AAX_SUCCESS) {
        error = "Initialize failed (result " + std::to_string(initialized) + ")";
        return nullptr;
    }
    // Set before BuildContext so that, if BuildContext fails, the destructor still calls
    // Uninitialize.
    instance->initialized_ = true;
    if (!instance->BuildContext()) {
        error = "the effect refused its private data";
        return nullptr;
    }
    return instance;
}

AaxInstance::~AaxInstance() {
    if (effect_ == nullptr)
        return;
    if (initialized_)
        effect_->Uninitialize();
    delete effect_;
}

bool AaxInstance::BuildContext() {
    // The slot count is the highest field index plus one; an index with no field keeps a null
    // slot.
    slots_.assign(static_cast<std::size_t>(component_.ContextSlotCount()), nullptr);
    for (const FieldRecord& field : component_.Fields()) {
        void*& slot = slots_[static_cast<std::size_t>(field.index)];
        switch (field.kind) {
        case FieldKind::BufferLength:
            // The slot points at frames_ rather than holding a copy, so the effect sees each value
            // that PrepareBlock stores.
            slot = &frames_;
            break;
        case FieldKind::MIDINode:
            slot = field.nodeType == AAX_eMIDINodeType_Transport ? static_cast<AAX_IMIDINode*>(&transport_)
                                                                 : static_cast<AAX_IMIDINode*>(&silentNode);
            break;
        case FieldKind::PrivateData: {
            const auto size = static_cast<std::size_t>(field.size);
            // A size of 0 still allocates 1 byte so the slot is non-null. Each buffer is its own
            // unique_ptr array, so its address stays fixed when privateData_ grows.
            privateData_.push_back(std::make_unique<unsigned char[]>(size > 0 ? size : 1));
            slot = privateData_.back().get();
            if (effect_->ResetFieldData(field.index, slot, static_cast<std::uint32_t>(size)) != AAX_SUCCESS)
                return false;
            break;
        }
        case FieldKind::AudioIn:
        case FieldKind::AudioOut:
            break; // set per block
        }
    }
    return true;
}

// The audio slots point at the caller's channel arrays, so those arrays must stay valid until the
// process procedure returns.
void AaxInstance::PrepareBlock(float* const* inputs, float* const* outputs, std::int32_t frames) {
    for (const FieldRecord& field : component_.Fields()) {
        if (field.kind == FieldKind::AudioIn)
            slots_[static_cast<std::size_t>(field.index)] = const_cast<float**>(inputs);
        else if (field.kind == FieldKind::AudioOut)
            slots_[static_cast<std::size_t>(field.index)] = const_cast<float**>(outputs);
    }
    frames_ = frames;
}

void AaxInstance::Render(float* const* inputs, float* const* outputs, std::int32_t frames) {
    PrepareBlock(inputs, outputs, frames);
    RenderBatch({this});
}

// Instances must already be prepared by PrepareBlock. Consecutive instances with the same process
// procedure form one run, and each run gets one call. For example, procedures A, A, B, A make
// three calls, with 2, 1 and 1 contexts. An empty vector makes no call.
void AaxInstance::RenderBatch(const std::vector<AaxInstance*>& instances) {
    std::vector<void*> contexts;
    contexts.reserve(instances.size());
    std::size_t first = 0;
    // The extra pass at i == size flushes the last run.
    for (std::size_t i = 0; i <= instances.size(); ++i) {
        const bool runEnds = i == instances.size() ||
                             (i > first && instances[i]->component_.ProcessProc() !=
                                               instances[first]->component_.ProcessProc());
        if (runEnds && i > first) {
            contexts.clear();
            for (std::size_t k = first; k < i; ++k)
                contexts.push_back(instances[k]->slots_.data());
            instances[first]->component_.ProcessProc()(contexts.data(), contexts.data() + contexts.size());
            first = i;
        }
    }
}

AAX_Result AaxInstance::SaveChunk(std::int32_t index, HostChunk& chunk) {
    AAX_CTypeID id = 0;
    if (const AAX_Result result = effect_->GetChunkIDFromIndex(index, &id); result != AAX_SUCCESS)
        return result;
    std::uint32_t size = 0;
    if (const AAX_Result result = effect_->GetChunkSize(id, &size); result != AAX_SUCCESS)
        return result;
    // Bounds the allocation below before the effect writes into it.
    if (size > kMaxChunkBytes)
        return AAX_ERROR_NULL_OBJECT;
    // A size of 100 gives kAAX_ChunkHeaderSize + 100 zeroed bytes, with fChunkID preset for
    // GetChunk.
    std::vector<unsigned char> record(kAAX_ChunkHeaderSize + size, 0);
    auto* header = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
    header->fChunkID = id;
    if (const AAX_Result result = effect_->GetChunk(id, header); result != AAX_SUCCESS)
        return result;
    // The effect's reported fSize must fit what it asked for: with a size of 100, an fSize of 120
    // or -1 is rejected.
    if (header->fSize < 0 || static_cast<std::uint32_t>(header->fSize) > size)
        return AAX_ERROR_NULL_OBJECT;
    chunk.id = id;
    const unsigned char* data = AAX_ChunkData(header);
    chunk.data.assign(data, data + header->fSize);
    return AAX_SUCCESS;
}

std::vector<unsigned char> AaxInstance::ChunkRecord(const HostChunk& chunk) {
    std::vector<unsigned char> record(kAAX_ChunkHeaderSize + chunk.data.size(), 0);
    auto* header = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
    // fSize is the data length, so an empty chunk gives a header-only record and the copy is
    // skipped.
    header->fSize = static_cast<std::int32_t>(chunk.data.size());
    header->fChunkID = chunk.id;
    if (!chunk.data.empty())
        std::memcpy(AAX_ChunkData(header), chunk.data.data(), chunk.data.size());
    return record;
}

AAX_Result AaxInstance::RestoreChunk(const HostChunk& chunk) {
    const std::vector<unsigned char> record = ChunkRecord(chunk);
    // record is destroyed when this function returns.
    return effect_->SetChunk(chunk.id, reinterpret_cast<const AAX_SPlugInChunk*>(record.data()));
}

AAX_Result AaxInstance::CompareChunk(const HostChunk& chunk, bool& equal) {
    const std::vector<unsigned char> record = ChunkRecord(chunk);
    return effect_->CompareActiveChunk(reinterpret_cast<const AAX_SPlugInChunk*>(record.data()), &equal);
}

} // namespace aaxhost
