#pragma once
// The platform types the editor's interface names: the Win32 layer's handles
// (windows, modules) and the picture kit's bitmaps and fonts, declared without
// pulling in either layer's functions.
#include "win32/BaseTypes.h"

class PixKit_SysBitmap;
class PixKit_MemBitmap;
class PixKit_CachedFont;

// The AAX host's view container (AAX build only; null elsewhere).
class AAX_IViewContainer;
