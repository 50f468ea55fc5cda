// The X11 windows of the window layer's backend against a real X server (the
// test runs under xvfb-run): a child window inside a foreign parent, its
// pixels, its input events, and a parent that goes away first.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "X11EmbeddedWindow.h"
#include "X11SentEvents.h"

namespace {

// The host's side: its own connection and a top-level window.
class HostWindow {
public:
    // Connects with xcb to the display named by DISPLAY. On a connection error window_ stays 0, so
    // Ok() is false and the fixture's assertion fails. Otherwise it creates and maps a top-level
    // window on the first screen's root with the root visual.
    HostWindow(int width, int height) : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_.get()) != 0)
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data;
        window_ = xcb_generate_id(connection_.get());
        xcb_create_window(connection_.get(), XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0,
                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(connection_.get(), window_);
        Sync();
    }
    bool Ok() const { return window_ != 0; }
    xcb_connection_t* Connection() const { return connection_.get(); }
    xcb_window_t Window() const { return window_; }
    void Sync() const { x11test::Sync(connection_.get()); }
    void Destroy() {
        xcb_destroy_window(connection_.get(), window_);
        Sync();
    }
    // Reads the window's contents as a Z-pixmap image with all planes and copies width × height
    // words, reading 4 bytes per pixel. The top byte is masked off so only the 24 colour bits are
    // compared. A failed reply gives an empty vector, which callers catch by checking the size.
    std::vector<std::uint32_t> Pixels(xcb_window_t window, int width, int height) const {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection_.get(),
            xcb_get_image(connection_.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0u),
            nullptr);
        std::vector<std::uint32_t> pixels;
        if (image != nullptr) {
            pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            std::memcpy(pixels.data(), xcb_get_image_data(image), pixels.size() * 4);
            for (std::uint32_t& p : pixels)
                p &= 0xFFFFFFu;
            // xcb replies are allocated with malloc and released with free.
            std::free(image);
        }
        return pixels;
    }
    // Sends a synthetic button or motion event to window, as the server would deliver it.
    void SendButton(xcb_window_t window, std::uint8_t type, std::uint8_t button, int x, int y, std::uint32_t time,
                    std::uint16_t state = 0) const {
        x11test::SendInput(connection_.get(), window, type, button, x, y, time, state);
    }
    // Sends a synthetic expose event for the rectangle to window.
    void SendExpose(xcb_window_t window, int x, int y, int width, int height) const {
        xcb_expose_event_t event{};
        event.response_type = XCB_EXPOSE;
        event.window = window;
        event.x = static_cast<std::uint16_t>(x);
        event.y = static_cast<std::uint16_t>(y);
        event.width = static_cast<std::uint16_t>(width);
        event.height = static_cast<std::uint16_t>(height);
        // With propagation off and an empty event mask, the X protocol delivers the event only to
        // the client that created the destination window.
        xcb_send_event(connection_.get(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        Sync();
    }

private:
    x11test::Connection connection_;
    xcb_window_t window_ = 0;
};

// " shift", " control", " alt" for each modifier held; empty for none.
std::string Held(const X11Modifiers& m) {
    // Modifiers always appear in the order shift, control, alt, and the expected strings in the
    // tests rely on that order.
    return std::string(m.shift ? " shift" : "") + (m.control ? " control" : "") + (m.alt ? " alt" : "");
}

// Turns each sink call into a string. Pointer, wheel and key calls go to log, and exposures go to
// their own list, so a test can compare either without the other. The wheel's coordinates are not
// recorded.
struct Recorder final : X11EventSink {
    void PointerPressed(int x, int y, int button, const X11Modifiers& m) override {
        log.push_back("press " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y) + Held(m));
    }
    void PointerReleased(int x, int y, int button, const X11Modifiers& m) override {
        log.push_back("release " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y) +
                      Held(m));
    }
    void PointerMoved(int x, int y, unsigned buttons, const X11Modifiers& m) override {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y) + " held " + std::to_string(buttons) +
                      Held(m));
    }
    void PointerLeft() override { log.push_back("left"); }
    void WheelTurned(int, int, int notches, const X11Modifiers& m) override {
        log.push_back("wheel " + std::to_string(notches) + Held(m));
    }
    void KeyPressed(std::uint32_t keysym, std::uint8_t keycode, const X11Modifiers& m) override {
        log.push_back("key " + std::to_string(keysym) + " " + std::to_string(keycode) + Held(m));
    }
    void KeyReleased(std::uint32_t keysym, std::uint8_t keycode, const X11Modifiers& m) override {
        log.push_back("key up " + std::to_string(keysym) + " " + std::to_string(keycode) + Held(m));
    }
    void Exposed(int x, int y, int width, int height) override {
        exposures.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
                            std::to_string(height));
    }
    std::vector<std::string> log;
    std::vector<std::string> exposures;
};

