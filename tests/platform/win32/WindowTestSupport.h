#pragma once
// A recording window class for the layer's tests: every message a window of
// the class gets is kept, and a test may answer some of them itself.

#include "Win32.h"
#include "win32/HeadlessDriver.h"

#include <functional>
#include <map>
#include <vector>

namespace win32test {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The log and the answers of every window of the "Recorder" class.
struct Recorder {
    std::vector<Received> log;
    std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> answers;

    std::vector<UINT> MessagesOf(HWND window, std::initializer_list<UINT> only = {}) const;
    int Count(HWND window, UINT message) const;
    const Received* Last(HWND window, UINT message) const;
    void Clear() { log.clear(); }
};

Recorder& recorder();
LRESULT RecorderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers "Recorder" (CS_DBLCLKS) for the test executable and resets the
// recorder; unregisters after the test. Each test gets a fresh driver.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A top-level window of the class at (x, y) on the screen.
    HWND TopLevel(int x, int y, int width, int height, DWORD style = WS_VISIBLE);
    HWND Child(HWND parent, int x, int y, int width, int height, DWORD style = WS_CHILD | WS_VISIBLE, int id = 0);

    zv::win32::HeadlessDriver driver;
    std::vector<HWND> made;
};

} // namespace win32test
