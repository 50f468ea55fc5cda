// The EDIT class: a one-line text box.
#include "WindowSystem.h"

#include <algorithm>
#include <cstring>

namespace zv::win32 {
namespace {

// Used until EM_LIMITTEXT changes it; EM_LIMITTEXT with zero, or with any larger value, sets
// kLargestLimit instead.
constexpr std::size_t kDefaultLimit = 30000;
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;

EditTextPainter textPainter = nullptr;

// Per-box state behind Window::control; anchor and caret are byte offsets into w.text and may lie
// in either order.
struct EditData final : ControlData {
    std::size_t anchor = 0; // the selection runs from anchor to caret
    std::size_t caret = 0;
    std::size_t limit = kDefaultLimit;
    HFONT font = nullptr;
    bool focused = false;
};

// Creates the state on first use, so every message handler can rely on it existing.
EditData& dataOf(Window& w) {
    if (w.control == nullptr) w.control = std::make_unique<EditData>();
    return static_cast<EditData&>(*w.control);
}

// Sends WM_COMMAND with the control id in the low word and the notification code in the high word.
void notifyParent(const Window& w, WORD code) {
    if (w.parent == nullptr) return;
    SendMessageA(w.parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w.id), code), reinterpret_cast<LPARAM>(w.handle));
}

std::size_t selectionStart(const EditData& d) { return std::min(d.anchor, d.caret); }
std::size_t selectionEnd(const EditData& d) { return std::max(d.anchor, d.caret); }

// Keeps printable characters up to the first line break (a one-line box).
std::string oneLine(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (c == '\r' || c == '\n') break;
        // Bytes of 0x80 and above are kept, so multi-byte UTF-8 text survives; "ab\tc\nd" becomes
        // "abc".
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept.push_back(c);
    }
    return kept;
}

// Replaces the selection with as much of `insert` as the limit lets in.
void replaceSelection(Window& w, const std::string& insert, bool allOrNothing) {
    EditData& d = dataOf(w);
    const std::size_t start = selectionStart(d);
    const std::size_t end = selectionEnd(d);
    // Worked case: limit 5, text "abcd", selection 1..3 gives kept 2 and room 3, so inserting
    // "wxyz" keeps "wxy", sends EN_MAXTEXT and leaves "awxyd" with the caret at 4.
    const std::size_t kept = w.text.size() - (end - start);
    const std::size_t room = d.limit > kept ? d.limit - kept : 0;
    std::string fitting = insert.substr(0, std::min(insert.size(), room));
    if (fitting.size() < insert.size()) {
        notifyParent(w, EN_MAXTEXT);
        // With allOrNothing a typed character that does not fit also leaves the selection in place
        // instead of deleting it.
        if (allOrNothing) return;
    }
    // Nothing inserted and nothing selected: the text is unchanged, so no redraw and no EN_CHANGE.
    if (fitting.empty() && start == end) return;
    w.text.replace(start, end - start, fitting);
    d.anchor = d.caret = start + fitting.size();
    InvalidateRect(w.handle, nullptr, FALSE);
    notifyParent(w, EN_CHANGE);
}

std::string selectedText(Window& w) {
    const EditData& d = dataOf(w);
    return w.text.substr(selectionStart(d), selectionEnd(d) - selectionStart(d));
}

void copyToClipboard(const std::string& text) {
    // An empty selection leaves the clipboard as it was.
    if (text.empty() || !OpenClipboard(nullptr)) return;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GHND, text.size() + 1);
    if (void* bytes = GlobalLock(memory)) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        SetClipboardData(CF_TEXT, memory);
    }
    CloseClipboard();
}

// The caret goes to end, so start greater than end selects backwards: (5, 2) selects 2..5 with the
// caret at 2; an end of -1 or past the text means its end, and other negative values clamp to 0.
void setSelection(Window& w, LONG_PTR start, LONG_PTR end) {
    EditData& d = dataOf(w);
    const auto length = static_cast<LONG_PTR>(w.text.size());
    if (start == -1) { // no selection: the caret stays
        d.anchor = d.caret;
        return;
    }
    if (end == -1 || end > length) end = length;
    start = std::clamp<LONG_PTR>(start, 0, length);
    end = std::clamp<LONG_PTR>(end, 0, length);
    d.anchor = static_cast<std::size_t>(start);
    d.caret = static_cast<std::size_t>(end);
    InvalidateRect(w.handle, nullptr, FALSE);
}

void keyDown(Window& w, int key) {
    EditData& d = dataOf(w);
    // The high bit of GetKeyState means Shift is held, which moves only the caret and so extends
    // the selection.
    const bool extend = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    std::size_t caret = d.caret;
    switch (key) {
    case VK_LEFT:
        // Without Shift, Left on a selection collapses it to its start rather than moving one
        // further; Right does the same at its end.
        if (!extend && d.anchor != d.caret) caret = selectionStart(d);
        else if (caret > 0) --caret;
        break;
    case VK_RIGHT:
        if (!extend && d.anchor != d.caret) caret = selectionEnd(d);
        else if (caret < w.text.size()) ++caret;
        break;
    case VK_HOME:
        caret = 0;
        break;
    case VK_END:
        caret = w.text.size();
        break;
    case VK_DELETE:
        // With no selection, selects the one character after the caret so the shared deletion
        // below removes it; replaceSelection already moves the caret and redraws, hence the early
        // return.
        if (d.anchor == d.caret && d.caret < w.text.size()) d.caret = d.caret + 1;
        replaceSelection(w, "", false);
        return;
    default:
        return;
    }
    d.caret = caret;
    if (!extend) d.anchor = caret;
    InvalidateRect(w.handle, nullptr, FALSE);
}

