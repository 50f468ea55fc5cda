// The edge handles of the editor-resize component.
#include "EditorResizing.h"

#include <algorithm>

#include "IEffectBase.h"
#include "IGraphics.h"

namespace {

// Shapes 7 and 8 are the west-east and north-south sizing arrows, and 0 is the plain arrow.
constexpr ICursorShape kWestEast = 7;
constexpr ICursorShape kNorthSouth = 8;
constexpr ICursorShape kArrow = 0;

double clampTo(double value, double minimum, double maximum) {
    return value < minimum ? minimum : std::min(value, maximum);
}

} // namespace

ResizeHandle::ResizeHandle(IEffectBase* plugin, const IBounds& rect, IGraphics* editor, bool horizontal)
    : IControl(plugin, rect, -1, IBlend{0, 1.0f}), editor_(editor), horizontal_(horizontal) {}

void ResizeHandle::MouseDown(std::int32_t, std::int32_t, const IMouseKeys&) {
    editor_->SetCursorShape(horizontal_ ? kWestEast : kNorthSouth);
}

void ResizeHandle::MouseOver(std::int32_t, std::int32_t, const IMouseKeys&) {
    editor_->SetCursorShape(horizontal_ ? kWestEast : kNorthSouth);
}

// The handle finds the component through the plug-in object, so a drag does nothing while none is
// installed.
void ResizeHandle::MouseDrag(std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, const IMouseKeys&) {
    // The component, reached through the plug-in object.
    EditorResizing* resizing = plugin_ != nullptr ? plugin_->EditorResize() : nullptr;
    if (resizing == nullptr)
        return;
    // Only one axis changes: the mouse position divided by the scale, clamped to the current
    // view's limits, while the other dimension is kept as it is before the full resize runs.
    if (horizontal_)
        resizing->SetEditorUnits(clampTo(x / resizing->Scale(), resizing->MinimumWidth(), resizing->MaximumWidth()),
                                 resizing->EditorHeight());
    else
        resizing->SetEditorUnits(resizing->EditorWidth(),
                                 clampTo(y / resizing->Scale(), resizing->MinimumHeight(), resizing->MaximumHeight()));
    resizing->ApplySize();
}

void ResizeHandle::MouseOut() { editor_->SetCursorShape(kArrow); }

bool ResizeHandle::Draw(IGraphics*) { return true; }
