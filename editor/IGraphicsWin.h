#pragma once
// The editor in a window of our Win32 layer: one child window of the class
// "IEffectWndClass" inside the window the host gives, redrawn from a window
// timer, with the value text-entry box, popup menus, tooltips and the desktop
// services (folders, dialogs, message boxes, clipboard, web link).
//
// Threads: everything runs on the host's window thread. The timer tick and
// the paint read control values and dirty flags without the plug-in lock
// while the audio thread may push values (IControl keeps those atomic). The
// open window count and the timer frame rate are process-wide and unguarded:
// every editor of the process opens and closes on the window thread.
#include <cstdint>

#include "GrowString.h"
#include "IGraphics.h"
#include "Win32.h"

class IParameter;

// What the editor's timer does next with an open text-entry box.
enum TextEntryState : std::int32_t {
    kEntryIdle = 0,          // nothing pending
    kEntryFocused = 1,       // the box has the keyboard focus
    kEntryRepainted = 2,     // the editor was repainted on the last tick while the box was open
    kEntryCancelPending = 3, // cancel requested
    kEntryCommitPending = 4, // commit requested
};

class IGraphicsWin : public IGraphics {
public:
    // A frame rate of 0 or less becomes 30 (in IGraphics).
    IGraphicsWin(IEffectBase* plugin, std::int32_t width, std::int32_t height, std::int32_t frameRate);
    ~IGraphicsWin() override;

    // ---- The IGraphics operations, in interface order ----

    bool PresentArea(const IBounds& area) override;
    void CancelTextEntry() override;
    void SetEditorSize(std::int32_t width, std::int32_t height) override;
    bool HasWindow() override;
    const char* DrawingBackendName() override;
    std::int32_t ShowMessageDialog(const char* text, const char* caption, std::int32_t type) override;
    IMenuList* RunPopupMenu(IMenuList* menu, const IBounds& area) override;
    void OpenTextEntry(IControl* control, const ITextStyle* style, const IBounds& area, const char* initialText,
                       IParameter* parameter) override;
    void GetHostFolder(GrowString* out) override;
    void GetModuleFolder(GrowString* out) override;
    void GetDesktopFolder(GrowString* out) override;
    void GetDocumentsFolder(GrowString* out) override;
    void GetAppDataFolder(GrowString* out, bool allUsers) override;
    void GetUserAppDataFolder(GrowString* out) override;
    void ChooseFileDialog(GrowString* file, std::int32_t action, GrowString* folder, const char* extensions) override;
    bool ChooseColourDialog(IRgba* colour, const char* prompt) override;
    bool OpenWebLink(const char* address, const char* caption, const char* confirmText, const char* errorText) override;
    HWND CreateEditorWindow(HWND parent) override;
    void DestroyEditorWindow() override;
    HWND WindowHandle() override;
    bool ReadClipboardText(GrowString* out) override;
    void SetHostWindowAlpha(std::int32_t alpha) override;
    double GetDisplayScale() override;
    void SetCursorShape(ICursorShape shape) override;
    void ConcealPointer() override;
    void RevealPointer() override;
    void ReservedHookC() override {}
    PixKit_MemBitmap* LoadPlatformBitmap(std::int32_t resourceId, const char* resourceName) override;

    // ---- Window and menu procedures ----

    static LRESULT EditorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT TextEntryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static UINT_PTR ColourDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static BOOL FindHostWindowProc(HWND window, LPARAM parameter);
    // A popup menu of the list; its entries take identifiers from *nextId on,
    // submenus depth-first. Null when no menu can be made.
    HMENU BuildNativeMenu(IMenuList* menu, std::int32_t* nextId);
    // The list holding identifier `command` under the same numbering, with
    // *index set to the entry's index in it; null when none holds it.
    static IMenuList* FindMenuForCommand(std::int32_t command, std::int32_t* index, std::int32_t* nextId, IMenuList* menu);
    void SetTooltipText(const char* text);

    // ---- Settings and reads ----

    // The plug-in module: registers the window class, owns the windows and
    // holds the PNG resources. Set by the editor factory after construction.
    void SetModuleInstance(HINSTANCE instance) { moduleInstance_ = instance; }
    HINSTANCE ModuleInstance() const { return moduleInstance_; }
    HWND EntryBox() const { return entryBox_; }
    IControl* EntryControl() const { return entryControl_; }
    std::int32_t EntryState() const { return entryState_; }
    HWND TooltipWindow() const { return tooltipWindow_; }
    bool TooltipShown() const { return tooltipShown_; }
    std::int32_t TooltipControlIndex() const { return tooltipControlIndex_; }
    const COLORREF* CustomColours() const { return customColours_; }
    HWND ParentWindow() const { return parentWindow_; }
    HWND OwnerWindow() const { return ownerWindow_; }
    const char* HostClassName() const { return hostClassName_.Get(); }

    // The process-wide values.
    static std::int32_t OpenWindowCount();
    static double TimerFrameRate();

    static constexpr UINT_PTR kTimerId = 2;
    static constexpr int kEntryBoxId = 99;

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void TimerTick();
    void CloseTextEntry();
    void AskMouseTracking();
    void MakeTooltipWindow();
    void HideTooltip();
    void ShowTrackedTooltip();
    void FindOwnerWindow();
    IMouseKeys KeysOf(WPARAM keyWord) const;

    HINSTANCE moduleInstance_ = nullptr;
    HWND editorWindow_ = nullptr;
    HWND entryBox_ = nullptr;
    HWND tooltipWindow_ = nullptr;
    IControl* entryControl_ = nullptr;
    IParameter* entryParameter_ = nullptr;
    WNDPROC entryBoxProcedure_ = nullptr;
    std::int32_t entryState_ = kEntryIdle;
    bool tooltipShown_ = false;
    std::int32_t tooltipControlIndex_ = -1;
    COLORREF* customColours_ = nullptr;
    DWORD processId_ = 0;
    HWND parentWindow_ = nullptr;
    HWND ownerWindow_ = nullptr;
    GrowString hostClassName_{128};
    HFONT entryFont_ = nullptr; // the box's font, released with the box
};

// The folder of a module's file (null: the host's executable) up to and
// including its last '/', or the empty text.
void ModuleFolderOf(HMODULE module, GrowString* out);
// The window's class name (at most 127 characters).
void WindowClassNameOf(HWND window, GrowString* out);
// A window with the WS_CHILD style and without WS_EX_MDICHILD.
bool IsChildWindow(HWND window);
