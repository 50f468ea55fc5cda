/*
 * Draws a knob through the cairo layer. Each Draw brackets its painting with BeginControlDraw and
 * EndControlDraw and returns false when there is no context. It fills the control's rectangle,
 * strokes a grey 270-degree track and an orange arc over Value() of it, then prints Value() as a
 * percentage in a 14-pixel strip at the bottom. The text part is given the canvas at construction
 * and loads its font resource right away, so every Draw uses that font.
 */
#pragma once
// A knob drawn with cairo, with its value printed beneath it in a font read
// from the module's resources: the kind of control a plug-in builds on the
// cairo layer. Shared by the editor's tests and benchmarks.
#include <cairo.h>

#include <cstdio>

#include "IKnobControl.h"
#include "zcairo_gui.h"
#include "zcairo_text.h"

class CairoKnob : public IKnobControl, public zcairo_gui {
public:
    CairoKnob(IEffectBase* plugin, zcairo_canvas* canvas, const IBounds& rect, std::int32_t param,
              std::int32_t fontResource)
        : IKnobControl(plugin, rect, param, Vertical, 4.0), zcairo_gui(canvas, this), text_(canvas) {
        text_.LoadFontResource(fontResource, 10, "resources/TitilliumWeb-Regular.ttf");
    }

    bool Draw(IGraphics*) override {
        BeginControlDraw();
        cairo_t* cr = Context();
        if (cr == nullptr)
            return false;
        const IBounds& r = DrawRect();
        const double cx = (r.left + r.right) * 0.5;
        // The radius keeps a 4-pixel margin at the sides, and the centre sits 4 pixels plus one
        // radius below the top.
        const double radius = (r.right - r.left) * 0.5 - 4.0;
        const double cy = r.top + radius + 4.0;
        // Cairo's angles grow clockwise on screen. The arc starts at 135 degrees, lower left, and
        // spans 270, so a value of 0.5 ends at 135 + 135 = 270 degrees, straight up.
        const double start = 0.75 * 3.141592653589793;
        const double sweep = 1.5 * 3.141592653589793;
        cairo_set_source_rgb(cr, 0.12, 0.13, 0.15);
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_fill(cr);
        cairo_set_line_width(cr, 3.0);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.32);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, radius, start, start + sweep);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.95, 0.6, 0.1);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, radius, start, start + sweep * Value());
        cairo_stroke(cr);
        char label[16];
        // A value of 0.5 prints as 50.
        std::snprintf(label, sizeof label, "%.0f", Value() * 100.0);
        text_.DrawAlignedText(cr, label, 11.0, IRgba{255, 230, 230, 230}, {r.left, r.bottom - 14, r.right, r.bottom},
                              zcairo_text::AlignCentre, zcairo_text::AlignMiddle);
        EndControlDraw();
        return true;
    }

private:
    zcairo_text text_;
};
