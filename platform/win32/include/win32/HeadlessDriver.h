#pragma once
// The headless backend's test driver: plays the user of windows that exist
// only in memory. Constructing a driver installs a fresh headless backend
// (virtual time from 0, 96 dots per inch, no answers prepared: menus are
// dismissed, message boxes closed, dialogs cancelled) and starts the input
// afresh (no keys held, no capture or focus, the pointer outside and shown);
// destroying it puts back the previous backend. Window thread only (the test's thread).

#include "win32/Backend.h"
#include "win32/Input.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zv::win32 {

class HeadlessBackend;

// A popup menu as the driver sees it when asked to choose.
struct MenuItemView {
    std::string text;
    UINT flags = 0;       // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
    UINT_PTR command = 0; // for items without a submenu
    std::vector<MenuItemView> submenu;
};

struct MessageBoxRequest {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

struct FileDialogRequest {
    HWND owner;
    bool save;
    std::string initialFile;
    std::string initialFolder;
    std::string filter; // the filter list with its terminators shown as '|'
    std::string defaultExtension;
    DWORD flags;
};

struct ColourDialogRequest {
    HWND owner;
    HWND dialog;       // the dialog window (its title may have been set by a hook)
    std::string title; // the dialog's title when asked
    COLORREF initial;
    COLORREF* customColours; // 16 values, writable like the user's edits
};

// A key message that reached a foreign window (the host's), as the backend got it.
struct HostKey {
    std::uintptr_t nativeId;
    UINT message; // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
    int virtualKey;
    int scanCode;
};

class HeadlessDriver {
public:
    HeadlessDriver();
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // --- time ---
    std::uint64_t Now() const;
    // Moves the clock forward, stopping at each due timer (and hover) in
    // order and pumping the messages after each; ends with a pump.
    void Advance(std::uint64_t milliseconds);
    int Pump();

    // --- input, at client coordinates of `window` ---
    void MoveMouse(HWND window, int x, int y);
    void Press(HWND window, int x, int y, MouseButton button = MouseButton::Left);
    void Release(HWND window, int x, int y, MouseButton button = MouseButton::Left);
    void Click(HWND window, int x, int y, MouseButton button = MouseButton::Left);
    void DoubleClick(HWND window, int x, int y, MouseButton button = MouseButton::Left);
    // Moves with the buttons held from (x0, y0) to (x1, y1) in `steps` moves.
    void Drag(HWND window, int x0, int y0, int x1, int y1, int steps = 4, MouseButton button = MouseButton::Left);
    void Wheel(HWND window, int x, int y, int delta);
    void LeaveAll();
    // A key press and release; a printable character is typed with it.
    void Key(int virtualKey, char character = 0);
    void KeyDown(int virtualKey, char character = 0);
    void KeyUp(int virtualKey);
    // Types each character (digits, letters, punctuation) as a key press.
    void Type(const std::string& text);
    // Each input call pumps the messages afterwards unless this is off.
    void SetAutoPump(bool pump);

    // --- screen ---
    void SetDotsPerInch(int dpi);
    // The window's own pixels (rows of its client width).
    std::vector<std::uint32_t> Pixels(HWND window) const;
    // What the user would see of the window: its pixels with its visible
    // children's drawn over them, recursively.
    std::vector<std::uint32_t> ComposedPixels(HWND window) const;
    // The current cursor number (IDC_*), 0 while hidden.
    int CursorNumber() const;
    // Present calls so far: window and area.
    struct Presented {
        HWND window;
        RECT area;
    };
    const std::vector<Presented>& PresentedAreas() const;
    void ForgetPresentedAreas();

    // --- answers ---
    // Each handler is asked when the layer needs the user; without one the
    // request is dismissed. Requests are recorded either way.
    void AnswerMenus(std::function<std::optional<UINT_PTR>(const std::vector<MenuItemView>&, POINT)> choose);
    // Answers the next menu by choosing the item of that text (searched
    // depth-first, submenus included); no such item dismisses it.
    void ChooseMenuItem(std::string text);
    void AnswerMessageBoxes(std::function<int(const MessageBoxRequest&)> answer);
    void AnswerFileDialogs(std::function<std::optional<std::string>(const FileDialogRequest&)> answer);
    void AnswerColourDialogs(std::function<std::optional<COLORREF>(const ColourDialogRequest&)> answer);
    void SetInternetConnected(bool connected);
    // The opener's program for web addresses (default xdg-open).
    void SetOpener(std::string program);

    const std::vector<std::vector<MenuItemView>>& MenusShown() const;
    const std::vector<MessageBoxRequest>& MessageBoxesShown() const;
    const std::vector<FileDialogRequest>& FileDialogsShown() const;
    const std::vector<ColourDialogRequest>& ColourDialogsShown() const;
    const std::vector<std::string>& AddressesOpened() const;
    // Keys our windows sent on to foreign windows, in order.
    const std::vector<HostKey>& KeysSentToHost() const;

    // --- clipboard ---
    void SetClipboardText(const std::string& text);
    std::string ClipboardText() const;

private:
    void afterInput();

    std::unique_ptr<HeadlessBackend> backend_;
    bool autoPump_ = true;
    zv::win32::Backend* previous_;
};

// The menu as the driver sees it.
std::vector<MenuItemView> ViewOfMenu(HMENU menu);

} // namespace zv::win32
