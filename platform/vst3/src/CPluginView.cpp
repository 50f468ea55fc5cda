/*
 * A base plug-in view that stores its rectangle, the parent window handle and a counted reference
 * to the host frame. attached and removed set or clear the window and then call the
 * attachedToParent and removedFromParent hooks. Input, focus, resizing and platform-type queries
 * answer kResultFalse, and getSize returns whatever the constructor or onSize last stored.
 */
#include "vst3layer/helpers/CPluginView.h"

namespace Steinberg {

CPluginView::CPluginView(const ViewRect* rect) {
    // Without a rectangle, rect_ keeps its default value.
    if (rect != nullptr) rect_ = *rect;
}

CPluginView::~CPluginView() {
    if (plugFrame_ != nullptr) plugFrame_->release();
}

tresult CPluginView::queryInterface(const TUID queriedIid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    if (answerInterface<IPlugView>(queriedIid, this, obj)) return kResultOk;
    return FObject::queryInterface(queriedIid, obj);
}

bool CPluginView::isTypeOf(FClassID name, bool askBaseClass) const {
    // The view's own name always matches, and base classes are asked only when askBaseClass is
    // set.
    return classNameEquals(name, "CPluginView") || (askBaseClass && FObject::isTypeOf(name, true));
}

tresult CPluginView::isPlatformTypeSupported(FIDString /*type*/) { return kResultFalse; }

tresult CPluginView::attached(void* parent, FIDString /*type*/) {
    systemWindow_ = parent;
    attachedToParent();
    return kResultOk;
}

tresult CPluginView::removed() {
    systemWindow_ = nullptr;
    removedFromParent();
    return kResultOk;
}

tresult CPluginView::onWheel(float /*distance*/) { return kResultFalse; }
tresult CPluginView::onKeyDown(char16 /*key*/, int16 /*keyCode*/, int16 /*modifiers*/) { return kResultFalse; }
tresult CPluginView::onKeyUp(char16 /*key*/, int16 /*keyCode*/, int16 /*modifiers*/) { return kResultFalse; }

tresult CPluginView::getSize(ViewRect* size) {
    if (size == nullptr) return kInvalidArgument;
    *size = rect_;
    return kResultOk;
}

tresult CPluginView::onSize(ViewRect* newSize) {
    // A null size is ignored but still reported as kResultOk.
    if (newSize != nullptr) rect_ = *newSize;
    return kResultOk;
}

tresult CPluginView::onFocus(TBool /*state*/) { return kResultFalse; }

tresult CPluginView::setFrame(IPlugFrame* frame) {
    // The new frame gains its reference before the old one is released, so setting the same frame
    // twice keeps it alive.
    if (frame != nullptr) frame->addRef();
    if (plugFrame_ != nullptr) plugFrame_->release();
    plugFrame_ = frame;
    return kResultOk;
}

tresult CPluginView::canResize() { return kResultFalse; }
tresult CPluginView::checkSizeConstraint(ViewRect* /*rect*/) { return kResultFalse; }

} // namespace Steinberg
