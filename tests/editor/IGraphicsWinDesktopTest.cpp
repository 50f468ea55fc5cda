// The editor's desktop services: folders, dialogs, message boxes, the
// clipboard, the web link, the host window's transparency and tooltips.
#include "WinEditorTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using Desktop = WinEditorTest;

TEST_F(Desktop, ModuleAndHostFoldersEndWithASlash) {
    char executable[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, executable, sizeof executable), 0u);
    // The folder is built as the executable's parent with "/" appended. The host folder and the
    // module folder must both equal it.
    const std::string expected = fs::path(executable).parent_path().string() + "/";
    // One buffer is reused, and each call replaces its text.
    GrowString folder(128);
    editor->GetHostFolder(&folder);
    EXPECT_EQ(std::string(folder.Get()), expected);
    editor->GetModuleFolder(&folder); // the test executable is the module here
    EXPECT_EQ(std::string(folder.Get()), expected);
    int local = 0;
    // The address of a stack variable is not a module handle, so the result is empty.
    ModuleFolderOf(reinterpret_cast<HMODULE>(&local), &folder); // no module: empty
    EXPECT_STREQ(folder.Get(), "");
}

TEST_F(Desktop, SystemFoldersComeWithoutATrailingSlash) {
    // HOME and XDG_DATA_HOME are saved and restored at the end. The process id keeps the temporary
    // home separate between runs.
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    const fs::path temp = fs::temp_directory_path() / ("zv-editor-home-" + std::to_string(::getpid()));
    fs::create_directories(temp);
    ::setenv("HOME", temp.c_str(), 1);
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const std::string savedDataHome = dataHome != nullptr ? dataHome : "";
    ::unsetenv("XDG_DATA_HOME");
    GrowString folder(128);
    editor->GetDesktopFolder(&folder);
    EXPECT_EQ(std::string(folder.Get()), temp.string() + "/Desktop");
    editor->GetDocumentsFolder(&folder);
    // The documents folder is HOME itself, while the desktop folder is HOME/Desktop.
    EXPECT_EQ(std::string(folder.Get()), temp.string());
    editor->GetUserAppDataFolder(&folder);
    EXPECT_EQ(std::string(folder.Get()), temp.string() + "/.local/share");
    // A folder longer than 255 characters is refused, never cut.
    const std::string overlong = "/" + std::string(256, 'x');
    ::setenv("XDG_DATA_HOME", overlong.c_str(), 1);
    editor->GetAppDataFolder(&folder, false);
    EXPECT_STREQ(folder.Get(), "");
    ::setenv("HOME", savedHome.c_str(), 1);
    // XDG_DATA_HOME is set back only if it had a value before; otherwise it is unset again.
    if (dataHome != nullptr)
        ::setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(temp);
}

TEST_F(Desktop, FileDialogs) {
    const fs::path temp = fs::temp_directory_path() / ("zv-editor-files-" + std::to_string(::getpid()));
    fs::create_directories(temp);
    // The one-byte file makes the path that the dialog answer returns an existing file.
    std::ofstream(temp / "take.wav") << "x";
    GrowString file(128);
    GrowString folder(128);
    file.Assign("old.wav");
    // Cancelled: the file text empties, an empty folder text becomes the desktop.
    editor->ChooseFileDialog(&file, 0, &folder, "wav aif");
    EXPECT_STREQ(file.Get(), "");
    GrowString desktop(128);
    editor->GetDesktopFolder(&desktop);
    EXPECT_STREQ(folder.Get(), desktop.Get());
    ASSERT_EQ(driver.FileDialogsShown().size(), 1u);
    const zv::win32::FileDialogRequest& asked = driver.FileDialogsShown()[0];
    EXPECT_EQ(asked.owner, window);
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.filter, "*.wav;*.aif|*.wav;*.aif|");
    EXPECT_EQ(asked.defaultExtension, "wav");
    EXPECT_EQ(asked.initialFile, "old.wav");
    EXPECT_EQ(asked.flags, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);

    // Confirmed: the folder is the chosen file's, ending with a slash.
    driver.AnswerFileDialogs([&](const zv::win32::FileDialogRequest&) { return std::optional<std::string>((temp / "take.wav").string()); });
    editor->ChooseFileDialog(&file, 0, &folder, "wav");
    EXPECT_EQ(std::string(file.Get()), (temp / "take.wav").string());
    EXPECT_EQ(std::string(folder.Get()), temp.string() + "/");
    EXPECT_EQ(driver.FileDialogsShown().back().filter, "*.wav|*.wav|");

    // Saving over it asks first.
    driver.AnswerMessageBoxes([](const zv::win32::MessageBoxRequest&) { return IDNO; });
    editor->ChooseFileDialog(&file, 1, &folder, nullptr);
    EXPECT_STREQ(file.Get(), "");
    EXPECT_EQ(driver.FileDialogsShown().back().flags, OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT);
    EXPECT_EQ(driver.FileDialogsShown().back().filter, "");

    // Without a window there is no dialog.
    editor->DestroyEditorWindow();
    file.Assign("kept?");
    editor->ChooseFileDialog(&file, 0, &folder, nullptr);
    EXPECT_STREQ(file.Get(), "");
    // The total stays at 3 because the closed editor showed no dialog, and the file text is still
    // emptied.
    EXPECT_EQ(driver.FileDialogsShown().size(), 3u);
    fs::remove_all(temp);
}

