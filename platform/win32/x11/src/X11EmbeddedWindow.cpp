/*
 * Runs one native X11 child window, on its own xcb connection, inside a host's window, and turns
 * its traffic into calls on an X11EventSink. Open connects, reads the parent's depth, creates and
 * maps the child with the events it listens for, then reads the keyboard mapping. Present copies a
 * rectangle of 32-bit pixels into the child in row chunks that fit the server's request limit.
 * DrainEvents polls waiting events and keeps a raw copy of each key event in pendingKeys_, so
 * PassKeyToHost can later resend one to the host's top-level window. Close, also run by the
 * destructor, frees every server resource and resets the state so Open can run again.
 */
#include "X11EmbeddedWindow.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Glyphs of the standard "cursor" font: left_ptr, xterm, sb_v_double_arrow.
constexpr std::uint16_t kCursorGlyphs[3] = {68, 152, 116};

// Mod1 is taken as Alt; other modifier bits, such as Caps Lock, are dropped.
X11Modifiers ModifiersOf(std::uint16_t state) {
    X11Modifiers m;
    m.shift = (state & XCB_MOD_MASK_SHIFT) != 0;
    m.control = (state & XCB_MOD_MASK_CONTROL) != 0;
    m.alt = (state & XCB_MOD_MASK_1) != 0;
    return m;
}

} // namespace

X11EmbeddedWindow::~X11EmbeddedWindow() { Close(); }

bool X11EmbeddedWindow::Open(std::uintptr_t parent, int width, int height) {
    // Closing first means a second Open replaces the earlier window and connection rather than
    // leaking them.
    Close();
    if (parent == 0 || width <= 0 || height <= 0)
        return false;
    // Even a failed connection object must be disconnected to release it, hence the disconnect
    // when has_error is set.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
        if (connection != nullptr)
            xcb_disconnect(connection);
        return false;
    }
    const auto parentWindow = static_cast<xcb_window_t>(parent);
    // The parent's depth decides the pixel format of every put-image.
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, parentWindow), nullptr);
    if (geometry == nullptr) {
        xcb_disconnect(connection);
        return false;
    }
    // Present draws only when this depth is 24 or 32, so a parent of another depth gets no pixels
    // at all.
    depth_ = geometry->depth;
    std::free(geometry);

    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t mask = XCB_CW_EVENT_MASK;
    // STRUCTURE_NOTIFY brings the DestroyNotify that DrainEvents uses to set windowGone_ when the
    // host destroys the parent and takes our window with it.
    const std::uint32_t values[] = {XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                    XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                    XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
                                    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                    XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_void_cookie_t created = xcb_create_window_checked(
        connection, XCB_COPY_FROM_PARENT, window, parentWindow, 0, 0, static_cast<std::uint16_t>(width),
        static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, mask, values);
    // The checked request plus request_check is a round trip, so a bad parent id fails Open here
    // rather than surfacing later as an unread error event.
    if (xcb_generic_error_t* error = xcb_request_check(connection, created)) {
        std::free(error);
        xcb_disconnect(connection);
        return false;
    }
    // The members are set only after creation succeeded, so every failure path above leaves the
    // object closed with connection_ null.
    connection_ = connection;
    window_ = window;
    parent_ = parentWindow;
    windowGone_ = false;
    graphicsContext_ = xcb_generate_id(connection_);
    xcb_create_gc(connection_, graphicsContext_, window_, 0, nullptr);
    xcb_map_window(connection_, window_);
    xcb_flush(connection_);
    // On failure keysyms_ stays null and KeysymOf then reports 0 for every key.
    ReadKeyboardMapping();
    return true;
}

void X11EmbeddedWindow::Close() {
    if (connection_ == nullptr)
        return;
    // When the host destroyed the parent first, our window went with it: the
    // requests below then only earn errors, which come back as events that
    // nobody reads before the connection closes.
    if (!windowGone_) {
        xcb_free_gc(connection_, graphicsContext_);
        xcb_destroy_window(connection_, window_);
    }
    // Cursors and the font belong to the connection, not the window, so they are freed even when
    // windowGone_ skipped the requests above.
    for (std::uint32_t& cursor : cursors_) {
        if (cursor != 0)
            xcb_free_cursor(connection_, cursor);
        cursor = 0;
    }
    if (cursorFont_ != 0)
        xcb_close_font(connection_, cursorFont_);
    cursorFont_ = 0;
    // Resetting to -1 makes the first SetCursor after the next Open always send its request.
    currentCursor_ = -1;
    // One round trip, so the server has taken our window away before the
    // host looks at its own window again.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    xcb_disconnect(connection_);
    connection_ = nullptr;
    window_ = 0;
    parent_ = 0;
    pendingKeys_.clear();
    rows_ = {};
    std::free(keysyms_);
    keysyms_ = nullptr;
    buttonsHeld_ = 0;
}

