// Keys in a window of ours inside a host's X11 window, against a real X
// server (xvfb-run): a key no window of ours takes goes back to the host's
// top-level window as the same key event; a key a window takes stays with us;
// a click gives our window the layer's focus but never the X input focus.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "X11Host.h"
#include "X11SentEvents.h"
#include "win32/Modules.h"

namespace {

// What the editor window does with keys: 'A' is taken, every other key and
// every release is sent on to the root window. A click takes the focus.
std::vector<WPARAM>& KeysTaken() {
    static std::vector<WPARAM> taken;
    return taken;
}

LRESULT KeyTakerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus(window);
        return 0;
    case WM_KEYDOWN:
        if (wParam == 'A') {
            KeysTaken().push_back(wParam);
            return 0;
        }
        SendMessageA(GetAncestor(window, GA_ROOT), message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_KEYUP:
        SendMessageA(GetAncestor(window, GA_ROOT), message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The host: a top-level window that listens for keys, and inside it at
// (20, 30) the window it hands to the plug-in (as a toolkit's socket).
class Host {
public:
    Host() : connection_(xcb_connect(nullptr, nullptr)) {
        xcb_connection_t* c = connection_.get();
        if (xcb_connection_has_error(c) != 0)
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        top_ = xcb_generate_id(c);
        const std::uint32_t keys = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, top_, screen->root, 0, 0, 400, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &keys);
        socket_ = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, socket_, top_, 20, 30, 250, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(c, socket_);
        xcb_map_window(c, top_);
        Sync();
    }
    bool Ok() const { return socket_ != 0; }
    xcb_window_t Top() const { return top_; }
    xcb_window_t Socket() const { return socket_; }
    void Sync() const { x11test::Sync(connection_.get()); }
    xcb_window_t InputFocus() const {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr);
        const xcb_window_t focus = reply != nullptr ? reply->focus : XCB_NONE;
        std::free(reply);
        return focus;
    }
    // The keycode whose first keysym is `keysym`; 0 when none.
    std::uint8_t KeycodeOf(std::uint32_t keysym) const {
        const xcb_setup_t* setup = xcb_get_setup(connection_.get());
        const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            connection_.get(), xcb_get_keyboard_mapping(connection_.get(), setup->min_keycode, count), nullptr);
        std::uint8_t found = 0;
        if (map != nullptr) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
            for (int k = 0; k < count && found == 0; ++k)
                if (syms[k * map->keysyms_per_keycode] == keysym)
                    found = static_cast<std::uint8_t>(setup->min_keycode + k);
            std::free(map);
        }
        return found;
    }
    // A key or button event delivered to `window` the way a host forwards it.
    void Send(xcb_window_t window, std::uint8_t type, std::uint8_t detail, std::uint16_t state = 0) const {
        x11test::SendInput(connection_.get(), window, type, detail, 5, 6, 1000, state);
    }
    // The key events that reached the top-level window within a short wait.
    std::vector<xcb_key_press_event_t> KeysReceived() const {
        std::vector<xcb_key_press_event_t> keys;
        for (int round = 0; round < 20; ++round) {
            Sync();
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
                const std::uint8_t type = event->response_type & 0x7F;
                if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)
                    keys.push_back(*reinterpret_cast<xcb_key_press_event_t*>(event));
                std::free(event);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return keys;
    }

private:
    x11test::Connection connection_;
    xcb_window_t top_ = 0;
    xcb_window_t socket_ = 0;
};

