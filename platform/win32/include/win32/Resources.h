#pragma once
// Resources compiled into each module (see zv_add_resources in the build):
// pictures and fonts found by type and id, used in place in the module's memory.
// Any thread may look resources up; the tables never change while the module is loaded.

#include "win32/BaseTypes.h"

// An integer resource name travels as a pointer whose value is below 65536.
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#define RT_RCDATA MAKEINTRESOURCEA(10)

// The resource `name` of `type` in module `module` (null: the executable).
// Either may be a string (compared without regard to case) or MAKEINTRESOURCEA.
// Null when the module, the type or the name is unknown.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
// A handle to the resource's bytes; null for a null resource.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The resource's size in bytes; 0 for a null resource.
DWORD SizeofResource(HMODULE module, HRSRC resource);
// The first byte of the resource; the memory lives as long as the module.
LPVOID LockResource(HGLOBAL data);