int X11EmbeddedWindow::FileDescriptor() const {
    return connection_ != nullptr ? xcb_get_file_descriptor(connection_) : -1;
}

void X11EmbeddedWindow::Sync() {
    if (connection_ != nullptr)
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void X11EmbeddedWindow::Present(const std::uint32_t* pixels, int rowSpan, int x, int y, int width, int height,
                                int toX, int toY) {
    if (connection_ == nullptr || windowGone_ || pixels == nullptr || width <= 0 || height <= 0)
        return;
    // 32 bits per pixel is the ZPixmap layout for depths 24 and 32.
    if (depth_ != 24 && depth_ != 32)
        return;
    // The maximum request length is counted in 4-byte units. With 65535 units (262140 bytes) and
    // width 700, a row is 2800 bytes and (262140 - 24) / 2800 gives 93 rows per request; a height
    // of 600 then takes six requests of 93 rows and one of 42. The max with 1 keeps at least one
    // row per request even when a single row exceeds the limit.
    const std::uint32_t limitBytes = xcb_get_maximum_request_length(connection_) * 4u;
    const std::uint32_t header = 24; // the put-image request before its data
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(width) * 4u;
    const int rowsPerRequest =
        std::min(height, static_cast<int>(std::max<std::uint32_t>(1, (limitBytes - header) / rowBytes)));
    // One buffer kept for the window's life: an open editor presents its
    // meters on every timer tick, and a fresh large block each time costs a
    // map, page faults and an unmap.
    const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(rowsPerRequest);
    if (rows_.size() < needed)
        rows_.resize(needed);
    std::uint32_t* rows = rows_.data();
    // Each chunk is packed into rows_ at a stride of width, because the source stride rowSpan can
    // be wider; the destination is shifted by toX and toY into the native window's coordinates.
    for (int top = y; top < y + height; top += rowsPerRequest) {
        const int count = std::min(rowsPerRequest, y + height - top);
        for (int r = 0; r < count; ++r)
            std::memcpy(rows + static_cast<std::ptrdiff_t>(r) * width,
                        pixels + static_cast<std::ptrdiff_t>(top + r) * rowSpan + x, rowBytes);
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, graphicsContext_,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(count),
                      static_cast<std::int16_t>(x + toX), static_cast<std::int16_t>(top + toY), 0, depth_,
                      rowBytes * static_cast<std::uint32_t>(count), reinterpret_cast<const std::uint8_t*>(rows));
    }
    xcb_flush(connection_);
}

