// The timer tick's dirty area, the paint's redraw, and values between the
// plug-in and the controls.
#include <cmath>
#include <cstring>

#include "EditorResizing.h"
#include "IControl.h"
#include "IEffectBase.h"
#include "IGraphics.h"
#include "IParameter.h"

bool IGraphics::CollectDirtyArea(IBounds* area) {
    // With an editor-resize component the union is taken over the resize
    // rectangles (editor units), from nothing, and scaled to pixels.
    EditorResizing* resizing = plugin_ != nullptr ? plugin_->EditorResize() : nullptr;
    // Without a resize component, the union grows from whatever *area held on entry.
    if (resizing != nullptr)
        *area = IBounds{};
    bool found = false;
    for (std::int32_t i = 0; i < controls_.Count(); ++i) {
        IControl* control = controls_.At(i);
        if (control->NeedsRedraw()) {
            *area = area->Union(resizing != nullptr ? control->ResizeRect() : control->Rect());
            found = true;
        }
    }
    if (found) {
        // Left and top are cut down and right and bottom pushed up to whole pixels: at scale 1.5,
        // left 33 becomes 49 and right 101 becomes 152.
        if (resizing != nullptr) {
            const double s = resizing->Scale();
            *area = IBounds{static_cast<std::int32_t>(std::trunc(area->left * s)),
                            static_cast<std::int32_t>(std::trunc(area->top * s)),
                            static_cast<std::int32_t>(std::trunc(area->right * s + 0.9999999)),
                            static_cast<std::int32_t>(std::trunc(area->bottom * s + 0.9999999))};
        }
        cleanTicks_ = 0;
        return true;
    }
    // After two clean ticks in a row, the plug-in and every control get EditorIdle and the count
    // starts again; any dirty tick resets it.
    if (++cleanTicks_ >= 2) {
        if (plugin_ != nullptr)
            plugin_->EditorIdle();
        for (std::int32_t i = 0; i < controls_.Count(); ++i)
            controls_.At(i)->EditorIdle();
        cleanTicks_ = 0;
    }
    return false;
}

bool IGraphics::RedrawArea(const IBounds& area) {
    EditorResizing* resizing = plugin_ != nullptr ? plugin_->EditorResize() : nullptr;
    // When a resize component needs a full redraw, the whole editor is drawn and presented and the
    // area passed in is ignored.
    if (resizing != nullptr && resizing->NeedsFullRedraw()) {
        const IBounds whole{0, 0, width_, height_};
        drawArea_ = whole;
        resizing->RedrawEditor(this, whole);
        return PresentArea(whole);
    }
    // drawArea_ makes DrawPictureFrame clip to this area during the draws.
    drawArea_ = area;
    for (std::int32_t i = 0; i < controls_.Count(); ++i) {
        IControl* control = controls_.At(i);
        if (!control->IsHidden() && area.Meets(control->Rect()))
            control->Draw(this);
        // Every control is flagged clean, even a hidden one or one outside the area, so none keeps
        // the next tick dirty.
        control->FlagClean();
    }
    return PresentArea(area);
}

void IGraphics::PushParamValue(std::int32_t index, double value, bool normalised) {
    // A plain value is normalised first; when normalised is true, the value is passed on as it is.
    if (!normalised) {
        // A plain value needs its parameter to be normalised; without one
        // there is nothing a control could show.
        IParameter* parameter = plugin_ != nullptr ? plugin_->ParameterAt(index) : nullptr;
        if (parameter == nullptr)
            return;
        value = parameter->PlainToNormalized(value);
    }
    for (std::int32_t i = 0; i < controls_.Count(); ++i) {
        IControl* control = controls_.At(i);
        if (control->ParamIndex() == index)
            control->ValueFromHost(value);
        // A control can get the value both for its own parameter and as an aux entry.
        const std::int32_t entry = control->FindAuxEntry(index);
        if (entry >= 0)
            control->AuxValueFromHost(entry, value);
    }
}

void IGraphics::AskParamValue(IControl* control, IParameter* parameter, const IBounds* area) {
    if (control == nullptr || parameter == nullptr || area == nullptr)
        return;
    const std::int32_t count = parameter->ValueTextCount();
    const ParameterKind kind = parameter->Kind();
    char current[32];
    // Enums, and bools with value texts, get a menu of those texts with the current one checked by
    // matching its text. Other kinds get text entry filled with the current formatted value.
    if (kind == ParameterKind::Enum || (kind == ParameterKind::Bool && count > 0)) {
        parameter->FormatValue(parameter->Value(), false, current, true);
        IMenuList menu;
        for (std::int32_t i = 0; i < count; ++i) {
            const char* text = parameter->ValueText(i);
            menu.AddEntry(new IMenuEntry(text, nullptr, std::strcmp(text, current) == 0 ? IMenuEntry::Checked : 0),
                          -1);
        }
        if (IMenuList* chosen = RunPopupMenu(&menu, *area))
            control->ValueFromUser(parameter->PlainToNormalized(static_cast<double>(chosen->chosenIndex)));
        return;
    }
    parameter->FormatValue(parameter->Value(), false, current, false);
    OpenTextEntry(control, &control->TextStyle(), *area, current, parameter);
}
