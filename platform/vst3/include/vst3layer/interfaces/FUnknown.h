#pragma once
// The root interface: reference counting and interface lookup.
//
// Interfaces here declare no virtual destructor (a destructor would add vtable
// slots that hosts do not expect); their destructors are protected so nobody
// deletes an object through an interface pointer.
#include "vst3layer/interfaces/Uid.h"

namespace Steinberg {

class FUnknown {
public:
    // Fills *obj with the interface asked for (one reference added) and answers
    // kResultOk, or sets *obj to null and answers kNoInterface.
    virtual tresult queryInterface(const TUID queriedIid, void** obj) = 0;
    // Both answer the new reference count; release destroys the object at 0.
    virtual uint32 addRef() = 0;
    virtual uint32 release() = 0;

    static constexpr Uid iid = makeUid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

protected:
    ~FUnknown() = default;
};

} // namespace Steinberg
