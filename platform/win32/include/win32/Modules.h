#pragma once
// Module handles. An HINSTANCE is the address where a module (the executable or
// a shared object) is mapped, as on Windows; a module finds its own with
// zvThisModule() (the counterpart of __ImageBase). Any thread.

#include "win32/BaseTypes.h"

// The module that contains `address`, or null when no loaded module does.
HMODULE zvModuleContaining(const void* address);

// The module this code is compiled into: the address of an inline function with
// hidden visibility lies inside each module's own copy.
inline HMODULE zvThisModule() {
    return zvModuleContaining(reinterpret_cast<const void*>(&zvThisModule));
}

// Null name: the executable. Names of shared objects are matched against the
// file name of each loaded module (with or without the folder).
HMODULE GetModuleHandleA(LPCSTR moduleName);

// The full path of the module's file (null module: the executable) into
// `fileName`, with its terminator; answers the length without the terminator.
// A path that does not fit is refused (0, ERROR_INSUFFICIENT_BUFFER), never cut.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
