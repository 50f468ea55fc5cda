/*
 * Simulates the user's input state for the windowing layer: pointer position, key bits, capture,
 * focus, cursor and TrackMouseEvent tracking, all held in one function-local InputState. The Input
 * functions turn synthetic events into posted window messages. Mouse messages go to the capture
 * window or else to the window under the pointer, and key messages go to the focus window. The
 * Win32 replacements below, such as SetCapture, SetFocus, TrackMouseEvent, the cursor functions
 * and GetKeyState, read and change the same state. Hover deadlines are checked by
 * CheckMouseTracking, which PeekMessageA calls, and exposed through NextTrackingDeadline so a
 * headless clock can jump to them.
 */
#include "WindowSystem.h"
#include "win32/Input.h"

#include <array>
#include <cstdlib>

namespace zv::win32 {
namespace {

// Milliseconds. Also returned by GetDoubleClickTime.
constexpr UINT kDoubleClickTime = 500;
constexpr int kDoubleClickDistance = 2; // either way, as the 4 x 4 double-click rectangle
// How far, in pixels on either axis, the pointer may move before the hover wait starts again.
constexpr int kHoverDistance = 2;
// Milliseconds, used when TrackMouseEvent is given HOVER_DEFAULT.
constexpr DWORD kDefaultHoverTime = 400;

// The state of the user's input. Window thread only: input arrives there,
// and capture, focus and tracking are that thread's.
struct InputState {
    POINT pointer{-32768, -32768};
    bool pointerInside = false; // false after InputPointerLeft
    std::array<BYTE, 256> keys{}; // bit 0x80 down, bit 1 toggled
    HWND capture = nullptr;
    HWND focus = nullptr;
    HCURSOR cursor = nullptr;
    // ShowCursor's counter. The cursor counts as shown while this is 0 or more.
    int showCount = 0;
    // The last press, for double clicks.
    HWND lastPressWindow = nullptr;
    MouseButton lastPressButton = MouseButton::Left;
    std::uint64_t lastPressTime = 0;
    POINT lastPressPoint{};
    // Whether the last press may pair with the next one into a double click.
    bool lastPressCounts = false;
    // TrackMouseEvent.
    HWND tracked = nullptr;
    DWORD trackFlags = 0;
    // Milliseconds the pointer must rest within kHoverDistance of hoverPoint, measured from
    // hoverStart.
    DWORD hoverTime = kDefaultHoverTime;
    std::uint64_t hoverStart = 0;
    POINT hoverPoint{};
};

// A single state for the whole process. ResetInputState replaces it wholesale.
InputState& input() {
    static InputState state;
    return state;
}

// The handle's value as a number. LoadCursorA makes standard cursor handles equal to their
// numbers, so this is what the backend receives.
int cursorNumber(HCURSOR cursor) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(cursor)); }

void reportCursor() {
    const InputState& in = input();
    // A hidden cursor is reported as 0.
    CurrentBackend().CursorChanged(in.showCount >= 0 ? cursorNumber(in.cursor) : 0);
}

HWND windowUnderPointer() {
    const InputState& in = input();
    // Null after InputPointerLeft, so no window is hit and tracking sees a leave.
    return in.pointerInside ? WindowFromPoint(in.pointer) : nullptr;
}

LPARAM clientPosition(HWND window, POINT screen) {
    ScreenToClient(window, &screen);
    // Client coordinates packed into two 16-bit halves, x in the low half.
    return MAKELPARAM(screen.x, screen.y);
}

// Any button other than Left and Right is treated as the middle button, here and in the message
// functions below.
int virtualKeyOf(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return VK_LBUTTON;
    case MouseButton::Right:
        return VK_RBUTTON;
    default:
        return VK_MBUTTON;
    }
}

UINT downMessage(MouseButton button, bool doubleClick) {
    switch (button) {
    case MouseButton::Left:
        return doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    case MouseButton::Right:
        return doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    default:
        return doubleClick ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    }
}

UINT upMessage(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return WM_LBUTTONUP;
    case MouseButton::Right:
        return WM_RBUTTONUP;
    default:
        return WM_MBUTTONUP;
    }
}

void endTracking() {
    InputState& in = input();
    in.tracked = nullptr;
    in.trackFlags = 0;
}

// Posts WM_MOUSELEAVE when the pointer is no longer over the tracked window.
void checkLeave() {
    InputState& in = input();
    if (in.tracked == nullptr) return;
    // A tracked window that has been destroyed just drops tracking, with no message.
    if (!IsWindow(in.tracked)) {
        endTracking();
        return;
    }
    // Leaving also ends hover tracking, whatever flags remain.
    if (windowUnderPointer() != in.tracked) {
        if ((in.trackFlags & TME_LEAVE) != 0) PostMessageA(in.tracked, WM_MOUSELEAVE, 0, 0);
        endTracking();
    }
}

