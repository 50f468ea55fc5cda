/*
 * Lets tests run windows without a desktop. Constructing a HeadlessDriver swaps its own
 * HeadlessBackend in for the current backend, and the destructor puts the previous one back. The
 * backend records every request the windowing layer makes of it (presented areas, menus, message
 * boxes, file and colour dialogs, opened addresses, keys meant for foreign windows) in vectors
 * that the driver hands out for checking. It answers menus and dialogs through callbacks set with
 * the Answer methods. Its clock is a plain counter that only Advance moves, stepping through timer
 * and hover deadlines. The mouse and keyboard methods convert client coordinates to screen
 * coordinates and feed the Input functions, pumping messages after each event while auto-pump is
 * on.
 */
#include "Menus.h"
#include "WindowSystem.h"
#include "win32/HeadlessDriver.h"
#include "win32/Input.h"

#include <algorithm>
#include <cstring>

namespace zv::win32 {

// A Backend whose state is plain public fields, so the driver can set what the layer sees and read
// back what it asked for.
class HeadlessBackend final : public Backend {
public:
    // Milliseconds, since Advance adds its millisecond count to this value. Nothing else moves it.
    std::uint64_t now = 0;
    int dpi = 96;
    // The last number given to CursorChanged.
    int cursor = 0;
    bool connected = true;
    // An empty string means addresses are only recorded and reported as opened.
    std::string opener;
    std::vector<HeadlessDriver::Presented> presented;
    // With no answer callback set, menus are dismissed and the file and colour dialogs are
    // cancelled.
    std::function<std::optional<UINT_PTR>(const std::vector<MenuItemView>&, POINT)> menuAnswer;
    std::function<int(const MessageBoxRequest&)> messageBoxAnswer;
    std::function<std::optional<std::string>(const FileDialogRequest&)> fileAnswer;
    std::function<std::optional<COLORREF>(const ColourDialogRequest&)> colourAnswer;
    // Each menu shown, as a copy taken at the moment it was shown, so later changes to the menu do
    // not alter the record.
    std::vector<std::vector<MenuItemView>> menus;
    std::vector<MessageBoxRequest> messageBoxes;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<ColourDialogRequest> colourDialogs;
    std::vector<std::string> addresses;
    std::vector<HostKey> hostKeys;

    std::uint64_t Now() override { return now; }
    void Present(HWND window, const RECT& area) override { presented.push_back({window, area}); }
    void CursorChanged(int number) override { cursor = number; }
    int DotsPerInch() override { return dpi; }
    bool InternetConnected() override { return connected; }

    bool ChooseMenuCommand(HMENU menu, POINT screen, HWND, UINT_PTR& command) override {
        // The view is recorded before the answer is asked for, so a dismissed menu still appears
        // in MenusShown.
        menus.push_back(ViewOfMenu(menu));
        if (!menuAnswer) return false;
        const std::optional<UINT_PTR> chosen = menuAnswer(menus.back(), screen);
        if (!chosen) return false;
        command = *chosen;
        return true;
    }

    int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override {
        messageBoxes.push_back(MessageBoxRequest{owner, text, caption, type});
        // Without an answer callback, the base Backend decides the result.
        return messageBoxAnswer ? messageBoxAnswer(messageBoxes.back()) : Backend::ShowMessageBox(owner, text, caption, type);
    }

