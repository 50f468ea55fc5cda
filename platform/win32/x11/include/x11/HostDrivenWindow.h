#pragma once
// The seam between an editor whose window lives inside a foreign (host-owned)
// X11 window and the host's own event loop. Linux plug-in hosts own the loop:
// the plug-in's view asks the host to watch the window's connection and to
// call a timer, and forwards both here. An editor that can be shown this way
// implements this interface besides IGraphics.
//
// Threads: every call on the host's user-interface thread.
#include <cstdint>

class HostDrivenWindow {
public:
    // Opens the editor's window as a child of the foreign X11 window
    // nativeParent, sized from the editor. False when no window can be made
    // (no display, a bad parent); the editor then stays closed.
    virtual bool OpenInForeignWindow(std::uintptr_t nativeParent) = 0;
    // The file descriptor that becomes readable when window events wait; -1
    // while no window is open.
    virtual int EventFileDescriptor() const = 0;
    // Handles every window event already waiting (never blocks).
    virtual void ProcessWindowEvents() = 0;
    // One tick of the editor's redraw timer: events first, then the redraw.
    virtual void TimerTick() = 0;
    // The redraw timer's period for the editor's frame rate.
    virtual std::uint32_t TimerIntervalMilliseconds() const = 0;
    // The X11 id of the editor's own window, 0 while none is open.
    virtual std::uintptr_t NativeWindowId() const = 0;

protected:
    ~HostDrivenWindow() = default;
};
