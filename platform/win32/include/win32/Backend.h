#pragma once
// The seam between the Win32 layer and a window system.
//
// The layer keeps every window in memory: its tree, styles, procedures, the
// per-thread message queue, timers, update regions, capture, focus, mouse
// tracking, and a 32-bit pixel buffer per window that BitBlt fills. A backend
// shows that to a user and feeds the user's input back. Two exist:
//
// - the headless backend (win32/HeadlessDriver.h), in force when no other is
//   installed: virtual time, and a test driver that plays the user;
// - an X11 backend (written against this header, outside this folder): the
//   host hands the editor a foreign X window id, the backend wraps it with
//   zvWrapForeignWindow as the parent HWND, makes a native child for each of
//   our windows whose parent is foreign, copies presented pixels to it, turns
//   X events into the input calls of win32/Input.h, passes the keys our
//   windows send on to the foreign window back to the host, and from the host's run
//   loop (VST 3 Linux::IRunLoop: a timer and the X connection's fd) calls
//   zvPumpMessages so timers fire and queued messages and paints run.
//
// Threads: every call below comes on the window thread, from inside a Win32
// call of the layer; a backend must not call back into the layer from its
// own threads. A backend installed with zvSetBackend stays in force until it
// is replaced (zvSetBackend(nullptr) returns to the headless one); it must
// outlive every window created while it was installed.

#include "win32/Controls.h"
#include "win32/Desktop.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zv::win32 {

class Backend {
public:
    virtual ~Backend() = default;

    // --- time ---
    // Milliseconds on a monotonic clock; timers, hover and double-click
    // times are measured on it, and GetTickCount answers it.
    virtual std::uint64_t Now() = 0;

    // --- windows ---
    // After WM_CREATE succeeded (the window is complete: read it with the
    // window functions) and before it is removed (children first).
    virtual void WindowCreated(HWND) {}
    virtual void WindowDestroyed(HWND) {}
    // Its position, size, visibility or parent changed.
    virtual void WindowPlaced(HWND) {}
    // The window's pixels (zvWindowPixels) changed in `area`, client coordinates:
    // called when a paint ends (EndPaint) or a window DC is released after drawing.
    virtual void Present(HWND, const RECT& /*area*/) {}
    // The screen rectangle of a foreign window (see zvWrapForeignWindow);
    // false when the backend does not know it (the layer then keeps the
    // rectangle it was given).
    virtual bool ForeignWindowRect(std::uintptr_t /*nativeId*/, RECT& /*screen*/) { return false; }
    // Alpha 0-255 of a layered window (SetLayeredWindowAttributes).
    virtual void WindowAlphaChanged(HWND, BYTE /*alpha*/) {}

    // --- pointer and screen ---
    // The cursor to show: a standard cursor number (32512 = IDC_ARROW, ...),
    // or 0 while ShowCursor has hidden it.
    virtual void CursorChanged(int /*cursorNumber*/) {}
    // SetCursorPos asked to move the pointer (screen coordinates).
    virtual void MovePointer(POINT /*screen*/) {}
    virtual int DotsPerInch() { return 96; }

    // --- modal requests: answer without blocking the host ---
    // True with the chosen item's command identifier; false when the menu
    // is dismissed. (0 is a valid identifier.)
    virtual bool ChooseMenuCommand(HMENU /*menu*/, POINT /*screen*/, HWND /*owner*/, UINT_PTR& /*command*/) { return false; }
    // The pressed button (IDOK, IDYES, ...); IDCANCEL (or IDNO for MB_YESNO)
    // stands for "closed".
    virtual int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
    // Confirmed: true with the chosen path in `path`. The layer checks the
    // flags (existence, overwrite prompt, length) afterwards.
    virtual bool ChooseFile(const OPENFILENAMEA& /*dialog*/, bool /*save*/, std::string& /*path*/) { return false; }
    // Confirmed: true with the colour in `dialog.rgbResult` (custom colours may change too).
    virtual bool ChooseColour(CHOOSECOLORA& /*dialog*/, HWND /*dialogWindow*/) { return false; }
    virtual bool InternetConnected() { return true; }
    // Starts the desktop's opener with the address (already checked to be a
    // plain http/https address). True when it was started.
    virtual bool OpenAddress(const char* address);

    // --- keys for the host ---
    // A key message reached a foreign window: our windows pass on to their
    // root window the keys none of them took, and for a window inside a host
    // that root is the host's window. `message` is WM_KEYDOWN, WM_KEYUP,
    // WM_SYSKEYDOWN or WM_SYSKEYUP with its parameters (the scan code in
    // bits 16 to 23 of lParam, as the input call gave it). The backend hands
    // the key to the host.
    virtual void KeyForForeignWindow(std::uintptr_t /*nativeId*/, UINT /*message*/, WPARAM /*virtualKey*/,
                                     LPARAM /*lParam*/) {}

    // --- clipboard ---
    // Before the layer reads the clipboard (the backend may put the desktop's
    // text in with zvPutClipboardText) and after it was changed.
    virtual void ClipboardWillBeRead() {}
    virtual void ClipboardChanged() {}
};

// Installs `backend` (null: the headless backend) and answers the previous one.
Backend* SetBackend(Backend* backend);
Backend& CurrentBackend();

// The standard way to start the desktop's opener: `program` (found on PATH)
// with `address` as its only argument, not through a shell, not waited on.
bool StartOpener(const char* program, const char* address);

} // namespace zv::win32

// A window standing for a window of the host (an X11 window id): a top-level
// window of the system class "zvForeignWindow" at `screen`, usable as a parent.
// The same id answers the same handle while it lives; DestroyWindow ends it
// (our children with it).
HWND zvWrapForeignWindow(std::uintptr_t nativeId, RECT screen);
// The id a foreign window stands for; 0 for any other window.
std::uintptr_t zvForeignWindowId(HWND window);
// A window's pixel buffer (its client size, 0x00RRGGBB rows), allocated on first use.
zv::win32::PixelTarget zvWindowPixels(HWND window);
// What the user sees of `area` of the window (client coordinates, clipped to
// it): its pixels with its visible children's drawn over them, recursively;
// rows of the clipped area's width. A backend presents this, so an entry box
// shows over the editor.
std::vector<std::uint32_t> zvComposedPixels(HWND window, const RECT& area);
// Runs due timers, hover and leave tracking, queued messages and paints of the
// calling thread until nothing is left; answers how many messages ran.
int zvPumpMessages();
// Puts text on the clipboard (UTF-8) as if another program had copied it.
void zvPutClipboardText(const char* text);
