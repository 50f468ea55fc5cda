/*
 * Each cairo-drawn control shares the canvas's one context. BeginControlDraw fetches that context
 * fresh and narrows its clip to the control's rectangle and to the editor's redraw area.
 * EndControlDraw removes the clip again. The rectangle pointer is fixed at construction, but the
 * rectangle it points to is read at every draw.
 */
#include "zcairo_gui.h"

#include <cairo.h>

#include "IControl.h"
#include "IEffectBase.h"
#include "IGraphics.h"
#include "zcairo_canvas.h"

namespace {
// Stands in for a null control, so rect_ is never null.
const IBounds kNoRect{};

const IBounds* RectOf(IControl* control) {
    if (control == nullptr)
        return &kNoRect;
    IEffectBase* plugin = control->Plugin();
    // The choice is made once, at construction; later changes to the resize component do not
    // switch rectangles.
    return plugin != nullptr && plugin->EditorResize() != nullptr ? &control->ResizeRect() : &control->Rect();
}
} // namespace

zcairo_gui::zcairo_gui(zcairo_canvas* canvas, IControl* control)
    : rect_(RectOf(control)), canvas_(canvas), control_(control) {}

void zcairo_gui::BeginControlDraw(const IGraphics* editor) {
    // The context is fetched at every draw, so a canvas rebound since the last draw is picked up.
    context_ = canvas_ != nullptr ? canvas_->Context() : nullptr;
    surface_ = canvas_ != nullptr ? canvas_->Surface() : nullptr;
    if (context_ == nullptr)
        return;
    const IBounds& r = *rect_;
    // Starts a new path so that leftover path segments do not enter the clip.
    cairo_new_path(context_);
    cairo_rectangle(context_, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(context_);
    // Whole pixels on both clips, so a pixel inside the area is drawn exactly
    // as a redraw of the whole editor draws it.
    if (editor != nullptr && !editor->DrawArea().IsEmpty()) {
        const IBounds& area = editor->DrawArea();
        cairo_rectangle(context_, area.left, area.top, area.right - area.left, area.bottom - area.top);
        // cairo_clip intersects with the clip already set, leaving only the rectangle's part
        // inside the redraw area.
        cairo_clip(context_);
    }
}

void zcairo_gui::EndControlDraw() {
    // Resetting removes both clips, so the next control starts unclipped.
    if (context_ != nullptr)
        cairo_reset_clip(context_);
}
