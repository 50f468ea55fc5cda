// The X11 backend (see X11Host.h).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "X11EmbeddedWindow.h"
#include "X11Host.h"
#include "win32/Backend.h"
#include "win32/Input.h"

namespace zv::x11 {
namespace {

using win32::MouseButton;

// X11 keysyms of the keys the layer knows, as virtual-key codes.
int VirtualKeyOf(std::uint32_t keysym, char& character) {
    character = 0;
    if (keysym >= 0x20 && keysym < 0x7F) {
        character = static_cast<char>(keysym);
        if (keysym >= 'a' && keysym <= 'z')
            return static_cast<int>(keysym - 'a' + 'A');
        if ((keysym >= '0' && keysym <= '9') || (keysym >= 'A' && keysym <= 'Z') || keysym == ' ')
            return static_cast<int>(keysym);
        if (keysym == '.')
            return 0xBE;
        if (keysym == '-')
            return 0xBD;
        return 0;
    }
    switch (keysym) {
    case 0xFF08: character = 8; return VK_BACK;
    case 0xFF09: return VK_TAB;
    case 0xFF0D: case 0xFF8D: character = 13; return VK_RETURN;
    case 0xFF1B: character = 27; return VK_ESCAPE;
    case 0xFF51: return VK_LEFT;
    case 0xFF52: return VK_UP;
    case 0xFF53: return VK_RIGHT;
    case 0xFF54: return VK_DOWN;
    case 0xFF50: return VK_HOME;
    case 0xFF57: return VK_END;
    case 0xFFFF: return VK_DELETE;
    case 0xFF55: return VK_PRIOR;
    case 0xFF56: return VK_NEXT;
    case 0xFF63: return VK_INSERT;
    // Shift and Control, so the key state holds them from their own press on.
    // Alt stays unmapped: it would make every key a system key message, which
    // no window of ours passes on, and a host's Alt shortcuts are the host's.
    case 0xFFE1: case 0xFFE2: return VK_SHIFT;
    case 0xFFE3: case 0xFFE4: return VK_CONTROL;
    default: break;
    }
    if (keysym >= 0xFFBE && keysym <= 0xFFC9) // F1 to F12
        return VK_F1 + static_cast<int>(keysym - 0xFFBE);
    if (keysym >= 0xFFB0 && keysym <= 0xFFB9) // the keypad's digits
        return VK_NUMPAD0 + static_cast<int>(keysym - 0xFFB0);
    return 0; // a key of no virtual-key code of ours: still the focus window's to take or pass on
}

int CursorShapeOf(int cursorNumber) {
    switch (cursorNumber) {
    case 32513: return 1; // IDC_IBEAM
    case 32645: return 8; // IDC_SIZENS
    default: return 0;    // the arrow, also while the layer hides the pointer
    }
}

// Turns one native window's events into the layer's input, in the screen
// coordinates of the layer (the window's client origin moved by its offset).
// Keys go to the layer's focus window when it is this window or inside it
// (a click there gives it the focus); the focus window passes on what it does
// not take, through the foreign window (KeyForForeignWindow). Without the
// focus no window of ours takes the key: it goes straight back to the host.
class InputForWindow final : public X11EventSink {
public:
    InputForWindow(HWND window, X11EmbeddedWindow& native) : window_(window), native_(native) {}
    void PointerPressed(int x, int y, int button, const X11Modifiers& modifiers) override {
        Hold(modifiers);
        if (const auto b = ButtonOf(button))
            win32::InputButtonDown(*b, Screen(x, y));
    }
    void PointerReleased(int x, int y, int button, const X11Modifiers& modifiers) override {
        Hold(modifiers);
        if (const auto b = ButtonOf(button))
            win32::InputButtonUp(*b, Screen(x, y));
    }
    void PointerMoved(int x, int y, unsigned, const X11Modifiers& modifiers) override {
        Hold(modifiers);
        win32::InputPointerMove(Screen(x, y));
    }
    void PointerLeft() override { win32::InputPointerLeft(); }
    void WheelTurned(int x, int y, int notches, const X11Modifiers& modifiers) override {
        Hold(modifiers);
        win32::InputWheel(Screen(x, y), notches * 120);
    }
    void KeyPressed(std::uint32_t keysym, std::uint8_t keycode, const X11Modifiers& modifiers) override {
        Key(keysym, keycode, modifiers, true);
    }
    void KeyReleased(std::uint32_t keysym, std::uint8_t keycode, const X11Modifiers& modifiers) override {
        Key(keysym, keycode, modifiers, false);
    }
    void Exposed(int, int, int, int) override { InvalidateRect(window_, nullptr, FALSE); }

private:
    // The modifiers came with the event, whoever had their own key presses:
    // the controls read them from the mouse messages' key flags and GetKeyState.
    static void Hold(const X11Modifiers& m) { win32::InputModifiers(m.shift, m.control, m.alt); }
    // A key goes to the layer's focus window when it is ours, else straight
    // back to the host. Either way the key state follows: X reports the
    // modifiers held before the event, and a Shift or Control key changes
    // its own. Alt is never held for a key: with it the key would become a
    // system key message, which no window of ours passes on to the host.
    void Key(std::uint32_t keysym, std::uint8_t keycode, X11Modifiers held, bool pressed) {
        char character = 0;
        const int key = VirtualKeyOf(keysym, character);
        if (key == VK_SHIFT)
            held.shift = pressed;
        if (key == VK_CONTROL)
            held.control = pressed;
        held.alt = false;
        Hold(held);
        if (!HasFocus())
            native_.PassKeyToHost(keycode, pressed);
        else if (pressed)
            win32::InputKeyDown(key, character, keycode);
        else
            win32::InputKeyUp(key, keycode);
    }
    static const MouseButton* ButtonOf(int button) {
        static const MouseButton left = MouseButton::Left, right = MouseButton::Right, middle = MouseButton::Middle;
        return button == 1 ? &left : button == 3 ? &right : button == 2 ? &middle : nullptr;
    }
    POINT Screen(int x, int y) const {
        POINT point{x, y};
        ClientToScreen(window_, &point);
        return point;
    }
    bool HasFocus() const {
        const HWND focus = GetFocus();
        return focus != nullptr && (focus == window_ || IsChild(window_, focus));
    }
    HWND window_;
    X11EmbeddedWindow& native_;
};

class X11Backend final : public win32::Backend {
public:
    std::uint64_t Now() override {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }

