#pragma once
// Owning pointer to one reference of an interface.
#include <utility>

#include "vst3layer/interfaces/FUnknown.h"

namespace vst3layer {

template <class Interface>
class InterfacePtr {
public:
    InterfacePtr() = default;
    InterfacePtr(const InterfacePtr& other) : pointer_(other.pointer_) {
        if (pointer_ != nullptr) pointer_->addRef();
    }
    InterfacePtr(InterfacePtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    InterfacePtr& operator=(InterfacePtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~InterfacePtr() { reset(); }

    // Takes over a reference the caller already owns (a created or queried object).
    static InterfacePtr adopt(Interface* pointer) {
        InterfacePtr result;
        result.pointer_ = pointer;
        return result;
    }
    // Adds a reference of its own.
    static InterfacePtr share(Interface* pointer) {
        if (pointer != nullptr) pointer->addRef();
        return adopt(pointer);
    }

    void reset() {
        if (pointer_ != nullptr) std::exchange(pointer_, nullptr)->release();
    }
    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface* pointer_ = nullptr;
};

// Asks object for Interface; empty when it has none (or object is null).
template <class Interface>
InterfacePtr<Interface> queryInterfaceOf(Steinberg::FUnknown* object) {
    void* result = nullptr;
    if (object == nullptr || object->queryInterface(Interface::iid, &result) != Steinberg::kResultOk ||
        result == nullptr) {
        return {};
    }
    return InterfacePtr<Interface>::adopt(static_cast<Interface*>(result));
}

} // namespace vst3layer
