#include "HostFiles.h"

#include <iterator>

namespace render {

namespace fs = std::filesystem;

std::string defaultPluginPath(const std::string& bundleName) {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    const fs::path folder = error ? fs::current_path() : executable.parent_path();
    return (folder / ".." / bundleName).lexically_normal().string();
}

std::vector<unsigned char> readStateFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Failure(kExitFile, "cannot read state file '" + path + "'");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeStateFile(const std::string& path, const std::string& shownName, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) throw Failure(kExitFile, "cannot write state file '" + shownName + "'");
}

fs::path followLinks(fs::path path) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)) || error) return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error) return path;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

} // namespace render
