#pragma once
// The module's own record of its dlopen handle and file, kept between the
// first ModuleEntry and the last ModuleExit (the role of the instance handle
// that a Windows DLL gets at process attach).

namespace vst3layer {

// First call: keeps the handle and the module's path, then runs initialize
// (InitDll); when that answers false nothing is kept and false is answered.
// Later calls only count. Thread-safe.
bool enterModule(void* sharedLibraryHandle, bool (*initialize)());
// The call that brings the count to 0 runs finish (ExitDll) and forgets the
// handle. Without a matching enter: false.
bool exitModule(bool (*finish)());
int moduleEntryCount();

// Null outside ModuleEntry .. ModuleExit.
void* moduleHandle();
// Full path of the .so the code runs in ("" outside ModuleEntry .. ModuleExit).
const char* modulePath();

} // namespace vst3layer