    void WindowCreated(HWND window) override {
        const std::uintptr_t foreign = zvForeignWindowId(GetParent(window));
        if (foreign == 0)
            return;
        RECT client{};
        GetClientRect(window, &client);
        auto native = std::make_unique<X11EmbeddedWindow>();
        if (native->Open(foreign, client.right - client.left, client.bottom - client.top)) {
            native->SetCursor(cursorShape_);
            natives_[window] = std::move(native);
            ReportWindowId(natives_[window]->WindowId());
        }
    }

    void WindowDestroyed(HWND window) override { natives_.erase(window); }

    void Present(HWND window, const RECT& area) override {
        // The native window this one is drawn in: its own, or an ancestor's.
        HWND host = window;
        while (host != nullptr && natives_.find(host) == natives_.end())
            host = GetParent(host);
        if (host == nullptr)
            return;
        const win32::PixelTarget pixels = zvWindowPixels(window);
        if (pixels.pixels == nullptr)
            return;
        POINT offset{0, 0};
        POINT hostOrigin{0, 0};
        ClientToScreen(window, &offset);
        ClientToScreen(host, &hostOrigin);
        const RECT clipped{std::max<LONG>(0, area.left), std::max<LONG>(0, area.top),
                           std::min<LONG>(pixels.width, area.right), std::min<LONG>(pixels.height, area.bottom)};
        if (clipped.right <= clipped.left || clipped.bottom <= clipped.top)
            return;
        natives_[host]->Present(pixels.pixels, pixels.rowBytes / 4, clipped.left, clipped.top,
                                clipped.right - clipped.left, clipped.bottom - clipped.top,
                                offset.x - hostOrigin.x, offset.y - hostOrigin.y);
    }

