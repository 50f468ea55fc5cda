/*
 * Identifies a host program by a substring search of its name. FindHostKind copies at most 255
 * characters and lower-cases them. It returns the kind of the first table entry found in them, so
 * entry order settles names that match several entries.
 */
#include "HostKind.h"

#include <cstring>

#include "TextHelpers.h"

namespace {
struct HostEntry {
    const char* text;
    IHostKind kind;
};

// Order matters: the first entry found decides ("cubase" before "nuendo",
// and "live" catches any name containing it unless an earlier entry matched).
constexpr HostEntry kHostTable[] = {
    {"cubase", 3},      {"reaper", 1},     {"nuendo", 4},      {"cakewalk", 5},   {"samplitude", 8},
    {"fruity", 7},      {"live", 9},       {"melodyne", 12},   {"vstmanlib", 13}, {"aulab", 14},
    {"garageband", 22}, {"forte", 15},     {"chainer", 16},    {"audition", 17},  {"orion", 18},
    {"sawstudio", 20},  {"logic", 21},     {"digital", 23},    {"audiomulch", 25}, {"presonus", 26},
    {"vst3plugintesthost", 27}, {"protools", 2}, {"ardour", 28}, {"openmpt", 30}, {"renoise", 29},
    {"standalone", 24}, {"wavelab", 31},
};
// Guards the entry count; change it together with the table.
static_assert(sizeof kHostTable / sizeof kHostTable[0] == 27);
} // namespace

IHostKind FindHostKind(const char* name) {
    if (name == nullptr)
        return HostKinds::Unknown;
    char clipped[256];
    const std::size_t length = ::strnlen(name, sizeof clipped - 1);
    std::memcpy(clipped, name, length);
    clipped[length] = '\0';
    char lower[256];
    CopyLowerCase(lower, clipped);
    // For example "Ableton Live 11" becomes "ableton live 11" and matches "live", giving 9.
    for (const HostEntry& entry : kHostTable)
        if (std::strstr(lower, entry.text) != nullptr)
            return entry.kind;
    return HostKinds::Unknown;
}
