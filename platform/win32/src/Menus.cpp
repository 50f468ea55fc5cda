/*
 * Replaces the Win32 menu functions. Each menu is a heap object kept in a process-wide table whose
 * key is the object's own address, used as the HMENU. The functions create, fill, query and
 * destroy these objects. TrackPopupMenu asks the backend which command the user picked and accepts
 * it only if it is an enabled item of the menu, then returns it or posts WM_COMMAND. The mutex
 * guards only the table. Items are read and changed without it, so each menu must be used by one
 * thread at a time.
 */
#include "Menus.h"

#include "win32/Backend.h"
#include "win32/HeadlessDriver.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zv::win32 {
namespace {

struct MenuTable {
    std::mutex mutex;
    std::unordered_map<HMENU, std::unique_ptr<MenuObject>> menus;
};

MenuTable& table() {
    static MenuTable instance;
    return instance;
}

HMENU createMenu() {
    auto menu = std::make_unique<MenuObject>();
    // The handle is the object's address, which stays fixed while the unique_ptr owns it.
    auto handle = reinterpret_cast<HMENU>(menu.get());
    MenuTable& t = table();
    std::lock_guard lock(t.mutex);
    t.menus.emplace(handle, std::move(menu));
    return handle;
}

const MenuItem* itemOf(HMENU menu, UINT item, UINT flags) {
    MenuObject* m = FindMenu(menu);
    if (m == nullptr) return nullptr;
    // By position, only the menu's own items count, and submenus are not entered.
    if ((flags & MF_BYPOSITION) != 0) return item < m->items.size() ? &m->items[item] : nullptr;
    // By command, the search runs depth first through submenus. Separators and popup items never
    // match.
    for (const MenuItem& entry : m->items) {
        if (entry.submenu == nullptr && (entry.flags & MF_SEPARATOR) == 0 && entry.command == item) return &entry;
        if (entry.submenu != nullptr) {
            if (const MenuItem* inner = itemOf(entry.submenu, item, flags)) return inner;
        }
    }
    return nullptr;
}

// Whether the menu offers `command` as an item the user can choose.
bool choosable(HMENU menu, UINT_PTR command) {
    const MenuItem* item = itemOf(menu, static_cast<UINT>(command), MF_BYCOMMAND);
    // Comparing the full command again rejects a UINT_PTR that only matched after the cast to UINT
    // cut it short.
    return item != nullptr && command == item->command && (item->flags & (MF_GRAYED | MF_DISABLED)) == 0;
}

} // namespace

MenuObject* FindMenu(HMENU menu) {
    MenuTable& t = table();
    std::lock_guard lock(t.mutex);
    const auto found = t.menus.find(menu);
    // The pointer is used after the lock is released. It stays valid until DestroyMenu removes the
    // entry.
    return found != t.menus.end() ? found->second.get() : nullptr;
}

// A deep copy, with submenus nested. An unknown handle gives an empty view.
std::vector<MenuItemView> ViewOfMenu(HMENU menu) {
    std::vector<MenuItemView> view;
    MenuObject* m = FindMenu(menu);
    if (m == nullptr) return view;
    for (const MenuItem& item : m->items) {
        MenuItemView entry;
        entry.text = item.text;
        entry.flags = item.flags;
        entry.command = item.command;
        if (item.submenu != nullptr) entry.submenu = ViewOfMenu(item.submenu);
        view.push_back(std::move(entry));
    }
    return view;
}

} // namespace zv::win32

using namespace zv::win32;

HMENU CreatePopupMenu() { return createMenu(); }

HMENU CreateMenu() { return createMenu(); }

BOOL DestroyMenu(HMENU menu) {
    // The menu is moved out under the lock, but its submenus are destroyed after unlocking,
    // because the recursive call takes the same non-recursive mutex. The object is freed on
    // return.
    std::unique_ptr<MenuObject> doomed;
    {
        MenuTable& t = table();
        std::lock_guard lock(t.mutex);
        const auto found = t.menus.find(menu);
        if (found == t.menus.end()) return FALSE;
        doomed = std::move(found->second);
        t.menus.erase(found);
    }
    for (const MenuItem& item : doomed->items) {
        if (item.submenu != nullptr) DestroyMenu(item.submenu);
    }
    return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text) {
    MenuObject* m = FindMenu(menu);
    if (m == nullptr) return FALSE;
    // A command of 0 is kept for popup items.
    MenuItem entry{flags, 0, nullptr, {}};
    if ((flags & MF_SEPARATOR) == 0) entry.text = text != nullptr ? text : "";
    // For popup items, `item` carries the submenu handle. Adding the menu to itself, or adding an
    // unknown handle, fails.
    if ((flags & MF_POPUP) != 0) {
        entry.submenu = reinterpret_cast<HMENU>(item);
        if (entry.submenu == menu || FindMenu(entry.submenu) == nullptr) return FALSE;
    } else {
        entry.command = item;
    }
    m->items.push_back(std::move(entry));
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenu(menu) != nullptr ? TRUE : FALSE; }

// Returns -1 for an unknown handle.
int GetMenuItemCount(HMENU menu) {
    MenuObject* m = FindMenu(menu);
    return m != nullptr ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const MenuItem* item = position >= 0 ? itemOf(menu, static_cast<UINT>(position), MF_BYPOSITION) : nullptr;
    // Returns 0xFFFFFFFF for a bad position and for popup items.
    if (item == nullptr || item->submenu != nullptr) return 0xFFFFFFFF;
    return static_cast<UINT>(item->command);
}

HMENU GetSubMenu(HMENU menu, int position) {
    const MenuItem* item = position >= 0 ? itemOf(menu, static_cast<UINT>(position), MF_BYPOSITION) : nullptr;
    return item != nullptr ? item->submenu : nullptr;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    const MenuItem* entry = itemOf(menu, item, flags);
    return entry != nullptr ? (entry->flags & ~MF_BYPOSITION) : 0xFFFFFFFF;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int size, UINT flags) {
    const MenuItem* entry = itemOf(menu, item, flags);
    if (entry == nullptr) return 0;
    // Without a buffer, returns the text's full length.
    if (text == nullptr || size <= 0) return static_cast<int>(entry->text.size());
    // The copy is cut to fit with its terminator. For example, "Open" with size 3 gives "Op" and
    // returns 2.
    const int length = std::min<int>(static_cast<int>(entry->text.size()), size - 1);
    std::memcpy(text, entry->text.data(), static_cast<std::size_t>(length));
    text[length] = '\0';
    return length;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
    if (FindMenu(menu) == nullptr || !IsWindow(owner)) return FALSE;
    UINT_PTR command = 0;
    // A pick counts only if the backend answers and the command is an enabled item of this menu.
    const bool chosen = CurrentBackend().ChooseMenuCommand(menu, POINT{x, y}, owner, command) && choosable(menu, command);
    // With TPM_RETURNCMD, returns the command, or 0 when nothing valid was picked.
    if ((flags & TPM_RETURNCMD) != 0) return chosen ? static_cast<BOOL>(command) : 0;
    // The command is cut to 16 bits in wParam. The call returns TRUE whether or not anything was
    // picked.
    if (chosen) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
    return TRUE;
}