void typed(Window& w, unsigned char c) {
    EditData& d = dataOf(w);
    switch (c) {
    case 0x01: // Ctrl+A
        setSelection(w, 0, -1);
        return;
    case 0x03: // Ctrl+C
        copyToClipboard(selectedText(w));
        return;
    case 0x16: // Ctrl+V
        replaceSelection(w, oneLine(ClipboardTextUtf8()), false);
        return;
    case 0x18: // Ctrl+X
        copyToClipboard(selectedText(w));
        replaceSelection(w, "", false);
        return;
    case 0x08: // backspace
        // Likewise selects the character before the caret when nothing is selected.
        if (d.anchor == d.caret && d.caret > 0) d.anchor = d.caret - 1;
        replaceSelection(w, "", false);
        return;
    default:
        if (c < 0x20 || c == 0x7F) return; // Enter, Esc, Tab and other controls insert nothing
        // Inserts one byte and is refused whole at the limit.
        replaceSelection(w, std::string(1, static_cast<char>(c)), true);
    }
}

// Fills the box with the background colour its parent chose (WM_CTLCOLOREDIT).
void paint(Window& w) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(w.handle, &ps);
    if (dc == nullptr) return;
    // Sent before the context's colours are read, so the parent can change them for this paint.
    if (w.parent != nullptr) SendMessageA(w.parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w.handle));
    const auto* context = FindGdi<DeviceContextObject>(dc, GdiKind::DeviceContext);
    const COLORREF colour = context != nullptr ? context->backgroundColour : RGB(255, 255, 255);
    // COLORREF keeps red in its low byte, while the buffer pixel wants 0x00RRGGBB, so the channels
    // are reordered: RGB(255, 128, 0) becomes 0x00FF8000.
    const std::uint32_t pixel = (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
                                (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
    FitPixels(w);
    std::fill(w.pixels.begin(), w.pixels.end(), pixel);
    if (textPainter != nullptr && !w.pixels.empty()) {
        const EditData& d = dataOf(w);
        const COLORREF text = context != nullptr ? context->textColour : RGB(0, 0, 0);
        // Rows are pixelWidth * 4 bytes apart, four bytes per pixel; the painter gets the
        // alignment bits, selection, caret and focus to draw the text itself.
        textPainter(EditPaint{PixelTarget{w.pixels.data(), w.pixelWidth, w.pixelHeight, w.pixelWidth * 4}, w.text.c_str(),
                              d.font, text, colour, w.style & (ES_CENTER | ES_RIGHT), selectionStart(d), selectionEnd(d),
                              d.caret, d.focused});
    }
    // Marks the whole buffer for presenting.
    w.presentPending = RECT{0, 0, w.pixelWidth, w.pixelHeight};
    EndPaint(w.handle, &ps);
}

} // namespace

// Without a painter, boxes paint only their background colour.
void SetEditTextPainter(EditTextPainter painter) { textPainter = painter; }

LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = OwnWindow(window);
    if (w == nullptr) return 0;
    EditData& d = dataOf(*w);
    switch (message) {
    case WM_CREATE:
        // Text given at creation is cut to one line as well, and the caret starts at 0.
        w->text = oneLine(w->text);
        d.anchor = d.caret = 0;
        return 0;
    case WM_SETTEXT:
        w->text = oneLine(lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
        d.anchor = d.caret = 0;
        InvalidateRect(window, nullptr, FALSE);
        notifyParent(*w, EN_CHANGE);
        return TRUE;
    case WM_CHAR:
        typed(*w, LOBYTE(wParam));
        return 0;
    case WM_KEYDOWN:
        keyDown(*w, static_cast<int>(wParam));
        return 0;
    case EM_SETSEL:
        // Casting through int turns a WPARAM of -1 back into -1, the no-selection and to-the-end
        // value.
        setSelection(*w, static_cast<LONG_PTR>(static_cast<int>(wParam)), static_cast<LONG_PTR>(static_cast<int>(lParam)));
        return 0;
    case EM_GETSEL:
        if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(selectionStart(d));
        if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(selectionEnd(d));
        // The return packs each offset into 16 bits, so offsets past 65535 are exact only through
        // the two pointers.
        return MAKELONG(selectionStart(d), selectionEnd(d));
    case EM_REPLACESEL:
        replaceSelection(*w, oneLine(lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : ""), false);
        return 0;
    case EM_LIMITTEXT:
        d.limit = wParam == 0 ? kLargestLimit : std::min<std::size_t>(wParam, kLargestLimit);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(d.limit);
    case WM_SETFONT:
        d.font = reinterpret_cast<HFONT>(wParam);
        // Redraws only when the low word of lParam asks for it.
        if (LOWORD(lParam) != 0) InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(d.font);
    case WM_PASTE:
        replaceSelection(*w, oneLine(ClipboardTextUtf8()), false);
        return 0;
    case WM_COPY:
        copyToClipboard(selectedText(*w));
        return 0;
    case WM_CUT:
        copyToClipboard(selectedText(*w));
        replaceSelection(*w, "", false);
        return 0;
    case WM_CLEAR:
        replaceSelection(*w, "", false);
        return 0;
    case WM_SETFOCUS:
        d.focused = true;
        InvalidateRect(window, nullptr, FALSE);
        notifyParent(*w, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        d.focused = false;
        InvalidateRect(window, nullptr, FALSE);
        notifyParent(*w, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        // No hit test is made: a click always puts the caret at the end of the text and clears the
        // selection.
        d.anchor = d.caret = w->text.size();
        return 0;
    case WM_GETDLGCODE:
        // Adds DLGC_WANTALLKEYS only when the style bit ES_MULTILINE is set.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | ((w->style & ES_MULTILINE) != 0 ? DLGC_WANTALLKEYS : 0);
    case WM_PAINT:
        paint(*w);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace zv::win32
