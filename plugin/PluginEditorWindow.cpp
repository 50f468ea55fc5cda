#include "PluginEditorWindow.h"

#include "IGraphicsHeadless.h"

IGraphics* MakePluginEditorWindow(IEffectBase* plugin, std::int32_t width, std::int32_t height,
                                  std::int32_t frameRate, void* module) {
    auto* editor = new IGraphicsHeadless(plugin, width, height, frameRate);
    editor->SetModule(module);
    return editor;
}
