#pragma once
// The drawing part a cairo-drawn control inherits: it points the canvas's one
// shared context at the control and clips to the control's rectangle, so that
// nothing the control draws leaves it. The editor's redraw area is not applied
// to cairo drawing.
//
// Threads: window thread, during the editor's redraw.
#include "CairoTypes.h"
#include "IBounds.h"

class IControl;
class zcairo_canvas;

class zcairo_gui {
public:
    // Refers to the control's rectangle, or to its resize rectangle when the
    // plug-in has an editor-resize component at this moment. The rectangle is
    // read at every drawing, so a moved control draws at its new place.
    zcairo_gui(zcairo_canvas* canvas, IControl* control);

    // Takes the canvas's context and clips it to the rectangle. A canvas that
    // is not bound leaves the context null: the control must not draw.
    void BeginControlDraw();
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
