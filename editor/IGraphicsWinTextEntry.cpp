// The value text-entry box: opening it over a control, its subclass
// procedure, and closing it on the timer tick with a value for the control.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <charconv>
#include <cfloat>
#include <string>

#include "IControl.h"
#include "IGraphicsWin.h"
#include "IParameter.h"
#include "PixKit.h"

namespace {

// The committed text read as a decimal number: leading white space skipped,
// an optional sign, digits with an optional point, an optional exponent;
// reading stops at the first character that does not fit; 0 when no number
// is found. Read without the process locale (a host may have set one that
// writes decimal commas). An exponent beyond double's range gives the largest
// finite value of that sign (or 0 for a vanishing one), never infinity.
double readNumber(const char* text) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    std::string number;
    if (*p == '+' || *p == '-')
        number.push_back(*p++);
    bool digits = false;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        number.push_back(*p++);
        digits = true;
    }
    if (*p == '.') {
        number.push_back(*p++);
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            number.push_back(*p++);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (*p == 'e' || *p == 'E') {
        std::string exponent(1, 'e');
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            exponent.push_back(*q++);
        if (std::isdigit(static_cast<unsigned char>(*q))) {
            while (std::isdigit(static_cast<unsigned char>(*q)))
                exponent.push_back(*q++);
            number += exponent;
        }
    }
    const char* begin = number.c_str();
    if (*begin == '+')
        ++begin; // from_chars takes no plus sign
    double value = 0.0;
    const auto [end, error] = std::from_chars(begin, number.c_str() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        const bool negative = number[0] == '-';
        const std::size_t e = number.find('e');
        const bool tiny = e != std::string::npos && number[e + 1] == '-';
        return tiny ? 0.0 : (negative ? -DBL_MAX : DBL_MAX);
    }
    return error == std::errc() ? value : 0.0;
}

PixKit_Pixel pixelOf(COLORREF colour) {
    return 0xFF000000u | static_cast<PixKit_Pixel>(GetRValue(colour)) << 16 |
           static_cast<PixKit_Pixel>(GetGValue(colour)) << 8 | GetBValue(colour);
}

int widthOf(PixKit_CachedFont& font, const char* text, std::size_t length) {
    if (length == 0)
        return 0;
    PixKit_Rect measured{0, 0, 1 << 20, 1 << 20};
    font.DrawText(nullptr, text, static_cast<int>(length), &measured, kPixKitTextMeasure | kPixKitTextSingleLine);
    return measured.right - measured.left;
}

// Draws the entry box's text with the kit's fonts: one line, vertically
// centred, aligned as the box asks (the end kept in view when it is too long),
// the selection on a highlight and the caret as a one-pixel line.
void paintEntryText(const zv::win32::EditPaint& paint) {
    const int width = paint.pixels.width;
    const int height = paint.pixels.height;
    PixKit_MemBitmap canvas(width, height);
    if (canvas.Bits() == nullptr)
        return;
    const int rowWords = paint.pixels.rowBytes / 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(paint.pixels.pixels + y * rowWords, width, canvas.Bits() + y * canvas.RowSpan());
    PixKit_CachedFont font;
    if (paint.font == nullptr || !font.SetFromHandle(paint.font, 0)) {
        PixKit_FontDesc fallback;
        std::strcpy(fallback.face, kPixKitFaceTitillium);
        if (!font.SetFromDesc(fallback))
            return;
    }
    const std::size_t length = std::strlen(paint.text);
    const int textWidth = widthOf(font, paint.text, length);
    int start = 1;
    if (textWidth > width - 2)
        start = width - 1 - textWidth;
    else if ((paint.alignment & ES_RIGHT) != 0)
        start = width - 1 - textWidth;
    else if ((paint.alignment & ES_CENTER) != 0)
        start = (width - textWidth) / 2;
    const auto xAt = [&](std::size_t position) { return start + widthOf(font, paint.text, std::min(position, length)); };
    if (paint.selectionEnd > paint.selectionStart) {
        const int from = std::max(0, xAt(paint.selectionStart));
        const int to = std::min(width, xAt(paint.selectionEnd));
        for (int y = 1; y < height - 1; ++y)
            std::fill(canvas.Bits() + y * canvas.RowSpan() + from, canvas.Bits() + y * canvas.RowSpan() + std::max(from, to),
                      0xFF3399FFu);
    }
    font.SetTextColor(pixelOf(paint.textColour));
    PixKit_Rect area{start, 0, start + textWidth + 1, height};
    font.DrawText(&canvas, paint.text, -1, &area, kPixKitTextLeft | kPixKitTextVCenter | kPixKitTextSingleLine);
    const int caret = xAt(paint.caret);
    if (paint.focused && caret >= 0 && caret < width) {
        for (int y = 2; y < height - 2; ++y)
            canvas.Bits()[y * canvas.RowSpan() + caret] = pixelOf(paint.textColour);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            paint.pixels.pixels[y * rowWords + x] = canvas.Bits()[y * canvas.RowSpan() + x] & 0x00FFFFFFu;
}

bool acceptedCharacter(ParameterKind kind, unsigned char c) {
    if (std::isdigit(c) || c == '+' || c == '-')
        return true;
    return kind == ParameterKind::Double && c == '.';
}

} // namespace