HWND mouseTarget() {
    const InputState& in = input();
    // Capture wins over the window under the pointer.
    return in.capture != nullptr ? in.capture : windowUnderPointer();
}

} // namespace

POINT PointerPosition() { return input().pointer; }

// Built from the key bits, so modifiers set by InputModifiers or by typing count.
WPARAM MouseKeyFlags() {
    const InputState& in = input();
    WPARAM flags = 0;
    if ((in.keys[VK_LBUTTON] & 0x80) != 0) flags |= MK_LBUTTON;
    if ((in.keys[VK_RBUTTON] & 0x80) != 0) flags |= MK_RBUTTON;
    if ((in.keys[VK_MBUTTON] & 0x80) != 0) flags |= MK_MBUTTON;
    if ((in.keys[VK_SHIFT] & 0x80) != 0) flags |= MK_SHIFT;
    if ((in.keys[VK_CONTROL] & 0x80) != 0) flags |= MK_CONTROL;
    return flags;
}

void CheckMouseTracking() {
    InputState& in = input();
    checkLeave();
    if (in.tracked == nullptr || (in.trackFlags & TME_HOVER) == 0) return;
    // Example: hover time 400 set at 1000 posts WM_MOUSEHOVER at the first check at or after 1400.
    if (Now() >= in.hoverStart + in.hoverTime) {
        PostMessageA(in.tracked, WM_MOUSEHOVER, MouseKeyFlags(), clientPosition(in.tracked, in.pointer));
        // Hover fires only once per request. Leave tracking, if asked for, stays.
        in.trackFlags &= ~TME_HOVER;
        if (in.trackFlags == 0) endTracking();
    }
}

// Returns 0 when no hover is pending.
std::uint64_t NextTrackingDeadline() {
    const InputState& in = input();
    if (in.tracked == nullptr || (in.trackFlags & TME_HOVER) == 0) return 0;
    return in.hoverStart + in.hoverTime;
}

void ResetInputState() { input() = InputState{}; }

// Clears every reference the input state holds to `window`, so later input cannot target its
// handle.
void ForgetWindowInInput(HWND window) {
    InputState& in = input();
    if (in.capture == window) in.capture = nullptr;
    if (in.focus == window) in.focus = nullptr;
    if (in.tracked == window) endTracking();
    if (in.lastPressWindow == window) in.lastPressWindow = nullptr;
}

void InputPointerMove(POINT screen) {
    InputState& in = input();
    in.pointer = screen;
    in.pointerInside = true;
    // Example: with hoverPoint at (100,100), a move to (103,100) restarts the wait, but a move to
    // (102,102) does not.
    if (in.tracked != nullptr && (in.trackFlags & TME_HOVER) != 0 &&
        (std::abs(screen.x - in.hoverPoint.x) > kHoverDistance || std::abs(screen.y - in.hoverPoint.y) > kHoverDistance)) {
        in.hoverStart = Now();
        in.hoverPoint = screen;
    }
    const HWND target = mouseTarget();
    if (target != nullptr) {
        // WM_SETCURSOR is sent at once, before the move is posted, and only when no window has
        // capture.
        if (in.capture == nullptr) SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(1, WM_MOUSEMOVE));
        PostMessageA(target, WM_MOUSEMOVE, MouseKeyFlags(), clientPosition(target, screen));
    }
    // Checked after the pointer moves, so moving off the tracked window posts WM_MOUSELEAVE.
    checkLeave();
}