class X11Window : public ::testing::Test {
protected:
    // The host member is built before SetUp runs, so its connection is tried even when the test is
    // then skipped.
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        ASSERT_TRUE(host.Ok());
    }
    HostWindow host{300, 200};
};

TEST_F(X11Window, ABadParentOpensNothing) {
    X11EmbeddedWindow window;
    // A zero parent is refused as well as an unknown one, and both failures leave the window
    // closed with no descriptor.
    EXPECT_FALSE(window.Open(0, 100, 100));
    EXPECT_FALSE(window.Open(0x7FFFFFF, 100, 100)); // no such window
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.FileDescriptor(), -1);
    window.Present(nullptr, 0, 0, 0, 10, 10); // nothing open: nothing happens
}

TEST_F(X11Window, PresentedPixelsReachTheWindowExactly) {
    X11EmbeddedWindow window;
    ASSERT_TRUE(window.Open(host.Window(), 200, 150));
    EXPECT_GE(window.FileDescriptor(), 0);
    std::vector<std::uint32_t> image(256 * 150); // a row span wider than the window
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    window.Present(image.data(), 256, 0, 0, 200, 150);
    window.Sync(); // the window's own connection: its put-image is not ordered with our reads
    host.Sync();
    const std::vector<std::uint32_t> shown = host.Pixels(static_cast<xcb_window_t>(window.WindowId()), 200, 150);
    ASSERT_EQ(shown.size(), 200u * 150u);
    int differing = 0;
    // Pixel (x, y) sits at y * 200 + x on screen but at y * 256 + x in the image.
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            differing += shown[static_cast<std::size_t>(y * 200 + x)] != image[static_cast<std::size_t>(y * 256 + x)];
    EXPECT_EQ(differing, 0);

    // A part of the image lands at its own place.
    std::vector<std::uint32_t> red(256 * 150, 0xFF0000u);
    window.Present(red.data(), 256, 10, 20, 5, 4);
    window.Sync();
    host.Sync();
    const std::vector<std::uint32_t> after = host.Pixels(static_cast<xcb_window_t>(window.WindowId()), 200, 150);
    // Only the 5 × 4 block at (10, 20) is replaced: (10, 20) and its far corner (14, 23) turn red,
    // while (14, 24) just below keeps the first image.
    EXPECT_EQ(after[20 * 200 + 10], 0xFF0000u);
    EXPECT_EQ(after[23 * 200 + 14], 0xFF0000u);
    EXPECT_EQ(after[24 * 200 + 14], image[24 * 256 + 14]);
}

TEST_F(X11Window, InputEventsBecomeSinkCalls) {
    X11EmbeddedWindow window;
    ASSERT_TRUE(window.Open(host.Window(), 200, 150));
    const auto id = static_cast<xcb_window_t>(window.WindowId());
    // The press carries shift. The motion after it reports button 1 held although its own state is
    // 0, so held buttons come from the presses and releases the window has seen.
    host.SendButton(id, XCB_BUTTON_PRESS, 1, 10, 20, 1000, XCB_MOD_MASK_SHIFT);
    host.SendButton(id, XCB_MOTION_NOTIFY, 0, 12, 25, 1010);
    host.SendButton(id, XCB_BUTTON_RELEASE, 1, 12, 25, 1020);
    host.SendButton(id, XCB_BUTTON_PRESS, 1, 13, 24, 1200);
    host.SendButton(id, XCB_BUTTON_RELEASE, 1, 13, 24, 1210);
    // Buttons 4 and 5 are the wheel: their presses become one notch up and one notch down, and the
    // release of 4 produces no call.
    host.SendButton(id, XCB_BUTTON_PRESS, 4, 13, 24, 2000);
    host.SendButton(id, XCB_BUTTON_RELEASE, 4, 13, 24, 2001);
    host.SendButton(id, XCB_BUTTON_PRESS, 5, 13, 24, 2002);
    // With button 3 down instead, the motion reports held 2, where button 1 alone gave 1.
    host.SendButton(id, XCB_BUTTON_PRESS, 3, 50, 60, 5000);
    host.SendButton(id, XCB_MOTION_NOTIFY, 0, 52, 60, 5010);
    // Keycode 38 is reported with the keysym the window itself maps it to, so the expectation asks
    // KeysymOf rather than naming a key.
    host.SendButton(id, XCB_KEY_PRESS, 38, 0, 0, 6000);
    host.SendButton(id, XCB_KEY_RELEASE, 38, 0, 0, 6010);
    host.SendExpose(id, 7, 8, 9, 10);
    Recorder recorder;
    window.DrainEvents(recorder);
    const std::vector<std::string> expected = {
        "press 1 10,20 shift", "move 12,25 held 1", "release 1 12,25", "press 1 13,24",    "release 1 13,24",
        "wheel 1",             "wheel -1",          "press 3 50,60",   "move 52,60 held 2",
        "key " + std::to_string(window.KeysymOf(38)) + " 38", "key up " + std::to_string(window.KeysymOf(38)) + " 38"};
    EXPECT_EQ(recorder.log, expected);
    // Mapping showed the whole window; then the host asked for one part.
    const std::vector<std::string> exposed = {"0,0 200x150", "7,8 9x10"};
    EXPECT_EQ(recorder.exposures, exposed);
}

