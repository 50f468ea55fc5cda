/*
 * Paints the editor's static backdrop with cairo: a brushed background, two plates with screws,
 * then scales, knob faces, frequency skirts, meter housings, captions and a nameplate. Every
 * control's position comes from the layout table through RowAt by control index, counted from 1.
 * DrawBackdrop's order matters because later painting covers earlier painting, and within a knob
 * the scale is drawn before the face or skirt. Scale labels are dropped where they would overlap
 * another control's rectangle. The grain sequence starts from a fixed seed, so each run paints the
 * same picture.
 */
#include "Backdrop.h"

#include <cstdint>
#include <vector>

#include "EditorLayoutTable.h"
#include "KnobScales.h"
#include "Palette.h"
#include "Veltaro.h"

namespace picturegen {
namespace {

using namespace editor_layout;

// Shape handed to every frequency scale, so each mark sits where Normalised puts that frequency
// with this shape; the trim knobs use 1.0 instead.
constexpr double kFrequencyShape = 2.4;
const Colour kCaption = Grey(200);
const Colour kScaleText = Grey(150);
const Colour kTick = Grey(150);

const Rect& RectOf(std::int32_t controlIndex) { return RowAt(controlIndex).rect; }

// Deterministic grain for the panel surfaces (a fixed linear congruential sequence).
class Grain {
public:
    // Keeps the top 24 bits and divides by 2^24, so the result lies in [0, 1); the largest value,
    // (2^24 - 1) / 2^24, stays just below 1.
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }

private:
    std::uint32_t state_ = 20102u;
};

// Each pixel row gets one 1-pixel line at y + 0.5 so the stroke covers exactly that row; the first
// Next picks a light or dark line and the second sets its alpha, up to 0.018 light or 0.05 dark.
void Background(const PictureCanvas& canvas) {
    cairo_t* cr = canvas.Context();
    canvas.SetColour(Grey(24));
    cairo_paint(cr);
    // Fine horizontal brushing.
    Grain grain;
    cairo_set_line_width(cr, 1.0);
    for (int y = 0; y < kEditorHeight; ++y) {
        canvas.SetColour(grain.Next() < 0.5 ? Grey(255, 0.018 * grain.Next()) : Grey(0, 0.05 * grain.Next()));
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, kEditorWidth, y + 0.5);
        cairo_stroke(cr);
    }
}

// The shadow is offset 0.8 px down; the slot runs from radius 3.2 to -3.2, so it crosses the whole
// head through the centre.
void Screw(const PictureCanvas& canvas, double cx, double cy, double slotAngle) {
    cairo_t* cr = canvas.Context();
    canvas.DiscShadow(cx, cy + 0.8, 4.0, 1.5, 0.5);
    canvas.ShadedDisc(cx, cy, 4.0, Grey(150), Grey(70));
    const Point a = Polar(cx, cy, 3.2, slotAngle);
    const Point b = Polar(cx, cy, -3.2, slotAngle);
    canvas.SetColour(Grey(30));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
}

// The shadow is filled first, 1.5 px lower, and the gradient plate goes on top of it; the
// highlight is stroked 0.5 px inside so its 1 px line falls on whole pixels.
void Plate(const PictureCanvas& canvas, double left, double top, double right, double bottom) {
    cairo_t* cr = canvas.Context();
    const double width = right - left, height = bottom - top;
    canvas.SetColour(Grey(0, 0.5));
    canvas.RoundedRectangle(left, top + 1.5, width, height, 6.0);
    cairo_fill(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.215, 0.225, 0.240);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.160, 0.168, 0.180);
    cairo_set_source(cr, fill);
    canvas.RoundedRectangle(left, top, width, height, 6.0);
    cairo_fill(cr);
    // The pattern was created here and is released once the fill is done.
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 1.0);
    canvas.SetColour(Grey(255, 0.09));
    canvas.RoundedRectangle(left + 0.5, top + 0.5, width - 1.0, height - 1.0, 5.5);
    cairo_stroke(cr);
    // Screws sit 7 px in from each corner, and each slot angle depends on the position: for the
    // corner (15, 15) it is 0.6 + 0.195 + 0.315 = 1.11 radians, so no two screws line up.
    for (const Point corner : {Point{left + 7, top + 7}, Point{right - 7, top + 7}, Point{left + 7, bottom - 7},
                               Point{right - 7, bottom - 7}})
        Screw(canvas, corner.x, corner.y, 0.6 + corner.x * 0.013 + corner.y * 0.021);
}

// A light knob face for the small knobs with dark pointers.
void KnobFace(const PictureCanvas& canvas, double cx, double cy, double radius) {
    canvas.DiscShadow(cx, cy + 2.0, radius, 4.0, 0.6);
    canvas.ShadedDisc(cx, cy, radius, Grey(240), Grey(120));
    // The inner disc is 2 px smaller, leaving a darker rim around the face.
    canvas.ShadedDisc(cx, cy, radius - 2.0, Grey(222), Grey(182));
}

