/*
 * Exercises the window layer through the recording class from WindowTestSupport. The tests cover
 * registration per module, the messages and failure of creation, subclassing, parents, owners and
 * coordinate mapping, destruction of whole trees, resizing, layered alpha, foreign windows used as
 * parents, and calls from other threads. Windows made with TopLevel or Child are destroyed by the
 * fixture's TearDown. Timers, posted messages and queued input are delivered when a test calls
 * Advance or Pump on the fixture's HeadlessDriver. Assertions read the recorder's log, which holds
 * every message a Recorder window got, including those a test answered.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

#include <thread>

namespace win32test {
namespace {

using Windows = WindowTest;

TEST_F(Windows, ClassesAreCountedPerModule) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecorderProcedure;
    windowClass.hInstance = zvThisModule();
    windowClass.lpszClassName = "recorder"; // names compare without regard to case
    // SetUp already registered "Recorder" for this module, so this second registration fails.
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    // The same name for another module is another class.
    const auto otherModule = reinterpret_cast<HINSTANCE>(0x5000);
    windowClass.hInstance = otherModule;
    EXPECT_NE(RegisterClassA(&windowClass), 0);
    EXPECT_TRUE(UnregisterClassA("Recorder", otherModule));
    EXPECT_FALSE(UnregisterClassA("Recorder", otherModule));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);

    HWND window = TopLevel(0, 0, 10, 10);
    ASSERT_NE(window, nullptr);
    // The class cannot be unregistered while a window of it exists.
    EXPECT_FALSE(UnregisterClassA("Recorder", zvThisModule()));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, zvThisModule(), nullptr), nullptr);
    char name[8];
    // With an 8-byte buffer, seven characters and the terminator fit, and the result counts only
    // the characters copied.
    EXPECT_EQ(GetClassNameA(window, name, sizeof name), 7);
    EXPECT_STREQ(name, "Recorde"); // at most size - 1 characters
}

TEST_F(Windows, CreationSendsItsMessagesInOrder) {
    int parameter = 0;
    // The answer inspects CREATESTRUCTA: lpCreateParams is the last CreateWindowExA argument, and
    // cx and cy are the requested size.
    recorder().answers[WM_CREATE] = [&](HWND, WPARAM, LPARAM lParam) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        EXPECT_EQ(create->lpCreateParams, &parameter);
        EXPECT_EQ(create->cx, 30);
        EXPECT_EQ(create->cy, 20);
        EXPECT_STREQ(create->lpszClass, "Recorder");
        return LRESULT{0};
    };
    HWND window = CreateWindowExA(0, "Recorder", "title", WS_VISIBLE, 5, 6, 30, 20, nullptr, nullptr, zvThisModule(), &parameter);
    made.push_back(window);
    ASSERT_NE(window, nullptr);
    // WM_SIZE and WM_MOVE follow the two create messages. MAKELPARAM puts the width 30 in the low
    // word and the height 20 in the high word.
    EXPECT_EQ(recorder().MessagesOf(window), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
    EXPECT_EQ(recorder().Last(window, WM_SIZE)->lParam, MAKELPARAM(30, 20));
    char title[16];
    EXPECT_EQ(GetWindowTextA(window, title, sizeof title), 5);
    EXPECT_STREQ(title, "title");

    // A WM_CREATE answering -1 fails the creation and leaves no window behind.
    recorder().answers[WM_CREATE] = [](HWND, WPARAM, LPARAM) { return LRESULT{-1}; };
    // Clearing first means log.back() comes from the failed creation alone.
    recorder().Clear();
    EXPECT_EQ(CreateWindowExA(0, "Recorder", "", 0, 0, 0, 1, 1, nullptr, nullptr, zvThisModule(), nullptr), nullptr);
    ASSERT_FALSE(recorder().log.empty());
    // Even a creation that fails ends with WM_NCDESTROY for the half-made window.
    EXPECT_EQ(recorder().log.back().message, WM_NCDESTROY);
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassA("Recorder", zvThisModule())); // no window of the class is left
    // The class was unregistered above, so SetUp registers it again and resets the recorder, which
    // lets TearDown's UnregisterClassA succeed.
    SetUp();
}

// Answers WM_USER itself with 77, so that message never reaches RecorderProcedure's log. Every
// other message goes to the procedure saved in GWLP_USERDATA, which must be stored before any
// other message arrives.
LRESULT subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) return 77;
    auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return CallWindowProcA(original, window, message, wParam, lParam);
}

TEST_F(Windows, UserDataAndSubclassing) {
    HWND window = TopLevel(0, 0, 10, 10);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0);
    const LONG_PTR original = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProcedure));
    EXPECT_EQ(original, reinterpret_cast<LONG_PTR>(RecorderProcedure));
    // The previous user data was 0. Storing the class procedure here is what lets
    // subclassProcedure pass messages on.
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, original), 0);
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 77);
    EXPECT_EQ(recorder().Count(window, WM_USER), 0);
    SendMessageA(window, WM_USER + 1, 0, 0); // passed on to the class procedure
    EXPECT_EQ(recorder().Count(window, WM_USER + 1), 1);
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_WNDPROC, original), reinterpret_cast<LONG_PTR>(subclassProcedure));
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_WNDPROC, 0), 0); // refused: a window needs a procedure
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), original);
}

TEST_F(Windows, ParentsChildrenAndAncestors) {
    HWND root = TopLevel(100, 50, 400, 300);
    HWND middle = Child(root, 10, 20, 200, 100, WS_CHILD | WS_VISIBLE, 5);
    HWND leaf = Child(middle, 3, 4, 50, 40);
    HWND popup = CreateWindowExA(0, "Recorder", "", WS_POPUP, 0, 0, 5, 5, leaf, nullptr, zvThisModule(), nullptr);
    made.push_back(popup);

    EXPECT_EQ(GetParent(leaf), middle);
    EXPECT_EQ(GetParent(root), nullptr);
    EXPECT_EQ(GetParent(popup), root); // a popup's owner is its parent's root
    EXPECT_EQ(GetAncestor(leaf, GA_PARENT), middle);
    EXPECT_EQ(GetAncestor(leaf, GA_ROOT), root);
    EXPECT_EQ(GetAncestor(root, GA_ROOT), root);
    EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), root);
    EXPECT_TRUE(IsChild(root, leaf));
    EXPECT_FALSE(IsChild(leaf, root));
    EXPECT_EQ(GetDlgCtrlID(middle), 5);
    EXPECT_EQ(GetWindowLongPtrA(leaf, GWL_STYLE), static_cast<LONG_PTR>(WS_CHILD | WS_VISIBLE));

    RECT screen{};
    ASSERT_TRUE(GetWindowRect(leaf, &screen));
    // Window origins add up from the screen: root at (100, 50), middle at (110, 70) and leaf at
    // (113, 74), so leaf's right edge is 113 + 50 = 163.
    EXPECT_EQ(screen.left, 113);
    EXPECT_EQ(screen.top, 74);
    EXPECT_EQ(screen.right, 163);
    POINT point{1, 2};
    // Client point (1, 2) of leaf is screen point (114, 76). Relative to middle at (110, 70), that
    // is (4, 6).
    ClientToScreen(leaf, &point);
    EXPECT_EQ(point.x, 114);
    ScreenToClient(middle, &point);
    EXPECT_EQ(point.x, 4);
    EXPECT_EQ(point.y, 6);
    // (120, 80) lies inside leaf, the deepest window there. (105, 55) lies in root but outside
    // middle, which starts at x 110.
    EXPECT_EQ(WindowFromPoint(POINT{120, 80}), leaf);
    EXPECT_EQ(WindowFromPoint(POINT{105, 55}), root);
    EXPECT_EQ(WindowFromPoint(POINT{0, 0}), nullptr);

    // A child needs a parent.
    EXPECT_EQ(CreateWindowExA(0, "Recorder", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, zvThisModule(), nullptr), nullptr);
}

TEST_F(Windows, DestroyingAParentTakesItsChildrenAndOwnedWindows) {
    HWND root = TopLevel(0, 0, 100, 100);
    HWND child = Child(root, 0, 0, 50, 50);
    HWND grandchild = Child(child, 0, 0, 10, 10);
    // The popup is owned by root, and the timer, capture, focus and posted message all belong to
    // windows inside the tree.
    HWND popup = CreateWindowExA(0, "Recorder", "", WS_POPUP, 0, 0, 5, 5, root, nullptr, zvThisModule(), nullptr);
    SetTimer(child, 1, 50, nullptr);
    SetCapture(grandchild);
    SetFocus(child);
    PostMessageA(grandchild, WM_USER, 0, 0);
    recorder().Clear();

    ASSERT_TRUE(DestroyWindow(root));
    std::vector<HWND> destroyed;
    for (const Received& r : recorder().log) {
        if (r.message == WM_DESTROY) destroyed.push_back(r.window);
    }
    // Root is destroyed before its child and grandchild, and the owned popup comes last.
    EXPECT_EQ(destroyed, (std::vector<HWND>{root, child, grandchild, popup}));
    for (HWND w : {root, child, grandchild, popup}) EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    // Advancing 200, four times the timer's interval of 50, would fire the timer and deliver the
    // posted WM_USER had they survived the destruction.
    driver.Advance(200);
    EXPECT_EQ(recorder().Count(child, WM_TIMER), 0);
    EXPECT_EQ(recorder().Count(grandchild, WM_USER), 0);
    EXPECT_FALSE(DestroyWindow(root));
}

TEST_F(Windows, ResizingKeepsPixelsAndTellsTheWindow) {
    HWND window = TopLevel(0, 0, 4, 3);
    HDC dc = GetDC(window);
    zv::win32::PixelTarget pixels = zvWindowPixels(window);
    ASSERT_EQ(pixels.width, 4);
    pixels.pixels[0] = 0x123456;
    ReleaseDC(window, dc);
    recorder().Clear();
    // The 4x3 window grows to 8x6 in place, so the window gets WM_SIZE but no WM_MOVE. The pixel
    // written at the top-left is still there in the larger buffer, and the update region covers
    // the new width.
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 8, 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(recorder().Last(window, WM_SIZE)->lParam, MAKELPARAM(8, 6));
    EXPECT_EQ(recorder().Count(window, WM_MOVE), 0);
    // The target is fetched again because the earlier one describes the 4x3 buffer.
    pixels = zvWindowPixels(window);
    EXPECT_EQ(pixels.width, 8);
    EXPECT_EQ(pixels.height, 6);
    EXPECT_EQ(pixels.pixels[0], 0x123456u);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update.right, 8);
}

TEST_F(Windows, LayeredWindowsTakeAnAlpha) {
    HWND window = TopLevel(0, 0, 10, 10);
    EXPECT_FALSE(SetLayeredWindowAttributes(window, 0, 128, LWA_ALPHA)); // not layered yet
    SetWindowLongPtrA(window, GWL_EXSTYLE, GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    EXPECT_TRUE(SetLayeredWindowAttributes(window, 0, 128, LWA_ALPHA));
    BYTE alpha = 0;
    DWORD flags = 0;
    // A null colour-key pointer is accepted when only alpha and flags are wanted.
    EXPECT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(flags, LWA_ALPHA);
}

TEST_F(Windows, AForeignWindowStandsInAsAParent) {
    HWND host = zvWrapForeignWindow(0x4200007, RECT{300, 200, 700, 500});
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(zvWrapForeignWindow(0x4200007, RECT{}), host); // one handle per id
    EXPECT_EQ(zvForeignWindowId(host), 0x4200007u);
    EXPECT_EQ(zvWrapForeignWindow(0, RECT{}), nullptr);
    HWND child = Child(host, 10, 20, 100, 50);
    EXPECT_EQ(zvForeignWindowId(child), 0u);
    RECT screen{};
    GetWindowRect(child, &screen);
    // The child's screen rectangle starts from the host's rectangle: 300 + 10 = 310 and 200 + 20 =
    // 220.
    EXPECT_EQ(screen.left, 310);
    EXPECT_EQ(screen.top, 220);
    EXPECT_EQ(GetAncestor(child, GA_ROOT), host);
    EXPECT_EQ(WindowFromPoint(POINT{320, 230}), child);
    DestroyWindow(host);
    // Destroying the wrapped host takes its children with it.
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(Windows, KeysSentOnToAForeignWindowReachTheBackend) {
    HWND host = zvWrapForeignWindow(0x4200009, RECT{0, 0, 400, 300});
    HWND child = Child(host, 0, 0, 100, 50);
    // The child takes 'A' and sends every other key on to its root, as the editor does.
    const auto passOn = [](UINT message) {
        return [message](HWND w, WPARAM key, LPARAM lParam) {
            if (message == WM_KEYDOWN && key == 'A')
                return LRESULT{0};
            SendMessageA(GetAncestor(w, GA_ROOT), message, key, lParam);
            return LRESULT{0};
        };
    };
    recorder().answers[WM_KEYDOWN] = passOn(WM_KEYDOWN);
    recorder().answers[WM_KEYUP] = passOn(WM_KEYUP);
    SetFocus(child);
    zv::win32::InputKeyDown('A', 'a', 38);
    zv::win32::InputKeyUp('A', 38);
    zv::win32::InputKeyDown(VK_F1, 0, 67);
    // The three keys are queued input for the focused child, and Pump delivers them. The answers
    // forward all but the 'A' key-down to the host root, so two keys arrive in the backend with
    // their scan codes.
    driver.Pump();
    const std::vector<zv::win32::HostKey>& sent = driver.KeysSentToHost();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].nativeId, 0x4200009u);
    EXPECT_EQ(sent[0].message, WM_KEYUP);
    EXPECT_EQ(sent[0].virtualKey, 'A');
    EXPECT_EQ(sent[0].scanCode, 38);
    EXPECT_EQ(sent[1].message, WM_KEYDOWN);
    EXPECT_EQ(sent[1].virtualKey, VK_F1);
    EXPECT_EQ(sent[1].scanCode, 67);
    DestroyWindow(host);
}

TEST_F(Windows, OtherThreadsMayPostButNotSendOrDestroy) {
    HWND window = TopLevel(0, 0, 10, 10);
    // From another thread, a post is accepted and a send answers 0 without reaching the window.
    // Destroying is refused with ERROR_ACCESS_DENIED.
    std::thread other([window] {
        EXPECT_TRUE(PostMessageA(window, WM_USER, 1, 2));
        EXPECT_EQ(SendMessageA(window, WM_USER, 3, 4), 0);
        EXPECT_FALSE(DestroyWindow(window));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    });
    other.join();
    // The posted message waits until this thread pumps. wParam 1 shows that the one delivered is
    // the post, not the send.
    EXPECT_EQ(recorder().Count(window, WM_USER), 0);
    driver.Pump();
    ASSERT_EQ(recorder().Count(window, WM_USER), 1);
    EXPECT_EQ(recorder().Last(window, WM_USER)->wParam, 1u);
    EXPECT_TRUE(IsWindow(window));
}

} // namespace
} // namespace win32test
