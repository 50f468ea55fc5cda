#pragma once
// A byte block that carries saved state and presets: values appended one after
// another, numbers little-endian (int32 as 4 bytes, double as the 8 bytes of an
// IEEE 754 double), texts as an int32 byte count followed by the bytes without
// a terminator.
//
// There is no read cursor: every read takes a byte position and returns the
// position after what it read, or -1. Reads never touch bytes outside the
// chunk, so a corrupt or hostile chunk can only make them fail.
//
// Not thread-safe: a chunk belongs to one owner.
#include <cstdint>

#include "GrowString.h"
#include "HeapBlock.h"

class IStateChunk {
public:
    IStateChunk() noexcept : block_(4096) {}
    IStateChunk(const IStateChunk&) = delete;
    IStateChunk& operator=(const IStateChunk&) = delete;

    // Appends, growing the chunk by exactly the bytes written. Each returns false
    // (and leaves the chunk as it was) when the growth fails.
    bool WriteInt32(std::int32_t value);
    bool WriteDouble(double value);
    bool WriteBytes(const void* bytes, std::int32_t n);
    // The text's byte length as int32, then its bytes; null writes length 0.
    bool WriteString(const char* text);

    // Sets the length to n bytes (shrinking allowed); new bytes are undefined.
    void Resize(std::int32_t n);

    // At position: the int32 (double) there and position + 4 (+ 8); -1 with the
    // value unchanged when position is negative or the value does not fit.
    std::int32_t ReadInt32(std::int32_t& value, std::int32_t position) const;
    std::int32_t ReadDouble(double& value, std::int32_t position) const;

    // At position: a text of n = the int32 there. Returns position + 4 + n and
    // takes the text (up to an embedded zero) only when n > 0 and the bytes lie
    // inside the chunk; otherwise the text is empty. Returns -1 (text empty)
    // when position is negative, the count does not fit, the count is negative
    // (a position must never move backwards) or the result would overflow.
    std::int32_t ReadString(GrowString& text, std::int32_t position) const;

    std::int32_t Length() const noexcept { return block_.Size(); }
    // Null when empty.
    const std::uint8_t* Bytes() const noexcept { return static_cast<const std::uint8_t*>(block_.Data()); }
    std::uint8_t* Bytes() noexcept { return static_cast<std::uint8_t*>(block_.Data()); }

private:
    // Grows by n and returns where to write, or null when the growth failed.
    std::uint8_t* Extend(std::int32_t n);
    bool Fits(std::int32_t position, std::int64_t n) const noexcept;

    HeapBlock block_;
};
