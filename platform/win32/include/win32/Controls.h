#pragma once
// The system controls: the one-line EDIT box, the tooltip control and popup menus.

#include "win32/Windows.h"

// --- EDIT ---
// A one-line box: text, caret and selection, a character limit, a font, the
// clipboard keys (Ctrl+C, Ctrl+X, Ctrl+V) and WM_PASTE. Line breaks are never
// inserted, even with ES_MULTILINE. The parent learns of changes and focus
// through WM_COMMAND (EN_CHANGE, EN_SETFOCUS, EN_KILLFOCUS, EN_MAXTEXT) and is
// asked for its colours with WM_CTLCOLOREDIT when the box paints.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_SETLIMITTEXT = 0x00C5;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_MAXTEXT = 0x0501;
#define WC_EDITA "EDIT"

namespace zv::win32 {

// What an EDIT box asks its text painter to draw, after filling its pixels
// with the background colour. Positions count bytes of the text.
struct EditPaint {
    PixelTarget pixels;
    const char* text;
    HFONT font; // null: the painter's own default
    COLORREF textColour;
    COLORREF backgroundColour;
    DWORD alignment; // ES_LEFT, ES_CENTER or ES_RIGHT
    std::size_t selectionStart;
    std::size_t selectionEnd;
    std::size_t caret;
    bool focused; // draw the caret
};
using EditTextPainter = void (*)(const EditPaint& paint);
// The layer draws no glyphs itself: the module's drawing kit installs the
// painter the boxes draw their text with (null: boxes show their background
// only). Window thread; one painter per module.
void SetEditTextPainter(EditTextPainter painter);

} // namespace zv::win32

// --- common controls and the tooltip ---
struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
inline constexpr DWORD ICC_TAB_CLASSES = 0x00000008;
inline constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes);

#define TOOLTIPS_CLASSA "tooltips_class32"
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr DWORD TTS_NOPREFIX = 0x02;
inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_SUBCLASS = 0x0010;
inline constexpr UINT TTM_ADDTOOLA = WM_USER + 4;
inline constexpr UINT TTM_DELTOOLA = WM_USER + 5;
inline constexpr UINT TTM_GETTEXTA = WM_USER + 11;
inline constexpr UINT TTM_UPDATETIPTEXTA = WM_USER + 12;
inline constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;

struct TOOLINFOA {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
};

// --- menus ---
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

HMENU CreatePopupMenu();
HMENU CreateMenu();
// Destroys the menu and its submenus.
BOOL DestroyMenu(HMENU menu);
// `item` is the command identifier, or the submenu (HMENU) with MF_POPUP.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
BOOL IsMenu(HMENU menu);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position); // 0xFFFFFFFF for a submenu or a bad position
HMENU GetSubMenu(HMENU menu, int position);
UINT GetMenuState(HMENU menu, UINT item, UINT flags); // 0xFFFFFFFF when absent
int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int size, UINT flags);
// Shows the menu at the screen point and lets the backend (the user, or the
// test driver) choose. Without TPM_RETURNCMD a choice is posted to the owner
// as WM_COMMAND (high word 0, low word the identifier) and the answer is TRUE;
// with it the answer is the chosen identifier, 0 when dismissed.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT ignored);