TEST_F(Desktop, TheColourDialogKeepsItsCustomColoursPerEditor) {
    IRgba colour{255, 10, 20, 30};
    // There are no custom colours until the first dialog. That dialog creates them even though it
    // is cancelled.
    EXPECT_EQ(editor->CustomColours(), nullptr);
    EXPECT_FALSE(editor->ChooseColourDialog(&colour, "Pick"));
    EXPECT_EQ(colour, (IRgba{255, 10, 20, 30}));
    ASSERT_NE(editor->CustomColours(), nullptr);
    EXPECT_EQ(driver.ColourDialogsShown()[0].title, "Pick");
    // The initial colour is built from red, green and blue only, and alpha is not passed to the
    // dialog.
    EXPECT_EQ(driver.ColourDialogsShown()[0].initial, RGB(10, 20, 30));
    // The answer writes custom slot 3 and picks a colour, so both changes must come back through
    // the editor.
    driver.AnswerColourDialogs([](const zv::win32::ColourDialogRequest& request) {
        request.customColours[3] = RGB(1, 2, 3);
        return std::optional<COLORREF>(RGB(200, 100, 50));
    });
    colour.alpha = 77;
    EXPECT_TRUE(editor->ChooseColourDialog(&colour, "Again"));
    EXPECT_EQ(colour, (IRgba{77, 200, 100, 50})); // alpha unchanged
    EXPECT_EQ(editor->CustomColours()[3], RGB(1, 2, 3));
    // Clearing the answer makes dialogs cancel again. The third request still carries the colour
    // stored in slot 3.
    driver.AnswerColourDialogs(nullptr);
    editor->ChooseColourDialog(&colour, nullptr);
    EXPECT_EQ(driver.ColourDialogsShown()[2].customColours[3], RGB(1, 2, 3)); // offered again
    editor->DestroyEditorWindow();
    // Without a window, the colour dialog returns false.
    EXPECT_FALSE(editor->ChooseColourDialog(&colour, "closed"));
}

TEST_F(Desktop, MessageBoxesAreOwnedByTheHostsTopLevelWindow) {
    driver.AnswerMessageBoxes([](const zv::win32::MessageBoxRequest&) { return IDOK; });
    EXPECT_EQ(editor->ShowMessageDialog("Saved", "Title", MB_OK), IDOK);
    ASSERT_EQ(driver.MessageBoxesShown().size(), 1u);
    // The owner is the fixture's frame, not the view that holds the editor window.
    EXPECT_EQ(driver.MessageBoxesShown()[0].owner, frame);
    EXPECT_EQ(editor->OwnerWindow(), frame);
    EXPECT_STREQ(editor->HostClassName(), "HostFrame");
    // The owner is kept across closing the window.
    editor->DestroyEditorWindow();
    // This second box also goes to the frame, although the editor window is gone.
    editor->ShowMessageDialog("Again", "Title", MB_OK);
    EXPECT_EQ(driver.MessageBoxesShown()[1].owner, frame);
}

TEST_F(Desktop, TheWebLinkOpensOnlyPlainAddresses) {
    // Confirm answered No: nothing opens and no error shows.
    driver.AnswerMessageBoxes([](const zv::win32::MessageBoxRequest&) { return IDNO; });
    // The confirmation box is the only box shown, and no address is opened.
    EXPECT_FALSE(editor->OpenWebLink("https://example.com", "Link", "Open it?", "Failed"));
    EXPECT_EQ(driver.MessageBoxesShown().size(), 1u);
    EXPECT_TRUE(driver.AddressesOpened().empty());

    // A null confirmation text opens the address without asking.
    EXPECT_TRUE(editor->OpenWebLink("https://example.com/manual", "Link", nullptr, "Failed"));
    ASSERT_EQ(driver.AddressesOpened().size(), 1u);
    // Each of these strings is refused, and the failure text is shown as the last message box.
    for (const char* hostile : {"; rm -rf ~", "file:///etc/passwd", "javascript:alert(1)"}) {
        EXPECT_FALSE(editor->OpenWebLink(hostile, "Link", nullptr, "Failed"));
        EXPECT_EQ(driver.MessageBoxesShown().back().text, "Failed");
    }
    EXPECT_EQ(driver.AddressesOpened().size(), 1u);
    // While disconnected, even a plain address returns false and nothing is opened.
    driver.SetInternetConnected(false);
    EXPECT_FALSE(editor->OpenWebLink("https://example.com", "Link", nullptr, nullptr));
    EXPECT_EQ(driver.AddressesOpened().size(), 1u);
}

