#pragma once
// Scales printed around knobs. A knob turns from -0.8 pi (value 0) to
// +0.8 pi (value 1), 0 pointing straight up and angles growing clockwise;
// a parameter with shape exponent s sits at ((v - min) / (max - min))^(1/s).
#include <string>
#include <vector>

#include "PictureCanvas.h"

namespace picturegen {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kKnobMinimumAngle = -0.8 * kPi;
inline constexpr double kKnobMaximumAngle = 0.8 * kPi;

double KnobAngle(double normalised);
double Normalised(double value, double minimum, double maximum, double shape);

// The point at radius and angle from the centre.
struct Point {
    double x, y;
};
Point Polar(double cx, double cy, double radius, double angle);

struct ScaleMark {
    double value;      // plain parameter value
    std::string text;  // empty: a tick without a label
};

struct KnobScale {
    double minimum, maximum, shape;
    std::vector<ScaleMark> marks;
};

// Where a label goes so that its box stays gap pixels from the centre along angle.
Point LabelCentre(const PictureCanvas& canvas, double cx, double cy, double gap, double angle,
                  const std::string& text, double size);
// Ticks from r0 to r1 at every mark; labels kept labelRadius from the centre.
void DrawScale(const PictureCanvas& canvas, double cx, double cy, const KnobScale& scale, double r0, double r1,
               double labelRadius, double labelSize, const Colour& tickColour, const Colour& labelColour);
// count evenly spaced ticks over the whole travel.
void DrawEvenTicks(const PictureCanvas& canvas, double cx, double cy, int count, double r0, double r1,
                   double width, const Colour& colour);

} // namespace picturegen
