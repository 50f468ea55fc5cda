#pragma once
// AAX_CEffectGUI_IEFFECT: the AAX editor object. It shows the plug-in
// object's existing editor in the window the host provides and reports its
// size; the editor stays with the plug-in object, which owns it.
//
// Threads: the host's window thread only.
#include "aaxlayer/AAX_CEffectGUI.h"

class IGraphics;
class IEffectAAX;

class AAX_CEffectGUI_IEFFECT final : public AAX_CEffectGUI {
public:
    // Vertical = editor height, horizontal = editor width; without an editor
    // the point is left as it was. Answers AAX_SUCCESS (null point: AAX_ERROR_NULL_OBJECT).
    AAX_Result GetViewSize(AAX_Point* size) const noexcept override;

    IGraphics* Editor() const { return editor_; }

protected:
    // Finds the editor of the plug-in object behind the effect parameters.
    void CreateViewContents() override;
    // With a host window and an editor: the plug-in object keeps the host's
    // container for its resize requests. (The editor's window opens here
    // once the editor framework has windows.)
    void CreateViewContainer() override;
    void DeleteViewContainer() override;

private:
    IEffectAAX* Plugin() const;

    IGraphics* editor_ = nullptr; // not owned
};
