#pragma once
// An editor without a window: the controls draw into the draw bitmap as in a
// real editor, but nothing is shown. The window, dialogs, menus and text
// entry do nothing (a menu is always dismissed); pictures are decoded from the
// PNG resources of the module given. Used to draw an editor off-screen (a
// picture of the editor, tests, benchmarks) and by a window layer's tests.
// Window thread, as any editor.
#include "IGraphics.h"

class IGraphicsHeadless : public IGraphics {
public:
    IGraphicsHeadless(IEffectBase* plugin, std::int32_t width, std::int32_t height, std::int32_t frameRate = 0);

    // The module whose "PNG" resources LoadPlatformBitmap reads (the module
    // handle of the Win32 layer; null: the executable's own table).
    void SetModule(void* module) { module_ = module; }
    void* Module() const { return module_; }

    bool PresentArea(const IBounds& area) override;
    void CancelTextEntry() override {}
    std::int32_t ShowMessageDialog(const char*, const char*, std::int32_t) override { return 0; }
    IMenuList* RunPopupMenu(IMenuList*, const IBounds&) override;
    void OpenTextEntry(IControl*, const ITextStyle*, const IBounds&, const char*, IParameter*) override {}
    void GetHostFolder(GrowString* out) override;
    void GetModuleFolder(GrowString* out) override;
    void GetDesktopFolder(GrowString* out) override;
    void GetDocumentsFolder(GrowString* out) override;
    void GetAppDataFolder(GrowString* out, bool) override;
    void GetUserAppDataFolder(GrowString* out) override;
    void ChooseFileDialog(GrowString*, std::int32_t, GrowString*, const char*) override {}
    bool ChooseColourDialog(IRgba*, const char*) override { return false; }
    bool OpenWebLink(const char*, const char*, const char*, const char*) override { return false; }
    HWND CreateEditorWindow(HWND) override { return nullptr; }
    void DestroyEditorWindow() override {}
    HWND WindowHandle() override { return nullptr; }
    bool ReadClipboardText(GrowString* out) override;
    void SetHostWindowAlpha(std::int32_t) override {}
    double GetDisplayScale() override { return 1.0; }
    void ReservedHookC() override {}
    PixKit_MemBitmap* LoadPlatformBitmap(std::int32_t resourceId, const char* resourceName) override;

    // The area of the last PresentArea, and how many there were.
    const IBounds& LastPresented() const { return lastPresented_; }
    std::int32_t PresentCount() const { return presentCount_; }

    // One timer tick of a window: the dirty area, and its paint at once.
    // Returns whether anything was drawn.
    bool Tick();

private:
    void* module_ = nullptr;
    IBounds lastPresented_;
    std::int32_t presentCount_ = 0;
};
