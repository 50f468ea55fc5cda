#pragma once
// Reference-counted base of an editor view.
#include "vst3layer/helpers/FObject.h"
#include "vst3layer/interfaces/PlugView.h"

namespace Steinberg {

// attached keeps the parent as the system window and calls attachedToParent;
// removed clears it and calls removedFromParent. setFrame keeps the host's
// frame with one reference. The key, wheel, focus and resize queries answer
// kResultFalse; isPlatformTypeSupported answers kResultFalse until overridden.
// User-interface thread only.
class CPluginView : public FObject, public IPlugView {
public:
    explicit CPluginView(const ViewRect* rect = nullptr);
    ~CPluginView() override;

    tresult queryInterface(const TUID queriedIid, void** obj) override;
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }

    FClassID isA() const override { return "CPluginView"; }
    bool isTypeOf(FClassID name, bool askBaseClass = true) const override;

    tresult isPlatformTypeSupported(FIDString type) override;
    tresult attached(void* parent, FIDString type) override;
    tresult removed() override;
    tresult onWheel(float distance) override;
    tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) override;
    tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) override;
    // kInvalidArgument for a null rectangle.
    tresult getSize(ViewRect* size) override;
    // Stores the rectangle (a null one is ignored).
    tresult onSize(ViewRect* newSize) override;
    tresult onFocus(TBool state) override;
    tresult setFrame(IPlugFrame* frame) override;
    tresult canResize() override;
    tresult checkSizeConstraint(ViewRect* rect) override;

    const ViewRect& getRect() const { return rect_; }
    void setRect(const ViewRect& rect) { rect_ = rect; }
    void* getSystemWindow() const { return systemWindow_; }
    bool isAttached() const { return systemWindow_ != nullptr; }
    IPlugFrame* getFrame() const { return plugFrame_; }

    virtual void attachedToParent() {}
    virtual void removedFromParent() {}

protected:
    // For subclasses whose attached/removed differ (the wrapper's view).
    void setSystemWindow(void* window) { systemWindow_ = window; }

private:
    ViewRect rect_{};
    void* systemWindow_ = nullptr;
    IPlugFrame* plugFrame_ = nullptr;
};

} // namespace Steinberg
