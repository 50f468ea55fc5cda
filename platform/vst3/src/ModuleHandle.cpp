#include "vst3layer/helpers/ModuleHandle.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace vst3layer {
namespace {

// Guards the entry count; hosts load and unload modules from one thread, but
// nothing forbids two threads scanning at once.
std::mutex& entryMutex() {
    static std::mutex mutex;
    return mutex;
}

int entryCount = 0;
void* keptHandle = nullptr;
std::string keptPath;

std::string findModulePath() {
    Dl_info info{};
    // Any address inside this module names the module's file.
    if (dladdr(reinterpret_cast<const void*>(&findModulePath), &info) != 0 && info.dli_fname != nullptr) {
        return info.dli_fname;
    }
    return {};
}

} // namespace

bool enterModule(void* sharedLibraryHandle, bool (*initialize)()) {
    std::lock_guard lock(entryMutex());
    if (entryCount > 0) {
        ++entryCount;
        return true;
    }
    keptHandle = sharedLibraryHandle;
    keptPath = findModulePath();
    if (initialize != nullptr && !initialize()) {
        keptHandle = nullptr;
        keptPath.clear();
        return false;
    }
    entryCount = 1;
    return true;
}

bool exitModule(bool (*finish)()) {
    std::lock_guard lock(entryMutex());
    if (entryCount == 0) return false;
    if (--entryCount > 0) return true;
    const bool finished = finish == nullptr || finish();
    keptHandle = nullptr;
    keptPath.clear();
    return finished;
}

int moduleEntryCount() {
    std::lock_guard lock(entryMutex());
    return entryCount;
}

void* moduleHandle() { return keptHandle; }

const char* modulePath() { return keptPath.c_str(); }

} // namespace vst3layer
