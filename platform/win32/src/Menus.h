#pragma once
// Inside the layer: what a menu handle points at.

#include "win32/Controls.h"

#include <string>
#include <vector>

namespace zv::win32 {

struct MenuItem {
    UINT flags;
    UINT_PTR command; // for items without a submenu
    HMENU submenu;
    std::string text;
};

struct MenuObject {
    std::vector<MenuItem> items;
};

// The live menu behind a handle, or null. The menu is used by one thread at a time.
MenuObject* FindMenu(HMENU menu);

} // namespace zv::win32
