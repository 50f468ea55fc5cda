#pragma once
// Reference-counted base of the plug-in side objects.
#include <atomic>
#include <cstring>

#include "vst3layer/interfaces/FUnknown.h"

namespace Steinberg {

using FClassID = const char*;

inline bool classNameEquals(FClassID a, FClassID b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

// A reference count that starts at 1 (the creator's reference). Thread-safe.
class AtomicRefCount {
public:
    uint32 add() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Answers the remaining count; at 0 the caller deletes the object. acq_rel
    // makes every write made under other references visible to the deleter.
    uint32 remove() { return count_.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    uint32 count() const { return count_.load(std::memory_order_relaxed); }

private:
    std::atomic<uint32> count_{1};
};

// The count starts at 1 (the creator's reference); the release that brings it
// to 0 deletes the object through its most derived destructor. addRef and
// release may be called from any thread.
class FObject : public FUnknown {
public:
    FObject() = default;
    FObject(const FObject&) = delete;
    FObject& operator=(const FObject&) = delete;

    tresult queryInterface(const TUID queriedIid, void** obj) override;
    uint32 addRef() override;
    uint32 release() override;

    // Change notification hook; does nothing here.
    virtual void update(FUnknown* changedUnknown, int32 message);
    virtual ~FObject() = default;
    // Class-name queries: isA answers the most derived class's name; isTypeOf
    // answers true for that name and, when askBaseClass, for every base's name.
    virtual FClassID isA() const { return "FObject"; }
    virtual bool isTypeOf(FClassID name, bool askBaseClass = true) const;

    uint32 getRefCount() const { return refCount_.count(); }

private:
    AtomicRefCount refCount_;
};

// Answers `iface` (a pointer to the object's sub-object of that interface) with
// one reference added when queriedIid names Interface.
template <class Interface, class Object>
bool answerInterface(const TUID queriedIid, Object* object, void** obj) {
    if (!iidEqual(queriedIid, Interface::iid)) return false;
    Interface* iface = object;
    iface->addRef();
    *obj = iface;
    return true;
}

// queryInterface for an object that answers exactly Interfaces: the first one
// that queriedIid names, else kNoInterface with *obj null.
template <class... Interfaces, class Object>
tresult answerInterfaces(const TUID queriedIid, Object* object, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    if ((answerInterface<Interfaces>(queriedIid, object, obj) || ...)) return kResultOk;
    *obj = nullptr;
    return kNoInterface;
}

} // namespace Steinberg
