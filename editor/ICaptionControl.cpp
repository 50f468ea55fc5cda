/*
 * Holds a caption string and marks it for redraw only when SetCaption brings a different text,
 * with a null text counting as empty.
 */
#include "ICaptionControl.h"

#include <cstring>

#include "IGraphics.h"

ICaptionControl::ICaptionControl(IEffectBase* plugin, const IBounds& rect, const char* text)
    : IControl(plugin, rect, -1, IBlend{0, 1.0f}) {
    text_.Assign(text != nullptr ? text : "");
}

void ICaptionControl::SetCaption(const char* text) {
    if (text == nullptr)
        text = "";
    // FlagDirty(false) only marks a redraw; this control has no parameter, so nothing is sent.
    if (std::strcmp(text, text_.Get()) != 0) {
        FlagDirty(false);
        text_.Assign(text);
    }
}

bool ICaptionControl::Draw(IGraphics* editor) {
    // A copy, so the text drawing cannot change the control's rectangle.
    IBounds area = rect_;
    return editor->RenderText(&textStyle_, text_.Get(), &area, false);
}
