// Message boxes and the common dialogs, answered by the backend.
#include "WindowSystem.h"

#include <sys/stat.h>

#include <cstring>

namespace zv::win32 {
namespace {

// Kept per thread, so CommDlgExtendedError reports the last dialog call made on the calling
// thread; each dialog call clears it first.
thread_local DWORD dialogError = 0;

bool isFile(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

BOOL runFileDialog(OPENFILENAMEA* dialog, bool save) {
    dialogError = 0;
    if (dialog == nullptr || dialog->lStructSize != sizeof(OPENFILENAMEA) || dialog->lpstrFile == nullptr ||
        dialog->nMaxFile == 0) {
        dialogError = 0xFFFF; // CDERR_DIALOGFAILURE
        return FALSE;
    }
    std::string path;
    // A cancelled or failed backend choice returns FALSE and leaves dialogError at 0.
    if (!CurrentBackend().ChooseFile(*dialog, save, path)) return FALSE;
    // Finds where the file name starts, e.g. "/tmp/a.txt" gives nameStart 5, and a path ending in
    // '/' gives nameStart equal to its size and is refused.
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (path.size() <= nameStart) return FALSE; // a folder, not a file
    std::size_t dot = path.rfind('.');
    // Only a name with no dot of its own gets the default extension: "notes" with "txt" becomes
    // "notes.txt", and so does "a.b/notes", whose only dot lies in the folder part.
    if ((dot == std::string::npos || dot < nameStart) && dialog->lpstrDefExt != nullptr && dialog->lpstrDefExt[0] != '\0') {
        path += '.';
        path += dialog->lpstrDefExt;
        dot = path.rfind('.');
    }
    // The limit counts the terminating nul, so a path of nMaxFile - 1 characters is the longest
    // that fits.
    if (path.size() >= dialog->nMaxFile) {
        dialogError = FNERR_BUFFERTOOSMALL;
        return FALSE; // refused, never cut into another path
    }
    // The folder keeps its trailing slash, and a bare name is checked against the current folder.
    const std::string folder = nameStart > 0 ? path.substr(0, nameStart) : std::string(".");
    if ((dialog->Flags & OFN_PATHMUSTEXIST) != 0 && !isFolder(folder)) return FALSE;
    if (!save && (dialog->Flags & OFN_FILEMUSTEXIST) != 0 && !isFile(path)) return FALSE;
    if (save && (dialog->Flags & OFN_OVERWRITEPROMPT) != 0 && isFile(path)) {
        const std::string question = path + " already exists.\nDo you want to replace it?";
        if (MessageBoxA(dialog->hwndOwner, question.c_str(), "Confirm Save As", MB_YESNO | MB_ICONWARNING) != IDYES) {
            return FALSE;
        }
    }
    std::memcpy(dialog->lpstrFile, path.c_str(), path.size() + 1);
    dialog->nFileOffset = static_cast<WORD>(nameStart);
    // Index of the first extension character, e.g. 7 for "/tmp/a.txt", or 0 when the name has no
    // extension.
    dialog->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= nameStart ? dot + 1 : 0);
    return TRUE;
}

} // namespace

// Answers without asking anyone: OK for an MB_OK box, No for a yes/no box and Cancel for every
// other button set in the low four type bits.
int Backend::ShowMessageBox(HWND, LPCSTR, LPCSTR, UINT type) {
    switch (type & 0xF) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

} // namespace zv::win32

using namespace zv::win32;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return CurrentBackend().ShowMessageBox(owner, text != nullptr ? text : "", caption != nullptr ? caption : "Error", type);
}

BOOL GetOpenFileNameA(OPENFILENAMEA* dialog) { return runFileDialog(dialog, false); }

BOOL GetSaveFileNameA(OPENFILENAMEA* dialog) { return runFileDialog(dialog, true); }

DWORD CommDlgExtendedError() { return dialogError; }

BOOL ChooseColorA(CHOOSECOLORA* dialog) {
    dialogError = 0;
    if (dialog == nullptr || dialog->lStructSize != sizeof(CHOOSECOLORA) || dialog->lpCustColors == nullptr) {
        dialogError = 0xFFFF;
        return FALSE;
    }
    // The dialog's window exists while the user chooses, so a hook can set its title.
    HWND window = CreateWindowExA(0, "#32770", "Color", WS_POPUP, 0, 0, 0, 0, dialog->hwndOwner, nullptr, nullptr, nullptr);
    if (window == nullptr) return FALSE;
    if ((dialog->Flags & CC_ENABLEHOOK) != 0 && dialog->lpfnHook != nullptr) {
        dialog->lpfnHook(window, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(dialog));
    }
    // The backend works on a copy, so only rgbResult ever reaches the caller's structure, masked
    // to its three colour bytes; the window is destroyed whether or not a colour was confirmed.
    CHOOSECOLORA answer = *dialog;
    const bool confirmed = CurrentBackend().ChooseColour(answer, window);
    DestroyWindow(window);
    if (!confirmed) return FALSE;
    dialog->rgbResult = answer.rgbResult & 0x00FFFFFF;
    return TRUE;
}
