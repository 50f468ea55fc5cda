#pragma once
// The platform types the editor's interface names, declared without pulling
// in the platform layers: the window handle of the Win32 layer and the
// bitmaps and fonts of the picture kit.
struct HWND__;
typedef HWND__* HWND;

class PixKit_SysBitmap;
class PixKit_MemBitmap;
class PixKit_CachedFont;

// The AAX host's view container (AAX build only; null elsewhere).
class AAX_IViewContainer;
