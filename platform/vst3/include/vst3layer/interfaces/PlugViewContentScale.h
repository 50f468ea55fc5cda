#pragma once
// A view that hears of the host's display scale (asked by queryInterface on
// the view; the host calls it before attached and whenever the scale changes).
#include "vst3layer/interfaces/FUnknown.h"

namespace Steinberg {

class IPlugViewContentScaleSupport : public FUnknown {
public:
    using ScaleFactor = float;
    // User-interface thread.
    virtual tresult setContentScaleFactor(ScaleFactor factor) = 0;

    static constexpr Uid iid = makeUid(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);

protected:
    ~IPlugViewContentScaleSupport() = default;
};

} // namespace Steinberg
