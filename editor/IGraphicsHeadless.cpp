/*
 * Stands in for a window. PresentArea only records the area and counts its calls, popup menus come
 * back dismissed, and folders and clipboard text are empty. Pictures are decoded from the module's
 * PNG resources. Tick joins CollectDirtyArea and RedrawArea as one window timer tick would.
 */
#include "IGraphicsHeadless.h"

#include <cstring>

#include "PixKit.h"
#include "Win32.h"

IGraphicsHeadless::IGraphicsHeadless(IEffectBase* plugin, std::int32_t width, std::int32_t height,
                                     std::int32_t frameRate)
    : IGraphics(plugin, width, height, frameRate) {}

bool IGraphicsHeadless::PresentArea(const IBounds& area) {
    lastPresented_ = area;
    ++presentCount_;
    return true;
}

IMenuList* IGraphicsHeadless::RunPopupMenu(IMenuList*, const IBounds&) {
    // The capture is dropped, so events after the menu are not sent to the control that was
    // pressed.
    DropMouseCapture();
    return nullptr;
}

void IGraphicsHeadless::GetHostFolder(GrowString* out) { out->Assign(""); }
void IGraphicsHeadless::GetModuleFolder(GrowString* out) { out->Assign(""); }
void IGraphicsHeadless::GetDesktopFolder(GrowString* out) { out->Assign(""); }
void IGraphicsHeadless::GetDocumentsFolder(GrowString* out) { out->Assign(""); }
void IGraphicsHeadless::GetAppDataFolder(GrowString* out, bool) { out->Assign(""); }
void IGraphicsHeadless::GetUserAppDataFolder(GrowString* out) { out->Assign(""); }

bool IGraphicsHeadless::ReadClipboardText(GrowString* out) {
    out->Assign("");
    return false;
}

PixKit_MemBitmap* IGraphicsHeadless::LoadPlatformBitmap(std::int32_t resourceId, const char* resourceName) {
    if (resourceName == nullptr)
        return nullptr;
    const std::size_t length = std::strlen(resourceName);
    // Only names ending in lowercase "png", such as "knob.png", are loaded; the resource itself is
    // found by its id under the type "PNG".
    if (length < 3 || std::strcmp(resourceName + length - 3, "png") != 0)
        return nullptr;
    auto module = static_cast<HMODULE>(module_);
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resourceId), "PNG");
    const void* bytes = LockResource(LoadResource(module, resource));
    const DWORD size = SizeofResource(module, resource);
    // A resource that is not found or is empty ends here with null.
    if (bytes == nullptr || size == 0)
        return nullptr;
    // The caller owns the decoded bitmap.
    return PixKit_LoadPNGFromMemory(bytes, size).release();
}

bool IGraphicsHeadless::Tick() {
    IBounds area;
    if (!CollectDirtyArea(&area))
        return false;
    RedrawArea(area);
    return true;
}
