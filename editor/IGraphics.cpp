// Construction, the controls list and the plain virtual operations.
#include "IGraphics.h"

#include "EditorResizing.h"
#include "IControl.h"

IGraphicsSpare::IGraphicsSpare() = default;

IGraphicsSpare::~IGraphicsSpare() {
    // Clear(true) deletes the owned records as well as emptying the lists.
    recordsA.Clear(true);
    recordsB.Clear(true);
}

// A frame rate of 0 or less becomes 30.
IGraphics::IGraphics(IEffectBase* plugin, std::int32_t width, std::int32_t height, std::int32_t frameRate)
    : plugin_(plugin), width_(width), height_(height), frameRate_(frameRate > 0 ? frameRate : 30) {}

IGraphics::~IGraphics() {
    // The key catcher is owned apart from the controls list and is deleted first.
    delete keyCatcher_;
    keyCatcher_ = nullptr;
    controls_.Clear(true);
    spareList_.Clear(true);
    DeleteDrawBitmap();
}

bool IGraphics::ComputeTextBounds(ITextStyle* style, const char* text, IBounds* rect) {
    return RenderText(style, text, rect, true);
}

bool IGraphics::HasWindow() { return WindowHandle() != nullptr; }

const char* IGraphics::DrawingBackendName() { return ""; }

HWND IGraphics::OpenWindowAlternate(void*, void*, void*, void*) { return nullptr; }

void IGraphics::ReservedHookA(void*) {}

void IGraphics::ReservedHookB() {}

void IGraphics::SetCursorShape(ICursorShape) {}

void IGraphics::ConcealPointer() {}

void IGraphics::RevealPointer() {}

std::int32_t IGraphics::AppendControl(IControl* control) {
    if (control == nullptr)
        return -1;
    // On a failed append the control is deleted, so the caller never keeps ownership.
    if (!controls_.Append(control)) {
        delete control;
        return -1;
    }
    // Rewrites every control's list index so that each equals its position.
    WriteListIndexes();
    return controls_.Count() - 1;
}

void IGraphics::AttachResizing(EditorResizing* resizing) {
    // A component that already has an editor is left alone.
    if (resizing == nullptr || resizing->EditorOf() != nullptr)
        return;
    resizing->SetEditor(this);
    AppendControl(resizing->AttachHandles());
}

IControl* IGraphics::ControlAt(std::int32_t index) const { return controls_.At(index); }

void IGraphics::WriteListIndexes() {
    for (std::int32_t i = 0; i < controls_.Count(); ++i)
        controls_.At(i)->SetListIndex(i);
}

void IGraphics::SetKeyCatcher(IControl* control) {
    // Setting the held control again must not delete it.
    if (control == keyCatcher_)
        return;
    delete keyCatcher_;
    keyCatcher_ = control;
}

void IGraphics::InvalidateAllControls() {
    // FlagDirty(false) sends nothing to the plug-in, but still hands each bound control's value to
    // PushParamValue.
    for (std::int32_t i = 0; i < controls_.Count(); ++i)
        controls_.At(i)->FlagDirty(false);
}
