/*
 * Paints the three small control pictures onto canvases that the caller sizes, building them from
 * PictureCanvas discs, shadows, rounded boxes and text, and from the KnobScales angle helpers.
 * Each function paints back to front, so each shape covers what came before it, and reordering
 * calls changes the picture. The switch and selector pictures stack one frame per state down the
 * canvas, at fixed offsets that must match the canvas heights used in main.
 */
#include "ControlPictures.h"

#include <algorithm>

#include "KnobScales.h"
#include "Palette.h"

namespace picturegen {

void DrawGainDisc(const PictureCanvas& canvas) {
    cairo_t* cr = canvas.Context();
    // The disc fills the 69-pixel square, centred at 34.5. The scale and the cap are centred on
    // the knob's pivot, 4.5 pixels higher.
    const double centre = 34.5;
    const double pivotX = 34.5, pivotY = 30.0;

    // The disc is opaque out to its edge: it hides the middle of the
    // frequency knob's pointer, which then shows only on the ring around it.
    canvas.ShadedDisc(centre, centre, 34.5, Grey(70), Grey(22));
    canvas.ShadedDisc(centre, centre, 33.0, Grey(44), Grey(26));
    // A faint highlight on the rim's upper half. The cairo arc from pi to 2 pi passes through 3 pi
    // / 2, which points up on screen.
    cairo_set_line_width(cr, 1.0);
    canvas.SetColour(Grey(255, 0.10));
    cairo_arc(cr, centre, centre, 33.0, kPi, 2 * kPi);
    cairo_stroke(cr);

    // Gain scale: -15 to +15 dB in steps of 3, the 0 dB mark in amber.
    for (int step = 0; step <= 10; ++step) {
        const bool middle = step == 5;
        const double angle = KnobAngle(step / 10.0);
        const Point from = Polar(pivotX, pivotY, middle ? 23.5 : 24.5, angle);
        const Point to = Polar(pivotX, pivotY, 28.0, angle);
        canvas.SetColour(middle ? kAmber : Grey(190));
        cairo_set_line_width(cr, middle ? 1.6 : 1.1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, to.x, to.y);
        cairo_stroke(cr);
    }
    // The signs sit at the two ends of travel, 31.5 from the pivot, just beyond the tick ends at
    // 28.
    const Point minus = Polar(pivotX, pivotY, 31.5, KnobAngle(0.0));
    const Point plus = Polar(pivotX, pivotY, 31.5, KnobAngle(1.0));
    canvas.Text("-", minus.x, minus.y, 10, Align::Centre, Grey(200));
    canvas.Text("+", plus.x, plus.y, 10, Align::Centre, Grey(200));
    // The caption is centred below the disc, with 0.8 pixels of tracking between letters.
    canvas.Text("GAIN", centre, 63.0, 7.0, Align::Centre, Grey(200), 0.8);

    // The light cap that the dark pointer turns over.
    canvas.DiscShadow(pivotX, pivotY + 1.5, 22.0, 3.0, 0.55);
    // A rim of radius 22 and a face of radius 20 leave a 2-pixel bevel around the cap.
    canvas.ShadedDisc(pivotX, pivotY, 22.0, Grey(238), Grey(160));
    canvas.ShadedDisc(pivotX, pivotY, 20.0, Grey(226), Grey(188));
}

namespace {

// Draws nested rings from the outside in: bezel 19, dark gap 16, ring 14.5 and face 13, then a
// lamp of radius 5. Each ring covers the middle of the one before it.
void DrawLampButton(const PictureCanvas& canvas, double cx, double cy, bool on) {
    cairo_t* cr = canvas.Context();
    canvas.DiscShadow(cx, cy + 1.5, 19.0, 3.5, 0.6);
    canvas.ShadedDisc(cx, cy, 19.0, Grey(112), Grey(30));
    canvas.ShadedDisc(cx, cy, 16.0, Grey(18), Grey(40));
    canvas.ShadedDisc(cx, cy, 14.5, Grey(84), Grey(46));
    canvas.ShadedDisc(cx, cy, 13.0, Grey(66), Grey(52));
    if (on) {
        // When on, an amber glow fills the face: alpha 0.55 near the centre, fading to transparent
        // at the face's edge, radius 13.
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 2.0, cx, cy, 13.0);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, kAmber.red, kAmber.green, kAmber.blue, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1.0, kAmber.red, kAmber.green, kAmber.blue, 0.0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, cx, cy, 13.0, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        canvas.ShadedDisc(cx, cy, 5.0, FromBytes(255, 236, 170), FromBytes(240, 170, 30));
    } else {
        // The off lamp is a dim brown in the same size and place, so the two frames differ only in
        // colour.
        canvas.ShadedDisc(cx, cy, 5.0, FromBytes(70, 58, 30), FromBytes(100, 82, 40));
    }
    // Both states get the same dark outline around the lamp.
    cairo_set_line_width(cr, 1.0);
    canvas.SetColour(Grey(0, 0.6));
    cairo_arc(cr, cx, cy, 5.0, 0, 2 * kPi);
    cairo_stroke(cr);
}

} // namespace

