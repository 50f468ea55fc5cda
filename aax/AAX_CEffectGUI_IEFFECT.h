#pragma once
// AAX_CEffectGUI_IEFFECT: the AAX editor object. It shows the plug-in
// object's existing editor inside the window the host provides and reports
// its size; the editor stays with the plug-in object, which owns it.
//
// Threads: the host's window thread only.
#include "aaxlayer/AAX_CEffectGUI.h"

class IGraphics;
class IEffectAAX;

class AAX_CEffectGUI_IEFFECT final : public AAX_CEffectGUI {
public:
    // Vertical = editor height, horizontal = editor width; without an editor
    // the point is left as it was. Null point: AAX_ERROR_NULL_OBJECT.
    AAX_Result GetViewSize(AAX_Point* size) const noexcept override;

    IGraphics* Editor() const { return editor_; }

    // What the editor calls when a control bound to a parameter is pressed
    // while the host's container is known: the press goes to the container
    // under the parameter's identifier; 0 when the host took it.
    static std::int32_t OfferPressToHost(AAX_IViewContainer* container, std::int32_t paramIndex,
                                         std::int32_t modifiers);

protected:
    // Finds the editor of the plug-in object behind the effect parameters.
    void CreateViewContents() override;
    // With a host window and an editor: the editor keeps the host's
    // container, then opens its window inside the host's.
    void CreateViewContainer() override;
    // Closes the editor's window; the editor stays with the plug-in object.
    void DeleteViewContainer() override;

private:
    IGraphics* editor_ = nullptr; // not owned
};
