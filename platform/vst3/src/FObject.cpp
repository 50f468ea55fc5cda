/*
 * A reference-counted base object: it answers only FUnknown, deletes itself when release brings
 * the count to zero, ignores update and recognises only its own name in isTypeOf.
 */
#include "vst3layer/helpers/FObject.h"

namespace Steinberg {

tresult FObject::queryInterface(const TUID queriedIid, void** obj) {
    return answerInterfaces<FUnknown>(queriedIid, this, obj);
}

uint32 FObject::addRef() { return refCount_.add(); }

uint32 FObject::release() {
    const uint32 remaining = refCount_.remove();
    if (remaining == 0) delete this;
    return remaining;
}

void FObject::update(FUnknown* /*changedUnknown*/, int32 /*message*/) {}

bool FObject::isTypeOf(FClassID name, bool /*askBaseClass*/) const { return classNameEquals(name, "FObject"); }

} // namespace Steinberg
