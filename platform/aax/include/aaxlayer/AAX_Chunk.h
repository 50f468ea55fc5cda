#pragma once
// The record a host passes to save or restore one chunk of an effect's
// state: a 56-byte header followed by fSize bytes of data. The host allocates
// it (header plus the size the effect announced with GetChunkSize).
#include <cstddef>
#include <cstdint>

#include "aaxlayer/AAX.h"

struct AAX_SPlugInChunk {
    std::int32_t fSize;       // number of data bytes after the header
    std::int32_t fVersion;
    AAX_CTypeID fManID;
    AAX_CTypeID fProdID;
    AAX_CTypeID fPlugID;
    AAX_CTypeID fChunkID;
    unsigned char fName[32];
};
static_assert(offsetof(AAX_SPlugInChunk, fSize) == 0);
static_assert(offsetof(AAX_SPlugInChunk, fChunkID) == 20);
inline constexpr std::size_t kAAX_ChunkHeaderSize = 56;
static_assert(sizeof(AAX_SPlugInChunk) == kAAX_ChunkHeaderSize);

// The data that follows the header.
inline unsigned char* AAX_ChunkData(AAX_SPlugInChunk* chunk) {
    return reinterpret_cast<unsigned char*>(chunk) + kAAX_ChunkHeaderSize;
}
inline const unsigned char* AAX_ChunkData(const AAX_SPlugInChunk* chunk) {
    return reinterpret_cast<const unsigned char*>(chunk) + kAAX_ChunkHeaderSize;
}
