#include "vst3layer/interfaces/Uid.h"

namespace Steinberg {

std::string uidToString(const char8* sixteenBytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    if (sixteenBytes == nullptr) return text;
    text.reserve(32);
    // On Linux the bytes are the four words most significant byte first, so
    // printing them in memory order prints l1 l2 l3 l4.
    for (int i = 0; i < 16; ++i) {
        const auto byte = static_cast<unsigned char>(sixteenBytes[i]);
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}

} // namespace Steinberg