// Every pointer, wheel and key event carries the modifiers held with it; the
// locks (Caps Lock, Num Lock as Mod2) and the buttons are not modifiers.
TEST_F(X11Window, EachEventCarriesItsModifiers) {
    struct Case {
        std::uint16_t state;
        const char* held;
    };
    // The last case holds only lock and button bits, which must all be dropped. The motion still
    // reads held 1 from the press, not 3 from the button bits in its state.
    const Case cases[] = {
        {0, ""},
        {XCB_MOD_MASK_SHIFT, " shift"},
        {XCB_MOD_MASK_CONTROL, " control"},
        {XCB_MOD_MASK_1, " alt"},
        {XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL, " shift control"},
        {XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, " control alt"},
        {XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, " shift control alt"},
        {XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2 | XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_3, ""},
    };
    X11EmbeddedWindow window;
    ASSERT_TRUE(window.Open(host.Window(), 200, 150));
    const auto id = static_cast<xcb_window_t>(window.WindowId());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Recorder recorder;
        window.DrainEvents(recorder); // what came before
        // Clearing after the drain keeps events from the previous case out of this comparison.
        recorder.log.clear();
        host.SendButton(id, XCB_BUTTON_PRESS, 1, 10, 20, 1000, c.state);
        host.SendButton(id, XCB_MOTION_NOTIFY, 0, 12, 25, 1010, c.state);
        host.SendButton(id, XCB_BUTTON_RELEASE, 1, 12, 25, 1020, c.state);
        // Button 5 alone, with no release, gives the wheel notch down.
        host.SendButton(id, XCB_BUTTON_PRESS, 5, 12, 25, 1030, c.state);
        host.SendButton(id, XCB_KEY_PRESS, 38, 0, 0, 1040, c.state);
        host.SendButton(id, XCB_KEY_RELEASE, 38, 0, 0, 1050, c.state);
        window.DrainEvents(recorder);
        const std::string held = c.held;
        const std::string key = std::to_string(window.KeysymOf(38)) + " 38";
        const std::vector<std::string> expected = {
            "press 1 10,20" + held, "move 12,25 held 1" + held, "release 1 12,25" + held,
            "wheel -1" + held,      "key " + key + held,        "key up " + key + held};
        EXPECT_EQ(recorder.log, expected);
    }
}

TEST_F(X11Window, AParentDestroyedFirstIsSurvived) {
    X11EmbeddedWindow window;
    ASSERT_TRUE(window.Open(host.Window(), 200, 150));
    host.Destroy(); // the host tears its window down before the plug-in closes
    Recorder recorder;
    // After the parent is gone, draining, presenting, setting a cursor and closing must all
    // return, and the test passes when Close leaves the window closed.
    window.DrainEvents(recorder);
    std::vector<std::uint32_t> image(200 * 150, 0x123456u);
    window.Present(image.data(), 200, 0, 0, 200, 150);
    window.SetCursor(8);
    window.DrainEvents(recorder);
    window.Close();
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(X11Window, TheHostsTopLevelIsTheWindowAWindowManagerManages) {
    // A window manager's frame around the host's window, which carries WM_STATE.
    xcb_connection_t* c = host.Connection();
    // Builds a frame-like chain without a window manager: a client window inside the host window,
    // and a socket inside the client into which the embedded window opens.
    const xcb_window_t client = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, client, host.Window(), 0, 0, 250, 180, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_window_t socket = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, socket, client, 0, 0, 200, 150, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    host.Sync();
    X11EmbeddedWindow window;
    ASSERT_TRUE(window.Open(socket, 100, 100));
    EXPECT_EQ(window.HostTopLevel(), host.Window()); // no window manager: the root-most window

    // Interns WM_STATE (8 characters), creating it if needed. ICCCM gives the property the
    // WM_STATE type itself, and the data {1, 0} is NormalState with no icon window.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 8, "WM_STATE"), nullptr);
    ASSERT_NE(atom, nullptr);
    const std::uint32_t state[2] = {1, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, client, atom->atom, atom->atom, 32, 2, state);
    std::free(atom);
    host.Sync();
    // Once client carries WM_STATE, the top level found is the ancestor carrying it rather than
    // the window just below the root.
    EXPECT_EQ(window.HostTopLevel(), client);

    EXPECT_FALSE(window.PassKeyToHost(38, true)); // nothing pending
    host.Destroy();
    EXPECT_EQ(window.HostTopLevel(), 0u); // the host's windows are gone
}

// What the server shows as the pointer over `window`: the cursor image that
// XFixes reports with the pointer moved into it.
struct CursorPicture {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    std::vector<unsigned long> pixels;
    bool operator==(const CursorPicture&) const = default;
};

// Warps the pointer to (5, 5) inside the window and syncs so the server has moved it before XFixes
// reports the cursor. A failed query leaves a default picture with no pixels.
CursorPicture CursorOver(Display* display, Window window) {
    XWarpPointer(display, None, window, 0, 0, 0, 0, 5, 5);
    XSync(display, False);
    CursorPicture picture;
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
        picture = {image->width, image->height, image->xhot, image->yhot,
                   std::vector<unsigned long>(image->pixels, image->pixels + image->width * image->height)};
        XFree(image);
    }
    return picture;
}

