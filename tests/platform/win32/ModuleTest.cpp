/*
 * Checks module handles and file names against the Linux process. The executable is the null
 * module, and a shared object loaded with dlopen is found both by an address inside it and by its
 * file name. GetModuleFileNameA refuses buffers that are too small instead of cutting the name.
 * executablePath reads the expected path from /proc/self/exe.
 */
#include "Win32.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

std::string executablePath() {
    char buffer[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length; on failure
    // the result is empty.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

TEST(Modules, TheExecutableIsTheNullModule) {
    EXPECT_EQ(GetModuleHandleA(nullptr), zvThisModule());
    EXPECT_EQ(zvModuleContaining(nullptr), nullptr);
    char name[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, name, sizeof name);
    EXPECT_EQ(std::string(name), executablePath());
    // The returned length leaves out the terminator.
    EXPECT_EQ(length, executablePath().size());
    EXPECT_EQ(GetModuleFileNameA(zvThisModule(), name, sizeof name), length);
}

TEST(Modules, SharedObjectNamesAndHandles) {
    void* library = dlopen(RESOURCE_FIXTURE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // FixtureModule is looked up in the loaded object and asked for its own module handle, which
    // the address of that same function must map back to.
    auto fixtureModule = reinterpret_cast<HMODULE (*)()>(dlsym(library, "FixtureModule"));
    HMODULE fixture = fixtureModule();
    EXPECT_EQ(zvModuleContaining(reinterpret_cast<const void*>(fixtureModule)), fixture);

    char resolved[PATH_MAX];
    // The module's file name is the fully resolved path, so realpath supplies the value to compare
    // against.
    ASSERT_NE(realpath(RESOURCE_FIXTURE, resolved), nullptr);
    char name[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameA(fixture, name, sizeof name), std::string(resolved).size());
    EXPECT_STREQ(name, resolved);

    const std::string file = std::string(resolved).substr(std::string(resolved).rfind('/') + 1);
    // A bare file name, with no directory, finds the loaded object.
    EXPECT_EQ(GetModuleHandleA(file.c_str()), fixture);
    EXPECT_EQ(GetModuleHandleA("no-such-module.so"), nullptr);
    dlclose(library);
}

TEST(Modules, ANameThatDoesNotFitIsRefusedNotCut) {
    const std::string path = executablePath();
    std::string buffer(path.size() + 8, 'x');
    // Exactly the length: no room for the terminator.
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(path.size())), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // On failure the buffer is left holding an empty string.
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer.data(), 0), 0u);
    EXPECT_EQ(GetModuleFileNameA(nullptr, nullptr, 10), 0u);
    // Not a module's start.
    int local = 0;
    // A handle pointing at a local variable is not the start of any module, so no name is given.
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(&local), buffer.data(), static_cast<DWORD>(buffer.size())), 0u);
}

} // namespace
