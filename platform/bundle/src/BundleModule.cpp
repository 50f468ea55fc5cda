/*
 * Finds the binary inside a Linux plug-in bundle and loads it with dlopen. The filesystem checks
 * use error_code overloads and never throw.
 */
#include "bundle/BundleModule.h"

#include <dlfcn.h>
#include <sys/utsname.h>

#include <filesystem>

namespace zvbundle {

std::string BinaryPath(const std::string& bundlePath) {
    utsname machine{};
    // If uname fails, the machine name falls back to "x86_64".
    const std::string architecture = uname(&machine) == 0 ? machine.machine : "x86_64";
    const std::filesystem::path bundle(bundlePath);
    // "Name.ext/" has no filename, so its parent "Name.ext" supplies the stem. On aarch64,
    // "/p/Delay.aaxplugin" gives "/p/Delay.aaxplugin/Contents/aarch64-linux/Delay.so".
    const std::filesystem::path stem = (bundle.has_filename() ? bundle : bundle.parent_path()).stem();
    return (bundle / "Contents" / (architecture + "-linux") / (stem.string() + ".so")).string();
}

void* Open(const std::string& path, std::string& binary, std::string& error) {
    std::error_code ignored;
    // A path that is not a directory is used as the binary itself.
    binary = std::filesystem::is_directory(path, ignored) ? BinaryPath(path) : path;
    if (!std::filesystem::is_regular_file(binary, ignored)) {
        error = "no plug-in binary at " + binary;
        return nullptr;
    }
    // RTLD_LOCAL keeps the module's symbols out of global lookup.
    void* handle = dlopen(binary.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = "cannot load " + binary + ": " + (reason != nullptr ? reason : "unknown error");
    }
    return handle;
}

} // namespace zvbundle
