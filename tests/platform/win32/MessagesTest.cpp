/*
 * Checks the emulated message queue and timers under the driver's clock. Posted messages come
 * before WM_PAINT, and WM_PAINT comes before WM_TIMER. PeekMessageA filters by window and by
 * message range, and either keeps or removes what it finds. Timers fire at multiples of their
 * period, raise short periods to 10 ms and can call a timer procedure instead. A wheel message the
 * child doesn't handle reaches the parent.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace win32test {
namespace {

using Messages = WindowTest;

TEST_F(Messages, PostedBeforePaintBeforeTimer) {
    HWND window = TopLevel(0, 0, 10, 10); // visible: starts invalid
    SetTimer(window, 7, 10, nullptr);
    driver.Advance(0);                     // only the paint is due
    // The 10 ms timer is not due at time 0, so only the paint of the newly visible window arrives.
    EXPECT_EQ(recorder().MessagesOf(window, {WM_PAINT, WM_TIMER, WM_USER}), (std::vector<UINT>{WM_PAINT}));
    recorder().Clear();
    InvalidateRect(window, nullptr, FALSE);
    PostMessageA(window, WM_USER, 0, 0);
    PostMessageA(window, WM_USER + 1, 0, 0);
    // All four are pending together after 10 ms, so their order shows the queue's priorities.
    driver.Advance(10);
    EXPECT_EQ(recorder().MessagesOf(window, {WM_PAINT, WM_TIMER, WM_USER, WM_USER + 1}),
              (std::vector<UINT>{WM_USER, WM_USER + 1, WM_PAINT, WM_TIMER}));
    EXPECT_EQ(recorder().Last(window, WM_TIMER)->wParam, 7u);
}

TEST_F(Messages, PeekFiltersByWindowAndRange) {
    HWND a = TopLevel(0, 0, 10, 10, 0);
    HWND b = TopLevel(0, 0, 10, 10, 0);
    PostMessageA(a, WM_USER, 1, 0);
    PostMessageA(b, WM_COMMAND, 2, 0);
    PostMessageA(a, WM_COMMAND, 3, 0);
    MSG m{};
    // Only a's WM_COMMAND, posted third, matches both the window and the range; the earlier
    // messages stay queued.
    ASSERT_TRUE(PeekMessageA(&m, a, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&m, a, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    // A null window with range 0 to 0 matches any message, oldest first; PM_NOREMOVE leaves it in
    // place, so the next removing peek returns the same one.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, 1u);
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 1u);
    ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

int timerProcCalls = 0;
void countingTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++timerProcCalls; }

TEST_F(Messages, TimersTickOnTheDriversClock) {
    HWND window = TopLevel(0, 0, 10, 10, 0);
    // SetTimer returns the identifier it was given.
    EXPECT_EQ(SetTimer(window, 2, 33, nullptr), 2u);
    driver.Advance(32);
    EXPECT_EQ(recorder().Count(window, WM_TIMER), 0);
    driver.Advance(1);
    EXPECT_EQ(recorder().Count(window, WM_TIMER), 1);
    driver.Advance(100); // 66, 99, 132
    EXPECT_EQ(recorder().Count(window, WM_TIMER), 4);
    EXPECT_TRUE(KillTimer(window, 2));
    EXPECT_FALSE(KillTimer(window, 2));
    driver.Advance(100);
    EXPECT_EQ(recorder().Count(window, WM_TIMER), 4);

    // Periods below 10 ms run at 10 ms; a timer procedure takes the tick instead of the window.
    timerProcCalls = 0;
    SetTimer(window, 3, 1, countingTimerProc);
    // A period of 1 runs at 10 ms, so 30 ms gives 3 calls, and the window's WM_TIMER count stays
    // at 4.
    driver.Advance(30);
    EXPECT_EQ(timerProcCalls, 3);
    EXPECT_EQ(recorder().Count(window, WM_TIMER), 4);
    KillTimer(window, 3);
}

TEST_F(Messages, UnhandledWheelTurnsGoUpToTheParent) {
    HWND root = TopLevel(0, 0, 100, 100);
    HWND child = Child(root, 0, 0, 50, 50);
    // The child does not answer the wheel turn, so the root receives it once.
    SendMessageA(child, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(recorder().Count(root, WM_MOUSEWHEEL), 1);
}

} // namespace
} // namespace win32test
