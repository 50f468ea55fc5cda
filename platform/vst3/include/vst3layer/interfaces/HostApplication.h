#pragma once
#include "vst3layer/interfaces/FUnknown.h"

namespace Steinberg::Vst {

// The host context given to initialize: the host's name and object creation.
class IHostApplication : public FUnknown {
public:
    virtual tresult getName(String128 name) = 0;
    virtual tresult createInstance(TUID cid, TUID queriedIid, void** obj) = 0;

    static constexpr Uid iid = makeUid(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);

protected:
    ~IHostApplication() = default;
};

} // namespace Steinberg::Vst