void DrawSwitch(const PictureCanvas& canvas) {
    // The off frame is centred in the top 56 rows. The on frame is at 84 = 56 + 28, in the bottom
    // 56.
    DrawLampButton(canvas, 28.0, 28.0, false);
    DrawLampButton(canvas, 28.0, 84.0, true);
}

void DrawBandwidthSelector(const PictureCanvas& canvas) {
    cairo_t* cr = canvas.Context();
    const char* texts[3] = {"Wide", "Medium", "Narrow"};
    const double frameHeight = 46.0;
    // Each segment is a third of the 100-pixel width, about 33.33.
    const double third = 100.0 / 3.0;
    // One font size serves all three labels. It starts at 11 and shrinks so that the widest label
    // fits in third - 3.5 pixels; it never grows. For example, a label 40 pixels wide at size 11
    // gives 11 * 29.83 / 40 ≈ 8.2.
    double size = 11.0;
    for (const char* text : texts)
        size = std::min(size, 11.0 * (third - 3.5) / canvas.TextWidth(text, 11.0));

    // Frames are 46 pixels apart, and 3 * 46 = 138 matches the canvas height. The frame index is
    // also the index of the lit segment.
    for (int frame = 0; frame < 3; ++frame) {
        const double top = frame * frameHeight;
        // A translucent copy 1.5 pixels lower is filled first, so it shows as a shadow under the
        // dark body.
        canvas.SetColour(Grey(0, 0.45));
        canvas.RoundedRectangle(0.5, top + 6.5, 99.0, 36.0, 7.0);
        cairo_fill(cr);
        canvas.SetColour(Grey(14));
        canvas.RoundedRectangle(0.5, top + 5.0, 99.0, 36.0, 7.0);
        cairo_fill(cr);
        for (int segment = 0; segment < 3; ++segment) {
            const bool lit = segment == frame;
            // An inset of 1.5 on each side leaves a 3-pixel gap between neighbouring segments.
            const double left = segment * third + 1.5;
            const double width = third - 3.0;
            // The gradient runs over the segment's 30-pixel height, top + 8 to top + 38. It is
            // rebuilt per segment because the lit one has different colours.
            cairo_pattern_t* fill = cairo_pattern_create_linear(0, top + 8.0, 0, top + 38.0);
            const Colour upper = lit ? FromBytes(255, 222, 120) : Grey(62);
            const Colour lower = lit ? FromBytes(226, 168, 38) : Grey(38);
            cairo_pattern_add_color_stop_rgb(fill, 0.0, upper.red, upper.green, upper.blue);
            cairo_pattern_add_color_stop_rgb(fill, 1.0, lower.red, lower.green, lower.blue);
            cairo_set_source(cr, fill);
            canvas.RoundedRectangle(left, top + 8.0, width, 30.0, 5.0);
            cairo_fill(cr);
            cairo_pattern_destroy(fill);
            // Labels are centred in their segment and at its middle height, 8 + 15 = 23. They are
            // dark on the lit amber segment and light on the grey ones.
            canvas.Text(texts[segment], segment * third + third / 2.0, top + 23.0, size, Align::Centre,
                        lit ? kDark : kLight);
        }
    }
}

} // namespace picturegen
