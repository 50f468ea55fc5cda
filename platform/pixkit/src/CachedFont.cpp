#include "PixKit.h"

struct PixKit_CachedFont::Face {};

PixKit_CachedFont::PixKit_CachedFont() = default;
PixKit_CachedFont::~PixKit_CachedFont() { ReleaseHandle(); }

void PixKit_CachedFont::ReleaseHandle() {
  handle_ = nullptr;
  ownsHandle_ = false;
}

bool PixKit_CachedFont::SetFromHandle(HFONT, int) { return false; }
bool PixKit_CachedFont::SetFromDesc(const PixKit_FontDesc&) { return false; }
bool PixKit_CachedFont::HasFont() const { return face_ != nullptr; }

int PixKit_CachedFont::DrawText(PixKit_Bitmap*, const char*, int, PixKit_Rect*, int) { return 0; }
