#pragma once
// The drawing part a cairo-drawn control inherits: it points the canvas's one
// shared context at the control and clips to the control's rectangle, so that
// nothing the control draws leaves it, and to the editor's redraw area, as
// picture drawing is: a paint repaints the backdrop only inside that area, so a
// text or a line drawn beyond it would land on its own earlier drawing and the
// draw bitmap would no longer hold what a whole redraw gives.
//
// Threads: window thread, during the editor's redraw.
#include "CairoTypes.h"
#include "IBounds.h"

class IControl;
class IGraphics;
class zcairo_canvas;

class zcairo_gui {
public:
    // Refers to the control's rectangle, or to its resize rectangle when the
    // plug-in has an editor-resize component at this moment. The rectangle is
    // read at every drawing, so a moved control draws at its new place.
    zcairo_gui(zcairo_canvas* canvas, IControl* control);

    // Takes the canvas's context and clips it to the rectangle and, when the
    // editor is given and has a redraw area, to that area too. A canvas that
    // is not bound leaves the context null: the control must not draw.
    void BeginControlDraw(const IGraphics* editor = nullptr);
    // Lifts the clip.
    void EndControlDraw();

    cairo_t* Context() const { return context_; }
    const IBounds& DrawRect() const { return *rect_; }

protected:
    const IBounds* rect_;
    zcairo_canvas* canvas_;
    cairo_t* context_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    IControl* control_;
};
