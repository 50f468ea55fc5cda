#pragma once
// The one place that picks the editor class of this build: the editor whose
// window a host's attach opens. Until the window layer gives the plug-in a
// windowed editor, it is the headless editor, which draws the same pixels.
#include <cstdint>

class IEffectBase;
class IGraphics;

// module: the module whose resources hold the pictures.
IGraphics* MakePluginEditorWindow(IEffectBase* plugin, std::int32_t width, std::int32_t height,
                                  std::int32_t frameRate, void* module);
