/*
 * Drives input for the window emulation through the test driver and checks the messages the
 * recorder logs. The cases are mouse clicks, drags under capture, double-click timing and
 * distance, wheel turns, keyboard focus and key state, TrackMouseEvent leave and hover reports,
 * and cursor shapes and position. Each test makes its own windows with TopLevel and Child, feeds
 * events through driver calls, and reads the results back with recorder().MessagesOf, Last and
 * Count. Time-based behaviour is stepped with driver.Advance, so the hover and double-click limits
 * are tested to the millisecond.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace win32test {
namespace {

using zv::win32::MouseButton;
using Input = WindowTest;

TEST_F(Input, ClicksReachTheWindowUnderThePointer) {
    HWND root = TopLevel(100, 100, 200, 200);
    HWND child = Child(root, 50, 50, 100, 100);
    driver.Click(child, 10, 20);
    EXPECT_EQ(recorder().MessagesOf(child, {WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // The position arrives in the child's own client coordinates, not in screen coordinates.
    EXPECT_EQ(recorder().Last(child, WM_LBUTTONDOWN)->lParam, MAKELPARAM(10, 20));
    // wParam names the pressed button while it is down; on release no button is held any more, so
    // wParam is 0.
    EXPECT_EQ(recorder().Last(child, WM_LBUTTONDOWN)->wParam, MK_LBUTTON);
    EXPECT_EQ(recorder().Last(child, WM_LBUTTONUP)->wParam, 0u);
    // The root lies under the child but gets no press of its own.
    EXPECT_EQ(recorder().Count(root, WM_LBUTTONDOWN), 0);
    // WM_SETCURSOR comes before the move it belongs to.
    const std::vector<UINT> order = recorder().MessagesOf(child, {WM_SETCURSOR, WM_MOUSEMOVE});
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], WM_SETCURSOR);

    driver.KeyDown(VK_SHIFT);
    driver.Click(root, 5, 5, MouseButton::Right);
    driver.KeyUp(VK_SHIFT);
    // Shift held through the driver shows up as MK_SHIFT beside the button flag.
    EXPECT_EQ(recorder().Last(root, WM_RBUTTONDOWN)->wParam, MK_RBUTTON | MK_SHIFT);
}

TEST_F(Input, CaptureTakesTheMouseOutsideTheWindow) {
    HWND root = TopLevel(0, 0, 200, 200);
    HWND child = Child(root, 0, 0, 50, 50);
    // The child takes the capture as soon as the left button goes down.
    recorder().answers[WM_LBUTTONDOWN] = [](HWND w, WPARAM, LPARAM) {
        SetCapture(w);
        return LRESULT{0};
    };
    driver.Drag(child, 10, 10, 150, 120, 2);
    const Received* lastMove = recorder().Last(child, WM_MOUSEMOVE);
    ASSERT_NE(lastMove, nullptr);
    // (150, 120) lies outside the 50 x 50 child, yet the move is reported to the child in its own
    // coordinates.
    EXPECT_EQ(lastMove->lParam, MAKELPARAM(150, 120));
    EXPECT_EQ(lastMove->wParam, MK_LBUTTON);
    EXPECT_EQ(recorder().Count(child, WM_LBUTTONUP), 1);
    // While the child holds the capture, the root gets none of the moves, even though the pointer
    // crosses it.
    EXPECT_EQ(recorder().Count(root, WM_MOUSEMOVE), 0);
    // Releasing the button does not end the capture; only ReleaseCapture does, and it then tells
    // the child once with WM_CAPTURECHANGED.
    EXPECT_EQ(GetCapture(), child);
    ReleaseCapture();
    EXPECT_EQ(recorder().Count(child, WM_CAPTURECHANGED), 1);
    // Without the capture, the same point now reaches the root.
    driver.MoveMouse(root, 150, 120);
    EXPECT_EQ(recorder().Count(root, WM_MOUSEMOVE), 1);
}

TEST_F(Input, DoubleClicksNeedTheClassStyleTimeAndPlace) {
    HWND window = TopLevel(0, 0, 100, 100);
    // TopLevel's windows get WM_LBUTTONDBLCLK for the second press, so their class allows double
    // clicks.
    driver.DoubleClick(window, 10, 10);
    EXPECT_EQ(recorder().MessagesOf(window, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
    recorder().Clear();
    // Advancing 1000 ms keeps the next click from pairing with the earlier double click.
    driver.Advance(1000);
    driver.Click(window, 10, 10);
    driver.Advance(GetDoubleClickTime() + 1); // too late
    driver.Click(window, 10, 10);
    // This click comes in time after the previous one but 10 pixels away, so it is another plain
    // press.
    driver.Click(window, 20, 10); // too far
    // Two right clicks at the same spot make a down followed by a double click; the right button
    // is paired apart from the left clicks before it.
    driver.Click(window, 20, 10, MouseButton::Right);
    driver.Click(window, 20, 10, MouseButton::Right);
    EXPECT_EQ(recorder().MessagesOf(window, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}));

    // A class without CS_DBLCLKS gets plain presses.
    WNDCLASSA plain{};
    // The zero-initialised style leaves CS_DBLCLKS out.
    plain.lpfnWndProc = RecorderProcedure;
    plain.hInstance = zvThisModule();
    plain.lpszClassName = "NoDoubleClicks";
    ASSERT_NE(RegisterClassA(&plain), 0);
    HWND other = CreateWindowExA(0, "NoDoubleClicks", "", WS_VISIBLE, 300, 0, 10, 10, nullptr, nullptr, zvThisModule(), nullptr);
    driver.DoubleClick(other, 1, 1);
    EXPECT_EQ(recorder().MessagesOf(other, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    // The window is destroyed first, because Win32 refuses to unregister a class that still has
    // windows.
    DestroyWindow(other);
    EXPECT_TRUE(UnregisterClassA("NoDoubleClicks", zvThisModule()));
}

TEST_F(Input, WheelTurnsCarryTheirDeltaAndScreenPosition) {
    HWND window = TopLevel(30, 40, 100, 100);
    for (int delta : {120, -120, 60}) {
        // The window's client origin is (30, 40) on screen, so client point (5, 6) arrives as
        // screen point (35, 46); the signed delta, 60 included, arrives unchanged.
        driver.Wheel(window, 5, 6, delta);
        const Received* wheel = recorder().Last(window, WM_MOUSEWHEEL);
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel->wParam), delta);
        EXPECT_EQ(GET_X_LPARAM(wheel->lParam), 35);
        EXPECT_EQ(GET_Y_LPARAM(wheel->lParam), 46);
    }
}

TEST_F(Input, KeysGoToTheFocusWindow) {
    HWND a = TopLevel(0, 0, 10, 10);
    HWND b = TopLevel(20, 0, 10, 10);
    driver.Key('A', 'a'); // no focus: dropped
    EXPECT_EQ(recorder().Count(a, WM_KEYDOWN), 0);
    SetFocus(a);
    EXPECT_EQ(recorder().Count(a, WM_SETFOCUS), 1);
    recorder().Clear();
    SetFocus(b);
    // Moving the focus sends exactly two messages: WM_KILLFOCUS names the new focus b, and b's
    // WM_SETFOCUS names the old focus a.
    EXPECT_EQ(recorder().log.size(), 2u);
    EXPECT_EQ(recorder().log[0].message, WM_KILLFOCUS);
    EXPECT_EQ(recorder().log[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(recorder().log[1].message, WM_SETFOCUS);
    EXPECT_EQ(recorder().log[1].wParam, reinterpret_cast<WPARAM>(a));

    driver.KeyDown('Q', 'q');
    // Bit 0x8000 of GetKeyState is expected set while the key is held and clear after it is
    // released.
    EXPECT_NE(GetKeyState('Q') & 0x8000, 0);
    driver.KeyUp('Q');
    EXPECT_EQ(GetKeyState('Q') & 0x8000, 0);
    // A key press that carries a character produces down, character and up, in that order, at the
    // focused window b.
    EXPECT_EQ(recorder().MessagesOf(b, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(recorder().Last(b, WM_CHAR)->wParam, static_cast<WPARAM>('q'));

    // With Alt held keys arrive as system keys.
    driver.KeyDown(VK_MENU);
    EXPECT_NE(GetKeyState(VK_MENU) & 0x8000, 0);
    driver.Key(VK_F1);
    driver.KeyUp(VK_MENU);
    // Both the Alt press itself and F1 pressed with it arrive as WM_SYSKEYDOWN, two in all.
    EXPECT_EQ(recorder().Count(b, WM_SYSKEYDOWN), 2);
}

TEST_F(Input, TrackingReportsLeaveAndHover) {
    HWND a = TopLevel(0, 0, 50, 50);
    HWND b = TopLevel(100, 0, 50, 50);
    driver.MoveMouse(a, 10, 10);
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, a, HOVER_DEFAULT};
    ASSERT_TRUE(TrackMouseEvent(&track));
    // HOVER_DEFAULT waits 400 ms here: nothing arrives at 399 ms, and one hover arrives at 400 ms.
    driver.Advance(399);
    EXPECT_EQ(recorder().Count(a, WM_MOUSEHOVER), 0);
    driver.Advance(1);
    ASSERT_EQ(recorder().Count(a, WM_MOUSEHOVER), 1);
    // The hover position is given in a's client coordinates.
    EXPECT_EQ(recorder().Last(a, WM_MOUSEHOVER)->lParam, MAKELPARAM(10, 10));
    driver.Advance(1000); // hover is reported once per request
    EXPECT_EQ(recorder().Count(a, WM_MOUSEHOVER), 1);
    driver.MoveMouse(b, 1, 1);
    EXPECT_EQ(recorder().Count(a, WM_MOUSELEAVE), 1);
    driver.MoveMouse(a, 1, 1); // no request now: no second leave
    driver.MoveMouse(b, 1, 1);
    EXPECT_EQ(recorder().Count(a, WM_MOUSELEAVE), 1);

    // Asking while the pointer is elsewhere reports the leave at once; leaving every window too.
    track.dwFlags = TME_LEAVE;
    // The pointer is over b, so asking for a leave on a posts it at once, and Pump delivers it.
    ASSERT_TRUE(TrackMouseEvent(&track));
    driver.Pump();
    EXPECT_EQ(recorder().Count(a, WM_MOUSELEAVE), 2);
    driver.MoveMouse(a, 1, 1);
    TrackMouseEvent(&track);
    // LeaveAll reports another leave to a, because a fresh request was made while the pointer was
    // over a.
    driver.LeaveAll();
    EXPECT_EQ(recorder().Count(a, WM_MOUSELEAVE), 3);
}

TEST_F(Input, CursorsAndPointer) {
    EXPECT_NE(LoadCursorA(nullptr, IDC_HAND), nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(32647)), nullptr); // no such standard cursor
    EXPECT_EQ(LoadCursorA(zvThisModule(), IDC_ARROW), nullptr);         // no cursor resources
    SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
    // 32644 is the number of IDC_SIZEWE.
    EXPECT_EQ(driver.CursorNumber(), 32644);
    // ShowCursor returns the new display count; at -1 the cursor is hidden, and the driver reports
    // 0.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(driver.CursorNumber(), 0);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(driver.CursorNumber(), 32644);
    SetCursorPos(12, 34);
    POINT where{};
    GetCursorPos(&where);
    EXPECT_EQ(where.x, 12);
    EXPECT_EQ(where.y, 34);

    // Moving over a window shows its class cursor.
    HWND window = TopLevel(0, 0, 10, 10);
    driver.MoveMouse(window, 1, 1);
    // 32512 is IDC_ARROW, the class cursor of TopLevel's windows.
    EXPECT_EQ(driver.CursorNumber(), 32512);
}

} // namespace
} // namespace win32test
