/*
 * Implements an in-memory IBStream over a byte vector with one cursor shared by read, write, seek
 * and tell. The cursor may sit past the end: reads there copy nothing, and a later write
 * zero-fills the gap. When failReadsFrom_ is not negative, a read that would cross that offset
 * stops there and answers kResultFalse, like a stream that breaks at that byte.
 */
#include "vst3layer/hosting/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "vst3layer/helpers/FObject.h"

namespace vst3layer {

using Steinberg::kInvalidArgument;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;

tresult MemoryStream::queryInterface(const Steinberg::TUID queriedIid, void** obj) {
    return Steinberg::answerInterfaces<Steinberg::FUnknown, IBStream>(queriedIid, this, obj);
}

tresult MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
    // The count is zeroed first so it is valid even when the call is refused.
    if (numBytesRead != nullptr) *numBytesRead = 0;
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0)) return kInvalidArgument;
    const auto size = static_cast<int64>(bytes_.size());
    int64 available = std::max<int64>(0, size - cursor_);
    bool fails = false;
    // Example: 10 bytes, cursor 6, failReadsFrom_ 8 and 4 bytes asked. available is 4 and is cut
    // to 2, so 2 bytes are copied, the cursor moves to 8 and the answer is kResultFalse.
    if (failReadsFrom_ >= 0 && cursor_ + numBytes > failReadsFrom_) {
        available = std::min(available, std::max<int64>(0, failReadsFrom_ - cursor_));
        fails = true;
    }
    const auto count = static_cast<int32>(std::min<int64>(available, numBytes));
    if (count > 0) std::memcpy(buffer, bytes_.data() + cursor_, static_cast<std::size_t>(count));
    cursor_ += count;
    if (numBytesRead != nullptr) *numBytesRead = count;
    return fails ? kResultFalse : kResultOk;
}

tresult MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
    if (numBytesWritten != nullptr) *numBytesWritten = 0;
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0)) return kInvalidArgument;
    const int64 end = cursor_ + numBytes;
    // Writing past the end grows the buffer and fills any gap left by an earlier seek with zeros.
    if (end > static_cast<int64>(bytes_.size())) bytes_.resize(static_cast<std::size_t>(end), 0);
    if (numBytes > 0) std::memcpy(bytes_.data() + cursor_, buffer, static_cast<std::size_t>(numBytes));
    cursor_ = end;
    if (numBytesWritten != nullptr) *numBytesWritten = numBytes;
    return kResultOk;
}

// Results below zero are refused, but a position beyond the current end is allowed.
tresult MemoryStream::seek(int64 pos, int32 mode, int64* result) {
    int64 base = 0;
    switch (mode) {
        case kIBSeekSet: base = 0; break;
        case kIBSeekCur: base = cursor_; break;
        case kIBSeekEnd: base = static_cast<int64>(bytes_.size()); break;
        default: return kInvalidArgument;
    }
    // Positions beyond what a 32-bit byte count can reach are refused too.
    if ((pos > 0 && base > std::numeric_limits<int32>::max() - pos) || base + pos < 0) return kInvalidArgument;
    cursor_ = base + pos;
    if (result != nullptr) *result = cursor_;
    return kResultOk;
}

tresult MemoryStream::tell(int64* pos) {
    if (pos == nullptr) return kInvalidArgument;
    *pos = cursor_;
    return kResultOk;
}

} // namespace vst3layer
