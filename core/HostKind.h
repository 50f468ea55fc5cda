#pragma once
// Identification of the host program from its name.
#include <cstdint>

// -1 before identification, 0 for a host not in the table, else the value of
// the first table entry whose text occurs in the lower-cased host name.
using IHostKind = std::int32_t;

namespace HostKinds {
constexpr IHostKind Unidentified = -1;
constexpr IHostKind Unknown = 0;
constexpr IHostKind ProTools = 2;
constexpr IHostKind WaveLab = 31;
} // namespace HostKinds

// Searches the host table in its fixed order. Names longer than 255 characters
// are searched in their first 255; a null name is unknown.
IHostKind FindHostKind(const char* name);
