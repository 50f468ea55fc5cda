#pragma once
// The plug-in's editor shown the way a Linux host shows it: a window of our
// own on the X display, the plug-in's view attached to it with the platform
// type "X11EmbedWindowID", its timer and window events driven by a run loop
// we offer through the view's frame. The window's pixels are then written as
// a PNG picture.
#include <string>

#include "PluginInstance.h"

namespace render {

// Uses $DISPLAY, or starts a private Xvfb when there is none (or it cannot be
// opened). Throws Failure(kExitPlugin) when the plug-in has no editor for
// X11, and Failure(kExitFile) when no display can be had or the picture
// cannot be written.
void snapshotEditor(PluginInstance& plugin, const std::string& pngPath, int ticks = 30);

} // namespace render