    bool ChooseFile(const OPENFILENAMEA& dialog, bool save, std::string& path) override {
        // Null strings in the dialog become empty strings, so the recorded request never holds a
        // null pointer.
        FileDialogRequest request{dialog.hwndOwner, save, dialog.lpstrFile != nullptr ? dialog.lpstrFile : "",
                                  dialog.lpstrInitialDir != nullptr ? dialog.lpstrInitialDir : "", "",
                                  dialog.lpstrDefExt != nullptr ? dialog.lpstrDefExt : "", dialog.Flags};
        // The filter list: texts each ended by a terminator, the list by another.
        for (const char* p = dialog.lpstrFilter; p != nullptr && *p != '\0'; p += std::strlen(p) + 1) {
            // Each filter text is followed by '|'. For example, "Text" NUL "*.txt" NUL NUL becomes
            // "Text|*.txt|". A null lpstrFilter leaves the filter empty.
            request.filter += p;
            request.filter += '|';
        }
        fileDialogs.push_back(request);
        if (!fileAnswer) return false;
        const std::optional<std::string> chosen = fileAnswer(fileDialogs.back());
        if (!chosen) return false;
        path = *chosen;
        return true;
    }

    bool ChooseColour(CHOOSECOLORA& dialog, HWND window) override {
        // The window title is read into 128 bytes, so longer titles are recorded truncated.
        char title[128] = {};
        GetWindowTextA(window, title, sizeof title);
        colourDialogs.push_back(ColourDialogRequest{dialog.hwndOwner, window, title, dialog.rgbResult, dialog.lpCustColors});
        if (!colourAnswer) return false;
        const std::optional<COLORREF> chosen = colourAnswer(colourDialogs.back());
        if (!chosen) return false;
        // rgbResult is changed only when an answer is given. A cancelled dialog leaves the colour
        // the caller passed in.
        dialog.rgbResult = *chosen;
        return true;
    }

    void KeyForForeignWindow(std::uintptr_t nativeId, UINT message, WPARAM virtualKey, LPARAM lParam) override {
        // Only the scan code is kept from lParam.
        hostKeys.push_back(HostKey{nativeId, message, static_cast<int>(virtualKey), ScanCodeOf(lParam)});
    }

