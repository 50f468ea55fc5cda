/*
 * Connects the plug-in object's editor to the host's window. CreateViewContents finds the editor,
 * CreateViewContainer then opens it inside the host window, DeleteViewContainer closes it, and
 * GetViewSize reports its size. OfferPressToHost hands a pressed parameter control to the host's
 * container under the same identifier the parameters are registered with.
 */
#include "AAX_CEffectGUI_IEFFECT.h"

#include <string>

#include "IEffectAAX.h"
#include "IGraphics.h"
#include "aaxlayer/AAX_IViewContainer.h"

void AAX_CEffectGUI_IEFFECT::CreateViewContents() {
    const auto* plugin = dynamic_cast<const IEffectAAX*>(GetEffectParameters());
    editor_ = plugin != nullptr ? plugin->Editor() : nullptr;
}

void AAX_CEffectGUI_IEFFECT::CreateViewContainer() {
    void* window = GetViewContainerPtr();
    if (window == nullptr || editor_ == nullptr)
        return;
    IGraphics::SetHostPressHandler(&OfferPressToHost);
    editor_->SetViewContainer(GetViewContainer());
    editor_->CreateEditorWindow(static_cast<HWND>(window));
}

void AAX_CEffectGUI_IEFFECT::DeleteViewContainer() {
    if (editor_ != nullptr)
        editor_->DestroyEditorWindow();
}

AAX_Result AAX_CEffectGUI_IEFFECT::GetViewSize(AAX_Point* size) const noexcept {
    if (size == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (editor_ != nullptr) {
        size->vert = static_cast<float>(editor_->Height());
        size->horz = static_cast<float>(editor_->Width());
    }
    return AAX_SUCCESS;
}

std::int32_t AAX_CEffectGUI_IEFFECT::OfferPressToHost(AAX_IViewContainer* container, std::int32_t paramIndex,
                                                      std::int32_t modifiers) {
    if (container == nullptr || paramIndex < 0)
        return -1;
    // Index 0 becomes "1", matching the "1" to "N" identifiers. Widening to 64 bits lets the
    // largest int32 index take the +1 without overflowing.
    const std::string identifier = std::to_string(std::int64_t{paramIndex} + 1);
    return container->HandleParameterMouseDown(identifier.c_str(), static_cast<std::uint32_t>(modifiers));
}