// The dark skirt of a frequency knob, on which its light pointer shows.
void FrequencySkirt(const PictureCanvas& canvas, double cx, double cy, double radius) {
    cairo_t* cr = canvas.Context();
    canvas.DiscShadow(cx, cy + 2.5, radius, 5.0, 0.65);
    canvas.ShadedDisc(cx, cy, radius, Grey(62), Grey(10));
    canvas.ShadedDisc(cx, cy, radius - 1.5, Grey(30), Grey(16));
    // Knurled edge.
    canvas.SetColour(Grey(0, 0.55));
    cairo_set_line_width(cr, 1.0);
    // 72 lines, one every 5 degrees, are gathered into one path and stroked once after the loop.
    for (int i = 0; i < 72; ++i) {
        const double angle = i * 2 * kPi / 72;
        const Point from = Polar(cx, cy, radius - 5.0, angle);
        const Point to = Polar(cx, cy, radius - 1.5, angle);
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, to.x, to.y);
    }
    cairo_stroke(cr);
}

// Strict comparisons, so rectangles that only touch along an edge do not count as overlapping.
bool Intersects(double l, double t, double r, double b, const Rect& rect) {
    return l < rect.right && rect.left < r && t < rect.bottom && rect.top < b;
}

// A scale label may sit wherever no control (other than the knob's own
// group) would cover it.
bool LabelIsClear(const PictureCanvas& canvas, const std::string& text, double size, Point at,
                  const std::vector<std::int32_t>& own) {
    // The label box is half the text width plus a 1 px margin either side, and as tall as the font
    // size, centred on the label.
    const double half = canvas.TextWidth(text, size) / 2.0 + 1.0;
    const double l = at.x - half, r = at.x + half, t = at.y - size / 2.0, b = at.y + size / 2.0;
    // Rows run from 1 to kRowCount; the knob's own group and level meters are skipped, so labels
    // may overlap a meter's rectangle.
    for (std::int32_t index = 1; index <= kRowCount; ++index) {
        bool mine = false;
        for (std::int32_t o : own)
            mine = mine || o == index;
        if (!mine && RowAt(index).kind != Kind::LevelMeter && Intersects(l, t, r, b, RowAt(index).rect))
            return false;
    }
    return true;
}

void Scale(const PictureCanvas& canvas, double cx, double cy, const KnobScale& scale, double r0, double r1,
           double labelRadius, double labelSize, const std::vector<std::int32_t>& own) {
    // Works on a copy, so the caller's scale is unchanged; a blocked mark loses only its text and
    // keeps its tick.
    KnobScale shown = scale;
    for (ScaleMark& mark : shown.marks) {
        // The angle comes from the mark's value, normalised by the scale's own range and shape.
        const double angle = KnobAngle(Normalised(mark.value, scale.minimum, scale.maximum, scale.shape));
        if (!mark.text.empty() &&
            !LabelIsClear(canvas, mark.text, labelSize,
                          LabelCentre(canvas, cx, cy, labelRadius, angle, mark.text, labelSize), own))
            mark.text.clear();
    }
    DrawScale(canvas, cx, cy, shown, r0, r1, labelRadius, labelSize, kTick, kScaleText);
}

void Title(const PictureCanvas& canvas, const char* text, double x, double y) {
    canvas.Text(text, x, y, 11.0, Align::Centre, kAmber, 1.6);
}

void Caption(const PictureCanvas& canvas, const char* text, double x, double y, Align align = Align::Centre) {
    canvas.Text(text, x, y, 9.5, align, kCaption, 0.9);
}

// One equaliser band: frequency skirt with its scale, "FREQ" and the band's title.
struct Band {
    std::int32_t frequencyKnob;
    const char* title;
    KnobScale scale;
};

void DrawBand(const PictureCanvas& canvas, const Band& band) {
    const Rect& knob = RectOf(band.frequencyKnob);
    const double cx = knob.CentreX(), cy = knob.CentreY(), radius = knob.Width() / 2.0;
    // The frequency knob, its disc and its gain knob follow one another in the list.
    const std::vector<std::int32_t> own = {band.frequencyKnob, band.frequencyKnob + 1, band.frequencyKnob + 2};
    // Ticks run from radius + 3 to radius + 7 with labels centred at radius + 9.5; the skirt drawn
    // next reaches only radius + 0.5, so it leaves the ticks visible.
    Scale(canvas, cx, cy, band.scale, radius + 3.0, radius + 7.0, radius + 9.5, 8.5, own);
    FrequencySkirt(canvas, cx, cy, radius + 0.5);
    Caption(canvas, "FREQ", cx, cy + radius + 8.0);
    Title(canvas, band.title, cx, cy + radius + 21.0);
}

