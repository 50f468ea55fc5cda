// Mouse and key events from the editor window to the controls, and the host's
// edit gestures around a press. Window thread.
#include "IEffectBase.h"
#include "IControl.h"
#include "IGraphics.h"

namespace {
// Shared by every IGraphics, and set through SetHostPressHandler; while it is null, no host sees a
// press before the control does.
IGraphics::HostPressHandler hostPressHandler = nullptr;

// Packs the keys as host modifier bits: shift 1, alt 4, control 8 and right button 16. Shift held
// with alt gives 5.
std::int32_t HostModifiers(const IMouseKeys& keys) {
    return (keys.shift ? 1 : 0) | (keys.control ? 8 : 0) | (keys.alt ? 4 : 0) | (keys.right ? 16 : 0);
}
} // namespace

void IGraphics::SetHostPressHandler(HostPressHandler handler) { hostPressHandler = handler; }

std::int32_t IGraphics::ControlIndexAt(std::int32_t x, std::int32_t y) const {
    // Walks from the last control to the first, so the control drawn on top wins. Hidden or greyed
    // controls are passed over, and -1 means nothing was hit.
    for (std::int32_t i = controls_.Count() - 1; i >= 0; --i) {
        IControl* control = controls_.At(i);
        if (!control->IsHidden() && !control->IsGreyed() && control->HitTest(x, y))
            return i;
    }
    return -1;
}

void IGraphics::DropMouseCapture() {
    capturedControl_ = -1;
    lastMouseX_ = -1;
    lastMouseY_ = -1;
}

void IGraphics::DispatchMouseDown(std::int32_t x, std::int32_t y, const IMouseKeys& keys) {
    // Capture is dropped first, so a press that hits nothing leaves no control captured from an
    // earlier press.
    DropMouseCapture();
    const std::int32_t index = ControlIndexAt(x, y);
    if (index < 0)
        return;
    capturedControl_ = index;
    lastMouseX_ = x;
    lastMouseY_ = y;
    IControl* control = controls_.At(index);
    const std::int32_t param = control->ParamIndex();
    // In VST3, a right click on a control with a parameter opens the host's parameter menu instead
    // of reaching the control, and nothing stays captured.
    if (plugin_ != nullptr && plugin_->GetFormatApi() == FormatApi::Vst3 && param >= 0 && keys.right) {
        DropMouseCapture();
        plugin_->ShowHostParamMenu(param, x, y);
        return;
    }
    if (viewContainer_ != nullptr && param >= 0 && hostPressHandler != nullptr &&
        hostPressHandler(viewContainer_, param, HostModifiers(keys)) == 0)
        return; // the host took the press; the capture stays until the release
    // The gesture is opened before the control's MouseDown, so changes made during the press fall
    // inside it; DispatchMouseUp closes it.
    if (param >= 0 && plugin_ != nullptr)
        plugin_->BeginInformHostOfParamChange(param);
    control->MouseDown(x, y, keys);
}

void IGraphics::DispatchMouseUp(std::int32_t x, std::int32_t y, const IMouseKeys& keys) {
    // The release goes to the captured control even if the pointer has left it; without a capture
    // it goes to the control under the pointer.
    const std::int32_t index = capturedControl_ >= 0 ? capturedControl_ : ControlIndexAt(x, y);
    DropMouseCapture();
    IControl* control = controls_.At(index);
    if (control == nullptr)
        return;
    control->MouseUp(x, y, keys);
    if (control->ParamIndex() >= 0 && plugin_ != nullptr)
        plugin_->EndInformHostOfParamChange(control->ParamIndex());
}

void IGraphics::DispatchMouseDrag(std::int32_t x, std::int32_t y, const IMouseKeys& keys) {
    IControl* control = controls_.At(capturedControl_);
    // A drag to the same point is dropped. dx and dy run from the last point delivered, so moving
    // from (10,20) to (13,18) gives dx 3 and dy -2.
    if (control == nullptr || (x == lastMouseX_ && y == lastMouseY_))
        return;
    const std::int32_t dx = x - lastMouseX_;
    const std::int32_t dy = y - lastMouseY_;
    lastMouseX_ = x;
    lastMouseY_ = y;
    control->MouseDrag(x, y, dx, dy, keys);
}

bool IGraphics::DispatchDoubleClick(std::int32_t x, std::int32_t y, const IMouseKeys& keys) {
    DropMouseCapture();
    const std::int32_t index = ControlIndexAt(x, y);
    if (index < 0)
        return false;
    IControl* control = controls_.At(index);
    // A control that takes double clicks as clicks is captured and pressed as in
    // DispatchMouseDown, and true is returned; any other control gets MouseDoubleClick and false
    // is returned.
    if (control->DoubleClickActsAsClick()) {
        capturedControl_ = index;
        lastMouseX_ = x;
        lastMouseY_ = y;
        control->MouseDown(x, y, keys);
        return true;
    }
    control->MouseDoubleClick(x, y, keys);
    return false;
}

void IGraphics::DispatchMouseWheel(std::int32_t x, std::int32_t y, const IMouseKeys& keys, std::int32_t notches) {
    // During a press the notches go to the captured control; otherwise they go to the control
    // under the pointer.
    const std::int32_t index = capturedControl_ >= 0 ? capturedControl_ : ControlIndexAt(x, y);
    if (IControl* control = controls_.At(index))
        control->MouseWheel(x, y, keys, notches);
}

bool IGraphics::DispatchMouseOver(std::int32_t x, std::int32_t y, const IMouseKeys& keys) {
    if (!mouseOverHandling_)
        return false;
    // During a capture the hover stays on the captured control. Otherwise a greyed control counts
    // only if it asks for mouse over. True is returned whenever handling is on, even when nothing
    // is hit.
    std::int32_t index = capturedControl_;
    if (index < 0) {
        for (std::int32_t i = controls_.Count() - 1; i >= 0; --i) {
            IControl* candidate = controls_.At(i);
            if (!candidate->IsHidden() && (!candidate->IsGreyed() || candidate->MouseOverWhenGreyed()) &&
                candidate->HitTest(x, y)) {
                index = i;
                break;
            }
        }
        if (index < 0)
            return true;
    }
    IControl* target = controls_.At(index);
    if (target == nullptr || target->IsHidden())
        return true;
    lastMouseX_ = x;
    lastMouseY_ = y;
    target->MouseOver(x, y, keys);
    // The previous hover target gets MouseOut only when the target has changed, and only after the
    // new one has had MouseOver.
    if (mouseOverControl_ >= 0 && mouseOverControl_ != index) {
        if (IControl* previous = controls_.At(mouseOverControl_))
            previous->MouseOut();
    }
    mouseOverControl_ = index;
    return true;
}

void IGraphics::DispatchMouseOut() {
    // Every control gets MouseOut, not only the one last hovered.
    for (std::int32_t i = 0; i < controls_.Count(); ++i)
        controls_.At(i)->MouseOut();
    mouseOverControl_ = -1;
}

bool IGraphics::DispatchKeyDown(std::int32_t x, std::int32_t y, IKeyCode key) {
    // Keys go to the captured control or else the control under the pointer; when neither handles
    // them, they go to the key catcher if one is set.
    const std::int32_t index = capturedControl_ >= 0 ? capturedControl_ : ControlIndexAt(x, y);
    if (index > 0) {
        if (IControl* control = controls_.At(index))
            return control->KeyDown(x, y, key);
    }
    return keyCatcher_ != nullptr && keyCatcher_->KeyDown(x, y, key);
}
