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
    default: return 0;
    }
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
class InputForWindow final : public X11EventSink {
public:
    explicit InputForWindow(HWND window) : window_(window) {}
    void PointerPressed(int x, int y, int button, const X11Modifiers&) override {
        if (const auto b = ButtonOf(button))
            win32::InputButtonDown(*b, Screen(x, y));
    }
    void PointerReleased(int x, int y, int button, const X11Modifiers&) override {
        if (const auto b = ButtonOf(button))
            win32::InputButtonUp(*b, Screen(x, y));
    }
    void PointerMoved(int x, int y, unsigned, const X11Modifiers&) override { win32::InputPointerMove(Screen(x, y)); }
    void PointerLeft() override { win32::InputPointerLeft(); }
    void WheelTurned(int x, int y, int notches, const X11Modifiers&) override {
        win32::InputWheel(Screen(x, y), notches * 120);
    }
    void KeyPressed(std::uint32_t keysym, int, int) override {
        char character = 0;
        const int key = VirtualKeyOf(keysym, character);
        if (key == 0 && character == 0)
            return;
        win32::InputKeyDown(key, character);
        win32::InputKeyUp(key);
    }
    void Exposed(int, int, int, int) override { InvalidateRect(window_, nullptr, FALSE); }

private:
    static const MouseButton* ButtonOf(int button) {
        static const MouseButton left = MouseButton::Left, right = MouseButton::Right, middle = MouseButton::Middle;
        return button == 1 ? &left : button == 3 ? &right : button == 2 ? &middle : nullptr;
    }
    POINT Screen(int x, int y) const {
        POINT point{x, y};
        ClientToScreen(window_, &point);
        return point;
    }
    HWND window_;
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

    X11EmbeddedWindow* NativeFor(HWND window) {
        const auto found = natives_.find(window);
        return found != natives_.end() ? found->second.get() : nullptr;
    }

    void DrainAll() {
        // A window may go while its events run: walk a copy of the handles.
        std::vector<HWND> windows;
        for (auto& [window, native] : natives_)
            windows.push_back(window);
        for (HWND window : windows)
            if (X11EmbeddedWindow* native = NativeFor(window)) {
                InputForWindow input(window);
                native->DrainEvents(input);
            }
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
    Installed().DrainAll();
    zvPumpMessages();
}

} // namespace zv::x11