KnobScale FrequencyScale(double minimum, double maximum, std::vector<ScaleMark> marks) {
    return {minimum, maximum, kFrequencyShape, std::move(marks)};
}

void DrawBands(const PictureCanvas& canvas) {
    using V = Veltaro;
    // The knob indices 5, 8, 11 and 14 each start a group of three rows; a mark with empty text
    // gets a tick without a label.
    const Band bands[] = {
        {5, "HIGH SHELF",
         FrequencyScale(V::HighShelfFreqMin, V::HighShelfFreqMax,
                        {{750, "750"}, {1000, "1k"}, {2000, "2k"}, {3000, ""}, {5000, "5k"}, {7500, ""},
                         {10000, "10k"}, {15000, "15k"}})},
        {8, "EQ 2",
         FrequencyScale(V::Eq2FreqMin, V::Eq2FreqMax,
                        {{400, "400"}, {600, "600"}, {1000, "1k"}, {1500, ""}, {2000, "2k"}, {3000, ""},
                         {4000, "4k"}, {6000, ""}, {8000, "8k"}})},
        {11, "EQ 1",
         FrequencyScale(V::Eq1FreqMin, V::Eq1FreqMax,
                        {{150, "150"}, {250, "250"}, {400, "400"}, {600, ""}, {1000, "1k"}, {1500, ""},
                         {2000, "2k"}, {3000, "3k"}})},
        {14, "LOW SHELF",
         FrequencyScale(V::LowShelfFreqMin, V::LowShelfFreqMax,
                        {{35, "35"}, {50, "50"}, {75, ""}, {100, "100"}, {150, ""}, {200, "200"}, {300, ""},
                         {400, "400"}, {700, "700"}})},
    };
    for (const Band& band : bands)
        DrawBand(canvas, band);
}

// A small knob with a light face, even ticks and its end values.
void SmallKnob(const PictureCanvas& canvas, std::int32_t index, const char* low, const char* high) {
    const Rect& knob = RectOf(index);
    const double cx = knob.CentreX(), cy = knob.CentreY(), radius = knob.Width() / 2.0;
    // Eleven even ticks, with only the two end values labelled at the angles for 0 and 1.
    DrawEvenTicks(canvas, cx, cy, 11, radius + 2.5, radius + 5.0, 1.0, kTick);
    const Point lowAt = LabelCentre(canvas, cx, cy, radius + 6.5, KnobAngle(0.0), low, 8.0);
    const Point highAt = LabelCentre(canvas, cx, cy, radius + 6.5, KnobAngle(1.0), high, 8.0);
    canvas.Text(low, lowAt.x, lowAt.y, 8.0, Align::Centre, kScaleText);
    canvas.Text(high, highAt.x, highAt.y, 8.0, Align::Centre, kScaleText);
    KnobFace(canvas, cx, cy, radius);
}

// Input or output gain: a knob with a -30 to +30 dB scale.
void TrimKnob(const PictureCanvas& canvas, std::int32_t index, const char* title) {
    const Rect& knob = RectOf(index);
    const double cx = knob.CentreX(), cy = knob.CentreY(), radius = knob.Width() / 2.0;
    // A linear scale (shape 1.0) with a tick every 10 dB, labelled only at -30, 0 and +30.
    const KnobScale scale{-30, 30, 1.0,
                          {{-30, "-30"}, {-20, ""}, {-10, ""}, {0, "0"}, {10, ""}, {20, ""}, {30, "+30"}}};
    Scale(canvas, cx, cy, scale, radius + 3.0, radius + 7.0, radius + 9.5, 8.5, {index, index + 1});
    KnobFace(canvas, cx, cy, radius);
    // The title sits 34 px above the knob's top edge, clear of the scale labels.
    Title(canvas, title, cx, knob.top - 34.0);
}

