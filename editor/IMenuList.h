#pragma once
// The popup menu the editor builds from a parameter's display texts.
#include <cstdint>

#include "GrowString.h"
#include "PtrArray.h"

class IMenuList;

struct IMenuEntry {
    static constexpr std::int32_t Greyed = 1;
    static constexpr std::int32_t Disabled = 2;
    static constexpr std::int32_t Checked = 4;
    static constexpr std::int32_t Separator = 8;

    IMenuEntry(const char* entryText, IMenuList* entrySubmenu, std::int32_t entryFlags);

    GrowString text{128};
    IMenuList* submenu = nullptr; // not owned; null for a plain entry
    std::int32_t flags = 0;
};

class IMenuList {
public:
    IMenuList() = default;
    IMenuList(const IMenuList&) = delete;
    IMenuList& operator=(const IMenuList&) = delete;
    // Deletes every entry, the last first; submenus are not deleted.
    ~IMenuList();

    // Takes ownership. -1 appends; any other index inserts at that index
    // limited to 0..count, later entries moving up.
    IMenuEntry* AddEntry(IMenuEntry* entry, std::int32_t index);
    // Null when the index is negative or not below the count.
    IMenuEntry* EntryAt(std::int32_t index) const { return entries.At(index); }
    std::int32_t Count() const { return entries.Count(); }

    std::int32_t numberingPrefix = 0; // 0 plain texts; 1 to 3: number with that many digits
    std::int32_t chosenIndex = -1;    // the chosen entry, -1 none
    PtrArray<IMenuEntry> entries;
};
