// The built VST 3 module carries the editor's pictures and fonts: every
// resource file's bytes lie whole inside the shared object.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty vector, which
// the emptiness assertions below turn into a failure.
std::vector<char> ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ModuleResources, EveryPictureAndFontIsCompiledIntoTheModule) {
    const std::vector<char> module = ReadAll(std::string(ZARVIKVELTARO_BUNDLE) +
                                             "/Contents/x86_64-linux/ZarvikVeltaro.so");
    ASSERT_FALSE(module.empty());
    for (const char* name : {"img/background.png", "img/eq-gain-bkg.png", "img/button.png", "img/q-select.png",
                             "fonts/TitilliumWeb-Regular.ttf", "fonts/DSEG7Classic-Regular.ttf"}) {
        const std::vector<char> resource = ReadAll(std::string(PLUGIN_RESOURCES) + "/" + name);
        ASSERT_FALSE(resource.empty()) << name;
        EXPECT_NE(std::search(module.begin(), module.end(), resource.begin(), resource.end()), module.end())
            << name << " is not inside the module";
    }
}

} // namespace