void Meter(const PictureCanvas& canvas, std::int32_t index, const char* caption) {
    cairo_t* cr = canvas.Context();
    const Rect& meter = RectOf(index);
    const double radius = meter.Width() * 0.5;
    // The cast truncates the first LED's centre to a whole pixel; the five LEDs are 2 * radius +
    // 5.5 apart, so a radius of 5 gives 15.5 px steps and lastY = firstY + 62.
    const double firstY = static_cast<std::int32_t>(meter.top + radius);
    const double lastY = firstY + 4 * (2 * radius + 5.5);
    const double cx = meter.left + radius;
    // Housing.
    canvas.SetColour(Grey(255, 0.07));
    // The light rectangle is 1 px taller than the dark one painted over it, which leaves a 1 px
    // light rim along the bottom edge.
    canvas.RoundedRectangle(cx - 16.0, firstY - 16.0, 32.0, lastY - firstY + 33.0, 6.0);
    cairo_fill(cr);
    canvas.SetColour(Grey(10));
    canvas.RoundedRectangle(cx - 16.0, firstY - 16.0, 32.0, lastY - firstY + 32.0, 6.0);
    cairo_fill(cr);
    // LED sockets; the meter control lights the LEDs inside them.
    const char* levels[5] = {"-19", "-23", "-28", "-35", "-47"};
    for (int i = 0; i < 5; ++i) {
        const double y = firstY + i * (2 * radius + 5.5);
        canvas.ShadedDisc(cx, y, radius + 2.0, Grey(8), Grey(70));
        canvas.ShadedDisc(cx, y, radius, Grey(20), Grey(20));
        canvas.Text(levels[i], cx - 20.0, y, 8.5, Align::Right, kScaleText);
    }
    Caption(canvas, caption, cx, firstY - 24.0);
    canvas.Text("dBFS", cx - 30.0, lastY + 19.0, 7.5, Align::Centre, kScaleText, 0.5);
}

// Trim knobs at indices 1 and 3, meters at 33 and 34.
void DrawInputOutput(const PictureCanvas& canvas) {
    TrimKnob(canvas, 1, "INPUT");
    TrimKnob(canvas, 3, "OUTPUT");
    Meter(canvas, 33, "IN");
    Meter(canvas, 34, "OUT");
}

void CaptionUnder(const PictureCanvas& canvas, std::int32_t index, const char* text) {
    const Rect& r = RectOf(index);
    Caption(canvas, text, r.CentreX(), r.bottom + 5.0);
}

void CaptionAbove(const PictureCanvas& canvas, std::int32_t index, const char* text) {
    const Rect& r = RectOf(index);
    Caption(canvas, text, r.CentreX(), r.top - 8.0);
}

void CaptionRight(const PictureCanvas& canvas, std::int32_t index, const char* text) {
    const Rect& r = RectOf(index);
    Caption(canvas, text, r.right + 4.0, r.CentreY(), Align::Left);
}

void DrawRightColumn(const PictureCanvas& canvas) {
    SmallKnob(canvas, 17, "20", "200");
    SmallKnob(canvas, 19, "2k", "20k");
    SmallKnob(canvas, 21, "100", "400");
    SmallKnob(canvas, 23, "-100", "-70");
    // Each caption sits above the knob's value text.
    const struct {
        std::int32_t valueText;
        const char* text;
    } knobCaptions[] = {{18, "HIGH PASS"}, {20, "LOW PASS"}, {22, "SATURATION"}, {24, "HISS LEVEL"}};
    for (const auto& caption : knobCaptions) {
        const Rect& r = RectOf(caption.valueText);
        // Left-aligned at the value text's left edge and 10 px above it.
        Caption(canvas, caption.text, r.left, r.top - 10.0, Align::Left);
    }
    CaptionRight(canvas, 27, "AUTO INPUT LEVEL");
    CaptionRight(canvas, 28, "LINK OUTPUT TO INPUT");
    CaptionRight(canvas, 29, "ANALOG SATURATION");
    CaptionRight(canvas, 30, "ANALOG NOISE");
}

void DrawSwitchesAndSelectors(const PictureCanvas& canvas) {
    CaptionUnder(canvas, 25, "HIGH PASS");
    CaptionUnder(canvas, 26, "EQ ACTIVE");
    CaptionAbove(canvas, 31, "EQ 1  BANDWIDTH");
    CaptionAbove(canvas, 32, "EQ 2  BANDWIDTH");
}

void DrawNameplate(const PictureCanvas& canvas) {
    const double y = 566.0;
    // Text returns the width it drew, so the subtitle starts 14 px after the name.
    const double width = canvas.Text("ZarvikVeltaro", 30.0, y, 30.0, Align::Left, Grey(215));
    canvas.Text("ANALOG  EQUALISER", 30.0 + width + 14.0, y + 5.0, 11.0, Align::Left, kAmber, 2.4);
    const Rect& version = RectOf(45);
    canvas.Text("VERSION", version.left - 6.0, version.CentreY(), 8.5, Align::Right, kGrey, 1.0);
}

} // namespace

// Background and plates come first so everything else lies on them; the plates leave a 4 px gap
// between 454 and 458, and the nameplate at y 566 sits below both plates, which end at 534.
void DrawBackdrop(const PictureCanvas& canvas) {
    Background(canvas);
    Plate(canvas, 8, 8, 454, 534);
    Plate(canvas, 458, 8, 692, 534);
    DrawInputOutput(canvas);
    DrawBands(canvas);
    DrawRightColumn(canvas);
    DrawSwitchesAndSelectors(canvas);
    DrawNameplate(canvas);
}

} // namespace picturegen
