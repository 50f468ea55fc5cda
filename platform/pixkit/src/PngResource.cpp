#include "PixKit.h"

// The window layer's resource functions are not linked in yet: no module
// resource can be found.
std::unique_ptr<PixKit_MemBitmap> PixKit_LoadPNGResource(HINSTANCE, int) {
    return nullptr;
}
