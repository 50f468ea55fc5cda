// IEffectVST3's state stream, shared by the component and the controller:
//
//   offset 0   n bytes   the plug-in's state as SerializeState appends it
//   offset n   4 bytes   int32 bypass flag, little-endian: 1 bypassed, else 0
//
// The plug-in's part is written and read under the plug-in lock, so a state
// save or restore never overlaps a block.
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

// The whole stream in pieces of 128 bytes, up to a read of 0 bytes. A failed
// read ends it (its bytes dropped) unless the host is tolerated, whose
// streams report failures that are not. kResultFalse for a stream longer
// than maxBytes, kOutOfMemory when the chunk cannot grow.
tresult ReadWholeStream(IBStream& stream, IStateChunk& chunk, bool tolerateFailures, int32 maxBytes) {
    std::uint8_t piece[kReadPiece];
    for (;;) {
        int32 got = 0;
        const tresult result = stream.read(piece, kReadPiece, &got);
        got = std::clamp(got, 0, kReadPiece);
        if ((result != kResultOk && !tolerateFailures) || got == 0)
            return kResultOk;
        if (chunk.Length() > maxBytes - got)
            return kResultFalse;
        if (!chunk.WriteBytes(piece, got))
            return kOutOfMemory;
    }
}

} // namespace

// The host's stream is written and read outside the plug-in lock, so a slow
// stream never holds up a block; only the plug-in's own state calls and the
// bypass flag are under it.
tresult IEffectVST3::getState(IBStream* state) noexcept {
    if (state == nullptr)
        return kInvalidArgument;
    try {
        IStateChunk chunk;
        std::uint8_t flag[4] = {0, 0, 0, 0};
        {
            CritLockGuard guard(&Lock());
            if (!SaveHostState(chunk))
                return kResultFalse;
            flag[0] = Bypassed() ? 1 : 0;
        }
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
        // A stream longer than kMaxStateBytes is no state of ours.
        IStateChunk chunk;
        const bool tolerant = GetHostKind() == HostKinds::WaveLab;
        if (const tresult read = ReadWholeStream(*state, chunk, tolerant, kMaxStateBytes); read != kResultOk)
            return read;

        CritLockGuard guard(&Lock());
        // The flag is read from the bytes gathered, right after the state the
        // plug-in read, not by seeking the host's stream (whose start need
        // not be position 0). A state the plug-in could not read, a missing
        // flag, or anything but 0 or 1 there means the state was not what it
        // claimed: it is refused whole, the values it set put back and the
        // bypass left as it was.
        std::int32_t flag = 0;
        const std::int32_t position = RestoreHostState(chunk, 0, [&](std::int32_t next) {
            return chunk.ReadInt32(flag, next) >= 0 && (flag == 0 || flag == 1);
        });
        if (position < 0)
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
