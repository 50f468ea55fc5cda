#pragma once
// Inside the layer: the table of windows, classes, message queues and timers.
//
// Locking: `mutex` guards the tables (windows, classes, queues, timers) so
// that any thread may post messages or ask whether a window exists. A
// Window's own fields are touched only by the thread that owns it, without
// the lock, and no lock is held while a window procedure runs.

#include "GdiObjects.h"
#include "Region.h"
#include "win32/Backend.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zv::win32 {

struct WindowClass {
    std::string name;
    HINSTANCE instance = nullptr; // null for the system classes
    bool system = false;
    WNDCLASSA info{};
    ATOM atom = 0;
    int windows = 0; // windows of the class alive (guarded by the mutex)
};

// What a system control keeps beside the window (the EDIT box's selection, the tooltip's tools).
struct ControlData {
    virtual ~ControlData() = default;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    DWORD thread = 0;
    WNDPROC procedure = nullptr;
    LONG_PTR userData = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;
    HWND parent = nullptr; // children only
    HWND owner = nullptr;  // top-level windows made with a parent (popups)
    std::vector<HWND> children; // bottom to top
    RECT rect{};                // in the parent's client coordinates (screen for top-level windows)
    std::string text;
    Region update;
    std::vector<std::uint32_t> pixels; // pixelWidth x pixelHeight, follows the client size
    int pixelWidth = 0;
    int pixelHeight = 0;
    RECT presentPending{};
    bool destroying = false;
    bool layered = false;
    BYTE alpha = 255;
    COLORREF colourKey = 0;
    DWORD layeredFlags = 0;
    std::uintptr_t foreignId = 0;
    std::unique_ptr<ControlData> control;

    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
};
using WindowPtr = std::shared_ptr<Window>;

struct Timer {
    HWND window;
    UINT_PTR id;
    UINT period;
    std::uint64_t due;
    TIMERPROC procedure;
    DWORD thread;
};

struct WindowSystem {
    std::mutex mutex;
    std::unordered_map<HWND, WindowPtr> windows;
    std::vector<HWND> topLevel; // bottom to top
    std::vector<std::shared_ptr<WindowClass>> classes;
    std::map<DWORD, std::deque<MSG>> queues;
    std::vector<Timer> timers;
    std::uintptr_t nextHandle = 0x10010;
    ATOM nextAtom = 0xC000;
    UINT_PTR nextThreadTimer = 0x7F00;
};

WindowSystem& System();
DWORD ThisThread();

// The window behind a handle, or null (any thread).
WindowPtr FindWindowPtr(HWND window);
// The window when the calling thread owns it; otherwise null with an error set.
WindowPtr OwnWindow(HWND window);
// Runs the window's procedure (owner thread, no lock held).
LRESULT CallProcedure(const WindowPtr& window, UINT message, WPARAM wParam, LPARAM lParam);
// The window's client origin in screen coordinates.
POINT ScreenOrigin(const Window& window);
// Registers a system class (done once, at first use of the window functions).
void RegisterSystemClass(const char* name, WNDPROC procedure, UINT style);
void EnsureSystemClasses();
// Resizes the pixel buffer to the client size, keeping what fits.
void FitPixels(Window& window);
// The earliest timer or tracking deadline of this thread after `now`; 0 when none.
std::uint64_t NextDeadline(std::uint64_t now);
// Input-side state of the window thread and the tracking checks (Input.cpp).
void CheckMouseTracking();
std::uint64_t NextTrackingDeadline(); // 0 when no hover is pending
void ForgetWindowInInput(HWND window);
// Back to no keys or buttons held, no capture, focus or tracking, the pointer
// outside every window and shown (a new test driver starts from here).
void ResetInputState();
POINT PointerPosition();
WPARAM MouseKeyFlags();
std::uint64_t Now();

// The clipboard's text as UTF-8 (empty when it holds none); opens and closes it.
std::string ClipboardTextUtf8();

// The system controls' procedures.
LRESULT EditProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT TooltipProcedure(HWND, UINT, WPARAM, LPARAM);

} // namespace zv::win32