TEST_F(Desktop, ClipboardText) {
    GrowString text(128);
    // The driver's text and the Win32 clipboard are both emptied, so reading returns false and
    // leaves the text empty.
    driver.SetClipboardText("");
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(editor->ReadClipboardText(&text));
    EXPECT_STREQ(text.Get(), "");
    // Bytes above 0x7F come back unchanged.
    driver.SetClipboardText("Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_TRUE(editor->ReadClipboardText(&text));
    EXPECT_STREQ(text.Get(), "Gr\xC3\xBC\xC3\x9F" "e");

    // UTF-16 text without a terminator is read to the end of its memory, no further.
    OpenClipboard(nullptr);
    EmptyClipboard();
    // GHND gives 4 zero-filled bytes, exactly two UTF-16 units, so there is no room for a
    // terminator.
    HGLOBAL memory = GlobalAlloc(GHND, 4);
    auto* wide = static_cast<WCHAR*>(GlobalLock(memory));
    wide[0] = u'h';
    wide[1] = u'i';
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    EXPECT_TRUE(editor->ReadClipboardText(&text));
    EXPECT_STREQ(text.Get(), "hi");
}

TEST_F(Desktop, TheHostWindowBecomesTranslucent) {
    // Setting the alpha makes the view a layered window with alpha 128.
    editor->SetHostWindowAlpha(128);
    EXPECT_NE(GetWindowLongPtrA(view, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    BYTE alpha = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(view, nullptr, &alpha, nullptr));
    EXPECT_EQ(alpha, 128);
}

TEST_F(Desktop, HelpersForWindows) {
    EXPECT_TRUE(IsChildWindow(view));
    EXPECT_FALSE(IsChildWindow(frame));
    EXPECT_FALSE(IsChildWindow(nullptr));
    // Once the view has the WS_EX_MDICHILD extended style, it no longer counts as a child window.
    SetWindowLongPtrA(view, GWL_EXSTYLE, WS_EX_MDICHILD);
    EXPECT_FALSE(IsChildWindow(view));
    GrowString name(128);
    WindowClassNameOf(window, &name);
    EXPECT_STREQ(name.Get(), "IEffectWndClass");
}

class Tooltips : public WinEditorTest {
protected:
    void SetUp() override {
        WinEditorTest::SetUp();
        // Tooltips are switched on and the pad's tip is set before the window is created again.
        editor->SetTooltips(true);
        pad->SetTooltip("Pad tip");
        window = editor->CreateEditorWindow(view); // made again, now with a tooltip window
    }
    // Asks the tooltip window for the text of the tool registered under the editor window's
    // handle, read into an 80-byte buffer.
    std::string TipText() {
        char text[80] = {};
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(window);
        tool.lpszText = text;
        SendMessageA(editor->TooltipWindow(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
        return text;
    }
};

TEST_F(Tooltips, HoverShowsTheControlsTipAndAPressHidesIt) {
    ASSERT_NE(editor->TooltipWindow(), nullptr);
    // One tool covers the whole editor window.
    EXPECT_EQ(SendMessageA(editor->TooltipWindow(), TTM_GETTOOLCOUNT, 0, 0), 1);
    // (110, 30) lies over the pad, which is the control at index 2.
    driver.MoveMouse(window, 110, 30);
    EXPECT_EQ(editor->TooltipControlIndex(), 2);
    // After 399 the tip is still hidden; one more step reaches 400 and it shows.
    driver.Advance(399);
    EXPECT_FALSE(editor->TooltipShown());
    driver.Advance(1);
    EXPECT_TRUE(editor->TooltipShown());
    EXPECT_EQ(TipText(), "Pad tip");
    // The press hides the tip and clears its text.
    driver.Click(window, 110, 30);
    EXPECT_FALSE(editor->TooltipShown());
    EXPECT_EQ(TipText(), "");

    // Leaving hides it too; closing the window ends the tooltip window.
    driver.MoveMouse(window, 30, 30);
    driver.MoveMouse(window, 110, 31);
    driver.Advance(400);
    EXPECT_TRUE(editor->TooltipShown());
    // Moving onto the view, outside the editor window, hides the tip.
    driver.MoveMouse(view, 290, 190);
    EXPECT_FALSE(editor->TooltipShown());
    HWND tips = editor->TooltipWindow();
    // Destroying the editor window also destroys the tooltip window and resets the control index
    // to -1.
    editor->DestroyEditorWindow();
    EXPECT_FALSE(IsWindow(tips));
    EXPECT_EQ(editor->TooltipWindow(), nullptr);
    EXPECT_EQ(editor->TooltipControlIndex(), -1);
}

} // namespace
