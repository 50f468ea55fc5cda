#pragma once
// What a module's generated resource source registers: one entry per resource,
// kept while the module is loaded. Written by zv_add_resources; code that reads
// resources uses FindResourceA and friends instead.

#include "win32/BaseTypes.h"

#include <cstddef>

namespace zv::win32 {

// A resource type or id: an integer (name == nullptr) or a string.
struct ResourceKey {
    WORD number = 0;
    const char* name = nullptr;
};

struct ResourceEntry {
    ResourceKey type;
    ResourceKey id;
    const unsigned char* begin;
    const unsigned char* end;
};

// Registers `entries` under the module containing them for as long as it lives.
class ResourceTableRegistration {
public:
    ResourceTableRegistration(const ResourceEntry* entries, std::size_t count);
    ~ResourceTableRegistration();
    ResourceTableRegistration(const ResourceTableRegistration&) = delete;
    ResourceTableRegistration& operator=(const ResourceTableRegistration&) = delete;

private:
    const ResourceEntry* entries_;
};

} // namespace zv::win32
