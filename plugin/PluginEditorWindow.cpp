/*
 * Creates the Win32 editor object at the given size and frame rate. It then hands it the module
 * handle, which arrives as an untyped pointer and is cast to HINSTANCE here.
 */
#include "PluginEditorWindow.h"

#include "IGraphicsWin.h"

IGraphics* MakePluginEditorWindow(IEffectBase* plugin, std::int32_t width, std::int32_t height,
                                  std::int32_t frameRate, void* module) {
    auto* editor = new IGraphicsWin(plugin, width, height, frameRate);
    editor->SetModuleInstance(static_cast<HINSTANCE>(module));
    return editor;
}
