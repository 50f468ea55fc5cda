/*
 * A value box that keeps the knob base's vertical dragging and adds cairo drawing and text. Each
 * Draw remembers the editor that called it, formats the parameter's current value and optional
 * unit into displayText_, and paints a filled, framed box with that text aligned inside. The mouse
 * handlers choose between opening value entry and changing the pointer. CursorEditor lets pointer
 * changes work before the first drawing by falling back to the plug-in's editor.
 */
#include "ICairoDropdown.h"

#include <cairo.h>

#include <cmath>

#include "IEffectBase.h"
#include "IGraphics.h"
#include "IParameter.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr ICursorShape kArrowCursor = 0;
constexpr ICursorShape kTextBeamCursor = 1;
constexpr ICursorShape kUpDownCursor = 8;
} // namespace

ICairoDropdown::ICairoDropdown(IEffectBase* plugin, zcairo_canvas* canvas, const IBounds& rect,
                               std::int32_t paramIndex, IRgba frameColour, double lineWidth, double cornerFactor,
                               std::int32_t alignment, bool showUnit, IRgba fillColour, std::int32_t fontId,
                               const char* fontPath)
    : IKnobControl(plugin, rect, paramIndex, IKnobControl::Vertical, 4.0),
      zcairo_gui(canvas, this),
      zcairo_text(canvas),
      frameColour_(frameColour),
      fillColour_(fillColour),
      showUnit_(showUnit),
      lineWidth_(lineWidth),
      cornerFactor_(cornerFactor),
      alignment_(alignment) {
    // Value entry is switched on explicitly, since both MouseDown and MouseDoubleClick request it.
    SetValueEntryDisabled(false);
    // The font is loaded once per box, from resource type 10.
    LoadFontResource(fontId, 10, fontPath);
}

ICairoDropdown::~ICairoDropdown() = default;

// A box without a parameter counts as not a list, so a press does nothing and the pointer shows
// the up-down arrow.
bool ICairoDropdown::IsChoiceList() const {
    const IParameter* parameter = Parameter();
    return parameter != nullptr && parameter->Kind() == ParameterKind::Enum;
}

IGraphics* ICairoDropdown::CursorEditor() const { return editor_ != nullptr ? editor_ : Editor(); }

// For non-Enum parameters the press is not acted on here.
void ICairoDropdown::MouseDown(std::int32_t, std::int32_t, const IMouseKeys& keys) {
    if (IsChoiceList() && (keys.left || keys.right))
        RequestValueEntry();
}

void ICairoDropdown::MouseDoubleClick(std::int32_t, std::int32_t, const IMouseKeys&) {
    if (IGraphics* editor = CursorEditor())
        editor->SetCursorShape(kTextBeamCursor);
    RequestValueEntry();
}

void ICairoDropdown::MouseOver(std::int32_t, std::int32_t, const IMouseKeys&) {
    // Hidden boxes and list boxes leave the pointer as it is.
    if (IsHidden() || IsChoiceList())
        return;
    if (IGraphics* editor = CursorEditor())
        editor->SetCursorShape(kUpDownCursor);
}

void ICairoDropdown::MouseOut() {
    if (IsHidden())
        return;
    if (IGraphics* editor = CursorEditor())
        editor->SetCursorShape(kArrowCursor);
}

bool ICairoDropdown::Draw(IGraphics* editor) {
    // Remembered so later mouse handlers change the pointer of the editor that actually shows this
    // box.
    editor_ = editor;
    if (editor != nullptr)
        editor->EnableMouseOver();
    BeginControlDraw(editor);
    cairo_t* cr = Context();
    if (cr == nullptr)
        return false;
    const IBounds& r = DrawRect();
    // A greyed box scales the alpha of the fill, the frame and the text alike to a quarter.
    const double f = IsGreyed() ? 0.25 : 1.0;

    cairo_set_line_width(cr, lineWidth_);
    cairo_set_source_rgba(cr, fillColour_.red / 255.0, fillColour_.green / 255.0, fillColour_.blue / 255.0,
                          fillColour_.alpha / 255.0 * f);
    // The path is inset by half the line width because the stroke is centred on it. With width 1
    // on a box from 0 to 60, x0 is 0.5 and w is 59, so the stroke covers exactly 0 to 60.
    const double x0 = r.left + lineWidth_ / 2;
    const double y0 = r.top + lineWidth_ / 2;
    const double w = (r.right - r.left) - lineWidth_;
    const double h = (r.bottom - r.top) - lineWidth_;
    if (cornerFactor_ > 0.0) {
        // Larger factors give smaller radii. h = 29 with factor 0.6 gives 29 / 10 / 0.6, about
        // 4.83 pixels.
        const double radius = h / 10 / cornerFactor_;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x0 + w - radius, y0 + radius, radius, -kPi / 2, 0);
        cairo_arc(cr, x0 + w - radius, y0 + h - radius, radius, 0, kPi / 2);
        cairo_arc(cr, x0 + radius, y0 + h - radius, radius, kPi / 2, kPi);
        cairo_arc(cr, x0 + radius, y0 + radius, radius, kPi, 3 * kPi / 2);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, x0, y0, w, h);
    }
    // The path is kept after filling so the frame stroke below traces the same outline.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, frameColour_.red / 255.0, frameColour_.green / 255.0, frameColour_.blue / 255.0,
                          frameColour_.alpha / 255.0 * f);
    cairo_stroke(cr);

    // FormatValue writes at most 32 characters and the terminator.
    char value[33] = {};
    // Without a parameter, displayText_ keeps whatever the previous drawing put there.
    if (const IParameter* parameter = Parameter()) {
        parameter->FormatValue(parameter->Value(), false, value, true);
        displayText_.Assign(value);
        if (showUnit_) {
            displayText_.AddText(" ");
            displayText_.AddText(parameter->UnitText());
        }
    }
    IRgba textColour = frameColour_;
    textColour.alpha = static_cast<std::int32_t>(frameColour_.alpha * f);
    // The font size is 60 % of the box height, centred vertically.
    DrawAlignedText(cr, displayText_.Get(), (r.bottom - r.top) * 0.6, textColour, r, alignment_,
                    zcairo_text::AlignMiddle);
    EndControlDraw();
    return true;
}
