/*
 * Emulates Windows resource lookup over tables compiled into modules: each
 * ResourceTableRegistration files its entries under the module containing the table's address, and
 * its destructor removes them again. FindResourceA searches that module's tables in registration
 * order, matching type and then id. The returned HRSRC is the ResourceEntry's own address, which
 * LoadResource, SizeofResource and LockResource turn into the data pointer and byte count. The
 * registry mutex is held while registering, unregistering and searching.
 */
#include "win32/Modules.h"
#include "win32/ResourceTable.h"
#include "win32/Resources.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace zv::win32 {
namespace {

struct Table {
    const ResourceEntry* entries;
    std::size_t count;
};

// Each module holds its own copy of this registry (the layer is linked
// statically into every module with hidden symbols); keying the tables by
// module keeps lookups honest even where one registry sees several modules.
struct Registry {
    std::mutex mutex;
    std::map<HMODULE, std::vector<Table>> tables;
};

Registry& registry() {
    // A function-local static is built on first use, so registrations made by static objects in
    // other files find it constructed whatever the initialisation order.
    static Registry instance;
    return instance;
}

// A requested type or id: MAKEINTRESOURCEA, "#123", or a name.
bool matches(const ResourceKey& key, LPCSTR wanted) {
    if (IS_INTRESOURCE(wanted)) {
        // A numeric request matches only numbered keys, comparing the low 16 bits of the pointer
        // value.
        return key.name == nullptr && key.number == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(wanted));
    }
    // "#123" must parse completely as a decimal number up to 0xffff: "#12a" and "#70000" match
    // nothing, and a bare "#" is compared as a name.
    if (wanted[0] == '#' && wanted[1] != '\0') {
        char* end = nullptr;
        const unsigned long number = std::strtoul(wanted + 1, &end, 10);
        return *end == '\0' && number <= 0xffff && key.name == nullptr && key.number == number;
    }
    // Names compare case-insensitively and never match numbered keys.
    return key.name != nullptr && strcasecmp(key.name, wanted) == 0;
}

} // namespace

ResourceTableRegistration::ResourceTableRegistration(const ResourceEntry* entries, std::size_t count)
    : entries_(entries) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Keyed by the module whose mapping holds the entries array.
    r.tables[zvModuleContaining(entries)].push_back(Table{entries, count});
}

ResourceTableRegistration::~ResourceTableRegistration() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto module = r.tables.find(zvModuleContaining(entries_));
    if (module == r.tables.end()) return;
    // Removal matches on the entries pointer alone.
    std::erase_if(module->second, [this](const Table& t) { return t.entries == entries_; });
    if (module->second.empty()) r.tables.erase(module);
}

} // namespace zv::win32

using zv::win32::ResourceEntry;

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (name == nullptr || type == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A null module means the executable.
    if (module == nullptr) module = GetModuleHandleA(nullptr);
    auto& r = zv::win32::registry();
    std::lock_guard lock(r.mutex);
    const auto tables = r.tables.find(module);
    if (tables == r.tables.end()) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    bool typeSeen = false;
    for (const auto& table : tables->second) {
        for (std::size_t i = 0; i < table.count; ++i) {
            const ResourceEntry& entry = table.entries[i];
            if (!zv::win32::matches(entry.type, type)) continue;
            typeSeen = true;
            if (zv::win32::matches(entry.id, name)) {
                return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(&entry));
            }
        }
    }
    // Tells a type that is present but lacks the id apart from a type that is absent.
    SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) return nullptr;
    const auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
    return const_cast<unsigned char*>(entry->begin);
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) return 0;
    const auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
    // The size is the byte distance from begin to end.
    return static_cast<DWORD>(entry->end - entry->begin);
}

// The data already lies in memory, so locking returns the same pointer.
LPVOID LockResource(HGLOBAL data) { return data; }
