/*
 * A fixed line of text, copied once at construction and tied to no parameter (index -1). Each
 * drawing places it at sizeFactor times the rectangle's height, centred vertically, with the
 * chosen horizontal alignment.
 */
#include "ICairoLabel.h"

ICairoLabel::ICairoLabel(IEffectBase* plugin, zcairo_canvas* canvas, const IBounds& rect, IRgba colour,
                         const char* text, std::int32_t fontId, const char* fontPath, double sizeFactor,
                         std::int32_t alignment)
    : IControl(plugin, rect, -1, IBlend{0, 1.0f}),
      zcairo_gui(canvas, this),
      zcairo_text(canvas),
      colour_(colour),
      sizeFactor_(sizeFactor),
      alignment_(alignment) {
    label_.Assign(text);
    LoadFontResource(fontId, 10, fontPath);
}

ICairoLabel::~ICairoLabel() = default;

bool ICairoLabel::Draw(IGraphics* editor) {
    BeginControlDraw(editor);
    // Without a cairo context nothing is drawn, and EndControlDraw is not reached.
    if (Context() == nullptr)
        return false;
    const IBounds& r = DrawRect();
    DrawAlignedText(Context(), label_.Get(), (r.bottom - r.top) * sizeFactor_, colour_, r, alignment_,
                    zcairo_text::AlignMiddle);
    EndControlDraw();
    return true;
}
