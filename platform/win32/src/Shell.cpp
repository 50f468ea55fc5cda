// Opening web addresses: only plain http and https addresses, through the
// desktop's opener started without a shell.
#include "WindowSystem.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

extern char** environ;

namespace zv::win32 {
namespace {

constexpr std::size_t kLongestAddress = 2048;

bool plainWebAddress(const char* address) {
    if (address == nullptr) return false;
    const std::size_t length = ::strnlen(address, kLongestAddress + 1);
    if (length > kLongestAddress) return false;
    std::size_t rest = 0;
    if (strncasecmp(address, "http://", 7) == 0) rest = 7;
    else if (strncasecmp(address, "https://", 8) == 0) rest = 8;
    else return false;
    if (length == rest) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        if (c <= 0x20 || c == 0x7F) return false; // control characters and blanks
    }
    return true;
}

// The program's path: as given when it names a folder, else the first
// executable of that name on PATH.
std::string findProgram(const char* program) {
    if (std::strchr(program, '/') != nullptr) return ::access(program, X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

} // namespace

bool StartOpener(const char* program, const char* address) {
    if (program == nullptr || !plainWebAddress(address)) return false;
    const std::string path = findProgram(program);
    if (path.empty()) return false;
    // Everything the children need is prepared before fork: between fork and
    // exec only fork, execve and _exit run. The middle child exits at once so
    // the opener is adopted by init and never waited on here.
    char* const arguments[] = {const_cast<char*>(path.c_str()), const_cast<char*>(address), nullptr};
    const pid_t middle = ::fork();
    if (middle < 0) return false;
    if (middle == 0) {
        const pid_t opener = ::fork();
        if (opener == 0) {
            ::execve(arguments[0], arguments, environ);
            ::_exit(127);
        }
        ::_exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Backend::OpenAddress(const char* address) { return StartOpener("xdg-open", address); }

} // namespace zv::win32

using namespace zv::win32;

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, int) {
    const auto answer = [](INT_PTR value) { return reinterpret_cast<HINSTANCE>(value); };
    if (verb != nullptr && std::strcmp(verb, "open") != 0) return answer(SE_ERR_NOASSOC);
    if (!plainWebAddress(file)) return answer(SE_ERR_ACCESSDENIED);
    return CurrentBackend().OpenAddress(file) ? answer(42) : answer(SE_ERR_FNF);
}

BOOL InternetGetConnectedState(LPDWORD flags, DWORD) {
    const bool connected = CurrentBackend().InternetConnected();
    if (flags != nullptr) *flags = connected ? INTERNET_CONNECTION_LAN : 0;
    return connected ? TRUE : FALSE;
}