    bool OpenAddress(const char* address) override {
        addresses.emplace_back(address);
        // Returns true without starting anything when no opener program is set. Otherwise it
        // returns whether the opener started.
        return opener.empty() || StartOpener(opener.c_str(), address);
    }
};

namespace {

// Converts a client position of `window` to screen coordinates, which is the form the Input
// functions take.
POINT toScreen(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

// The key and character that type `c` on a US keyboard, and whether Shift is held.
struct Keystroke {
    int key;
    bool shift;
};

// Lowercase letters use the uppercase letter's key code without Shift, uppercase letters use the
// same code with Shift, and digits use their own character code.
Keystroke keystrokeFor(char c) {
    if (c >= 'a' && c <= 'z') return {c - 'a' + 'A', false};
    if (c >= 'A' && c <= 'Z') return {c, true};
    if (c >= '0' && c <= '9') return {c, false};
    switch (c) {
    case ' ':
        return {VK_SPACE, false};
    case '.':
        return {0xBE, false};
    case ',':
        return {0xBC, false};
    case '-':
        return {0xBD, false};
    case '+':
        return {0xBB, true};
    case '=':
        return {0xBB, false};
    default:
        return {0, false}; // a character without a key of its own: WM_CHAR only
    }
}

} // namespace

// Input state is reset so that focus, capture, key bits and double-click history left by an
// earlier driver do not leak into this one.
HeadlessDriver::HeadlessDriver() : backend_(std::make_unique<HeadlessBackend>()) {
    previous_ = SetBackend(backend_.get());
    ResetInputState();
}

// The backend_ member is destroyed only after this body runs, so the layer stops using it before
// it is freed.
HeadlessDriver::~HeadlessDriver() { SetBackend(previous_); }

std::uint64_t HeadlessDriver::Now() const { return backend_->now; }

// Returns how many messages were dispatched.
int HeadlessDriver::Pump() { return zvPumpMessages(); }

// Moves the clock to each deadline in turn and pumps there, so timers and hovers fire at their own
// times rather than all at the end. Example: at now 1000, with a 200 ms timer due at 1200,
// Advance(500) pumps at 1000, 1200 and 1400, then sets 1500 and pumps. The next deadline, 1600,
// lies past the target.
void HeadlessDriver::Advance(std::uint64_t milliseconds) {
    const std::uint64_t target = backend_->now + milliseconds;
    // Delivers anything already queued before time moves.
    Pump();
    for (;;) {
        const std::uint64_t next = NextDeadline(backend_->now);
        // A next deadline of 0 means nothing is pending.
        if (next == 0 || next > target) break;
        backend_->now = next;
        Pump();
    }
    backend_->now = target;
    Pump();
}

void HeadlessDriver::SetAutoPump(bool pump) { autoPump_ = pump; }

void HeadlessDriver::afterInput() {
    if (autoPump_) Pump();
}

void HeadlessDriver::MoveMouse(HWND window, int x, int y) {
    InputPointerMove(toScreen(window, x, y));
    afterInput();
}

void HeadlessDriver::Press(HWND window, int x, int y, MouseButton button) {
    InputButtonDown(button, toScreen(window, x, y));
    afterInput();
}

void HeadlessDriver::Release(HWND window, int x, int y, MouseButton button) {
    InputButtonUp(button, toScreen(window, x, y));
    afterInput();
}

// The clock does not move between press and release.
void HeadlessDriver::Click(HWND window, int x, int y, MouseButton button) {
    Press(window, x, y, button);
    Release(window, x, y, button);
}

// Both presses happen at the same clock time and place. The second one is a double click if the
// target's class has CS_DBLCLKS.
void HeadlessDriver::DoubleClick(HWND window, int x, int y, MouseButton button) {
    Click(window, x, y, button);
    Click(window, x, y, button);
}

void HeadlessDriver::Drag(HWND window, int x0, int y0, int x1, int y1, int steps, MouseButton button) {
    // Screen positions are taken once: the window may move while dragged.
    const POINT from = toScreen(window, x0, y0);
    const POINT to = toScreen(window, x1, y1);
    InputButtonDown(button, from);
    afterInput();
    // At least one move is made. Each step's integer division lands the last step exactly on `to`.
    // For example, x from 0 to 10 in 3 steps gives 3, 6 and 10.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        InputPointerMove(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        afterInput();
    }
    InputButtonUp(button, to);
    afterInput();
}

void HeadlessDriver::Wheel(HWND window, int x, int y, int delta) {
    InputWheel(toScreen(window, x, y), delta);
    afterInput();
}

// Tells the input state that the pointer is over no window, which lets a tracked window get
// WM_MOUSELEAVE.
void HeadlessDriver::LeaveAll() {
    InputPointerLeft();
    afterInput();
}

// A character of 0 gives no WM_CHAR.
void HeadlessDriver::KeyDown(int virtualKey, char character) {
    InputKeyDown(virtualKey, character);
    afterInput();
}

void HeadlessDriver::KeyUp(int virtualKey) {
    InputKeyUp(virtualKey);
    afterInput();
}

void HeadlessDriver::Key(int virtualKey, char character) {
    KeyDown(virtualKey, character);
    KeyUp(virtualKey);
}

// Shift is held only around the characters that need it. Messages are pumped once per character
// when auto-pump is on.
void HeadlessDriver::Type(const std::string& text) {
    for (char c : text) {
        const Keystroke stroke = keystrokeFor(c);
        if (stroke.shift) InputKeyDown(VK_SHIFT);
        if (stroke.key != 0) {
            InputKeyDown(stroke.key, c);
            InputKeyUp(stroke.key);
        } else if (HWND focus = GetFocus()) {
            // A character with no key is posted straight to the focus window as WM_CHAR with a
            // repeat count of 1. Without focus it is dropped.
            PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(c), 1);
        }
        if (stroke.shift) InputKeyUp(VK_SHIFT);
        afterInput();
    }
}

void HeadlessDriver::SetDotsPerInch(int dpi) { backend_->dpi = dpi; }

