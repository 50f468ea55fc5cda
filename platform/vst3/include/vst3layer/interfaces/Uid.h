#pragma once
// 16-byte class and interface identifiers.
//
// An identifier is published as four 32-bit words l1 l2 l3 l4. On Linux (and
// macOS) each word is stored most significant byte first, so the 16 bytes are
// the words written out big-endian in order. Windows uses the GUID order for
// the first eight bytes, which is why a class id written on Windows as words
// must be re-derived, not copied, when the bytes have to match.
#include <cstring>
#include <string>

#include "vst3layer/interfaces/Types.h"

namespace Steinberg {

struct Uid {
    char8 bytes[16];

    constexpr operator const char8*() const { return bytes; }
    constexpr const char8* data() const { return bytes; }
};

constexpr Uid makeUid(uint32 l1, uint32 l2, uint32 l3, uint32 l4) {
    Uid uid{};
    const uint32 words[4] = {l1, l2, l3, l4};
    for (int word = 0; word < 4; ++word) {
        for (int byte = 0; byte < 4; ++byte) {
            const auto shift = 24 - 8 * byte;
            uid.bytes[word * 4 + byte] = static_cast<char8>((words[word] >> shift) & 0xFFu);
        }
    }
    return uid;
}

// Builds an identifier from its 16 bytes exactly as they stand in memory.
inline Uid uidFromBytes(const void* sixteenBytes) {
    Uid uid{};
    std::memcpy(uid.bytes, sixteenBytes, sizeof uid.bytes);
    return uid;
}

// Compares all 16 bytes, as hosts do. Null never equals anything.
inline bool iidEqual(const void* a, const void* b) {
    return a != nullptr && b != nullptr && std::memcmp(a, b, 16) == 0;
}

// The 32-digit upper-case text form (l1 l2 l3 l4 as 8 hex digits each), the
// same text on every platform; hosts such as Ardour use it as the plug-in uid.
std::string uidToString(const char8* sixteenBytes);

} // namespace Steinberg