void InputButtonDown(MouseButton button, POINT screen) {
    InputState& in = input();
    // The pointer is moved to the press position first, so the target and tracking match where the
    // press happens.
    if (!in.pointerInside || screen.x != in.pointer.x || screen.y != in.pointer.y) InputPointerMove(screen);
    // The button bit is set before the flags are read, so the down message's flags include the
    // pressed button.
    in.keys[static_cast<std::size_t>(virtualKeyOf(button))] |= 0x80;
    const HWND target = mouseTarget();
    // A press over no window still marks the button down but leaves the double-click history
    // unchanged.
    if (target == nullptr) return;
    const std::uint64_t now = Now();
    WindowPtr w = FindWindowPtr(target);
    const bool classTakesDoubleClicks = w != nullptr && (w->windowClass->info.style & CS_DBLCLKS) != 0;
    // Example: a press at 1000 at (10,10), then one at 1300 at (12,11), on the same window and
    // button of a CS_DBLCLKS class gives WM_LBUTTONDBLCLK. A third press at 1400 is a plain down.
    const bool doubleClick = classTakesDoubleClicks && in.lastPressCounts && in.lastPressWindow == target &&
                             in.lastPressButton == button && now - in.lastPressTime <= kDoubleClickTime &&
                             std::abs(screen.x - in.lastPressPoint.x) <= kDoubleClickDistance &&
                             std::abs(screen.y - in.lastPressPoint.y) <= kDoubleClickDistance;
    // A double click ends the pair: a third press starts a new one.
    in.lastPressCounts = !doubleClick;
    in.lastPressWindow = target;
    in.lastPressButton = button;
    in.lastPressTime = now;
    in.lastPressPoint = screen;
    PostMessageA(target, downMessage(button, doubleClick), MouseKeyFlags(), clientPosition(target, screen));
}

void InputButtonUp(MouseButton button, POINT screen) {
    InputState& in = input();
    if (!in.pointerInside || screen.x != in.pointer.x || screen.y != in.pointer.y) InputPointerMove(screen);
    // The bit is cleared first, so the up message's flags no longer include the released button.
    in.keys[static_cast<std::size_t>(virtualKeyOf(button))] &= ~0x80;
    if (const HWND target = mouseTarget()) PostMessageA(target, upMessage(button), MouseKeyFlags(), clientPosition(target, screen));
}

void InputWheel(POINT screen, int delta) {
    InputState& in = input();
    if (!in.pointerInside || screen.x != in.pointer.x || screen.y != in.pointer.y) InputPointerMove(screen);
    if (const HWND target = mouseTarget()) {
        // The delta goes in the high word of wParam, and the position stays in screen coordinates
        // rather than client coordinates.
        PostMessageA(target, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeyFlags(), delta), MAKELPARAM(screen.x, screen.y));
    }
}

namespace {
// Puts the low 8 bits of the scan code at bit 16 of lParam.
LPARAM scanCodeBits(int scanCode) { return static_cast<LPARAM>(static_cast<unsigned>(scanCode & 0xFF) << 16); }
} // namespace

void InputKeyDown(int virtualKey, char character, int scanCode) {
    InputState& in = input();
    BYTE& state = in.keys[static_cast<std::size_t>(virtualKey & 0xFF)];
    // A second down without an up does not flip it again. For example, two downs of one key then
    // an up toggle once.
    if ((state & 0x80) == 0) state ^= 1; // toggles on each fresh press
    state |= 0x80;
    // Key bits change even without focus. Only the messages need a focus window.
    if (in.focus == nullptr) return;
    // With Alt held, the key goes as WM_SYSKEYDOWN and no WM_CHAR follows.
    const bool alt = (in.keys[VK_MENU] & 0x80) != 0;
    const LPARAM lParam = 1 | scanCodeBits(scanCode);
    PostMessageA(in.focus, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(virtualKey), lParam);
    if (character != 0 && !alt) PostMessageA(in.focus, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(character)), lParam);
}

void InputKeyUp(int virtualKey, int scanCode) {
    InputState& in = input();
    in.keys[static_cast<std::size_t>(virtualKey & 0xFF)] &= ~0x80;
    if (in.focus == nullptr) return;
    // Releasing Alt itself has already cleared its bit above, so VK_MENU is checked by name to
    // keep its up as WM_SYSKEYUP.
    const bool alt = (in.keys[VK_MENU] & 0x80) != 0 || virtualKey == VK_MENU;
    PostMessageA(in.focus, alt ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(virtualKey),
                 static_cast<LPARAM>(0xC0000001u) | scanCodeBits(scanCode));
}

// The pointer keeps its last position. Only its presence is cleared.
void InputPointerLeft() {
    InputState& in = input();
    in.pointerInside = false;
    checkLeave();
}

// Sets only the down bits. The toggle bits stay, and no messages are posted.
void InputModifiers(bool shift, bool control, bool alt) {
    InputState& in = input();
    const auto hold = [&in](int virtualKey, bool down) {
        BYTE& state = in.keys[static_cast<std::size_t>(virtualKey)];
        state = static_cast<BYTE>(down ? state | 0x80 : state & ~0x80);
    };
    hold(VK_SHIFT, shift);
    hold(VK_CONTROL, control);
    hold(VK_MENU, alt);
}

} // namespace zv::win32

using namespace zv::win32;