// Runs the plug-in's side as the host's run loop would, until its events are in.
void PumpAWhile() {
    for (int round = 0; round < 20; ++round) {
        zv::x11::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Our window for the editor (KeyTakerProcedure) inside the host's socket.
struct KeyTaker {
    HWND parent = nullptr;
    HWND editor = nullptr;
    xcb_window_t native = 0; // its X11 window
};

KeyTaker OpenKeyTaker(const Host& host) {
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = KeyTakerProcedure;
        windowClass.hInstance = zvThisModule();
        windowClass.lpszClassName = "KeyTaker";
        return RegisterClassA(&windowClass) != 0;
    }();
    KeyTaker taker;
    if (!registered)
        return taker;
    taker.parent = zv::x11::OpenForeignParent(host.Socket(), 200, 150);
    if (taker.parent == nullptr)
        return taker;
    taker.editor = CreateWindowExA(0, "KeyTaker", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 150, taker.parent, nullptr,
                                   zvThisModule(), nullptr);
    taker.native = static_cast<xcb_window_t>(zv::x11::NativeWindowId(taker.editor));
    return taker;
}

TEST(X11HostKeys, KeysNoWindowTakesGoBackToTheHostsTopLevelWindow) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    Host host;
    ASSERT_TRUE(host.Ok());
    const std::uint8_t keyA = host.KeycodeOf('a');
    const std::uint8_t keyF1 = host.KeycodeOf(0xFFBE);
    ASSERT_NE(keyA, 0);
    ASSERT_NE(keyF1, 0);

    const KeyTaker taker = OpenKeyTaker(host);
    HWND parent = taker.parent;
    HWND editor = taker.editor;
    const xcb_window_t ours = taker.native;
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(ours, 0u);
    PumpAWhile();
    const xcb_window_t focusBefore = host.InputFocus();

    // Before any click no window of ours has the focus: the key goes back at once,
    // unchanged but for the window and the position seen from there.
    host.Send(ours, XCB_KEY_PRESS, keyA, XCB_MOD_MASK_CONTROL);
    PumpAWhile();
    std::vector<xcb_key_press_event_t> keys = host.KeysReceived();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].response_type, XCB_KEY_PRESS | 0x80); // marked as sent
    EXPECT_EQ(keys[0].detail, keyA);
    EXPECT_EQ(keys[0].event, host.Top());
    EXPECT_EQ(keys[0].state, XCB_MOD_MASK_CONTROL);
    EXPECT_EQ(keys[0].time, 1000u);
    EXPECT_EQ(keys[0].event_x, 25);
    EXPECT_EQ(keys[0].event_y, 36);
    EXPECT_TRUE(KeysTaken().empty());

    // A click gives our window the focus, but not the X input focus.
    host.Send(ours, XCB_BUTTON_PRESS, 1);
    host.Send(ours, XCB_BUTTON_RELEASE, 1);
    PumpAWhile();
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(host.InputFocus(), focusBefore);

    // Now 'A' is taken (its release still goes on, as the editor passes every
    // release on) and F1, which nothing takes, goes back.
    host.Send(ours, XCB_KEY_PRESS, keyA);
    host.Send(ours, XCB_KEY_RELEASE, keyA);
    host.Send(ours, XCB_KEY_PRESS, keyF1);
    PumpAWhile();
    keys = host.KeysReceived();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].response_type & 0x7F, XCB_KEY_RELEASE);
    EXPECT_EQ(keys[0].detail, keyA);
    EXPECT_EQ(keys[1].response_type & 0x7F, XCB_KEY_PRESS);
    EXPECT_EQ(keys[1].detail, keyF1);
    EXPECT_EQ(keys[1].event, host.Top());
    EXPECT_EQ(KeysTaken(), std::vector<WPARAM>{'A'});

    zv::x11::CloseForeignParent(parent);
    EXPECT_FALSE(IsWindow(editor));
}

// Which of the window layer's Shift, Control and Alt are held now.
std::string HeldNow() {
    return std::string((GetKeyState(VK_SHIFT) & 0x8000) != 0 ? "shift" : "-") +
           ((GetKeyState(VK_CONTROL) & 0x8000) != 0 ? " control" : " -") +
           ((GetKeyState(VK_MENU) & 0x8000) != 0 ? " alt" : " -");
}

