/*
 * Keeps every live GDI object in one mutex-guarded map keyed by its address, which also serves as
 * its handle: AdoptGdiObject inserts, FindGdiObject looks up and DestroyGdiObject removes.
 */
#include "GdiObjects.h"

#include <mutex>
#include <unordered_map>

namespace zv::win32 {
namespace {

struct LiveObjects {
    std::mutex mutex;
    std::unordered_map<const void*, std::unique_ptr<GdiObject>> objects;
};

LiveObjects& live() {
    static LiveObjects instance;
    return instance;
}

} // namespace

void* AdoptGdiObject(std::unique_ptr<GdiObject> object) {
    auto& l = live();
    std::lock_guard lock(l.mutex);
    void* handle = object.get();
    l.objects.emplace(handle, std::move(object));
    return handle;
}

GdiObject* FindGdiObject(const void* handle) {
    if (handle == nullptr) return nullptr;
    auto& l = live();
    std::lock_guard lock(l.mutex);
    const auto found = l.objects.find(handle);
    // The pointer is used after the lock is released.
    return found != l.objects.end() ? found->second.get() : nullptr;
}

bool DestroyGdiObject(const void* handle) {
    std::unique_ptr<GdiObject> doomed;
    {
        auto& l = live();
        std::lock_guard lock(l.mutex);
        const auto found = l.objects.find(handle);
        if (found == l.objects.end()) return false;
        doomed = std::move(found->second);
        l.objects.erase(found);
    }
    return true;
}

PixelTarget TargetOf(const DeviceContextObject& dc) {
    // A window's target, when set, overrides any selected bitmap.
    if (dc.windowTarget) return dc.windowTarget();
    return dc.bitmap != nullptr ? dc.bitmap->pixels : PixelTarget{};
}

} // namespace zv::win32
