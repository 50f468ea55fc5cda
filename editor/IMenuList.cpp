/*
 * Builds entries (a null text stored as empty) and adds them to a list that owns them; an entry
 * the list cannot store is deleted, and null is returned.
 */
#include "IMenuList.h"

#include <algorithm>

IMenuEntry::IMenuEntry(const char* entryText, IMenuList* entrySubmenu, std::int32_t entryFlags)
    : submenu(entrySubmenu), flags(entryFlags) {
    text.Assign(entryText != nullptr ? entryText : "");
}

IMenuList::~IMenuList() { entries.Clear(true); }

IMenuEntry* IMenuList::AddEntry(IMenuEntry* entry, std::int32_t index) {
    if (entry == nullptr)
        return nullptr;
    if (index == -1) {
        if (!entries.Append(entry)) {
            delete entry;
            return nullptr;
        }
        return entry;
    }
    const std::int32_t count = entries.Count();
    entries.InsertAt(std::clamp(index, 0, count), entry);
    // An unchanged count means the insert stored nothing, e.g. 3 before and still 3 after.
    if (entries.Count() == count) { // the list could not grow
        delete entry;
        return nullptr;
    }
    return entry;
}
