#pragma once
// The format wrapper the plug-in class derives from. Both deliverables compile
// the same plug-in sources; the AAX build defines ZV_PLUGIN_FORMAT_AAX and gets
// IEffectAAX, every other build IEffectVST3. Both wrappers take the same
// IEffectBase construction values (without the format, which they add).
#if defined(ZV_PLUGIN_FORMAT_AAX)
#include "IEffectAAX.h"
using PluginWrapper = IEffectAAX;
#else
#include "IEffectVST3.h"
using PluginWrapper = IEffectVST3;
#endif
