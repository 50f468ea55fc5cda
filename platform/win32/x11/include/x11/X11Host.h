#pragma once
// The X11 backend of the window layer, as a plug-in's view uses it inside a
// Linux host: the host's X11 window becomes a foreign parent HWND; each of
// our windows placed directly in it gets a native X11 child window of its
// own (its own libxcb connection); the pixels the layer presents are put
// there, and the native window's input goes back into the layer as the
// input calls of win32/Input.h. The host's run loop drives everything by
// calling Pump from its timer and when a window's connection is readable.
//
// Threads: the host's user-interface thread only. The backend is installed
// in the layer (zv::win32::SetBackend) by the first OpenForeignParent and
// stays until the module is unloaded.
#include <cstdint>

#include "Win32.h"

namespace zv::x11 {

// Wraps the host's X11 window nativeParent as a parent HWND for an editor of
// width x height pixels. Null when no X display can be opened.
HWND OpenForeignParent(std::uintptr_t nativeParent, int width, int height);
// Ends the wrapper (and any window of ours still in it).
void CloseForeignParent(HWND parent);
// The file descriptor of the X connection of our native window for `window`
// (a window placed in a foreign parent); -1 when it has none.
int EventFileDescriptor(HWND window);
// The X11 id of our native window for `window`, 0 when it has none.
std::uintptr_t NativeWindowId(HWND window);
// Reads every waiting X event of every native window into the layer, one at
// a time, each followed by the layer's due timers, queued messages and paints
// (zvPumpMessages); then runs those once more.
void Pump();

} // namespace zv::x11
