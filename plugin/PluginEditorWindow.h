#pragma once
// The one place that picks the editor class of this build: the editor whose
// window a host's attach opens. It draws like the headless editor and, inside
// a Linux host, shows itself in an X11 window of its own within the host's
// window, driven by the host's run loop (HostDrivenWindow). The window layer's
// own windows ("HWND" parents) are not built yet: attached with "HWND" opens
// nothing.
//
// Threads: the host's user-interface thread, as any editor.
#include <cstdint>

#include "HostDrivenWindow.h"
#include "IGraphicsHeadless.h"
#include "X11EmbeddedWindow.h"

class PluginEditorWindow : public IGraphicsHeadless, public HostDrivenWindow, private X11EventSink {
public:
    PluginEditorWindow(IEffectBase* plugin, std::int32_t width, std::int32_t height, std::int32_t frameRate);
    ~PluginEditorWindow() override;

    // ---- HostDrivenWindow ----
    // Opens the window, draws every control and shows them. When the
    // environment names a file in ZARVIKVELTARO_WINDOW_ID_FILE, the window's
    // X11 id is written there (decimal), for tests that watch a host.
    bool OpenInForeignWindow(std::uintptr_t nativeParent) override;
    int EventFileDescriptor() const override { return window_.FileDescriptor(); }
    void ProcessWindowEvents() override;
    void TimerTick() override;
    std::uint32_t TimerIntervalMilliseconds() const override;
    std::uintptr_t NativeWindowId() const override { return window_.WindowId(); }

    // ---- IGraphics ----
    bool PresentArea(const IBounds& area) override;
    void DestroyEditorWindow() override;
    bool HasWindow() override { return window_.IsOpen(); }
    void SetCursorShape(ICursorShape shape) override;

private:
    // ---- X11EventSink: window events as the editor's mouse and key calls ----
    void PointerPressed(int x, int y, int button, const X11Modifiers& modifiers, bool doubleClick) override;
    void PointerReleased(int x, int y, int button, const X11Modifiers& modifiers) override;
    void PointerMoved(int x, int y, unsigned buttons, const X11Modifiers& modifiers) override;
    void PointerLeft() override;
    void WheelTurned(int x, int y, int notches, const X11Modifiers& modifiers) override;
    void KeyPressed(std::uint32_t keysym, int x, int y) override;
    void Exposed(int x, int y, int width, int height) override;

    X11EmbeddedWindow window_;
};

// module: the module whose resources hold the pictures.
IGraphics* MakePluginEditorWindow(IEffectBase* plugin, std::int32_t width, std::int32_t height,
                                  std::int32_t frameRate, void* module);
