// Desktop services: folders, file and colour dialogs, message boxes owned by
// the host's top-level window, clipboard text, the web link, the host
// window's transparency, tooltips, and three window and module helpers.
#include <cstring>
#include <string>
#include <vector>

#include "IControl.h"
#include "IGraphicsWin.h"

namespace {

// The longest folder or file text the services hand out or take in.
constexpr std::size_t kLongestText = 255;
// The dialog's filter pattern and default extension limits.
constexpr std::size_t kLongestFilter = 126;
// The filter and extension limits keep the dialog's strings short; anything longer is left out
// whole.
constexpr std::size_t kLongestExtension = 15;

// On failure, or when the path is longer than 255 characters, the output is the empty text.
void systemFolder(int which, GrowString* out) {
    char path[MAX_PATH] = {};
    out->Assign("");
    // A folder longer than the services' texts is refused, never cut.
    if (SHGetFolderPathA(nullptr, which, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK && std::strlen(path) <= kLongestText)
        out->Assign(path);
}

// Splits at single spaces; runs of spaces add no empty words, so "wav  aif " gives the words wav
// and aif.
std::vector<std::string> wordsOf(const char* text) {
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (*p == '\0')
                break;
        } else {
            word.push_back(*p);
        }
    }
    return words;
}

} // namespace

// Only '/' separates here. "C:/x/y.dll" gives "C:/x/", while a name with no '/' or ending in one
// gives the empty text.
void ModuleFolderOf(HMODULE module, GrowString* out) {
    out->Assign("");
    // The 256-byte buffer caps the module path that can be read.
    char name[256] = {};
    if (GetModuleFileNameA(module, name, sizeof name) == 0 || name[0] == '\0')
        return;
    const char* slash = std::strrchr(name, '/');
    if (slash == nullptr || slash[1] == '\0')
        return;
    out->Assign(name, static_cast<std::int32_t>(slash - name + 1));
}

// The buffer holds 127 characters and the terminator; longer class names are cut by GetClassNameA.
void WindowClassNameOf(HWND window, GrowString* out) {
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    out->Assign(name);
}

// Null is no child; an MDI child counts as a top window here, so the resize and owner searches
// stop at it.
bool IsChildWindow(HWND window) {
    if (window == nullptr)
        return false;
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0 &&
           (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_MDICHILD) == 0;
}

void IGraphicsWin::GetHostFolder(GrowString* out) { ModuleFolderOf(nullptr, out); }

void IGraphicsWin::GetModuleFolder(GrowString* out) { ModuleFolderOf(moduleInstance_, out); }

void IGraphicsWin::GetDesktopFolder(GrowString* out) { systemFolder(CSIDL_DESKTOP, out); }

void IGraphicsWin::GetDocumentsFolder(GrowString* out) { systemFolder(CSIDL_PERSONAL, out); }

void IGraphicsWin::GetAppDataFolder(GrowString* out, bool allUsers) {
    systemFolder(allUsers ? CSIDL_COMMON_APPDATA : CSIDL_LOCAL_APPDATA, out);
}

void IGraphicsWin::GetUserAppDataFolder(GrowString* out) { GetAppDataFolder(out, false); }