// Stops after most events, counting ignored ones too; the backend passes 1 so it can run the
// layer's messages after every single event.
int X11EmbeddedWindow::DrainEvents(X11EventSink& sink, int most) {
    int handled = 0;
    while (connection_ != nullptr && handled < most) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (event == nullptr)
            break;
        // The high bit only marks an event delivered by SendEvent, so it is masked off to treat
        // such events like real ones.
        switch (event->response_type & 0x7F) {
        case XCB_EXPOSE: {
            auto* e = reinterpret_cast<xcb_expose_event_t*>(event);
            sink.Exposed(e->x, e->y, e->width, e->height);
            break;
        }
        case XCB_BUTTON_PRESS: {
            auto* e = reinterpret_cast<xcb_button_press_event_t*>(event);
            const X11Modifiers modifiers = ModifiersOf(e->state);
            // Buttons 4 and 5 are the wheel turning up and down, one notch per press.
            if (e->detail == 4 || e->detail == 5) {
                sink.WheelTurned(e->event_x, e->event_y, e->detail == 4 ? 1 : -1, modifiers);
                break;
            }
            // Bit 1 tracks the left button and bit 2 the right, reported with every motion; the
            // middle button is not tracked.
            if (e->detail == 1)
                buttonsHeld_ |= 1u;
            if (e->detail == 3)
                buttonsHeld_ |= 2u;
            sink.PointerPressed(e->event_x, e->event_y, e->detail, modifiers);
            break;
        }
        case XCB_BUTTON_RELEASE: {
            auto* e = reinterpret_cast<xcb_button_release_event_t*>(event);
            // Presses of buttons 6 and 7 still reach PointerPressed, where the backend's ButtonOf
            // maps them to no button.
            if (e->detail >= 4 && e->detail <= 7)
                break; // the wheel's release halves
            if (e->detail == 1)
                buttonsHeld_ &= ~1u;
            if (e->detail == 3)
                buttonsHeld_ &= ~2u;
            sink.PointerReleased(e->event_x, e->event_y, e->detail, ModifiersOf(e->state));
            break;
        }
        case XCB_MOTION_NOTIFY: {
            auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(event);
            sink.PointerMoved(e->event_x, e->event_y, buttonsHeld_, ModifiersOf(e->state));
            break;
        }
        case XCB_ENTER_NOTIFY: {
            auto* e = reinterpret_cast<xcb_enter_notify_event_t*>(event);
            // An enter is reported as a move, so the layer learns the pointer position as soon as
            // it arrives.
            sink.PointerMoved(e->event_x, e->event_y, buttonsHeld_, ModifiersOf(e->state));
            break;
        }
        case XCB_LEAVE_NOTIFY:
            sink.PointerLeft();
            break;
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            auto* e = reinterpret_cast<xcb_key_press_event_t*>(event);
            // X events are 32 bytes on the wire. The copy is queued before the sink runs, because
            // the sink may call PassKeyToHost for this very key straight away when no window of
            // ours has the focus.
            std::array<std::uint8_t, 32> raw{};
            std::memcpy(raw.data(), e, raw.size());
            pendingKeys_.push_back(raw);
            if ((event->response_type & 0x7F) == XCB_KEY_PRESS)
                sink.KeyPressed(KeysymOf(e->detail), e->detail, ModifiersOf(e->state));
            else
                sink.KeyReleased(KeysymOf(e->detail), e->detail, ModifiersOf(e->state));
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
            // Once set, Present, SetCursor and Close send no further requests that name the
            // window.
            if (e->window == window_)
                windowGone_ = true;
            break;
        }
        default:
            break; // errors (response type 0) and events we did not ask for
        }
        std::free(event);
        ++handled;
    }
    return handled;
}

// Takes the oldest queued event of the same type and keycode. The event is dropped from the queue
// even when no target is found afterwards, and false comes back when none is queued, there is no
// connection, there is no target or the send fails.
bool X11EmbeddedWindow::PassKeyToHost(std::uint8_t keycode, bool pressed) {
    const std::uint8_t type = pressed ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    const auto found = std::find_if(pendingKeys_.begin(), pendingKeys_.end(), [&](const auto& raw) {
        xcb_key_press_event_t e;
        std::memcpy(&e, raw.data(), sizeof e);
        return (e.response_type & 0x7F) == type && e.detail == keycode;
    });
    if (found == pendingKeys_.end() || connection_ == nullptr)
        return false;
    xcb_key_press_event_t e;
    std::memcpy(&e, found->data(), sizeof e);
    pendingKeys_.erase(found);
    const xcb_window_t target = HostTopLevel();
    if (target == XCB_NONE)
        return false;
    // The position as the target sees it (it stays when our window is gone).
    if (xcb_translate_coordinates_reply_t* moved = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, e.event, target, e.event_x, e.event_y), nullptr)) {
        e.event_x = moved->dst_x;
        e.event_y = moved->dst_y;
        std::free(moved);
    }
    e.response_type = type; // the server marks it as sent
    e.event = target;
    e.child = XCB_NONE;
    // The checked send costs a round trip, but its result lets KeyForForeignWindow stop at the
    // first window that delivered the key.
    const xcb_void_cookie_t sent = xcb_send_event_checked(
        connection_, 0, target, pressed ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
        reinterpret_cast<const char*>(&e));
    xcb_generic_error_t* error = xcb_request_check(connection_, sent);
    const bool delivered = error == nullptr;
    std::free(error);
    return delivered;
}