TEST_F(X11Window, CursorsAndReopening) {
    // A separate Xlib connection is used for XFixes and pointer warps, and XCloseDisplay closes it
    // when the test ends.
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(display, nullptr);
    int eventBase = 0, errorBase = 0;
    ASSERT_TRUE(XFixesQueryExtension(display.get(), &eventBase, &errorBase));
    // The X cursor font's arrow, text beam and up-down arrow (black on white,
    // as plain glyphs: Xlib's own cursor calls would put a theme's pictures
    // in their place), each on a window of its own.
    xcb_connection_t* c = host.Connection();
    const std::uint32_t font = xcb_generate_id(c);
    // Opens the core font named "cursor", which is 6 characters long. In that font each shape's
    // mask is the next glyph, hence glyph + 1.
    xcb_open_font(c, font, 6, "cursor");
    std::map<unsigned, CursorPicture> standard;
    for (const unsigned glyph : {XC_left_ptr, XC_xterm, XC_sb_v_double_arrow}) {
        const std::uint32_t cursor = xcb_generate_id(c);
        xcb_create_glyph_cursor(c, cursor, font, font, static_cast<std::uint16_t>(glyph),
                                static_cast<std::uint16_t>(glyph + 1), 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF);
        const xcb_window_t reference = xcb_generate_id(c);
        // The reference window sits at (210, 10), beside the 200 × 150 area the embedded window
        // will later cover, and is destroyed after it is sampled.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, reference, host.Window(), 210, 10, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_CURSOR, &cursor);
        xcb_map_window(c, reference);
        host.Sync();
        standard[glyph] = CursorOver(display.get(), reference);
        xcb_destroy_window(c, reference);
        xcb_free_cursor(c, cursor);
    }
    xcb_close_font(c, font);
    // The three pictures must differ, or the matches below could not tell the shapes apart.
    ASSERT_NE(standard[XC_left_ptr], standard[XC_xterm]);
    ASSERT_NE(standard[XC_xterm], standard[XC_sb_v_double_arrow]);
    ASSERT_NE(standard[XC_left_ptr], standard[XC_sb_v_double_arrow]);

    X11EmbeddedWindow window;
    ASSERT_TRUE(window.Open(host.Window(), 200, 150));
    // Shape 8 is expected twice, the second time after other shapes, to show switching back. Shape
    // 42 is expected to fall back to the arrow, like 0.
    const struct {
        int shape;
        unsigned glyph;
    } cases[] = {{8, XC_sb_v_double_arrow}, {1, XC_xterm}, {0, XC_left_ptr}, {8, XC_sb_v_double_arrow},
                 {42, XC_left_ptr}};
    for (const auto& shown : cases) {
        SCOPED_TRACE(shown.shape);
        window.SetCursor(shown.shape);
        // The cursor is changed on the window's own connection, so it is synced before the other
        // connection samples it.
        window.Sync();
        EXPECT_TRUE(CursorOver(display.get(), static_cast<Window>(window.WindowId())) == standard[shown.glyph]);
    }
    ASSERT_TRUE(window.Open(host.Window(), 100, 100)); // a second open closes the first
    EXPECT_TRUE(window.IsOpen());
    window.Close();
    // A second Close on a closed window is expected to do nothing.
    window.Close();
}

} // namespace
