#include "FontFaces.h"

PixKit_CachedFont::PixKit_CachedFont() = default;

PixKit_CachedFont::~PixKit_CachedFont() {
    ReleaseHandle();
}

void PixKit_CachedFont::ReleaseHandle() {
    handle_ = nullptr;
    ownsHandle_ = false;
}

bool PixKit_CachedFont::SetFromHandle(HFONT, int) {
    return false;
}

bool PixKit_CachedFont::SetFromDesc(const PixKit_FontDesc& desc) {
    face_.reset();
    auto face = std::make_unique<Face>();
    if (!face->Open(desc)) return false;
    face_ = std::move(face);
    return true;
}

bool PixKit_CachedFont::HasFont() const {
    return face_ != nullptr;
}