    void CursorChanged(int cursorNumber) override {
        cursorShape_ = CursorShapeOf(cursorNumber);
        for (auto& [window, native] : natives_)
            native->SetCursor(cursorShape_);
    }

    // A key our windows passed on to the host: the event it came from goes
    // to the host's top-level window, from the native window in that host window.
    void KeyForForeignWindow(std::uintptr_t nativeId, UINT message, WPARAM, LPARAM lParam) override {
        const auto keycode = static_cast<std::uint8_t>(win32::ScanCodeOf(lParam));
        const bool pressed = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        for (auto& [window, native] : natives_)
            if (zvForeignWindowId(GetParent(window)) == nativeId && native->PassKeyToHost(keycode, pressed))
                return;
    }

    X11EmbeddedWindow* NativeFor(HWND window) {
        const auto found = natives_.find(window);
        return found != natives_.end() ? found->second.get() : nullptr;
    }

    // Reads the waiting X events one at a time, each followed by the layer's
    // messages it posted: the key state a window reads while it handles a
    // message (GetKeyState: Alt, for the controls) is then the one that came
    // with that message's event, as Windows keeps the two in step.
    void DrainAll() {
        // A bound, so a flood of events cannot keep the host's thread here.
        constexpr int kMostEvents = 10000;
        for (int handled = 0; handled < kMostEvents;) {
            // A window may go while its events run: walk a copy of the handles.
            std::vector<HWND> windows;
            for (auto& [window, native] : natives_)
                windows.push_back(window);
            bool any = false;
            for (HWND window : windows) {
                X11EmbeddedWindow* native = NativeFor(window);
                if (native == nullptr)
                    continue;
                InputForWindow input(window, *native);
                if (native->DrainEvents(input, 1) > 0) {
                    any = true;
                    ++handled;
                    zvPumpMessages();
                    ForgetPendingKeys();
                }
            }
            if (!any)
                break;
        }
    }

    // After the layer ran every message: key events nobody passed on were taken.
    void ForgetPendingKeys() {
        for (auto& [window, native] : natives_)
            native->ForgetPendingKeys();
    }

private:
    // For tests that watch a host: the environment may name a file to write
    // the newest native window's id into (decimal).
    static void ReportWindowId(std::uintptr_t id) {
        const char* path = std::getenv("ZARVIKVELTARO_WINDOW_ID_FILE");
        if (path == nullptr || *path == '\0')
            return;
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%lu\n", static_cast<unsigned long>(id));
            std::fclose(file);
        }
    }

    std::map<HWND, std::unique_ptr<X11EmbeddedWindow>> natives_;
    int cursorShape_ = 0;
};

X11Backend& Installed() {
    static X11Backend backend;
    static const bool installed = (win32::SetBackend(&backend), true);
    (void)installed;
    return backend;
}

bool DisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

} // namespace

HWND OpenForeignParent(std::uintptr_t nativeParent, int width, int height) {
    if (nativeParent == 0 || !DisplayAvailable())
        return nullptr;
    Installed();
    return zvWrapForeignWindow(nativeParent, RECT{0, 0, width, height});
}

void CloseForeignParent(HWND parent) {
    if (parent != nullptr && zvForeignWindowId(parent) != 0)
        DestroyWindow(parent);
}

int EventFileDescriptor(HWND window) {
    X11EmbeddedWindow* native = Installed().NativeFor(window);
    return native != nullptr ? native->FileDescriptor() : -1;
}

std::uintptr_t NativeWindowId(HWND window) {
    X11EmbeddedWindow* native = Installed().NativeFor(window);
    return native != nullptr ? native->WindowId() : 0;
}

void Pump() {
    X11Backend& backend = Installed();
    backend.DrainAll();
    zvPumpMessages();
    backend.ForgetPendingKeys();
}

} // namespace zv::x11
