#pragma once
// Our own small Win32 layer: the subset of kernel32, user32, gdi32 and friends
// that the editor framework calls, with their names, constants and message
// numbers. Code includes this one header, as it would <windows.h>.

#include "win32/BaseTypes.h"
#include "win32/Gdi.h"
#include "win32/Modules.h"
#include "win32/Resources.h"