void IGraphicsWin::ChooseFileDialog(GrowString* file, std::int32_t action, GrowString* folder, const char* extensions) {
    if (!HasWindow()) {
        file->Assign("");
        return;
    }
    // 255 characters and the terminator, which is also the dialog's nMaxFile.
    char name[kLongestText + 1] = {};
    // An initial name or folder too long for the dialog is left out rather than cut.
    if (file->Get() != nullptr && std::strlen(file->Get()) <= kLongestText)
        std::strcpy(name, file->Get());
    // An empty folder becomes the desktop folder, which is itself empty when that lookup fails.
    if (folder->Length() == 0)
        GetDesktopFolder(folder);
    const bool folderFits = static_cast<std::size_t>(folder->Length()) <= kLongestText;

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = editorWindow_;
    dialog.lpstrFile = name;
    dialog.nMaxFile = sizeof name;
    dialog.lpstrInitialDir = folderFits ? folder->Get() : nullptr;

    std::string filterList;
    std::string defaultExtension;
    // Each extension becomes a pattern, e.g. "wav aif" gives "*.wav;*.aif". The dialog reads a
    // double-null list of label and pattern pairs, and the pattern serves as both.
    if (extensions != nullptr && extensions[0] != '\0') {
        std::string pattern;
        for (const std::string& word : wordsOf(extensions)) {
            if (!pattern.empty())
                pattern += ';';
            pattern += "*." + word;
        }
        // Patterns that do not fit are dropped whole: no filter rather than a cut one.
        if (!pattern.empty() && pattern.size() <= kLongestFilter) {
            filterList = pattern;
            filterList.push_back('\0');
            filterList += pattern;
            filterList.push_back('\0');
            filterList.push_back('\0');
            dialog.lpstrFilter = filterList.c_str();
        }
        // The default extension is the text before the first space, so a leading space leaves it
        // empty and unset.
        const std::string first = std::string(extensions).substr(0, std::string(extensions).find(' '));
        if (!first.empty() && first.size() <= kLongestExtension) {
            defaultExtension = first;
            dialog.lpstrDefExt = defaultExtension.c_str();
        }
    }
    BOOL confirmed;
    // Action 1 is a save with an overwrite prompt; every other value opens an existing file.
    if (action == 1) {
        dialog.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
        confirmed = GetSaveFileNameA(&dialog);
    } else {
        dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        confirmed = GetOpenFileNameA(&dialog);
    }
    // A cancelled or failed dialog empties the file but keeps the folder.
    if (!confirmed) {
        file->Assign("");
        return;
    }
    // No drive letters here: the folder is the path up to its last '/'.
    if (const char* slash = std::strrchr(name, '/'))
        folder->Assign(name, static_cast<std::int32_t>(slash - name + 1));
    file->Assign(name);
}

// The prompt travels in lCustData and becomes the dialog's caption. Returning 0 lets the dialog's
// default handling go on.
UINT_PTR IGraphicsWin::ColourDialogHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* record = reinterpret_cast<const CHOOSECOLORA*>(lParam);
        if (record != nullptr && record->lCustData != 0)
            SetWindowTextA(dialog, reinterpret_cast<LPCSTR>(record->lCustData));
    }
    return 0;
}

bool IGraphicsWin::ChooseColourDialog(IRgba* colour, const char* prompt) {
    if (editorWindow_ == nullptr || colour == nullptr)
        return false;
    // Allocated on the first use, zeroed, and kept for the editor's lifetime.
    if (customColours_ == nullptr)
        customColours_ = new COLORREF[16]{};
    CHOOSECOLORA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = editorWindow_;
    dialog.rgbResult = RGB(colour->red, colour->green, colour->blue);
    dialog.lpCustColors = customColours_;
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_SOLIDCOLOR | CC_ANYCOLOR;
    dialog.lCustData = reinterpret_cast<LPARAM>(prompt);
    dialog.lpfnHook = ColourDialogHook;
    if (!ChooseColorA(&dialog))
        return false;
    // Only red, green and blue are written back; the colour's other fields stay as they were.
    colour->red = GetRValue(dialog.rgbResult);
    colour->green = GetGValue(dialog.rgbResult);
    colour->blue = GetBValue(dialog.rgbResult);
    return true;
}

bool IGraphicsWin::OpenWebLink(const char* address, const char* caption, const char* confirmText, const char* errorText) {
    // With no confirm text, the link opens without asking.
    if (confirmText != nullptr && MessageBoxA(editorWindow_, confirmText, caption, MB_YESNO) != IDYES)
        return false;
    DWORD flags = 0;
    // Offline, or when ShellExecuteA reports 32 or less (its failure range), the error text is
    // shown when there is one.
    if (InternetGetConnectedState(&flags, 0) &&
        reinterpret_cast<INT_PTR>(ShellExecuteA(editorWindow_, "open", address, nullptr, nullptr, SW_SHOWNORMAL)) > 32)
        return true;
    if (errorText != nullptr)
        MessageBoxA(editorWindow_, errorText, caption, MB_OK);
    return false;
}

// Runs for each top-level window; returning FALSE stops the enumeration at the first window of
// this process whose class matches the remembered host class.
BOOL IGraphicsWin::FindHostWindowProc(HWND window, LPARAM parameter) {
    auto* editor = reinterpret_cast<IGraphicsWin*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != editor->processId_)
        return TRUE;
    GrowString name(128);
    WindowClassNameOf(window, &name);
    if (std::strcmp(name.Get(), editor->hostClassName_.Get()) != 0)
        return TRUE;
    editor->ownerWindow_ = window;
    return FALSE;
}

