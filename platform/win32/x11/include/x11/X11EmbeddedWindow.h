#pragma once
// One X11 window of our own inside a foreign window (a host's), through its
// own libxcb connection: created as a child of the foreign window, shown with
// put-image from a 32-bit 0x00RRGGBB pixel buffer, and its input read as plain
// events. libxcb reports errors per request, so nothing here installs a
// process-wide error handler shared with the host's toolkit.
//
// Threads: one thread (the host's user-interface thread) for everything.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

struct xcb_connection_t;

struct X11Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// What the window's events become. Coordinates are window pixels.
class X11EventSink {
public:
    // button: 1 left, 2 middle, 3 right. (Double clicks are the window
    // layer's to find, from the presses' times and places.)
    virtual void PointerPressed(int x, int y, int button, const X11Modifiers& modifiers) = 0;
    virtual void PointerReleased(int x, int y, int button, const X11Modifiers& modifiers) = 0;
    // buttons: which of left, right are held (bit 0 left, bit 1 right).
    virtual void PointerMoved(int x, int y, unsigned buttons, const X11Modifiers& modifiers) = 0;
    virtual void PointerLeft() = 0;
    // notches: positive away from the user (X button 4), negative towards (5).
    virtual void WheelTurned(int x, int y, int notches, const X11Modifiers& modifiers) = 0;
    // A key went down or up: its keysym (X11 keysym numbers, unshifted) and
    // keycode. The event stays with the window until PassKeyToHost sends it
    // on or ForgetPendingKeys drops it.
    // Every event's modifiers are those held just before it (X reports the
    // state before the event: a Shift press itself comes without Shift).
    virtual void KeyPressed(std::uint32_t keysym, std::uint8_t keycode, const X11Modifiers& modifiers) = 0;
    virtual void KeyReleased(std::uint32_t keysym, std::uint8_t keycode, const X11Modifiers& modifiers) = 0;
    // A part of the window needs its pixels again.
    virtual void Exposed(int x, int y, int width, int height) = 0;

protected:
    ~X11EventSink() = default;
};

class X11EmbeddedWindow {
public:
    // Cursor shapes, as the editor numbers them: 0 arrow, 1 text beam, 8 up-down arrow.
    X11EmbeddedWindow() = default;
    ~X11EmbeddedWindow();
    X11EmbeddedWindow(const X11EmbeddedWindow&) = delete;
    X11EmbeddedWindow& operator=(const X11EmbeddedWindow&) = delete;

    // Connects to the display ($DISPLAY) and creates a width x height child of
    // parent at (0, 0), mapped. False (and nothing open) when there is no
    // display or the parent is not a window.
    bool Open(std::uintptr_t parent, int width, int height);
    // Destroys the window and closes the connection; a window the server has
    // already destroyed with its parent is simply forgotten.
    void Close();
    bool IsOpen() const { return connection_ != nullptr; }
    std::uintptr_t WindowId() const { return window_; }
    // The connection's file descriptor, -1 when closed.
    int FileDescriptor() const;

    // Copies the pixels of the rectangle (x, y, width, height) of the image
    // (rowSpan pixels per row) to the window, moved by (toX, toY), in as many
    // put-image requests as the server's request limit needs.
    void Present(const std::uint32_t* pixels, int rowSpan, int x, int y, int width, int height, int toX = 0,
                 int toY = 0);
    // Waits until the server has handled every request sent so far (one
    // round trip). Requests of two connections are not ordered with each
    // other: a reader on another connection (a capture, a test) calls this
    // after Present before it looks at the window.
    void Sync();
    // Handles the events already waiting, at most `most` of them, without
    // blocking; answers how many it read.
    int DrainEvents(X11EventSink& sink, int most = std::numeric_limits<int>::max());
    // 0 arrow, 1 text beam, 8 up-down arrow; other shapes give the arrow.
    void SetCursor(int shape);
    // The keysym list of the keyboard, read once per connection.
    std::uint32_t KeysymOf(std::uint8_t keycode) const;

    // Sends the oldest pending key event of that keycode and direction on to
    // the host's top-level window (see HostTopLevel), as the host would have
    // had it without us: the same event with the window fields set to the
    // target. False when no such event is pending or the target is gone.
    bool PassKeyToHost(std::uint8_t keycode, bool pressed);
    void ForgetPendingKeys() { pendingKeys_.clear(); }
    // The host's top-level window above the foreign parent: the root-most
    // ancestor that a window manager manages (it carries WM_STATE), else the
    // root-most ancestor below the root window (no window manager); 0 when
    // the parent is gone. The input focus is never taken: a host that loses
    // it to us loses every key.
    std::uint32_t HostTopLevel();

private:
    void ReadKeyboardMapping();
    std::uint32_t CursorFor(int shape);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t window_ = 0;
    std::uint32_t parent_ = 0;
    std::uint32_t graphicsContext_ = 0;
    std::uint8_t depth_ = 0;
    bool windowGone_ = false;
    std::uint32_t cursors_[3] = {0, 0, 0};
    std::uint32_t cursorFont_ = 0;
    int currentCursor_ = -1;
    // Keyboard mapping: keysymsPerKeycode entries from minKeycode on.
    std::uint32_t* keysyms_ = nullptr;
    int keysymsPerKeycode_ = 0;
    std::uint8_t minKeycode_ = 0;
    std::uint8_t maxKeycode_ = 0;
    unsigned buttonsHeld_ = 0;
    // The rows of the present-image request being built.
    std::vector<std::uint32_t> rows_;
    // Key events read but not yet passed on or forgotten (raw 32-byte events).
    std::vector<std::array<std::uint8_t, 32>> pendingKeys_;
};