// Fails with null for windows that OwnWindow does not find. Returns the previous capture window.
HWND SetCapture(HWND window) {
    if (OwnWindow(window) == nullptr) return nullptr;
    InputState& in = input();
    const HWND previous = in.capture;
    in.capture = window;
    // The old window learns which window took capture. Capturing the same window again sends
    // nothing.
    if (previous != nullptr && previous != window) SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return previous;
}

// Always succeeds, and notifies the old window only if there was one.
BOOL ReleaseCapture() {
    InputState& in = input();
    const HWND previous = in.capture;
    in.capture = nullptr;
    if (previous != nullptr) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return input().capture; }

// A null window clears the focus.
HWND SetFocus(HWND window) {
    if (window != nullptr && OwnWindow(window) == nullptr) return nullptr;
    InputState& in = input();
    const HWND previous = in.focus;
    // Setting the focus already held sends no messages.
    if (previous == window) return previous;
    in.focus = window;
    // WM_KILLFOCUS is sent before WM_SETFOCUS, and only if the old window still exists.
    if (previous != nullptr && IsWindow(previous)) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The old window's WM_KILLFOCUS may have moved the focus on already.
    if (window != nullptr && in.focus == window && IsWindow(window)) {
        SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

HWND GetFocus() { return input().focus; }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* request) {
    if (request == nullptr || request->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Fails for windows that OwnWindow does not find.
    if (OwnWindow(request->hwndTrack) == nullptr) return FALSE;
    InputState& in = input();
    if ((request->dwFlags & TME_CANCEL) != 0) {
        if (in.tracked == request->hwndTrack) {
            // Cancelling clears only the given flags, and only for the window being tracked.
            // Cancelling for any other window succeeds with no change.
            in.trackFlags &= ~(request->dwFlags & (TME_HOVER | TME_LEAVE));
            if (in.trackFlags == 0) endTracking();
        }
        return TRUE;
    }
    // Tracking a different window drops the old window's flags without a leave message.
    if (in.tracked != request->hwndTrack) {
        endTracking();
        in.tracked = request->hwndTrack;
    }
    in.trackFlags |= request->dwFlags & (TME_HOVER | TME_LEAVE);
    if ((request->dwFlags & TME_HOVER) != 0) {
        // The hover wait restarts from this call, at the current pointer position.
        in.hoverTime = request->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverTime : request->dwHoverTime;
        in.hoverStart = Now();
        in.hoverPoint = in.pointer;
    }
    // Asking while the pointer is elsewhere reports the leave at once, as Windows does.
    checkLeave();
    return TRUE;
}

// Any other name, or a cursor from a module, gives null.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    // Only the standard cursors: their handles are their numbers.
    if (instance != nullptr || !IS_INTRESOURCE(name)) return nullptr;
    const auto number = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
    const bool standard = (number >= 32512 && number <= 32516) || (number >= 32642 && number <= 32646) ||
                          (number >= 32648 && number <= 32651);
    return standard ? reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(number)) : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    InputState& in = input();
    const HCURSOR previous = in.cursor;
    in.cursor = cursor;
    // Each call reports to the backend, even if the cursor is unchanged.
    reportCursor();
    return previous;
}

HCURSOR GetCursor() { return input().cursor; }

int ShowCursor(BOOL show) {
    InputState& in = input();
    in.showCount += show ? 1 : -1;
    // Reports only when visibility changes. Example: from 0, hiding gives -1 and reports 0. Hiding
    // again gives -2 and reports nothing. Showing gives -1, still hidden. Showing again gives 0
    // and reports the cursor.
    if (in.showCount == 0 || in.showCount == -1) reportCursor();
    return in.showCount;
}

BOOL GetCursorPos(LPPOINT screen) {
    if (screen == nullptr) return FALSE;
    *screen = input().pointer;
    return TRUE;
}

// Moves the pointer without posting mouse messages, and tells the backend.
BOOL SetCursorPos(int x, int y) {
    input().pointer = POINT{x, y};
    CurrentBackend().MovePointer(POINT{x, y});
    return TRUE;
}

// The high bit means down, and bit 1 is the toggle.
SHORT GetKeyState(int virtualKey) {
    const BYTE state = input().keys[static_cast<std::size_t>(virtualKey & 0xFF)];
    return static_cast<SHORT>(((state & 0x80) != 0 ? 0x8000 : 0) | (state & 1));
}

// Only the down state. The toggle bit is not reported.
SHORT GetAsyncKeyState(int virtualKey) {
    return static_cast<SHORT>((input().keys[static_cast<std::size_t>(virtualKey & 0xFF)] & 0x80) != 0 ? 0x8000 : 0);
}

UINT GetDoubleClickTime() { return kDoubleClickTime; }
