#pragma once
// Desktop services: message boxes, the clipboard with its global memory, the
// common dialogs, the well-known folders, opening a web address, text
// conversion. Modal things are answered by the backend and never block the
// host: the headless backend asks the test driver, others may answer "cancelled".

#include "win32/Windows.h"

using WCHAR = char16_t; // UTF-16, as on Windows (wchar_t is 32 bits here)
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using HRESULT = LONG;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
#define SUCCEEDED(hr) ((hr) >= 0)
#define FAILED(hr) ((hr) < 0)

// --- message boxes ---
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// --- global memory (what the clipboard holds) ---
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
std::size_t GlobalSize(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory); // null on success

// --- clipboard (process-wide; a backend may exchange it with the desktop) ---
inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_UNICODETEXT = 13;
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Takes ownership of `memory` (GlobalAlloc'd); CF_TEXT and CF_UNICODETEXT
// stand for each other, as Windows converts between them.
HANDLE SetClipboardData(UINT format, HANDLE memory);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

// --- text conversion ---
inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;
// Only CP_UTF8 (CP_ACP is taken as UTF-8). Length -1: up to and with the
// terminator. Size 0: the count needed. Answers 0 on failure.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out, int size, LPCSTR defaultChar,
                        BOOL* usedDefault);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out, int size);

// --- common dialogs ---
using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
// Confirmed: TRUE with the path in lpstrFile. Cancelled or failed: FALSE
// (CommDlgExtendedError tells which; 0 for a plain cancel). A path that does
// not fit nMaxFile is refused, never cut. A save over an existing file asks
// first (OFN_OVERWRITEPROMPT); an open of a missing file fails (OFN_FILEMUSTEXIST).
BOOL GetOpenFileNameA(OPENFILENAMEA* dialog);
BOOL GetSaveFileNameA(OPENFILENAMEA* dialog);
DWORD CommDlgExtendedError();

using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct CHOOSECOLORA {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_ENABLEHOOK = 0x00000010;
inline constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;
// With CC_ENABLEHOOK the hook gets WM_INITDIALOG (lParam: the record) with the
// dialog's window, whose title it may set.
BOOL ChooseColorA(CHOOSECOLORA* dialog);

// --- well-known folders (shell32) ---
// Linux: the desktop and documents from the XDG user folders
// ($XDG_CONFIG_HOME/user-dirs.dirs, else $HOME/Desktop and $HOME), local
// application data from $XDG_DATA_HOME (else $HOME/.local/share), common
// application data from the first of $XDG_DATA_DIRS (else /usr/local/share).
// Relative settings are ignored, as the XDG rules say. A folder longer than
// MAX_PATH - 1 characters is refused (E_FAIL, empty text), never cut.
inline constexpr int CSIDL_DESKTOP = 0x0000;
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
inline constexpr DWORD SHGFP_TYPE_CURRENT = 0;
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);
BOOL SHGetSpecialFolderPathA(HWND owner, LPSTR path, int folder, BOOL create);

// --- opening a web address (shell32, wininet) ---
// Only "open" of an http:// or https:// address without control characters
// or blanks: the desktop's opener (xdg-open) is started directly with the
// address as its one argument (never through a shell) and not waited on.
// Answers a value above 32 on success, SE_ERR_ACCESSDENIED for a refused address.
inline constexpr INT_PTR SE_ERR_FNF = 2;
inline constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;
inline constexpr INT_PTR SE_ERR_NOASSOC = 31;
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show);
inline constexpr DWORD INTERNET_CONNECTION_LAN = 0x02;
// The desktop's opener reports a missing connection itself, so this answers
// connected unless the backend says otherwise.
BOOL InternetGetConnectedState(LPDWORD flags, DWORD reserved);
