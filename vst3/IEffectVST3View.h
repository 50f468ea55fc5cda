#pragma once
// The VST 3 editor view: how a host shows the plug-in's editor inside a window
// of its own. The host creates it with createView("editor"), gives it its
// frame and a parent window, and the view opens the editor's window there.
// With the platform type "HWND" the parent is a window of our own window
// layer; with "X11EmbedWindowID" (Linux hosts) it is an X11 window id, and the
// editor's window is driven by the host's run loop, taken from the frame.
//
// Threads: every call on the host's user-interface thread; no lock is taken.
// Lifetime: reference counted; each view holds one reference to its plug-in
// object, so the plug-in outlives every view.
#include "vst3layer/helpers/CPluginView.h"
#include "vst3layer/interfaces/LinuxRunLoop.h"
#include "vst3layer/interfaces/PlugViewContentScale.h"

#include "Win32.h"

class IEffectVST3;

class IEffectVST3View : public Steinberg::CPluginView, public Steinberg::IPlugViewContentScaleSupport {
public:
    using tresult = Steinberg::tresult;

    // Adds one reference to the plug-in; the view starts with reference count 1.
    explicit IEffectVST3View(IEffectVST3* plugin);
    // Leaves the plug-in's views list and drops the plug-in reference.
    ~IEffectVST3View() override;

    tresult queryInterface(const Steinberg::TUID queriedIid, void** obj) override;
    Steinberg::uint32 addRef() override { return FObject::addRef(); }
    Steinberg::uint32 release() override { return FObject::release(); }
    Steinberg::FClassID isA() const override { return "IEffectVST3View"; }

    // kResultOk for "HWND" and "X11EmbedWindowID" when the plug-in has an editor.
    tresult isPlatformTypeSupported(Steinberg::FIDString type) override;
    // Opens the editor's window in parent (see above), then EditorOpened. A type
    // that is neither opens no window but still calls EditorOpened. While
    // attached (until removed) a further attach is refused with kResultFalse
    // and changes nothing.
    tresult attached(void* parent, Steinberg::FIDString type) override;
    // EditorClosed, then the editor's window goes. Survives a parent that the
    // host destroyed first.
    tresult removed() override;
    // {0, 0, editor width, editor height}; kResultFalse without an editor.
    tresult getSize(Steinberg::ViewRect* size) override;
    // Stores the rectangle; confirms a resize the plug-in asked for.
    tresult onSize(Steinberg::ViewRect* newSize) override;

    // The editor does not scale: the factor is kept and nothing else changes.
    tresult setContentScaleFactor(ScaleFactor factor) override;
    ScaleFactor ContentScaleFactor() const { return scaleFactor_; }

    // Set by IEffectVST3::ResizeEditor before it asks the frame to resize.
    void ExpectNewSize() { expectingNewSize_ = true; }
    bool ExpectingNewSize() const { return expectingNewSize_; }
    // Whether the host's run loop drives the editor's window now.
    bool DrivenByHostRunLoop() const { return runLoop_ != nullptr; }

private:
    class RunLoopClient;
    // Registers the window's X connection and the redraw timer with the
    // host's run loop, when the frame offers one.
    void StartHostDriving(HWND window, std::uint32_t timerMilliseconds);
    void StopHostDriving();

    IEffectVST3* plugin_;
    bool expectingNewSize_ = false;
    bool attached_ = false; // from an accepted attached to removed
    ScaleFactor scaleFactor_ = 1.0f;
    HWND foreignParent_ = nullptr;                   // the host's X11 window, wrapped, while attached
    Steinberg::Linux::IRunLoop* runLoop_ = nullptr; // one reference while registered
    RunLoopClient* client_ = nullptr;                 // our handler, reference counted
};
