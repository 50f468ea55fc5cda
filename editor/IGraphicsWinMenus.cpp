// Popup menus: an IMenuList shown as a native popup menu, and the chosen
// command mapped back to its list. Identifiers are numbered depth-first from
// 0: a list reserves one per entry (separators and submenu entries included)
// when it is reached, then its submenus follow in entry order.
#include <cstdio>
#include <string>

#include "IGraphicsWin.h"
#include "IMenuList.h"

namespace {

std::string shownText(const IMenuList& menu, const IMenuEntry& entry, std::int32_t position) {
    const char* text = entry.text.Get();
    static constexpr const char* kFormats[] = {"%1d: %s", "%02d: %s", "%03d: %s"};
    if (menu.numberingPrefix < 1 || menu.numberingPrefix > 3)
        return text;
    const int length = std::snprintf(nullptr, 0, kFormats[menu.numberingPrefix - 1], position, text);
    std::string shown(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(shown.data(), shown.size(), kFormats[menu.numberingPrefix - 1], position, text);
    shown.pop_back();
    return shown;
}

// A separator never shows a submenu, so the lookup must not number one either.
bool opensSubmenu(const IMenuEntry& entry) {
    return entry.submenu != nullptr && (entry.flags & IMenuEntry::Separator) == 0;
}

} // namespace

IMenuList* IGraphicsWin::RunPopupMenu(IMenuList* menu, const IBounds& area) {
    DropMouseCapture();
    if (menu == nullptr)
        return nullptr;
    std::int32_t nextId = 0;
    HMENU native = BuildNativeMenu(menu, &nextId);
    if (native == nullptr)
        return nullptr;
    POINT corner{area.left, area.bottom};
    ClientToScreen(editorWindow_, &corner);
    IMenuList* result = nullptr;
    if (TrackPopupMenu(native, 0, corner.x, corner.y, 0, editorWindow_, nullptr)) {
        MSG command{};
        if (PeekMessageA(&command, editorWindow_, WM_COMMAND, WM_COMMAND, PM_REMOVE) && HIWORD(command.wParam) == 0) {
            std::int32_t index = 0;
            nextId = 0;
            if (IMenuList* found = FindMenuForCommand(LOWORD(command.wParam), &index, &nextId, menu)) {
                found->chosenIndex = index;
                result = found;
            }
        }
    }
    DestroyMenu(native);
    const RECT all{0, 0, Width(), Height()};
    InvalidateRect(editorWindow_, &all, FALSE);
    return result;
}

HMENU IGraphicsWin::BuildNativeMenu(IMenuList* menu, std::int32_t* nextId) {
    HMENU native = CreatePopupMenu();
    if (native == nullptr || menu == nullptr)
        return native;
    const std::int32_t first = *nextId;
    *nextId += menu->Count();
    for (std::int32_t k = 0; k < menu->Count(); ++k) {
        const IMenuEntry* entry = menu->EntryAt(k);
        const auto id = static_cast<UINT_PTR>(first + k);
        if ((entry->flags & IMenuEntry::Separator) != 0) {
            AppendMenuA(native, MF_SEPARATOR, id, nullptr);
            continue;
        }
        const std::string text = shownText(*menu, *entry, k + 1);
        if (entry->submenu != nullptr) {
            // The submenu's own flags are not applied; a submenu that cannot
            // be made is left out (its identifiers stay reserved).
            if (HMENU submenu = BuildNativeMenu(entry->submenu, nextId))
                AppendMenuA(native, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text.c_str());
            continue;
        }
        UINT flags = MF_STRING;
        if ((entry->flags & IMenuEntry::Greyed) != 0)
            flags |= MF_GRAYED;
        if ((entry->flags & IMenuEntry::Disabled) != 0)
            flags |= MF_DISABLED;
        if ((entry->flags & IMenuEntry::Checked) != 0)
            flags |= MF_CHECKED;
        AppendMenuA(native, flags, id, text.c_str());
    }
    return native;
}

IMenuList* IGraphicsWin::FindMenuForCommand(std::int32_t command, std::int32_t* index, std::int32_t* nextId,
                                            IMenuList* menu) {
    if (menu == nullptr)
        return nullptr;
    const std::int32_t first = *nextId;
    *nextId += menu->Count();
    if (command >= first && command < *nextId) {
        *index = command - first;
        return menu;
    }
    for (std::int32_t k = 0; k < menu->Count(); ++k) {
        const IMenuEntry* entry = menu->EntryAt(k);
        if (!opensSubmenu(*entry))
            continue;
        if (IMenuList* found = FindMenuForCommand(command, index, nextId, entry->submenu))
            return found;
    }
    return nullptr;
}
