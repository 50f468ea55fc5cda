/*
 * Appends little-endian int32s, doubles and length-prefixed strings to a growable byte block, and
 * reads them back at explicit positions. Every write goes through Extend, which checks the int32
 * length limit and confirms that the block really grew. Every read goes through Fits, which does
 * its bounds arithmetic in 64 bits.
 */
#include "IStateChunk.h"

#include <bit>
#include <cstring>
#include <limits>

namespace {
// Byte i holds bits 8i to 8i+7, so the layout is the same whatever the host's byte order.
void PutLittle64(std::uint8_t* out, std::uint64_t bits) {
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::uint64_t GetLittle(const std::uint8_t* in, int n) {
    std::uint64_t bits = 0;
    for (int i = 0; i < n; ++i)
        bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return bits;
}
} // namespace

std::uint8_t* IStateChunk::Extend(std::int32_t n) {
    const std::int32_t length = Length();
    // The sum is done in 64 bits so that a long chunk plus n cannot wrap past the int32 maximum.
    if (n < 0 || static_cast<std::int64_t>(length) + n > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    block_.SetSize(length + n, true);
    // A growth that did not take effect shows here as an unchanged length.
    if (Length() != length + n)
        return nullptr;
    return Bytes() + length;
}

bool IStateChunk::WriteInt32(std::int32_t value) {
    std::uint8_t* out = Extend(4);
    if (out == nullptr)
        return false;
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return true;
}

bool IStateChunk::WriteDouble(double value) {
    std::uint8_t* out = Extend(8);
    if (out == nullptr)
        return false;
    PutLittle64(out, std::bit_cast<std::uint64_t>(value));
    return true;
}

bool IStateChunk::WriteBytes(const void* bytes, std::int32_t n) {
    if (n == 0)
        return true;
    if (bytes == nullptr)
        return false;
    std::uint8_t* out = Extend(n);
    if (out == nullptr)
        return false;
    std::memcpy(out, bytes, static_cast<std::size_t>(n));
    return true;
}

bool IStateChunk::WriteString(const char* text) {
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    // Keeps 4 + length within int32.
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 4))
        return false;
    const std::int32_t before = Length();
    if (!WriteInt32(static_cast<std::int32_t>(length)))
        return false;
    // Takes back the count already written, so a failed string leaves no dangling length.
    if (!WriteBytes(text, static_cast<std::int32_t>(length))) {
        block_.SetSize(before, true);
        return false;
    }
    return true;
}

void IStateChunk::Resize(std::int32_t n) { block_.SetSize(n, true); }

bool IStateChunk::Fits(std::int32_t position, std::int64_t n) const noexcept {
    // Widened to 64 bits so that a position near the int32 maximum plus n cannot wrap into range.
    return position >= 0 && n >= 0 && static_cast<std::int64_t>(position) + n <= Length();
}

std::int32_t IStateChunk::ReadInt32(std::int32_t& value, std::int32_t position) const {
    if (!Fits(position, 4))
        return -1;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(GetLittle(Bytes() + position, 4)));
    return position + 4;
}

std::int32_t IStateChunk::ReadDouble(double& value, std::int32_t position) const {
    if (!Fits(position, 8))
        return -1;
    value = std::bit_cast<double>(GetLittle(Bytes() + position, 8));
    return position + 8;
}

std::int32_t IStateChunk::ReadString(GrowString& text, std::int32_t position) const {
    std::int32_t n = 0;
    const std::int32_t start = ReadInt32(n, position);
    // With a count of 5 at position 10, start is 14 and next is 19. A failed count read gives
    // start -1, which is rejected below.
    const std::int64_t next = static_cast<std::int64_t>(start) + n;
    if (start < 0 || n < 0 || next > std::numeric_limits<std::int32_t>::max()) {
        text.Assign(nullptr);
        return -1;
    }
    if (n > 0 && Fits(start, n))
        text.Assign(reinterpret_cast<const char*>(Bytes() + start), n);
    else
        text.Assign(nullptr);
    return static_cast<std::int32_t>(next);
}
