#pragma once
#include <ostream>

#include "PluginInstance.h"

namespace render {

// --list: two comment lines (the class, then the column names), then one
// tab-separated line per host-visible parameter in the plug-in's order:
// id, title, units, default, min, max (plain values), step count, flags (hex).
void printParameterList(const PluginInstance& plugin, std::ostream& out);

} // namespace render