void IGraphicsWin::FindOwnerWindow() {
    // Walks up from the parent to the top window and records its class, so a later search without
    // a parent can find the same host window by class.
    if (parentWindow_ != nullptr) {
        HWND top = parentWindow_;
        while (HWND up = GetParent(top))
            top = up;
        ownerWindow_ = top;
        WindowClassNameOf(top, &hostClassName_);
    } else if (hostClassName_.Length() > 0) {
        processId_ = GetCurrentProcessId();
        EnumWindows(FindHostWindowProc, reinterpret_cast<LPARAM>(this));
    }
}

std::int32_t IGraphicsWin::ShowMessageDialog(const char* text, const char* caption, std::int32_t type) {
    // The lookup runs only while no owner is known; after that, the found window is reused.
    if (ownerWindow_ == nullptr)
        FindOwnerWindow();
    return MessageBoxA(ownerWindow_, text, caption, static_cast<UINT>(type));
}

bool IGraphicsWin::ReadClipboardText(GrowString* out) {
    out->Assign("");
    // Fails with empty text when no Unicode text is offered or the clipboard cannot be opened.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(nullptr))
        return false;
    bool read = false;
    HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    if (const auto* wide = static_cast<const WCHAR*>(GlobalLock(memory))) {
        // Converted up to the terminator, or to the end of the memory when
        // another program left none: never read past it.
        const std::size_t capacity = GlobalSize(memory) / sizeof(WCHAR);
        std::size_t length = 0;
        while (length < capacity && wide[length] != 0)
            ++length;
        const std::u16string text(wide, length);
        // A length of -1 converts through the terminator, so the size counts it and the first call
        // only measures.
        const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
        if (size > 0) {
            std::string converted(static_cast<std::size_t>(size), '\0');
            if (WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, converted.data(), size, nullptr, nullptr) > 0) {
                out->Assign(converted.c_str());
                read = true;
            }
        }
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return read;
}

void IGraphicsWin::SetHostWindowAlpha(std::int32_t alpha) {
    if (parentWindow_ == nullptr)
        return;
    // The layered style is added to the parent window: 255 is opaque and 0 fully transparent.
    SetWindowLongPtrA(parentWindow_, GWL_EXSTYLE, GetWindowLongPtrA(parentWindow_, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(parentWindow_, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

void IGraphicsWin::MakeTooltipWindow() {
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
    // The tooltip class needs the common controls loaded; on failure the handle stays null.
    if (InitCommonControlsEx(&classes))
        tooltipWindow_ = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, editorWindow_,
                                         nullptr, moduleInstance_, nullptr);
    if (tooltipWindow_ == nullptr) {
        SetTooltips(false); // the editor works on without tooltips
        return;
    }
    // Kept topmost so the tip shows above the host's windows.
    SetWindowPos(tooltipWindow_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    // One tool covers the whole editor window, named by its own handle; TTF_SUBCLASS lets the
    // tooltip see the window's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = editorWindow_;
    tool.uId = reinterpret_cast<UINT_PTR>(editorWindow_);
    SendMessageA(tooltipWindow_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void IGraphicsWin::SetTooltipText(const char* text) {
    if (tooltipWindow_ == nullptr)
        return;
    // Must name the same window and identifier as the tool added in MakeTooltipWindow.
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = editorWindow_;
    tool.uId = reinterpret_cast<UINT_PTR>(editorWindow_);
    tool.lpszText = const_cast<LPSTR>(text);
    SendMessageA(tooltipWindow_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

void IGraphicsWin::HideTooltip() {
    SetTooltipText(nullptr);
    tooltipShown_ = false;
}

void IGraphicsWin::ShowTrackedTooltip() {
    // An index that names no control (the list changed) shows nothing.
    IControl* control = ControlAt(tooltipControlIndex_);
    if (control == nullptr || tooltipWindow_ == nullptr)
        return;
    SetTooltipText(control->Tooltip() != nullptr ? control->Tooltip() : "");
    tooltipShown_ = true;
}

void IGraphicsWin::AskMouseTracking() {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = editorWindow_;
    track.dwHoverTime = HOVER_DEFAULT;
    // TME_LEAVE is always asked for. Hover is added only when the pointer has moved to a different
    // control with an index of 0 or more, and any shown tip is hidden at that change, so each
    // control gets its own hover delay.
    if (Tooltips() && tooltipWindow_ != nullptr && MouseOverControl() != tooltipControlIndex_) {
        tooltipControlIndex_ = MouseOverControl();
        if (tooltipControlIndex_ >= 0)
            track.dwFlags |= TME_HOVER;
        if (tooltipShown_)
            HideTooltip();
    }
    TrackMouseEvent(&track);
}
