#pragma once
// Fakes of the host's side of an editor view: a frame that records resize
// requests and may offer a run loop (which, like Ardour's, counts no
// references), and a test plug-in that counts the editor calls it gets.
#include <vector>

#include "TestVst3Effect.h"
#include "vst3layer/helpers/FObject.h"
#include "vst3layer/interfaces/LinuxRunLoop.h"
#include "vst3layer/interfaces/PlugView.h"

namespace viewtest {

using namespace Steinberg;

class ViewTestEffect : public TestVst3Effect {
public:
    using TestVst3Effect::TestVst3Effect;
    void EditorOpened() override { ++opened; }
    void EditorClosed() override { ++closed; }
    void EditorResizeConfirmed() override { ++confirmed; }
    int opened = 0, closed = 0, confirmed = 0;
};

class FakeRunLoop : public Linux::IRunLoop {
public:
    virtual ~FakeRunLoop() = default;
    tresult queryInterface(const TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override {
        eventHandler = handler;
        watchedFd = fd;
        eventHandlers.push_back(handler);
        return kResultOk;
    }
    tresult unregisterEventHandler(Linux::IEventHandler* handler) override {
        if (handler == eventHandler)
            eventHandler = nullptr;
        std::erase(eventHandlers, handler);
        return kResultOk;
    }
    tresult registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval ms) override {
        timer = handler;
        interval = ms;
        timers.push_back(handler);
        return kResultOk;
    }
    tresult unregisterTimer(Linux::ITimerHandler* handler) override {
        if (handler == timer)
            timer = nullptr;
        std::erase(timers, handler);
        return kResultOk;
    }
    // Every handler registered and not yet unregistered, oldest first.
    std::vector<Linux::IEventHandler*> eventHandlers;
    std::vector<Linux::ITimerHandler*> timers;
    // The newest registration.
    Linux::IEventHandler* eventHandler = nullptr;
    Linux::ITimerHandler* timer = nullptr;
    int watchedFd = -1;
    Linux::TimerInterval interval = 0;
};

class FakeFrame : public FObject, public IPlugFrame {
public:
    tresult queryInterface(const TUID iid, void** obj) override {
        if (obj == nullptr)
            return kInvalidArgument;
        if (answerInterface<IPlugFrame>(iid, this, obj))
            return kResultOk;
        if (runLoop != nullptr && iidEqual(iid, Linux::IRunLoop::iid)) {
            *obj = runLoop; // as Ardour: no reference added, its addRef does nothing
            return kResultOk;
        }
        return FObject::queryInterface(iid, obj);
    }
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }
    tresult resizeView(IPlugView* view, ViewRect* rect) override {
        resizedView = view;
        requested = *rect;
        ++resizes;
        return kResultOk;
    }
    FakeRunLoop* runLoop = nullptr;
    IPlugView* resizedView = nullptr;
    ViewRect requested{};
    int resizes = 0;
};

} // namespace viewtest