// With the focus in our window: Shift and Control hold from their own key
// press on and with every key's state; Alt, held with a click, never turns a
// key into one that stays with us: the host still gets every key we do not take.
TEST(X11HostKeys, ModifierKeysAreHeldAndAltKeepsNoKeyFromTheHost) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    Host host;
    ASSERT_TRUE(host.Ok());
    const std::uint8_t keyA = host.KeycodeOf('a');
    const std::uint8_t keyF1 = host.KeycodeOf(0xFFBE);
    const std::uint8_t shiftL = host.KeycodeOf(0xFFE1);
    const std::uint8_t controlL = host.KeycodeOf(0xFFE3);
    ASSERT_NE(keyA * keyF1 * shiftL * controlL, 0);

    const KeyTaker taker = OpenKeyTaker(host);
    HWND parent = taker.parent;
    HWND editor = taker.editor;
    const xcb_window_t ours = taker.native;
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(ours, 0u);
    host.Send(ours, XCB_BUTTON_PRESS, 1, XCB_MOD_MASK_1);
    host.Send(ours, XCB_BUTTON_RELEASE, 1, static_cast<std::uint16_t>(XCB_MOD_MASK_1) | XCB_BUTTON_MASK_1);
    PumpAWhile();
    ASSERT_EQ(GetFocus(), editor);
    EXPECT_EQ(HeldNow(), "- - alt");
    host.KeysReceived(); // nothing before this point counts
    KeysTaken().clear();

    struct Case {
        std::uint8_t type;
        std::uint8_t keycode;
        std::uint16_t state; // as X reports it: what was held before the key
        const char* held;    // afterwards
    };
    const Case cases[] = {
        {XCB_KEY_PRESS, shiftL, XCB_MOD_MASK_1, "shift - -"},
        {XCB_KEY_RELEASE, shiftL, XCB_MOD_MASK_SHIFT, "- - -"},
        {XCB_KEY_PRESS, controlL, 0, "- control -"},
        {XCB_KEY_RELEASE, controlL, XCB_MOD_MASK_CONTROL, "- - -"},
        {XCB_KEY_PRESS, keyA, XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL, "shift control -"},
        {XCB_KEY_RELEASE, keyA, XCB_MOD_MASK_SHIFT, "shift - -"},
        {XCB_KEY_PRESS, keyF1, XCB_MOD_MASK_1, "- - -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keycode) + (c.type == XCB_KEY_PRESS ? " down" : " up"));
        host.Send(ours, c.type, c.keycode, c.state);
        PumpAWhile();
        EXPECT_EQ(HeldNow(), c.held);
    }
    // Only the press of 'A' was taken; every other key went back, modifiers included.
    EXPECT_EQ(KeysTaken(), std::vector<WPARAM>{'A'});
    std::vector<std::pair<int, int>> back;
    for (const xcb_key_press_event_t& key : host.KeysReceived())
        back.emplace_back(key.response_type & 0x7F, key.detail);
    const std::vector<std::pair<int, int>> expected = {
        {XCB_KEY_PRESS, shiftL},     {XCB_KEY_RELEASE, shiftL}, {XCB_KEY_PRESS, controlL},
        {XCB_KEY_RELEASE, controlL}, {XCB_KEY_RELEASE, keyA},   {XCB_KEY_PRESS, keyF1}};
    EXPECT_EQ(back, expected);

    // Without the focus the keys go straight back, and still move the key state.
    SetFocus(nullptr);
    host.Send(ours, XCB_KEY_PRESS, shiftL, 0);
    PumpAWhile();
    EXPECT_EQ(HeldNow(), "shift - -");
    host.Send(ours, XCB_KEY_RELEASE, shiftL, XCB_MOD_MASK_SHIFT);
    PumpAWhile();
    EXPECT_EQ(HeldNow(), "- - -");
    EXPECT_EQ(host.KeysReceived().size(), 2u);

    zv::x11::CloseForeignParent(parent);
}

} // namespace
