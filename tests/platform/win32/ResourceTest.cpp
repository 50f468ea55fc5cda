/*
 * Tests the layer's resource calls FindResourceA, LoadResource, LockResource and SizeofResource
 * against bytes kept in files under WIN32_TEST_DATA. readFile loads the expected bytes, and
 * resourceBytes chains the four calls so each case compares a resource's whole contents with a
 * file. The cases cover lookup by number, by "#nnn" string and by type name in either case, the
 * error code each failed lookup leaves for GetLastError, and a library loaded with dlopen whose
 * module handle reaches only its own resource table.
 */
#include "Win32.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string readFile(const std::string& name) {
    // The file is opened in binary mode so the bytes match the resource exactly. A missing file
    // gives an empty string rather than an error, which is why the first test asserts that the
    // text is not empty.
    std::ifstream in(std::string(WIN32_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string resourceBytes(HMODULE module, LPCSTR id, LPCSTR type) {
    HRSRC resource = FindResourceA(module, id, type);
    // A marker string keeps a failed lookup from reaching LoadResource with a null handle, and it
    // makes the comparison fail with a readable value.
    if (resource == nullptr) return "<missing>";
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    // The length comes from SizeofResource, so zero bytes inside the resource are kept.
    return std::string(bytes, SizeofResource(module, resource));
}

TEST(Resources, FoundByNumberOrNameInTheExecutable) {
    const std::string text = readFile("executable.txt");
    const std::string picture = readFile("picture.bin");
    ASSERT_FALSE(text.empty());
    struct Case {
        HMODULE module;
        LPCSTR id;
        LPCSTR type;
        const std::string& expected;
    } cases[] = {
        {zvThisModule(), MAKEINTRESOURCEA(101), RT_RCDATA, text},
        {nullptr, MAKEINTRESOURCEA(101), RT_RCDATA, text}, // null: the executable
        {zvThisModule(), "#101", "#10", text},
        {zvThisModule(), MAKEINTRESOURCEA(102), "PNG", picture},
        {zvThisModule(), MAKEINTRESOURCEA(102), "png", picture},
        {zvThisModule(), "titillium", "FONT", readFile("fixture.bin")}, // a second table of the same module
    };
    for (const Case& c : cases) EXPECT_EQ(resourceBytes(c.module, c.id, c.type), c.expected);
}

TEST(Resources, MissingTypeOrIdAnswersNull) {
    struct Case {
        LPCSTR id;
        LPCSTR type;
        DWORD error;
    } cases[] = {
        {MAKEINTRESOURCEA(103), RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCEA(101), "PNG", ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCEA(101), MAKEINTRESOURCEA(3), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {MAKEINTRESOURCEA(101), "JPEG", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"#10x", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
        {nullptr, RT_RCDATA, ERROR_INVALID_PARAMETER},
        {MAKEINTRESOURCEA(101), nullptr, ERROR_INVALID_PARAMETER},
    };
    // Each failure must leave its own code. An existing type with an unknown id reports the name,
    // an unknown type reports the type, and a null id or type reports an invalid parameter.
    for (const Case& c : cases) {
        EXPECT_EQ(FindResourceA(zvThisModule(), c.id, c.type), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(LoadResource(zvThisModule(), nullptr), nullptr);
    EXPECT_EQ(SizeofResource(zvThisModule(), nullptr), 0u);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    // An address that is no module's.
    int local = 0;
    // The address of a stack variable is no loaded module, so even id 101, which the executable
    // has, is not found.
    EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(&local), MAKEINTRESOURCEA(101), RT_RCDATA), nullptr);
}

TEST(Resources, EachModuleSeesOnlyItsOwnTable) {
    void* library = dlopen(RESOURCE_FIXTURE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // FixtureModule runs inside the library and answers its own module handle. FixtureFind looks a
    // resource up from inside the library by numeric id and reports the size through its last
    // argument.
    auto fixtureModule = reinterpret_cast<HMODULE (*)()>(dlsym(library, "FixtureModule"));
    auto fixtureFind = reinterpret_cast<const void* (*)(HMODULE, int, const char*, DWORD*)>(dlsym(library, "FixtureFind"));
    ASSERT_NE(fixtureModule, nullptr);
    ASSERT_NE(fixtureFind, nullptr);

    HMODULE fixture = fixtureModule();
    ASSERT_NE(fixture, nullptr);
    EXPECT_NE(fixture, zvThisModule());

    // Both modules have RT_RCDATA 101, with different bytes.
    DWORD size = 0;
    const auto* bytes = static_cast<const char*>(fixtureFind(fixture, 101, RT_RCDATA, &size));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes, size), readFile("fixture.bin"));
    EXPECT_EQ(resourceBytes(zvThisModule(), MAKEINTRESOURCEA(101), RT_RCDATA), readFile("executable.txt"));

    // Neither finds the other's resources.
    EXPECT_EQ(fixtureFind(zvThisModule(), 102, "PNG", &size), nullptr);
    // A null module resolved to the executable in the first test, yet passed here it still does
    // not expose the executable's PNG 102 through FixtureFind.
    EXPECT_EQ(fixtureFind(nullptr, 102, "PNG", &size), nullptr);
    EXPECT_EQ(FindResourceA(fixture, MAKEINTRESOURCEA(7), "PNG"), nullptr);
    EXPECT_NE(fixtureFind(fixture, 7, "PNG", &size), nullptr);
    EXPECT_EQ(fixtureFind(fixture, 102, "PNG", &size), nullptr);
    // A failed FixtureFind leaves size at zero, even though the successful call before it had set
    // it.
    EXPECT_EQ(size, 0u);
    dlclose(library);
}

} // namespace
