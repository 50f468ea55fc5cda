#pragma once
// A test's own connection to the X server, and input events for the test to
// deliver to a window through it, the way the server (or a host forwarding
// them) delivers them. A test thread only.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace x11test {

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// Waits until the server has handled every request sent on the connection so
// far (one round trip).
inline void Sync(xcb_connection_t* connection) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// A key, button or motion event (the three share one layout) at (x, y) in
// `window`, with the modifier and button state held before it. Waits until
// the server has taken the request.
inline void SendInput(xcb_connection_t* connection, xcb_window_t window, std::uint8_t type, std::uint8_t detail,
                      int x, int y, std::uint32_t time, std::uint16_t state) {
    xcb_button_press_event_t event{};
    event.response_type = type;
    event.detail = detail;
    event.time = time;
    event.event = window;
    event.event_x = static_cast<std::int16_t>(x);
    event.event_y = static_cast<std::int16_t>(y);
    event.state = state;
    event.same_screen = 1;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    Sync(connection);
}

} // namespace x11test
