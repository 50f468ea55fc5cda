/*
 * A knob drawn as one stroked line between two radii, at an angle interpolated linearly from the
 * control's 0-to-1 value. Dragging and other behaviour come from the knob base; this class only
 * draws.
 */
#include "ICairoLineKnob.h"

#include <cairo.h>

#include <cmath>

ICairoLineKnob::ICairoLineKnob(IEffectBase* plugin, std::int32_t paramIndex, const IBounds& rect, IRgba colour,
                               zcairo_canvas* canvas, double innerRadius, double outerRadius, double minimumAngle,
                               double maximumAngle)
    : IKnobControl(plugin, rect, paramIndex, IKnobControl::Vertical, 4.0),
      zcairo_gui(canvas, this),
      minimumAngle_(static_cast<float>(minimumAngle)),
      maximumAngle_(static_cast<float>(maximumAngle)),
      innerRadius_(static_cast<float>(innerRadius)),
      outerRadius_(static_cast<float>(outerRadius)),
      colour_(colour) {}

ICairoLineKnob::~ICairoLineKnob() = default;

bool ICairoLineKnob::Draw(IGraphics* editor) {
    BeginControlDraw(editor);
    cairo_t* cr = Context();
    if (cr == nullptr)
        return false;
    const IBounds& r = DrawRect();
    // With limits of -2.513 and +2.513, value 0.5 gives angle 0, pointing straight up, and value 1
    // gives +2.513, turned clockwise.
    const double angle = static_cast<double>(minimumAngle_) +
                         (static_cast<double>(maximumAngle_) - static_cast<double>(minimumAngle_)) * Value();
    const float s = static_cast<float>(std::sin(angle));
    const float c = static_cast<float>(std::cos(angle));
    const float cx = static_cast<float>(r.left + r.right) * 0.5f;
    const float cy = static_cast<float>(r.top + r.bottom) * 0.5f;
    // Resolved once, at the first drawing. The field keeps that width-based radius even if the
    // rectangle changes later.
    if (outerRadius_ == 0.0f)
        outerRadius_ = static_cast<float>(r.right - r.left) * 0.5f;
    cairo_set_source_rgba(cr, colour_.red / 255.0, colour_.green / 255.0, colour_.blue / 255.0,
                          colour_.alpha / 255.0);
    // The line width is a fifth of the outer radius: a 40-pixel-wide knob gives radius 20 and a
    // 4-pixel line.
    cairo_set_line_width(cr, outerRadius_ / 5.0f);
    // x uses +sin and y uses -cos because screen y grows downward. Angle 0 therefore points up,
    // and positive angles turn clockwise.
    cairo_move_to(cr, cx + innerRadius_ * s, cy - innerRadius_ * c);
    cairo_line_to(cr, cx + outerRadius_ * s, cy - outerRadius_ * c);
    cairo_stroke(cr);
    EndControlDraw();
    return true;
}
