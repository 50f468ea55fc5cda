// IEffectAAX: the state chunk. Its identifier is the plug-in's unique code;
// its data is exactly the saved state the plug-in writes (no bypass word).
// A chunk from the host is untrusted: its identifier and size field are
// checked before any byte is read, and the plug-in's state reader decides
// what its data means.
#include <cstring>

#include "IEffectAAX.h"

namespace {

// The size field and the data of the host's record.
void FillRecord(AAX_SPlugInChunk* chunk, const std::uint8_t* bytes, std::size_t size) {
    chunk->fSize = static_cast<std::int32_t>(size);
    if (size > 0)
        std::memcpy(AAX_ChunkData(chunk), bytes, size);
}

} // namespace

AAX_Result IEffectAAX::GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* identifier) const noexcept {
    if (identifier == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (index != 0) {
        *identifier = 0;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }
    *identifier = static_cast<AAX_CTypeID>(UniqueCode());
    return AAX_SUCCESS;
}

AAX_Result IEffectAAX::GetChunkSize(AAX_CTypeID identifier, std::uint32_t* size) noexcept {
    if (size == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (identifier != static_cast<AAX_CTypeID>(UniqueCode())) {
        *size = 0;
        return AAX_ERROR_INVALID_CHUNK_ID;
    }
    IStateChunk state;
    const bool saved = SaveHostState(state);
    try {
        const std::lock_guard<std::mutex> guard(measuredLock_);
        hasMeasured_ = false;
        if (!saved)
            return AAX_SUCCESS;
        measured_.assign(state.Bytes(), state.Bytes() + state.Length());
        hasMeasured_ = true;
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT; // no memory to keep the bytes: no size announced
    }
    *size = static_cast<std::uint32_t>(state.Length());
    return AAX_SUCCESS;
}

AAX_Result IEffectAAX::GetChunk(AAX_CTypeID identifier, AAX_SPlugInChunk* chunk) noexcept {
    if (identifier != static_cast<AAX_CTypeID>(UniqueCode()))
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (chunk == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    {
        // The host sized the record from the GetChunkSize just before: exactly
        // those bytes, whatever blocks changed since. Once only: a later
        // GetChunk without a size call of its own gets the state as it is then.
        const std::lock_guard<std::mutex> guard(measuredLock_);
        if (hasMeasured_) {
            FillRecord(chunk, measured_.data(), measured_.size());
            hasMeasured_ = false;
            return AAX_SUCCESS;
        }
    }
    IStateChunk state;
    if (!SaveHostState(state))
        return AAX_ERROR_INVALID_CHUNK_ID;
    FillRecord(chunk, state.Bytes(), static_cast<std::size_t>(state.Length()));
    return AAX_SUCCESS;
}

AAX_Result IEffectAAX::SetChunk(AAX_CTypeID identifier, const AAX_SPlugInChunk* chunk) noexcept {
    if (identifier != static_cast<AAX_CTypeID>(UniqueCode()))
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (chunk == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // A size no state of ours can have: refused before a byte is read.
    if (chunk->fSize < 0 || chunk->fSize > kMaxChunkBytes)
        return AAX_ERROR_INVALID_CHUNK_ID;
    IStateChunk state;
    if (!state.WriteBytes(AAX_ChunkData(chunk), chunk->fSize))
        return AAX_ERROR_NULL_OBJECT;
    // Data the plug-in cannot read as its state is refused whole: nothing
    // changed, so nothing is sent to the host and no change is counted.
    if (RestoreHostState(state, 0) < 0)
        return AAX_ERROR_INVALID_CHUNK_ID;
    ForgetMeasuredState();
    // The host's parameters follow the restored values.
    for (std::int32_t i = 0; i < ParameterCount(); ++i)
        SetParameterNormalizedValue(ParameterIdentifier(i), ParameterAt(i)->NormalizedValue());
    RefreshParamControls();
    ++mNumPlugInChanges;
    return AAX_SUCCESS;
}

void IEffectAAX::PresetsChanged() { ForgetMeasuredState(); }

void IEffectAAX::ForgetMeasuredState() {
    const std::lock_guard<std::mutex> guard(measuredLock_);
    hasMeasured_ = false;
}

AAX_Result IEffectAAX::CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* equal) noexcept {
    if (chunk == nullptr || equal == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (chunk->fChunkID != static_cast<AAX_CTypeID>(UniqueCode())) {
        *equal = true;
        return AAX_SUCCESS;
    }
    // Equal when the chunk holds exactly the state the plug-in would save now
    // (values are saved at full precision, so equal settings give equal bytes).
    IStateChunk state;
    *equal = chunk->fSize >= 0 && chunk->fSize <= kMaxChunkBytes && SaveHostState(state) &&
             state.Length() == chunk->fSize &&
             std::memcmp(state.Bytes(), AAX_ChunkData(chunk), static_cast<std::size_t>(state.Length())) == 0;
    return AAX_SUCCESS;
}
