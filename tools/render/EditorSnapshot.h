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
// cannot be written to pngDescriptor (named shownName in the message).
void snapshotEditor(PluginInstance& plugin, int pngDescriptor, const std::string& shownName, int ticks = 30);

// The cost of an editor left open and alone: shown as above, its first
// second of drawing let by, then the run loop turned on the view's timer
// period for `seconds` while the process's CPU time (user and system, every
// thread) is counted.
struct IdleCost {
    double cpuSeconds = 0.;
    double wallSeconds = 0.;
    int ticks = 0;
    double percentOfOneCore() const { return wallSeconds > 0. ? 100. * cpuSeconds / wallSeconds : 0.; }
};
IdleCost measureEditorIdle(PluginInstance& plugin, double seconds);

} // namespace render
