/*
 * Emulates the Windows module calls on the dynamic loader, where a module handle is the base
 * address at which the executable or a shared object is mapped. dl_iterate_phdr walks the loaded
 * objects to find a base by name, dladdr maps any address back to the base of the object holding
 * it, and file names come from /proc/self/exe for the executable or from dladdr and realpath for
 * libraries. Failures are reported through SetLastError.
 */
#include "win32/Modules.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The base address of the object dl_iterate_phdr describes: where its first
// loadable segment is mapped, which is what dladdr reports as dli_fbase.
const void* baseOf(const dl_phdr_info& info) {
    // Stops at the first PT_LOAD segment and asks dladdr about its mapped address (load bias plus
    // p_vaddr); objects without one give null.
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        if (info.dlpi_phdr[i].p_type == PT_LOAD) {
            Dl_info where{};
            const auto* segment = reinterpret_cast<const void*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
            if (dladdr(segment, &where) != 0) return where.dli_fbase;
            return nullptr;
        }
    }
    return nullptr;
}

HMODULE executableBase() {
    // The first object dl_iterate_phdr reports is the executable.
    const void* base = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            *static_cast<const void**>(out) = baseOf(*info);
            // Returning 1 ends the walk after the first object, so only the executable's base is
            // written to `out`.
            return 1;
        },
        &base);
    return static_cast<HMODULE>(const_cast<void*>(base));
}

// The file of a module given by its base address; empty when no module starts there.
std::string modulePath(HMODULE module) {
    // A null handle and the executable's own base both name the executable, whose path is read
    // from the /proc/self/exe link rather than from dladdr.
    if (module == nullptr || module == executableBase()) {
        char buffer[PATH_MAX];
        const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
        // readlink does not add a terminator; a length filling the whole buffer may be truncated,
        // so it counts as failure.
        if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return {};
        return std::string(buffer, static_cast<size_t>(length));
    }
    Dl_info where{};
    // The handle must be exactly a module's base: an address inside a library but past its start
    // gives an empty path.
    if (dladdr(module, &where) == 0 || where.dli_fbase != static_cast<void*>(module) || where.dli_fname == nullptr) {
        return {};
    }
    char resolved[PATH_MAX];
    // realpath resolves links and relative names; when it fails the loader's own name is returned
    // unchanged.
    if (realpath(where.dli_fname, resolved) != nullptr) return resolved;
    return where.dli_fname;
}

} // namespace

// Any address inside a mapped object yields that object's base; null or unmapped addresses give
// null.
HMODULE zvModuleContaining(const void* address) {
    Dl_info where{};
    if (address == nullptr || dladdr(address, &where) == 0) return nullptr;
    return static_cast<HMODULE>(where.dli_fbase);
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    if (moduleName == nullptr) return executableBase();
    struct Search {
        const char* name;
        const void* found;
    } search{moduleName, nullptr};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            auto* s = static_cast<Search*>(out);
            const char* path = info->dlpi_name;
            // Objects with no name are skipped, so the executable is reached only through a null
            // name.
            if (path == nullptr || path[0] == '\0') return 0;
            const char* slash = std::strrchr(path, '/');
            const char* file = slash != nullptr ? slash + 1 : path;
            // Case-sensitive match against the full path or its last component; the walk stops at
            // the first match.
            if (std::strcmp(path, s->name) == 0 || std::strcmp(file, s->name) == 0) {
                s->found = baseOf(*info);
                return 1;
            }
            return 0;
        },
        &search);
    // The last error changes only on failure.
    if (search.found == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
    return static_cast<HMODULE>(const_cast<void*>(search.found));
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
    if (fileName == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    fileName[0] = '\0';
    const std::string path = modulePath(module);
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    // The terminator must fit as well: a 10-character path needs size 11, and with size 10 the
    // buffer keeps the empty string written earlier.
    if (path.size() >= size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(fileName, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    // The count excludes the terminator.
    return static_cast<DWORD>(path.size());
}