// A copy of the window's own pixel buffer, or an empty vector for an unknown handle.
std::vector<std::uint32_t> HeadlessDriver::Pixels(HWND window) const {
    WindowPtr w = FindWindowPtr(window);
    return w != nullptr ? w->pixels : std::vector<std::uint32_t>{};
}

// Composes the full pixelWidth by pixelHeight area of the window.
std::vector<std::uint32_t> HeadlessDriver::ComposedPixels(HWND window) const {
    WindowPtr w = FindWindowPtr(window);
    if (w == nullptr) return {};
    return zvComposedPixels(window, RECT{0, 0, w->pixelWidth, w->pixelHeight});
}

int HeadlessDriver::CursorNumber() const { return backend_->cursor; }

const std::vector<HeadlessDriver::Presented>& HeadlessDriver::PresentedAreas() const { return backend_->presented; }

void HeadlessDriver::ForgetPresentedAreas() { backend_->presented.clear(); }

// Replaces any earlier menu answer, including one set by ChooseMenuItem.
void HeadlessDriver::AnswerMenus(std::function<std::optional<UINT_PTR>(const std::vector<MenuItemView>&, POINT)> choose) {
    backend_->menuAnswer = std::move(choose);
}

namespace {

// Searches depth first and returns the first match in item order. Items with a submenu are
// searched through but never match themselves. A disabled item can match here, but TrackPopupMenu
// then rejects it as not choosable.
std::optional<UINT_PTR> findCommand(const std::vector<MenuItemView>& items, const std::string& text) {
    for (const MenuItemView& item : items) {
        if (!item.submenu.empty()) {
            if (auto inner = findCommand(item.submenu, text)) return inner;
        } else if ((item.flags & MF_SEPARATOR) == 0 && item.text == text) {
            return item.command;
        }
    }
    return std::nullopt;
}

} // namespace

// Stays in effect for every later menu until it is replaced. A menu without the text is dismissed.
void HeadlessDriver::ChooseMenuItem(std::string text) {
    backend_->menuAnswer = [text = std::move(text)](const std::vector<MenuItemView>& items, POINT) {
        return findCommand(items, text);
    };
}

void HeadlessDriver::AnswerMessageBoxes(std::function<int(const MessageBoxRequest&)> answer) {
    backend_->messageBoxAnswer = std::move(answer);
}

void HeadlessDriver::AnswerFileDialogs(std::function<std::optional<std::string>(const FileDialogRequest&)> answer) {
    backend_->fileAnswer = std::move(answer);
}

void HeadlessDriver::AnswerColourDialogs(std::function<std::optional<COLORREF>(const ColourDialogRequest&)> answer) {
    backend_->colourAnswer = std::move(answer);
}

void HeadlessDriver::SetInternetConnected(bool connected) { backend_->connected = connected; }

// Passing an empty program switches back to recording only.
void HeadlessDriver::SetOpener(std::string program) { backend_->opener = std::move(program); }

const std::vector<std::vector<MenuItemView>>& HeadlessDriver::MenusShown() const { return backend_->menus; }

const std::vector<MessageBoxRequest>& HeadlessDriver::MessageBoxesShown() const { return backend_->messageBoxes; }

const std::vector<FileDialogRequest>& HeadlessDriver::FileDialogsShown() const { return backend_->fileDialogs; }

const std::vector<ColourDialogRequest>& HeadlessDriver::ColourDialogsShown() const { return backend_->colourDialogs; }

const std::vector<std::string>& HeadlessDriver::AddressesOpened() const { return backend_->addresses; }

const std::vector<HostKey>& HeadlessDriver::KeysSentToHost() const { return backend_->hostKeys; }

// Goes through the same clipboard code the windowing layer uses.
void HeadlessDriver::SetClipboardText(const std::string& text) { zvPutClipboardText(text.c_str()); }

std::string HeadlessDriver::ClipboardText() const { return ClipboardTextUtf8(); }

} // namespace zv::win32
