#include "IEffectVST3View.h"

#include <cstring>

#include "HostDrivenWindow.h"
#include "IEffectVST3.h"
#include "IGraphics.h"

using namespace Steinberg;

namespace {

bool SameText(FIDString a, FIDString b) { return a != nullptr && std::strcmp(a, b) == 0; }

} // namespace

// What the host's run loop calls: the window's events when its connection is
// readable, and the redraw timer. It holds no reference to the view: the view
// unregisters it and clears the window before going away.
class IEffectVST3View::RunLoopClient : public FObject, public Linux::IEventHandler, public Linux::ITimerHandler {
public:
    explicit RunLoopClient(HostDrivenWindow* window) : window_(window) {}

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
        if (window_ != nullptr)
            window_->ProcessWindowEvents();
    }
    void onTimer() override {
        if (window_ != nullptr)
            window_->TimerTick();
    }
    void Forget() { window_ = nullptr; }

private:
    HostDrivenWindow* window_;
};

IEffectVST3View::IEffectVST3View(IEffectVST3* plugin) : plugin_(plugin) { plugin_->addRef(); }

IEffectVST3View::~IEffectVST3View() {
    StopHostDriving();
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
    if (SameText(type, kPlatformTypeHWND)) {
        editor->CreateEditorWindow(static_cast<HWND>(parent));
    } else if (SameText(type, kPlatformTypeX11EmbedWindowID)) {
        auto* window = dynamic_cast<HostDrivenWindow*>(editor);
        if (window != nullptr && window->OpenInForeignWindow(reinterpret_cast<std::uintptr_t>(parent)))
            StartHostDriving(*window);
    }
    plugin_->EditorOpened();
    return kResultOk;
}

tresult IEffectVST3View::removed() {
    if (IGraphics* editor = plugin_->Editor()) {
        plugin_->EditorClosed();
        StopHostDriving();
        editor->DestroyEditorWindow();
    }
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

void IEffectVST3View::StartHostDriving(HostDrivenWindow& window) {
    IPlugFrame* frame = getFrame();
    if (frame == nullptr)
        return; // no run loop: the window works but does not redraw by itself
    void* loop = nullptr;
    if (frame->queryInterface(Linux::IRunLoop::iid, &loop) != kResultOk || loop == nullptr)
        return;
    runLoop_ = static_cast<Linux::IRunLoop*>(loop);
    client_ = new RunLoopClient(&window);
    if (window.EventFileDescriptor() >= 0)
        runLoop_->registerEventHandler(client_, window.EventFileDescriptor());
    runLoop_->registerTimer(client_, window.TimerIntervalMilliseconds());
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
