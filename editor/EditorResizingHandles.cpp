// The edge handles of the editor-resize component.
#include "EditorResizing.h"

#include <algorithm>

#include "IEffectBase.h"
#include "IGraphics.h"

namespace {

double clampTo(double value, double minimum, double maximum) {
    return value < minimum ? minimum : std::min(value, maximum);
}

// The component, reached through the plug-in object.
EditorResizing* componentOf(IEffectBase* plugin) { return plugin != nullptr ? plugin->EditorResize() : nullptr; }

} // namespace

HorisontalResizing::HorisontalResizing(IEffectBase* plugin, const IBounds& rect, IGraphics* editor)
    : IControl(plugin, rect, -1, IBlend{0, 1.0f}), editor_(editor) {}

void HorisontalResizing::MouseDown(std::int32_t, std::int32_t, const IMouseKeys&) { editor_->SetCursorShape(7); }

void HorisontalResizing::MouseOver(std::int32_t, std::int32_t, const IMouseKeys&) { editor_->SetCursorShape(7); }

void HorisontalResizing::MouseDrag(std::int32_t x, std::int32_t, std::int32_t, std::int32_t, const IMouseKeys&) {
    EditorResizing* resizing = componentOf(plugin_);
    if (resizing == nullptr)
        return;
    resizing->SetEditorUnits(clampTo(x / resizing->Scale(), resizing->MinimumWidth(), resizing->MaximumWidth()),
                             resizing->EditorHeight());
    resizing->ApplySize();
}

void HorisontalResizing::MouseOut() { editor_->SetCursorShape(0); }

bool HorisontalResizing::Draw(IGraphics*) { return true; }

VerticalResizing::VerticalResizing(IEffectBase* plugin, const IBounds& rect, IGraphics* editor)
    : IControl(plugin, rect, -1, IBlend{0, 1.0f}), editor_(editor) {}

void VerticalResizing::MouseDown(std::int32_t, std::int32_t, const IMouseKeys&) { editor_->SetCursorShape(8); }

void VerticalResizing::MouseOver(std::int32_t, std::int32_t, const IMouseKeys&) { editor_->SetCursorShape(8); }

void VerticalResizing::MouseDrag(std::int32_t, std::int32_t y, std::int32_t, std::int32_t, const IMouseKeys&) {
    EditorResizing* resizing = componentOf(plugin_);
    if (resizing == nullptr)
        return;
    resizing->SetEditorUnits(resizing->EditorWidth(),
                             clampTo(y / resizing->Scale(), resizing->MinimumHeight(), resizing->MaximumHeight()));
    resizing->ApplySize();
}

void VerticalResizing::MouseOut() { editor_->SetCursorShape(0); }

bool VerticalResizing::Draw(IGraphics*) { return true; }
