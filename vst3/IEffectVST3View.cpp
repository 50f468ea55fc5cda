#include "IEffectVST3View.h"

#include <cstring>

#include "IEffectVST3.h"
#include "IGraphics.h"
#include "X11Host.h"

using namespace Steinberg;

namespace {

bool SameText(FIDString a, FIDString b) { return a != nullptr && std::strcmp(a, b) == 0; }

} // namespace

// What the host's run loop calls: the window layer's pump, when the X
// connection is readable and on every timer tick (events the connection has
// already read do not make it readable again). The view unregisters it
// before the window goes.
class IEffectVST3View::RunLoopClient : public FObject, public Linux::IEventHandler, public Linux::ITimerHandler {
public:

    tresult queryInterface(const TUID queriedIid, void** obj) override {
        if (obj == nullptr)
            return kInvalidArgument;
        if (answerInterface<Linux::IEventHandler>(queriedIid, this, obj) ||
            answerInterface<Linux::ITimerHandler>(queriedIid, this, obj))
            return kResultOk;
        return FObject::queryInterface(queriedIid, obj);
    }
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }

    void onFDIsSet(Linux::FileDescriptor) override {
        if (active_)
            zv::x11::Pump();
    }
    void onTimer() override {
        if (active_)
            zv::x11::Pump();
    }
    void Forget() { active_ = false; }

private:
    bool active_ = true;
};

IEffectVST3View::IEffectVST3View(IEffectVST3* plugin) : plugin_(plugin) { plugin_->addRef(); }

IEffectVST3View::~IEffectVST3View() {
    StopHostDriving();
    if (foreignParent_ != nullptr) // released while attached: the host skipped removed()
        zv::x11::CloseForeignParent(foreignParent_);
    plugin_->ForgetView(this);
    plugin_->release();
}

tresult IEffectVST3View::queryInterface(const TUID queriedIid, void** obj) {
    if (obj == nullptr)
        return kInvalidArgument;
    if (answerInterface<IPlugViewContentScaleSupport>(queriedIid, this, obj))
        return kResultOk;
    return CPluginView::queryInterface(queriedIid, obj);
}

tresult IEffectVST3View::isPlatformTypeSupported(FIDString type) {
    if (plugin_->Editor() == nullptr)
        return kResultFalse;
    return SameText(type, kPlatformTypeHWND) || SameText(type, kPlatformTypeX11EmbedWindowID) ? kResultOk
                                                                                              : kResultFalse;
}

tresult IEffectVST3View::attached(void* parent, FIDString type) {
    IGraphics* editor = plugin_->Editor();
    if (editor == nullptr)
        return kResultFalse;
    // Attached twice without removed: the window already open stays where the
    // host put it, with its run-loop timer; a second one would take the place
    // of the first and leave it behind, still registered and still fired.
    if (attached_)
        return kResultFalse;
    if (SameText(type, kPlatformTypeHWND)) {
        editor->CreateEditorWindow(static_cast<HWND>(parent));
    } else if (SameText(type, kPlatformTypeX11EmbedWindowID)) {
        // The host's X11 window stands in as the parent HWND; no display, or a
        // bad id, opens nothing.
        foreignParent_ = zv::x11::OpenForeignParent(reinterpret_cast<std::uintptr_t>(parent), editor->Width(),
                                                    editor->Height());
        if (foreignParent_ != nullptr) {
            if (HWND window = editor->CreateEditorWindow(foreignParent_))
                StartHostDriving(window, static_cast<std::uint32_t>(1000 / editor->FrameRate()));
        }
    }
    attached_ = true;
    plugin_->EditorOpened();
    return kResultOk;
}

tresult IEffectVST3View::removed() {
    if (IGraphics* editor = plugin_->Editor()) {
        plugin_->EditorClosed();
        StopHostDriving();
        editor->DestroyEditorWindow();
    }
    if (foreignParent_ != nullptr) {
        zv::x11::CloseForeignParent(foreignParent_);
        foreignParent_ = nullptr;
    }
    attached_ = false;
    setSystemWindow(nullptr);
    return kResultOk;
}

tresult IEffectVST3View::getSize(ViewRect* size) {
    IGraphics* editor = plugin_->Editor();
    if (editor == nullptr)
        return kResultFalse;
    if (size == nullptr)
        return kInvalidArgument;
    *size = ViewRect{0, 0, editor->Width(), editor->Height()};
    return kResultOk;
}

tresult IEffectVST3View::onSize(ViewRect* newSize) {
    if (newSize == nullptr)
        return kResultOk;
    setRect(*newSize);
    if (expectingNewSize_) {
        plugin_->EditorResizeConfirmed();
        expectingNewSize_ = false;
    }
    return kResultOk;
}

tresult IEffectVST3View::setContentScaleFactor(ScaleFactor factor) {
    scaleFactor_ = factor;
    return kResultOk;
}

void IEffectVST3View::StartHostDriving(HWND window, std::uint32_t timerMilliseconds) {
    IPlugFrame* frame = getFrame();
    if (frame == nullptr)
        return; // no run loop: the window works but does not redraw by itself
    void* loop = nullptr;
    if (frame->queryInterface(Linux::IRunLoop::iid, &loop) != kResultOk || loop == nullptr)
        return;
    runLoop_ = static_cast<Linux::IRunLoop*>(loop);
    client_ = new RunLoopClient();
    if (const int fd = zv::x11::EventFileDescriptor(window); fd >= 0)
        runLoop_->registerEventHandler(client_, fd);
    runLoop_->registerTimer(client_, timerMilliseconds > 0 ? timerMilliseconds : 1);
}

void IEffectVST3View::StopHostDriving() {
    if (client_ == nullptr)
        return;
    client_->Forget();
    runLoop_->unregisterTimer(client_);
    runLoop_->unregisterEventHandler(client_);
    runLoop_->release();
    runLoop_ = nullptr;
    client_->release();
    client_ = nullptr;
}
