// IEffectVST3's state stream, shared by the component and the controller:
//
//   offset 0   n bytes   the plug-in's state as SerializeState appends it
//   offset n   4 bytes   int32 bypass flag, little-endian: 1 bypassed, else 0
//
// Both calls hold the plug-in lock for the whole call, so a state save or
// restore never overlaps a block.
#include <algorithm>
#include <cstdint>
#include <new>

#include "IEffectVST3.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int32 kReadPiece = 128;

// One write that must take every byte. A host that does not report the count
// written is taken at its result.
bool WriteAll(IBStream& stream, const void* bytes, int32 n) {
    if (n <= 0)
        return true;
    int32 written = n;
    const tresult result = stream.write(const_cast<void*>(bytes), n, &written);
    return result == kResultOk && written == n;
}

} // namespace

tresult IEffectVST3::getState(IBStream* state) noexcept {
    if (state == nullptr)
        return kInvalidArgument;
    try {
        CritLockGuard guard(&Lock());
        IStateChunk chunk;
        if (!SerializeState(chunk))
            return kResultFalse;
        const std::uint8_t flag[4] = {static_cast<std::uint8_t>(Bypassed() ? 1 : 0), 0, 0, 0};
        // A host stream that refuses bytes is a failed save, not a saved state.
        if (!WriteAll(*state, chunk.Bytes(), chunk.Length()) || !WriteAll(*state, flag, sizeof flag))
            return kResultFalse;
        return kResultOk;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return kInternalError;
    }
}

tresult IEffectVST3::setState(IBStream* state) noexcept { return RestoreState(state); }

tresult IEffectVST3::setComponentState(IBStream* state) noexcept { return RestoreState(state); }

tresult IEffectVST3::RestoreState(IBStream* state) {
    if (state == nullptr)
        return kInvalidArgument;
    try {
        CritLockGuard guard(&Lock());
        // The whole stream in pieces of 128 bytes, up to a read of 0 bytes.
        // A failed read ends it (its bytes dropped) except for WaveLab, whose
        // streams report failures that are not; a stream longer than
        // kMaxStateBytes is no state of ours and is refused unread.
        IStateChunk chunk;
        std::uint8_t piece[kReadPiece];
        const bool tolerant = GetHostKind() == HostKinds::WaveLab;
        for (;;) {
            int32 got = 0;
            const tresult result = state->read(piece, kReadPiece, &got);
            got = std::clamp(got, 0, kReadPiece);
            if ((result != kResultOk && !tolerant) || got == 0)
                break;
            if (chunk.Length() > kMaxStateBytes - got)
                return kResultFalse;
            if (!chunk.WriteBytes(piece, got))
                return kOutOfMemory;
        }

        const std::int32_t position = UnserializeState(chunk, 0);
        // The flag is read from the bytes gathered, right after the state the
        // plug-in read, not by seeking the host's stream (whose start need
        // not be position 0). Anything but 0 or 1 there means the state was
        // not what it claimed: the flag is left as it was.
        std::int32_t flag = 0;
        if (chunk.ReadInt32(flag, position) < 0 || (flag != 0 && flag != 1))
            return kResultFalse;
        SetBypassed(flag != 0);
        RefreshParamControls();
        return kResultOk;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return kInternalError;
    }
}
