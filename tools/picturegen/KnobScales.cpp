/*
 * Turns parameter values into knob angles and screen points, and draws ticks and labels around a
 * knob centre. Normalised maps a value to 0..1, KnobAngle maps that to the travel, and Polar maps
 * that to a point. DrawScale chains all three for each mark, and LabelCentre pushes each label out
 * so its box clears the ticks.
 */
#include "KnobScales.h"

#include <cmath>

namespace picturegen {

double KnobAngle(double normalised) {
    // The mapping is linear and unclamped: 0 gives -0.8 pi, 0.5 gives 0 and 1 gives 0.8 pi.
    return kKnobMinimumAngle + (kKnobMaximumAngle - kKnobMinimumAngle) * normalised;
}

double Normalised(double value, double minimum, double maximum, double shape) {
    // Values outside the range are clamped before the power, so they sit at the ends. For example,
    // 5 in 0..10 with shape 0.5 gives 0.5^2 = 0.25, and shape 1 is linear.
    const double linear = (value - minimum) / (maximum - minimum);
    return std::pow(std::fmin(1.0, std::fmax(0.0, linear)), 1.0 / shape);
}

Point Polar(double cx, double cy, double radius, double angle) {
    // Uses sin for x and minus cos for y because angle 0 points up and screen y grows downward, so
    // positive angles turn clockwise. For example, radius 10 at pi / 2 gives (cx + 10, cy).
    return {cx + radius * std::sin(angle), cy - radius * std::cos(angle)};
}

namespace {

void Tick(const PictureCanvas& canvas, double cx, double cy, double angle, double r0, double r1, double width) {
    cairo_t* cr = canvas.Context();
    const Point from = Polar(cx, cy, r0, angle);
    const Point to = Polar(cx, cy, r1, angle);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_stroke(cr);
}

} // namespace

Point LabelCentre(const PictureCanvas& canvas, double cx, double cy, double gap, double angle,
                  const std::string& text, double size) {
    // Push the label out until its box, not its centre, keeps the gap: a
    // wide label beside the knob goes further out than one above it.
    const double halfWidth = canvas.TextWidth(text, size) / 2.0;
    // Half the label box's height is taken as 0.36 of the font size. Straight above the centre,
    // reach is gap + halfHeight; at pi / 2 it is gap + halfWidth.
    const double halfHeight = size * 0.36;
    const double reach = gap + std::fabs(std::sin(angle)) * halfWidth + std::fabs(std::cos(angle)) * halfHeight;
    return Polar(cx, cy, reach, angle);
}

void DrawScale(const PictureCanvas& canvas, double cx, double cy, const KnobScale& scale, double r0, double r1,
               double labelRadius, double labelSize, const Colour& tickColour, const Colour& labelColour) {
    for (const ScaleMark& mark : scale.marks) {
        const double angle = KnobAngle(Normalised(mark.value, scale.minimum, scale.maximum, scale.shape));
        canvas.SetColour(tickColour);
        // A mark with no text gets a tick only half as long, ending midway between r0 and r1.
        Tick(canvas, cx, cy, angle, r0, mark.text.empty() ? (r0 + r1) / 2 : r1, 1.2);
        if (mark.text.empty())
            continue;
        const Point at = LabelCentre(canvas, cx, cy, labelRadius, angle, mark.text, labelSize);
        canvas.Text(mark.text, at.x, at.y, labelSize, Align::Centre, labelColour);
    }
}

void DrawEvenTicks(const PictureCanvas& canvas, double cx, double cy, int count, double r0, double r1,
                   double width, const Colour& colour) {
    canvas.SetColour(colour);
    for (int i = 0; i < count; ++i)
        Tick(canvas, cx, cy, KnobAngle(static_cast<double>(i) / (count - 1)), r0, r1, width);
}

} // namespace picturegen
