/*
 * Implements the recording window class shared by the window tests. RecorderProcedure, the class
 * procedure, appends each message to the process-wide recorder() log. It then returns the answer a
 * test registered for that message, or DefWindowProcA's result otherwise. WindowTest::SetUp resets
 * the recorder and registers "Recorder" for this module, and TopLevel and Child create windows of
 * it and keep them in made. TearDown destroys those windows newest first, unregisters the class,
 * releases capture and focus, drains the queue and resets the recorder again.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace win32test {

std::vector<UINT> Recorder::MessagesOf(HWND window, std::initializer_list<UINT> only) const {
    std::vector<UINT> messages;
    for (const Received& r : log) {
        if (r.window != window) continue;
        // An empty filter keeps every message of the window.
        if (only.size() > 0 && std::find(only.begin(), only.end(), r.message) == only.end()) continue;
        messages.push_back(r.message);
    }
    return messages;
}

int Recorder::Count(HWND window, UINT message) const {
    int count = 0;
    for (const Received& r : log) count += r.window == window && r.message == message ? 1 : 0;
    return count;
}

// The search runs from the end so the newest match wins. The pointer points into log and is
// invalidated once another message is appended.
const Received* Recorder::Last(HWND window, UINT message) const {
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        if (it->window == window && it->message == message) return &*it;
    }
    return nullptr;
}

Recorder& recorder() {
    static Recorder instance;
    return instance;
}

LRESULT RecorderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Recorder& r = recorder();
    r.log.push_back(Received{window, message, wParam, lParam});
    // Logging comes first, so messages a test answers are still counted.
    if (const auto answer = r.answers.find(message); answer != r.answers.end()) return answer->second(window, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

void WindowTest::SetUp() {
    recorder() = Recorder{};
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = RecorderProcedure;
    windowClass.hInstance = zvThisModule();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "Recorder";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
}

void WindowTest::TearDown() {
    // Going newest first destroys children before their parents. IsWindow skips windows already
    // gone with a destroyed parent or destroyed by the test itself.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        if (IsWindow(*it)) DestroyWindow(*it);
    }
    EXPECT_TRUE(UnregisterClassA("Recorder", zvThisModule()));
    ReleaseCapture();
    SetFocus(nullptr);
    MSG leftover{};
    // Leftover posted messages are discarded so none of them reaches the next test.
    while (PeekMessageA(&leftover, nullptr, 0, 0, PM_REMOVE)) {
    }
    recorder() = Recorder{};
}

HWND WindowTest::TopLevel(int x, int y, int width, int height, DWORD style) {
    HWND window = CreateWindowExA(0, "Recorder", "top", style, x, y, width, height, nullptr, nullptr, zvThisModule(), nullptr);
    made.push_back(window);
    return window;
}

HWND WindowTest::Child(HWND parent, int x, int y, int width, int height, DWORD style, int id) {
    HWND window = CreateWindowExA(0, "Recorder", "child", style, x, y, width, height, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), zvThisModule(), nullptr);
    made.push_back(window);
    return window;
}

} // namespace win32test
