/*
 * A base editor that binds to an effect's parameters, building its contents at Initialize and its
 * view when the host hands it a container. Each entry point catches exceptions and answers
 * AAX_ERROR_NULL_OBJECT. Parameter changes reach the editor one identifier at a time through
 * ParameterUpdated.
 */
#include "aaxlayer/AAX_CEffectGUI.h"

#include "aaxlayer/AAX_IEffectParameters.h"

AAX_Result AAX_CEffectGUI::Initialize(AAX_IEffectParameters* effectParameters) noexcept {
    if (effectParameters == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    effectParameters_ = effectParameters;
    try {
        CreateViewContents();
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize() noexcept {
    // Detaching first lets DeleteViewContainer run while the effect pointer is still set.
    if (container_ != nullptr)
        SetViewContainer(nullptr);
    effectParameters_ = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* container) noexcept {
    container_ = container;
    try {
        if (container_ != nullptr) {
            CreateViewContainer();
            UpdateAllParameters();
        } else {
            DeleteViewContainer();
        }
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point*) const noexcept { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::ParameterUpdated(AAX_CParamID) noexcept { return AAX_SUCCESS; }

void AAX_CEffectGUI::UpdateAllParameters() {
    if (effectParameters_ == nullptr)
        return;
    // Starting at zero means a count query that writes nothing updates no parameter; indices whose
    // identifier lookup fails are skipped.
    std::int32_t count = 0;
    effectParameters_->GetNumberOfParameters(&count);
    AAX_CString identifier;
    for (std::int32_t i = 0; i < count; ++i)
        if (effectParameters_->GetParameterIDFromIndex(i, &identifier) == AAX_SUCCESS)
            ParameterUpdated(identifier.c_str());
}
