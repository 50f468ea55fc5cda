#pragma once
// An IBStream over a growable byte vector, for saving and restoring state.
#include <vector>

#include "vst3layer/hosting/HostObject.h"
#include "vst3layer/interfaces/Stream.h"

namespace vst3layer {

using Steinberg::IBStream;
using Steinberg::int32;
using Steinberg::int64;
using Steinberg::tresult;

// read delivers what is left from the cursor (0 bytes at or past the end, still
// kResultOk); write at or past the end grows the data, zero-filling any gap;
// seek refuses a position below 0 (kInvalidArgument, cursor unchanged) and
// allows one past the end. Negative byte counts and null buffers are refused.
class MemoryStream : public IBStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    virtual ~MemoryStream() = default;

    tresult queryInterface(const Steinberg::TUID queriedIid, void** obj) override;
    Steinberg::uint32 addRef() override { return references_.add(); }
    Steinberg::uint32 release() override { return references_.remove(); }

    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult seek(int64 pos, int32 mode, int64* result) override;
    tresult tell(int64* pos) override;

    const std::vector<unsigned char>& bytes() const { return bytes_; }
    int64 position() const { return cursor_; }
    void rewind() { cursor_ = 0; }

    // Simulates a host stream that fails: a read that reaches byte `position`
    // delivers the bytes before it and answers kResultFalse. Negative: never.
    void failReadsFrom(int64 position) { failReadsFrom_ = position; }

    Steinberg::int32 outstandingReferences() const { return references_.outstanding(); }

private:
    std::vector<unsigned char> bytes_;
    int64 cursor_ = 0;
    int64 failReadsFrom_ = -1;
    HostReferenceCount references_;
};

} // namespace vst3layer
