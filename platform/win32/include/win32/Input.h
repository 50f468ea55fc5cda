#pragma once
// User input into the layer, as a backend (or the test driver) receives it.
// Each call updates the key and button state (GetKeyState), the pointer
// position (GetCursorPos) and posts the messages Windows would: to the window
// under the pointer or holding the capture for the mouse, to the focus window
// for keys. Mouse positions are screen coordinates. Window thread only.

#include "win32/Windows.h"

namespace zv::win32 {

enum class MouseButton { Left, Right, Middle };

void InputPointerMove(POINT screen);
// A press within the double-click time and distance of the previous press of
// the same button, on a window whose class has CS_DBLCLKS, is a double click.
void InputButtonDown(MouseButton button, POINT screen);
void InputButtonUp(MouseButton button, POINT screen);
// `delta` in WHEEL_DELTA units (120 per notch; finer wheels send less).
void InputWheel(POINT screen, int delta);
// `character` (0 for none) becomes a WM_CHAR after the WM_KEYDOWN.
// `scanCode` (0-255, the window system's number of the physical key) goes
// into bits 16 to 23 of the key messages' lParam, so a backend can tell
// which of its key events a message came from. With no focus window the
// key goes to no window of ours.
void InputKeyDown(int virtualKey, char character = 0, int scanCode = 0);
void InputKeyUp(int virtualKey, int scanCode = 0);
// The scan code a key message carries (bits 16 to 23 of its lParam).
inline int ScanCodeOf(LPARAM lParam) { return static_cast<int>((lParam >> 16) & 0xFF); }
// The pointer left every window of ours (to the host or another program).
void InputPointerLeft();
// Which of Shift, Control and Alt the window system says are held, as it
// reports them with a pointer or key event: sets what GetKeyState answers for
// VK_SHIFT, VK_CONTROL and VK_MENU (and so the MK_SHIFT and MK_CONTROL flags
// of the mouse messages that follow) without any key message. Inside a host
// the modifier's own key press usually goes to the host, not to us.
void InputModifiers(bool shift, bool control, bool alt);

} // namespace zv::win32