// Returns XCB_NONE as soon as any ancestor has vanished; the 64-level cap bounds the walk.
std::uint32_t X11EmbeddedWindow::HostTopLevel() {
    if (connection_ == nullptr || parent_ == 0)
        return XCB_NONE;
    // The chain of ancestors from the parent up to (not including) the root.
    std::vector<xcb_window_t> chain;
    xcb_window_t current = parent_;
    while (current != XCB_NONE && chain.size() < 64) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, current), nullptr);
        if (tree == nullptr)
            return XCB_NONE; // gone
        chain.push_back(current);
        const xcb_window_t next = tree->parent == tree->root ? xcb_window_t{XCB_NONE} : tree->parent;
        std::free(tree);
        current = next;
    }
    if (chain.empty())
        return XCB_NONE;
    // A window manager frames top-level windows: the client window it
    // manages carries WM_STATE; its frame must not get our keys.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 1, 8, "WM_STATE"), nullptr);
    const xcb_atom_t wmState = atom != nullptr ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);
    if (wmState != XCB_ATOM_NONE) {
        // Starts from the ancestor nearest the root and goes down, returning the first window that
        // carries WM_STATE; without one, the window just below the root is the target.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            xcb_get_property_reply_t* property = xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, *it, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
            const bool managed = property != nullptr && property->type != XCB_ATOM_NONE;
            std::free(property);
            if (managed)
                return *it;
        }
    }
    return chain.back();
}

std::uint32_t X11EmbeddedWindow::CursorFor(int shape) {
    // Shape 1 uses slot 1, shape 8 slot 2, and any other shape the arrow in slot 0; each cursor is
    // made on first use and the font is opened once.
    const int slot = shape == 1 ? 1 : shape == 8 ? 2 : 0;
    if (cursors_[slot] == 0) {
        if (cursorFont_ == 0) {
            cursorFont_ = xcb_generate_id(connection_);
            xcb_open_font(connection_, cursorFont_, 6, "cursor");
        }
        cursors_[slot] = xcb_generate_id(connection_);
        // In the cursor font each glyph's mask is the next glyph, hence glyph + 1; the foreground
        // is black and the background white.
        xcb_create_glyph_cursor(connection_, cursors_[slot], cursorFont_, cursorFont_, kCursorGlyphs[slot],
                                static_cast<std::uint16_t>(kCursorGlyphs[slot] + 1), 0, 0, 0, 0xFFFF, 0xFFFF,
                                0xFFFF);
    }
    return cursors_[slot];
}

void X11EmbeddedWindow::SetCursor(int shape) {
    // Skipping an unchanged shape keeps the backend's CursorChanged from sending a request to
    // every window on each call.
    if (connection_ == nullptr || windowGone_ || shape == currentCursor_)
        return;
    currentCursor_ = shape;
    const std::uint32_t cursor = CursorFor(shape);
    xcb_change_window_attributes(connection_, window_, XCB_CW_CURSOR, &cursor);
    xcb_flush(connection_);
}

void X11EmbeddedWindow::ReadKeyboardMapping() {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    minKeycode_ = setup->min_keycode;
    maxKeycode_ = setup->max_keycode;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection_,
        xcb_get_keyboard_mapping(connection_, minKeycode_, static_cast<std::uint8_t>(maxKeycode_ - minKeycode_ + 1)),
        nullptr);
    if (reply == nullptr)
        return;
    const int count = xcb_get_keyboard_mapping_keysyms_length(reply);
    // The table holds keysymsPerKeycode_ entries for each keycode from minKeycode_ to maxKeycode_,
    // and lives until Close frees it.
    keysyms_ = static_cast<std::uint32_t*>(std::malloc(static_cast<std::size_t>(count) * sizeof(std::uint32_t)));
    if (keysyms_ != nullptr) {
        std::memcpy(keysyms_, xcb_get_keyboard_mapping_keysyms(reply),
                    static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        keysymsPerKeycode_ = reply->keysyms_per_keycode;
    }
    std::free(reply);
}

std::uint32_t X11EmbeddedWindow::KeysymOf(std::uint8_t keycode) const {
    if (keysyms_ == nullptr || keycode < minKeycode_ || keycode > maxKeycode_ || keysymsPerKeycode_ < 1)
        return 0;
    // Only the first column is read, the unshifted keysym: with minKeycode_ 8 and 4 per keycode,
    // keycode 10 reads index 8. Shift+a thus yields the keysym of 'a', and the backend uses
    // Shift's state for the rest.
    return keysyms_[static_cast<std::size_t>(keycode - minKeycode_) * static_cast<std::size_t>(keysymsPerKeycode_)];
}
