#include "AAX_CEffectGUI_IEFFECT.h"

#include "IEffectAAX.h"
#include "IGraphics.h"

IEffectAAX* AAX_CEffectGUI_IEFFECT::Plugin() const { return dynamic_cast<IEffectAAX*>(GetEffectParameters()); }

void AAX_CEffectGUI_IEFFECT::CreateViewContents() {
    const IEffectAAX* plugin = Plugin();
    editor_ = plugin != nullptr ? plugin->Editor() : nullptr;
}

void AAX_CEffectGUI_IEFFECT::CreateViewContainer() {
    if (GetViewContainerPtr() == nullptr || editor_ == nullptr)
        return;
    if (IEffectAAX* plugin = Plugin(); plugin != nullptr)
        plugin->SetEditorViewContainer(GetViewContainer());
}

void AAX_CEffectGUI_IEFFECT::DeleteViewContainer() {}

AAX_Result AAX_CEffectGUI_IEFFECT::GetViewSize(AAX_Point* size) const noexcept {
    if (size == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (editor_ != nullptr) {
        size->vert = static_cast<float>(editor_->Height());
        size->horz = static_cast<float>(editor_->Width());
    }
    return AAX_SUCCESS;
}
