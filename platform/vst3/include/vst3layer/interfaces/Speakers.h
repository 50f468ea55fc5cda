#pragma once
// Speaker arrangements: a bit set with one bit per speaker.
#include <bit>

#include "vst3layer/interfaces/Types.h"

namespace Steinberg::Vst {
namespace SpeakerArr {
constexpr SpeakerArrangement kEmpty = 0;
constexpr SpeakerArrangement kMono = 1ull << 19;
constexpr SpeakerArrangement kStereo = 0x3;
constexpr SpeakerArrangement k30Music = 0x103;
constexpr SpeakerArrangement k50 = 0x37;
constexpr SpeakerArrangement k51 = 0x3F;
// First-order ambisonics, W X Y Z (bits 20 to 23); the older headers call it kBFormat.
constexpr SpeakerArrangement kAmbi1stOrderACN = 0xF00000;
constexpr SpeakerArrangement kBFormat1stOrder = kAmbi1stOrderACN;
constexpr SpeakerArrangement kBFormat = kAmbi1stOrderACN;

// The number of channels of an arrangement is its number of set bits.
constexpr int32 getChannelCount(SpeakerArrangement arrangement) {
    return static_cast<int32>(std::popcount(arrangement));
}
} // namespace SpeakerArr
} // namespace Steinberg::Vst
