#pragma once
// The one place that picks the editor class of this build: the editor in a
// window of our Win32 layer (IGraphicsWin). Inside a Linux host that window
// is shown by the layer's X11 backend (see the VST 3 view).
#include <cstdint>

class IEffectBase;
class IGraphics;

// module: the module whose resources hold the pictures and that owns the
// editor's window class.
IGraphics* MakePluginEditorWindow(IEffectBase* plugin, std::int32_t width, std::int32_t height,
                                  std::int32_t frameRate, void* module);
