#pragma once
// Inside the layer: what GDI handles point at. Every handle is the address of
// a GdiObject, and the live set lets DeleteObject and SelectObject refuse a
// handle that was already deleted instead of touching freed memory.

#include "win32/Gdi.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zv::win32 {

enum class GdiKind { Font, Bitmap, DeviceContext };

struct GdiObject {
    explicit GdiObject(GdiKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    const GdiKind kind;
};

struct FontObject final : GdiObject {
    FontObject() : GdiObject(GdiKind::Font) {}
    LOGFONTA description{};
};

struct BitmapObject final : GdiObject {
    BitmapObject() : GdiObject(GdiKind::Bitmap) {}
    PixelTarget pixels;
    std::vector<std::uint32_t> owned; // empty for a bitmap over the caller's pixels
    int selections = 0;               // device contexts it is selected into
};

struct DeviceContextObject final : GdiObject {
    DeviceContextObject() : GdiObject(GdiKind::DeviceContext) {}
    BitmapObject* bitmap = nullptr;
    HFONT font = nullptr; // a handle, looked up when used: fonts may be deleted while selected
    // A window's device context draws into the window's buffer instead; set by
    // the window layer, which also learns of each blit (to present it).
    std::function<PixelTarget()> windowTarget;
    std::function<void(const RECT&)> afterBlit;
    HWND window = nullptr; // the window of GetDC / BeginPaint
    bool screen = false;   // GetDC(nullptr)
    COLORREF backgroundColour = 0x00FFFFFF;
    COLORREF textColour = 0;
    int backgroundMode = 2; // OPAQUE
};

// Registers a new object as alive and answers its handle.
void* AdoptGdiObject(std::unique_ptr<GdiObject> object);
// The live object behind a handle, or null.
GdiObject* FindGdiObject(const void* handle);
// Removes and destroys a live object; false when it is not alive.
bool DestroyGdiObject(const void* handle);

template <typename T>
T* FindGdi(const void* handle, GdiKind kind) {
    GdiObject* object = FindGdiObject(handle);
    return object != nullptr && object->kind == kind ? static_cast<T*>(object) : nullptr;
}

PixelTarget TargetOf(const DeviceContextObject& dc);

} // namespace zv::win32
