/*
 * Tests an EDIT child of a 200 by 100 top-level window, driving it with synthetic keys, clipboard
 * text and messages, then reading back its text, its selection and the notifications its parent
 * receives. The fixture builds both windows in SetUp. Text reads the current contents.
 * Notifications reduces the recorder's log to the EN_ codes sent to the parent. Painting is
 * checked two ways: through the colours the parent answers to WM_CTLCOLOREDIT, and through a text
 * painter hook that receives what the box needs to draw.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

#include <string>

namespace win32test {
namespace {

class Edit : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent = TopLevel(0, 0, 200, 100);
        // The control id 99, passed in the HMENU slot, is what Notifications matches in the low
        // word of each WM_COMMAND.
        box = CreateWindowExA(0, "EDIT", "start", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, 10, 10, 80, 20,
                              parent, reinterpret_cast<HMENU>(99), zvThisModule(), nullptr);
        made.push_back(box);
        ASSERT_NE(box, nullptr);
    }
    // Reads at most 63 characters plus the terminator; none of these tests holds more text than
    // that.
    std::string Text() const {
        char text[64];
        GetWindowTextA(box, text, sizeof text);
        return text;
    }
    // Keeps only WM_COMMAND messages that reached the parent from control 99 and returns their
    // high words, the notification codes, in the order the log holds them.
    std::vector<WORD> Notifications() const {
        std::vector<WORD> codes;
        for (const Received& r : recorder().log) {
            if (r.window == parent && r.message == WM_COMMAND && LOWORD(r.wParam) == 99) codes.push_back(HIWORD(r.wParam));
        }
        return codes;
    }
    HWND parent = nullptr;
    HWND box = nullptr;
};

TEST_F(Edit, TypingReplacesTheSelection) {
    EXPECT_EQ(Text(), "start");
    SetFocus(box);
    // Start 0 and end -1 select all of "start", so the typed text replaces it instead of being
    // inserted.
    SendMessageA(box, EM_SETSEL, 0, -1);
    driver.Type("12.5");
    EXPECT_EQ(Text(), "12.5");
    // Backspace removes the last character, "5", and leaves the caret after the dot.
    driver.Key(VK_BACK, '\b');
    EXPECT_EQ(Text(), "12.");
    // In "12." the caret moves from 3 to 2; Shift+Left then extends the selection back to 1,
    // covering only "2", which the next typed character replaces.
    driver.Key(VK_LEFT);
    driver.KeyDown(VK_SHIFT);
    driver.Key(VK_LEFT);
    driver.KeyUp(VK_SHIFT);
    DWORD start = 0, end = 0;
    SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 2u);
    driver.Type("x");
    EXPECT_EQ(Text(), "1x.");
    // Enter, Esc and Tab insert nothing in a one-line box.
    driver.Key(VK_RETURN, '\r');
    driver.Key(VK_ESCAPE, 0x1B);
    driver.Key(VK_TAB, '\t');
    EXPECT_EQ(Text(), "1x.");
    EXPECT_EQ(recorder().MessagesOf(parent, {WM_COMMAND}).empty(), false);
    const std::vector<WORD> codes = Notifications();
    EXPECT_NE(std::find(codes.begin(), codes.end(), EN_CHANGE), codes.end());
    // The first code is EN_SETFOCUS from the SetFocus call, which comes before any of the edits.
    EXPECT_EQ(codes.front(), EN_SETFOCUS);
}

TEST_F(Edit, TheLimitHoldsForTypingAndPasting) {
    SetFocus(box);
    // With a limit of 7, typing ten characters keeps the first seven, and the box reports
    // EN_MAXTEXT to the parent.
    SendMessageA(box, EM_LIMITTEXT, 7, 0);
    EXPECT_EQ(SendMessageA(box, EM_GETLIMITTEXT, 0, 0), 7);
    SendMessageA(box, EM_SETSEL, 0, -1);
    driver.Type("1234567890");
    EXPECT_EQ(Text(), "1234567");
    const std::vector<WORD> codes = Notifications();
    EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());

    SendMessageA(box, EM_SETSEL, 0, -1);
    driver.SetClipboardText("pasted text\nsecond line");
    SendMessageA(box, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), "pasted "); // up to the line break, cut to the limit
    SendMessageA(box, EM_SETSEL, 0, -1);
    driver.SetClipboardText("-3");
    driver.KeyDown(VK_CONTROL);
    // The character 0x16 sent while Control is down is the Ctrl+V character, which pastes the
    // clipboard text over the selection.
    driver.Key('V', 0x16);
    driver.KeyUp(VK_CONTROL);
    EXPECT_EQ(Text(), "-3");
    SendMessageA(box, EM_SETSEL, 0, -1);
    // WM_COPY puts the selected "-3" back on the clipboard.
    SendMessageA(box, WM_COPY, 0, 0);
    EXPECT_EQ(driver.ClipboardText(), "-3");
}

TEST_F(Edit, PaintsInTheColoursItsParentGives) {
    // The parent's answer sets the DC colours and returns the stock DC brush; the box has to ask
    // its parent and paint with the background colour set there.
    recorder().answers[WM_CTLCOLOREDIT] = [](HWND, WPARAM wParam, LPARAM) {
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0x10, 0x20, 0x30));
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    };
    driver.Pump();
    EXPECT_GE(recorder().Count(parent, WM_CTLCOLOREDIT), 1);
    // Pixels hold 0x00RRGGBB, so RGB(0x10, 0x20, 0x30) reads back as 0x102030, not as its COLORREF
    // value.
    EXPECT_EQ(driver.Pixels(box).front(), 0x102030u);
    // In the parent's 200-pixel-wide composed picture, index 10 * 200 + 10 is (10, 10), the box's
    // top-left corner; (5, 5) lies outside the box and stays 0.
    EXPECT_EQ(driver.ComposedPixels(parent)[10 * 200 + 10], 0x102030u);
    EXPECT_EQ(driver.ComposedPixels(parent)[5 * 200 + 5], 0u);
}

zv::win32::EditPaint lastPaint{};
std::string lastPaintText;
// Copies the paint record and its text into globals, so the test can check them after Pump
// returns.
void recordingPainter(const zv::win32::EditPaint& paint) {
    lastPaint = paint;
    lastPaintText = paint.text;
}

TEST_F(Edit, TheTextPainterGetsWhatToDraw) {
    // With a painter set, painting the box hands this function the font, colours, selection,
    // caret, focus, alignment and target pixels.
    zv::win32::SetEditTextPainter(recordingPainter);
    recorder().answers[WM_CTLCOLOREDIT] = [](HWND, WPARAM wParam, LPARAM) {
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(1, 2, 3));
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(4, 5, 6));
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    };
    HFONT font = CreateFontA(14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Titillium Web");
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetFocus(box);
    // Selecting 1 to 3 leaves the caret at the selection end, 3.
    SendMessageA(box, EM_SETSEL, 1, 3);
    driver.Pump();
    EXPECT_EQ(lastPaintText, "start");
    EXPECT_EQ(lastPaint.font, font);
    EXPECT_EQ(lastPaint.textColour, RGB(1, 2, 3));
    EXPECT_EQ(lastPaint.backgroundColour, RGB(4, 5, 6));
    EXPECT_EQ(lastPaint.selectionStart, 1u);
    EXPECT_EQ(lastPaint.selectionEnd, 3u);
    EXPECT_EQ(lastPaint.caret, 3u);
    EXPECT_TRUE(lastPaint.focused);
    EXPECT_EQ(lastPaint.alignment, ES_LEFT);
    EXPECT_EQ(lastPaint.pixels.width, 80);
    EXPECT_EQ(lastPaint.pixels.pixels[0], 0x040506u); // filled with the background first
    // Clears the global painter, so later tests draw without the recording function.
    zv::win32::SetEditTextPainter(nullptr);
    // The box is destroyed before the font it uses is deleted.
    DestroyWindow(box);
    DeleteObject(font);
}

TEST_F(Edit, FontAndSelectionMessages) {
    HFONT font = CreateFontA(14, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Titillium Web");
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(SendMessageA(box, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    SendMessageA(box, EM_SETSEL, 1, 3);
    // With null pointers, EM_GETSEL returns the start in the low word and the end in the high
    // word.
    EXPECT_EQ(SendMessageA(box, EM_GETSEL, 0, 0), MAKELONG(1, 3));
    SendMessageA(box, EM_SETSEL, 2, 100); // past the end: the end
    // 100 is clamped to the text length, since "start" has 5 characters.
    EXPECT_EQ(SendMessageA(box, EM_GETSEL, 0, 0), MAKELONG(2, 5));
    SendMessageA(box, EM_SETSEL, static_cast<WPARAM>(-1), 0); // no selection
    EXPECT_EQ(HIWORD(SendMessageA(box, EM_GETSEL, 0, 0)), LOWORD(SendMessageA(box, EM_GETSEL, 0, 0)));
    // The box asks dialog handling to pass it every key.
    EXPECT_EQ(SendMessageA(box, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    DestroyWindow(box);
    DeleteObject(font);
}

} // namespace
} // namespace win32test