void IGraphicsWin::OpenTextEntry(IControl* control, const ITextStyle* style, const IBounds& area,
                                 const char* initialText, IParameter* parameter) {
    if (control == nullptr || entryBox_ != nullptr)
        return;
    zv::win32::SetEditTextPainter(paintEntryText);
    const ITextStyle& text = style != nullptr ? *style : control->TextStyle();
    DWORD boxStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL;
    if (text.alignment == 2)
        boxStyle |= ES_RIGHT;
    else if (text.alignment != 0)
        boxStyle |= ES_CENTER;
    entryBox_ = CreateWindowExA(0, "EDIT", initialText, boxStyle, area.left, area.top, area.right - area.left + 1,
                                area.bottom - area.top + 1, editorWindow_, reinterpret_cast<HMENU>(kEntryBoxId),
                                moduleInstance_, nullptr);
    // Without a window there is no box, and so no entry.
    if (entryBox_ == nullptr)
        return;
    entryFont_ = CreateFontA(text.size, 0, 0, 0, text.style == 1 ? FW_BOLD : 0, text.style == 2 ? TRUE : FALSE, FALSE,
                             FALSE, 0, 0, 0, 0, 0, text.face);
    SendMessageA(entryBox_, EM_LIMITTEXT, static_cast<WPARAM>(std::max(0, control->TextEntryLength())), 0);
    SendMessageA(entryBox_, WM_SETFONT, reinterpret_cast<WPARAM>(entryFont_), FALSE);
    SendMessageA(entryBox_, EM_SETSEL, 0, -1);
    // Focus first: the box's own procedure takes this WM_SETFOCUS, so the
    // state stays idle until the focus leaves and comes back.
    SetFocus(entryBox_);
    entryBoxProcedure_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(entryBox_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TextEntryProc)));
    entryParameter_ = parameter;
    entryControl_ = control;
}

void IGraphicsWin::CancelTextEntry() {
    // Only an open box can be cancelled: a request without one would close
    // the next box at its first tick.
    if (entryBox_ != nullptr)
        entryState_ = kEntryCancelPending;
}

LRESULT IGraphicsWin::TextEntryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* editor = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrA(GetParent(window), GWLP_USERDATA));
    if (editor == nullptr || editor->entryBox_ != window)
        return DefWindowProcA(window, message, wParam, lParam);
    if (editor->tooltipShown_)
        editor->HideTooltip();
    const WNDPROC own = editor->entryBoxProcedure_;
    IParameter* parameter = editor->entryParameter_;
    switch (message) {
    case WM_SETFOCUS:
        editor->entryState_ = kEntryFocused;
        return CallWindowProcA(own, window, message, wParam, lParam);
    case WM_KILLFOCUS:
        editor->entryState_ = kEntryCommitPending;
        return CallWindowProcA(own, window, message, wParam, lParam);
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProcA(own, window, message, wParam, lParam);
        if (parameter == nullptr && wParam == static_cast<WPARAM>(VK_RETURN) && lParam != 0 &&
            reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_KEYDOWN:
        if (wParam == static_cast<WPARAM>(VK_RETURN)) {
            editor->entryState_ = kEntryCommitPending;
            return 0;
        }
        if (wParam == static_cast<WPARAM>(VK_ESCAPE)) {
            editor->entryState_ = kEntryCancelPending;
            return 0;
        }
        break;
    case WM_CHAR: {
        const unsigned char c = LOBYTE(wParam);
        if (parameter != nullptr && parameter->Kind() != ParameterKind::None && c != 8 &&
            !acceptedCharacter(parameter->Kind(), c))
            return 0;
        break;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == 1) {
            editor->entryState_ = kEntryCommitPending;
            return 0;
        }
        break;
    default:
        break;
    }
    return CallWindowProcA(own, window, message, wParam, lParam);
}

void IGraphicsWin::CloseTextEntry() {
    HWND box = entryBox_;
    IControl* control = entryControl_;
    IParameter* parameter = entryParameter_;
    const bool commit = entryState_ == kEntryCommitPending;
    // The fields are cleared before the control hears of the value, so a
    // control that opens a new entry from there finds none open.
    SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entryBoxProcedure_));
    char text[32] = {};
    if (commit)
        SendMessageA(box, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    DestroyWindow(box);
    entryBox_ = nullptr;
    entryParameter_ = nullptr;
    entryControl_ = nullptr;
    entryBoxProcedure_ = nullptr;
    entryState_ = kEntryIdle;
    if (entryFont_ != nullptr) {
        DeleteObject(entryFont_);
        entryFont_ = nullptr;
    }
    if (!commit || control == nullptr)
        return;
    if (parameter == nullptr) {
        control->TextEntered(text);
        return;
    }
    double value = 0.0;
    if (parameter->Kind() == ParameterKind::Bool || parameter->Kind() == ParameterKind::Enum) {
        std::int32_t index = 0;
        value = parameter->ValueForText(text, index) ? index : 0;
    } else {
        value = readNumber(text);
    }
    control->ValueFromUser(parameter->PlainToNormalized(value));
}
