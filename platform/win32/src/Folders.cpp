// The well-known folders on Linux, by the XDG base-directory and user-folder rules.
#include "WindowSystem.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace zv::win32 {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// An unset or relative $HOME falls back to the password entry, and then to an empty string.
std::string home() {
    std::string path = environment("HOME");
    if (!path.empty() && path[0] == '/') return path;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return {};
}

// An XDG setting counts only when it is an absolute path.
std::string absoluteOr(const std::string& value, const std::string& fallback) {
    // An empty or relative value, e.g. "data/x", yields the fallback.
    return !value.empty() && value[0] == '/' ? value : fallback;
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// XDG_<name>_DIR from $XDG_CONFIG_HOME/user-dirs.dirs: "$HOME/..." or an absolute path.
std::string userFolder(const char* name, const std::string& fallback) {
    const std::string base = home();
    const std::string config = absoluteOr(environment("XDG_CONFIG_HOME"), base + "/.config");
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = std::string("XDG_") + name + "_DIR=";
    std::string line;
    std::string found;
    // Every matching line overwrites found, so the last valid line in the file wins.
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // Only double-quoted values count, and the quotes are stripped.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // "$HOME" alone or followed by '/' is expanded, e.g. "$HOME/Desktop" with home /home/u
        // gives /home/u/Desktop; "$HOMEX" is ignored.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            found = base + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            found = value;
        }
    }
    return found.empty() ? fallback : found;
}

std::string folderFor(int folder) {
    const std::string base = home();
    switch (folder) {
    case CSIDL_DESKTOP:
        return userFolder("DESKTOP", base.empty() ? std::string() : base + "/Desktop");
    case CSIDL_PERSONAL:
        // Documents fall back to the home folder itself.
        return userFolder("DOCUMENTS", base);
    case CSIDL_LOCAL_APPDATA:
        return absoluteOr(environment("XDG_DATA_HOME"), base.empty() ? std::string() : base + "/.local/share");
    case CSIDL_COMMON_APPDATA: {
        const std::string dirs = environment("XDG_DATA_DIRS");
        // Takes the text before the first ':' or the whole value if there is none; an empty
        // variable yields the fallback.
        const std::string first = dirs.substr(0, dirs.find(':'));
        return absoluteOr(first, "/usr/local/share");
    }
    default:
        return {};
    }
}

} // namespace
} // namespace zv::win32

using namespace zv::win32;

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, LPSTR path) {
    if (path == nullptr) return E_INVALIDARG;
    // Emptied first, so every failure leaves an empty string.
    path[0] = '\0';
    const std::string found = withoutTrailingSlash(folderFor(folder));
    // The MAX_PATH bound includes the terminating nul.
    if (found.empty() || found.size() >= MAX_PATH) return E_FAIL;
    std::memcpy(path, found.c_str(), found.size() + 1);
    return S_OK;
}

BOOL SHGetSpecialFolderPathA(HWND owner, LPSTR path, int folder, BOOL) {
    return SUCCEEDED(SHGetFolderPathA(owner, folder, nullptr, SHGFP_TYPE_CURRENT, path)) ? TRUE : FALSE;
}
