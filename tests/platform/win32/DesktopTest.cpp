/*
 * Exercises desktop-level Win32 calls as served on a POSIX system: clipboard text, message boxes,
 * file and colour dialogs, special-folder lookup and opening web addresses. Each test runs on the
 * WindowTest fixture, whose driver answers dialogs through handlers the test installs and records
 * every request, so the test can check both the return value and what was shown. TempFolder and
 * Environment undo file system and environment changes when a test ends, and folder wraps
 * SHGetFolderPathA so that results compare as plain strings.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace win32test {
namespace {

namespace fs = std::filesystem;
using Desktop = WindowTest;

// A fresh folder under the build's temporary space, removed afterwards.
struct TempFolder {
    TempFolder() {
        // The process id and a per-process counter keep folders distinct across parallel test
        // processes and across several folders in one test.
        path = fs::temp_directory_path() / ("zv-win32-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path);
    }
    // Deletes the whole tree, including files the test created inside it.
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
    static inline int counter = 0;
};

// Sets environment variables for one test.
struct Environment {
    ~Environment() {
        for (const auto& [name, value] : saved) {
            // A saved nullopt means the variable was absent before, so it is unset rather than set
            // to an empty string.
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const char* value) {
        // The old value is copied into the saved list before setenv can replace it.
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        if (value != nullptr) ::setenv(name.c_str(), value, 1);
        else ::unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

std::string folder(int which) {
    char path[MAX_PATH];
    // "<failed>" stands in for any failing call, so one string comparison checks both success and
    // result.
    return SUCCEEDED(SHGetFolderPathA(nullptr, which, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : "<failed>";
}

TEST_F(Desktop, ClipboardTextCrossesBetweenEncodings) {
    // Text goes in as UTF-8 and is read back below as CF_UNICODETEXT.
    driver.SetClipboardText("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\xB5");
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    const auto* wide = static_cast<const WCHAR*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(wide), u"Grüße 🎵");
    // With length -1 the terminator counts, and a null buffer only asks for the size needed.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string back(static_cast<std::size_t>(size), '\0');
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, back.data(), size, nullptr, nullptr), size);
    EXPECT_STREQ(back.c_str(), "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\xB5");
    // A buffer one unit too small yields 0 instead of a cut string.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, back.data(), size - 1, nullptr, nullptr), 0); // too small
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    CloseClipboard();
    // After CloseClipboard no data is handed out, even for a format.
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr); // closed

    // Malformed UTF-8 becomes replacement characters, never a read past the end.
    WCHAR out[8];
    // 'a' plus an incomplete multi-byte sequence gives 2 units: 'a' and U+FFFD.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xE2\x82", 3, out, 8), 2);
    EXPECT_EQ(out[1], 0xFFFD);
}

TEST_F(Desktop, MessageBoxesAreAnsweredByTheDriver) {
    HWND owner = TopLevel(0, 0, 10, 10);
    // With no handler installed the box is closed, and MB_YESNO reports IDNO. It is still
    // recorded, which is why two boxes are shown below.
    EXPECT_EQ(MessageBoxA(owner, "Sure?", "Caption", MB_YESNO), IDNO); // unanswered: closed
    driver.AnswerMessageBoxes([](const zv::win32::MessageBoxRequest& request) { return request.type == MB_YESNO ? IDYES : IDOK; });
    EXPECT_EQ(MessageBoxA(owner, "Sure?", "Caption", MB_YESNO), IDYES);
    ASSERT_EQ(driver.MessageBoxesShown().size(), 2u);
    EXPECT_EQ(driver.MessageBoxesShown()[1].owner, owner);
    EXPECT_EQ(driver.MessageBoxesShown()[1].text, "Sure?");
}

OPENFILENAMEA fileDialog(char* buffer, DWORD size, DWORD flags) {
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFile = buffer;
    dialog.nMaxFile = size;
    // Win32 filters are pairs of null-terminated strings; the driver records them with '|'
    // separators, as checked below.
    dialog.lpstrFilter = "*.wav;*.aif\0*.wav;*.aif\0";
    dialog.lpstrDefExt = "wav";
    dialog.Flags = flags;
    return dialog;
}

TEST_F(Desktop, FileDialogsCheckWhatTheUserChose) {
    TempFolder temp;
    const std::string existing = (temp.path / "take.wav").string();
    std::ofstream(existing) << "x";
    char buffer[256] = "";
    std::string answer;
    // The handler captures answer by reference, so each later assignment changes what the next
    // dialog returns.
    driver.AnswerFileDialogs([&](const zv::win32::FileDialogRequest&) { return std::optional<std::string>(answer); });

    answer = existing;
    OPENFILENAMEA open = fileDialog(buffer, sizeof buffer, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    ASSERT_TRUE(GetOpenFileNameA(&open));
    EXPECT_EQ(std::string(buffer), existing);
    // nFileOffset points at the file name and nFileExtension at the text after the dot.
    EXPECT_EQ(std::string(buffer + open.nFileOffset), "take.wav");
    EXPECT_EQ(std::string(buffer + open.nFileExtension), "wav");
    EXPECT_EQ(driver.FileDialogsShown().back().filter, "*.wav;*.aif|*.wav;*.aif|");

    answer = (temp.path / "missing.wav").string();
    // OFN_FILEMUSTEXIST makes a missing file fail the open dialog.
    EXPECT_FALSE(GetOpenFileNameA(&open));
    // The default extension is added to a name without one.
    answer = (temp.path / "new").string();
    OPENFILENAMEA save = fileDialog(buffer, sizeof buffer, OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT);
    ASSERT_TRUE(GetSaveFileNameA(&save));
    EXPECT_EQ(std::string(buffer), answer + ".wav");
    // Saving over an existing file asks first; No cancels.
    answer = existing;
    // No message box handler is installed yet, so the overwrite question is answered No and the
    // save is cancelled.
    EXPECT_FALSE(GetSaveFileNameA(&save));
    ASSERT_EQ(driver.MessageBoxesShown().size(), 1u);
    // The low four bits of the type hold the button set.
    EXPECT_EQ(driver.MessageBoxesShown()[0].type & 0xF, MB_YESNO);
    driver.AnswerMessageBoxes([](const zv::win32::MessageBoxRequest&) { return IDYES; });
    EXPECT_TRUE(GetSaveFileNameA(&save));
    // A path longer than the buffer is refused, never cut.
    answer = temp.path.string() + "/" + std::string(300, 'a') + ".wav";
    // A marker in the buffer shows that a refused answer leaves it untouched.
    std::memcpy(buffer, "keep", 5);
    EXPECT_FALSE(GetSaveFileNameA(&save));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_STREQ(buffer, "keep");
    // A missing folder fails OFN_PATHMUSTEXIST.
    answer = (temp.path / "nowhere" / "x.wav").string();
    EXPECT_FALSE(GetSaveFileNameA(&save));
    // Without an answer the dialog is cancelled.
    driver.AnswerFileDialogs(nullptr);
    EXPECT_FALSE(GetOpenFileNameA(&open));
    // A cancel leaves the extended error at 0, which tells it apart from the buffer error above.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

UINT_PTR titleHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    // lCustData carries the title string, which the driver records as the dialog's title.
    if (message == WM_INITDIALOG) SetWindowTextA(dialog, reinterpret_cast<LPCSTR>(reinterpret_cast<CHOOSECOLORA*>(lParam)->lCustData));
    return 0;
}

TEST_F(Desktop, TheColourDialogRunsItsHookAndKeepsCustomColours) {
    HWND owner = TopLevel(0, 0, 10, 10);
    COLORREF custom[16] = {};
    CHOOSECOLORA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.rgbResult = RGB(1, 2, 3);
    dialog.lpCustColors = custom;
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_SOLIDCOLOR | CC_ANYCOLOR;
    dialog.lCustData = reinterpret_cast<LPARAM>("Pick a colour");
    dialog.lpfnHook = titleHook;
    // No colour handler yet, so the dialog is cancelled and rgbResult keeps its initial value.
    EXPECT_FALSE(ChooseColorA(&dialog)); // cancelled
    EXPECT_EQ(dialog.rgbResult, RGB(1, 2, 3));
    driver.AnswerColourDialogs([](const zv::win32::ColourDialogRequest& request) {
        // A handler can change the custom colours through the request, and they reach the caller's
        // array.
        request.customColours[0] = RGB(9, 9, 9);
        return std::optional<COLORREF>(RGB(200, 100, 50));
    });
    ASSERT_TRUE(ChooseColorA(&dialog));
    EXPECT_EQ(dialog.rgbResult, RGB(200, 100, 50));
    EXPECT_EQ(custom[0], RGB(9, 9, 9));
    ASSERT_EQ(driver.ColourDialogsShown().size(), 2u);
    EXPECT_EQ(driver.ColourDialogsShown()[1].title, "Pick a colour");
    EXPECT_EQ(driver.ColourDialogsShown()[1].initial, RGB(1, 2, 3));
    EXPECT_FALSE(IsWindow(driver.ColourDialogsShown()[1].dialog)); // gone with the dialog
}

TEST_F(Desktop, FoldersFollowTheXdgRules) {
    TempFolder temp;
    Environment env;
    const std::string home = temp.path.string();
    env.Set("HOME", home.c_str());
    env.Set("XDG_CONFIG_HOME", nullptr);
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("XDG_DATA_DIRS", nullptr);
    // With only HOME set, the defaults apply: Desktop under HOME, HOME itself for documents,
    // .local/share, and /usr/local/share.
    EXPECT_EQ(folder(CSIDL_DESKTOP), home + "/Desktop");
    EXPECT_EQ(folder(CSIDL_PERSONAL), home);
    EXPECT_EQ(folder(CSIDL_LOCAL_APPDATA), home + "/.local/share");
    EXPECT_EQ(folder(CSIDL_COMMON_APPDATA), "/usr/local/share");

    fs::create_directories(temp.path / ".config");
    // The user-dirs file is parsed: comments are skipped, $HOME is expanded and quotes are
    // removed.
    std::ofstream(temp.path / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"/data/docs/\"\n";
    env.Set("XDG_DATA_HOME", "/var/data/");
    env.Set("XDG_DATA_DIRS", "/opt/share:/usr/share");
    EXPECT_EQ(folder(CSIDL_DESKTOP), home + "/Schreibtisch");
    EXPECT_EQ(folder(CSIDL_PERSONAL), "/data/docs"); // without a trailing slash, as Windows gives them
    EXPECT_EQ(folder(CSIDL_LOCAL_APPDATA), "/var/data");
    // Only the first entry of the colon-separated list is used.
    EXPECT_EQ(folder(CSIDL_COMMON_APPDATA), "/opt/share");
    // Relative settings are ignored; an unknown folder and an overlong one are refused.
    env.Set("XDG_DATA_HOME", "relative/path");
    EXPECT_EQ(folder(CSIDL_LOCAL_APPDATA), home + "/.local/share");
    // A folder id this layer does not know fails.
    EXPECT_EQ(folder(0x7F), "<failed>");
    const std::string overlong = "/" + std::string(MAX_PATH, 'd');
    env.Set("XDG_DATA_HOME", overlong.c_str());
    char path[MAX_PATH] = "x";
    // An overlong value fails with E_FAIL and clears the output buffer instead of leaving stale
    // text.
    EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path), E_FAIL);
    EXPECT_STREQ(path, "");
    EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_LOCAL_APPDATA, FALSE));
}

TEST_F(Desktop, OnlyPlainWebAddressesAreOpened) {
    for (const char* hostile : {"; rm -rf ~", "file:///etc/passwd", "javascript:alert(1)", "http://", "https://a b",
                                "https://x\n;reboot", "ftp://example.com", "https://example.com/\x7F"}) {
        // Each rejected address gets SE_ERR_ACCESSDENIED, and none of them is handed to the
        // opener.
        EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", hostile, nullptr, nullptr, SW_SHOWNORMAL)),
                  SE_ERR_ACCESSDENIED)
            << hostile;
    }
    EXPECT_TRUE(driver.AddressesOpened().empty());
    // Only the open verb is handled; others report SE_ERR_NOASSOC.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "delete", "https://example.com", nullptr, nullptr, 1)),
              SE_ERR_NOASSOC);
    // The scheme is matched without regard to case, and shell characters in the query are allowed.
    // ShellExecute reports success with a value above 32.
    EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", "HTTPS://example.com/a?b=$(x)", nullptr, nullptr, 1)), 32);
    ASSERT_EQ(driver.AddressesOpened().size(), 1u);
    DWORD flags = 0;
    EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
    driver.SetInternetConnected(false);
    // The connected state is whatever the driver sets.
    EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
}

TEST_F(Desktop, TheOpenerGetsTheAddressAsItsOneArgument) {
    TempFolder temp;
    const fs::path script = temp.path / "opener";
    const fs::path log = temp.path / "log";
    // The script writes the argument count and first argument to a .part file and then renames it,
    // so the polling loop only ever sees a complete log.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > '" << log.string() << ".part'\nmv '"
                          << log.string() << ".part' '" << log.string() << "'\n";
    // owner_all includes the execute bit, so the script can be run.
    fs::permissions(script, fs::perms::owner_all);
    driver.SetOpener(script.string());
    const char* address = "https://example.com/$(touch${IFS}hacked);x`id`&y='z'";
    EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", address, nullptr, nullptr, 1)), 32);
    // Not waited on: look for the log for a while.
    for (int i = 0; i < 200 && !fs::exists(log); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::string line;
    std::getline(std::ifstream(log), line);
    // A count of 1 and the address unchanged show it was passed as a single argument.
    EXPECT_EQ(line, std::string("1|") + address);
    // The command substitution in the address was never run.
    EXPECT_FALSE(fs::exists(temp.path / "hacked"));
    // A program that does not exist makes StartOpener return false.
    EXPECT_FALSE(zv::win32::StartOpener((temp.path / "no-such-program").c_str(), "https://example.com"));
}

} // namespace
} // namespace win32test
