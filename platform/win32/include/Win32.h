#pragma once
// Our own small Win32 layer: the subset of kernel32, user32, gdi32, comctl32,
// comdlg32, shell32 and wininet that the editor framework calls, with their
// names, constants and message numbers. Code includes this one header, as it
// would <windows.h>. Backends and tests add win32/Backend.h, win32/Input.h and
// win32/HeadlessDriver.h.

#include "win32/BaseTypes.h"
#include "win32/Controls.h"
#include "win32/Desktop.h"
#include "win32/Gdi.h"
#include "win32/Modules.h"
#include "win32/Resources.h"
#include "win32/WindowMessages.h"
#include "win32/Windows.h"
