#include "PixKit.h"
#include "Win32.h"

// The resource bytes stay in the module's memory; the decoder reads them in
// place. Any thread (the resource tables never change while a module is loaded).
std::unique_ptr<PixKit_MemBitmap> PixKit_LoadPNGResource(HINSTANCE module, int resourceId) {
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resourceId), "PNG");
    if (!resource) return nullptr;
    HGLOBAL data = LoadResource(module, resource);
    const DWORD size = SizeofResource(module, resource);
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes || size == 0) return nullptr;
    return PixKit_LoadPNGFromMemory(bytes, size);
}
