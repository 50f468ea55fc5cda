#pragma once
// Reference counting of host-side objects whose owner controls their lifetime.
//
// A host keeps its stream, parameter lists and context objects on the stack or
// as members; the plug-in may addRef/release them, but a release never deletes.
// The count of outstanding references lets a test check that the plug-in gave
// back every reference it took (0 = balanced, negative = released too often).
#include <atomic>

#include "vst3layer/interfaces/FUnknown.h"

namespace vst3layer {

class HostReferenceCount {
public:
    Steinberg::uint32 add() { return static_cast<Steinberg::uint32>(++outstanding_ + 1); }
    Steinberg::uint32 remove() { return static_cast<Steinberg::uint32>(--outstanding_ + 1); }
    Steinberg::int32 outstanding() const { return outstanding_.load(); }

private:
    std::atomic<Steinberg::int32> outstanding_{0};
};

} // namespace vst3layer
