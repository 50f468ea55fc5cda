#pragma once
// The editor object of an effect, as the host creates and drives it, and its
// SDK base AAX_CEffectGUI.
//
// Threads: the host's window thread only.
#include "aaxlayer/AAX.h"
#include "aaxlayer/AAX_IViewContainer.h"

class AAX_IEffectParameters;

class AAX_IEffectGUI {
public:
    virtual ~AAX_IEffectGUI() = default;
    // effectParameters: the instance whose editor this is (not owned).
    virtual AAX_Result Initialize(AAX_IEffectParameters* effectParameters) noexcept = 0;
    virtual AAX_Result Uninitialize() noexcept = 0;
    // The host gives its window (a container) or takes it away (null).
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* container) noexcept = 0;
    virtual AAX_Result GetViewSize(AAX_Point* size) const noexcept = 0;
    virtual AAX_Result ParameterUpdated(AAX_CParamID identifier) noexcept = 0;
};

class AAX_CEffectGUI : public AAX_IEffectGUI {
public:
    AAX_CEffectGUI() = default;
    AAX_CEffectGUI(const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator=(const AAX_CEffectGUI&) = delete;
    ~AAX_CEffectGUI() override = default;

    // Keeps the effect, then CreateViewContents. Null: AAX_ERROR_NULL_OBJECT.
    AAX_Result Initialize(AAX_IEffectParameters* effectParameters) noexcept override;
    // Takes the view away (DeleteViewContainer when there is one) and forgets the effect.
    AAX_Result Uninitialize() noexcept override;
    // A container: CreateViewContainer, then UpdateAllParameters. Null:
    // DeleteViewContainer.
    AAX_Result SetViewContainer(AAX_IViewContainer* container) noexcept override;
    AAX_Result GetViewSize(AAX_Point* size) const noexcept override;
    AAX_Result ParameterUpdated(AAX_CParamID identifier) noexcept override;

    AAX_IEffectParameters* GetEffectParameters() const { return effectParameters_; }
    AAX_IViewContainer* GetViewContainer() const { return container_; }
    // The container's native window, or null.
    void* GetViewContainerPtr() const { return container_ != nullptr ? container_->GetPtr() : nullptr; }

protected:
    virtual void CreateViewContents() {}
    virtual void CreateViewContainer() {}
    virtual void DeleteViewContainer() {}
    // ParameterUpdated for every parameter of the effect.
    virtual void UpdateAllParameters();

private:
    AAX_IEffectParameters* effectParameters_ = nullptr;
    AAX_IViewContainer* container_ = nullptr;
};
