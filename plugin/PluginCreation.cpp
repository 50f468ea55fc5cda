#include "PluginCreation.h"

#include <new>

#include "ZarvikVeltaro.h"

CritLock& PluginCreationLock() {
    // A function-local static: built once under the compiler's own once-only
    // guard, destroyed with the module's other statics.
    static CritLock lock;
    return lock;
}

IEffectBase* CreatePluginObject() {
    try {
        CritLockGuard guard(&PluginCreationLock());
        // A failed construction frees the memory before the exception leaves new.
        return new (std::nothrow) ZarvikVeltaro();
    } catch (...) {
        return nullptr;
    }
}
