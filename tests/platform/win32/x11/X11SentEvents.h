#pragma once
// Input events for a test to deliver to a window through its own connection,
// the way the server (or a host forwarding them) delivers them. A test thread
// only; waits until the server has taken the request.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace x11test {

// A key, button or motion event (the three share one layout) at (x, y) in
// `window`, with the modifier and button state held before it.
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
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace x11test
