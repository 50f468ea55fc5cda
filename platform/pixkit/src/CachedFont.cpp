/*
 * Holds one font as a FreeType face opened from a PixKit_FontDesc, plus an optional GDI handle;
 * HasFont reports only whether a face is open. SetFromHandle reads the handle's LOGFONTA into a
 * description, and SetFromDesc takes a description directly. Both drop any previous handle first.
 * ReleaseHandle deletes the handle only when it is owned.
 */
#include <cstring>

#include "FontFaces.h"
#include "Win32.h"

PixKit_CachedFont::PixKit_CachedFont() = default;

PixKit_CachedFont::~PixKit_CachedFont() {
    ReleaseHandle();
}

void PixKit_CachedFont::ReleaseHandle() {
    if (ownsHandle_ && handle_) DeleteObject(handle_);
    handle_ = nullptr;
    ownsHandle_ = false;
}

bool PixKit_CachedFont::OpenFace(const PixKit_FontDesc& desc) {
    // The old face is dropped before the new one opens, so a failed open leaves no face and
    // HasFont answers false.
    face_.reset();
    auto face = std::make_unique<Face>();
    if (!face->Open(desc)) return false;
    face_ = std::move(face);
    return true;
}

// The kit always renders from the handle's description with its own faces,
// so kPixKitFontDrawWithHandle changes nothing; only ownership is read.
bool PixKit_CachedFont::SetFromHandle(HFONT font, int flags) {
    ReleaseHandle();
    face_.reset();
    handle_ = font;
    // Ownership is recorded before the handle is read, so the failure path's ReleaseHandle still
    // deletes an owned handle that GetObjectA cannot describe.
    ownsHandle_ = font && (flags & kPixKitFontOwnsHandle);
    LOGFONTA description{};
    if (!font || GetObjectA(font, sizeof description, &description) != static_cast<int>(sizeof description)) {
        ReleaseHandle();
        return false;
    }
    PixKit_FontDesc desc;
    static_assert(sizeof desc.face == sizeof description.lfFaceName);
    std::memcpy(desc.face, description.lfFaceName, sizeof desc.face);
    // The copied name may fill the whole array, so the last byte is forced to a terminator.
    desc.face[sizeof desc.face - 1] = '\0';
    desc.height = description.lfHeight;
    desc.weight = description.lfWeight == FW_DONTCARE ? FW_NORMAL : description.lfWeight;
    desc.italic = description.lfItalic != 0;
    desc.escapement = description.lfEscapement;
    desc.quality = description.lfQuality;
    if (!OpenFace(desc)) {
        ReleaseHandle();
        return false;
    }
    return true;
}

bool PixKit_CachedFont::SetFromDesc(const PixKit_FontDesc& desc) {
    // OpenFace resets the face itself, so no reset is needed here.
    ReleaseHandle();
    return OpenFace(desc);
}

bool PixKit_CachedFont::HasFont() const {
    return face_ != nullptr;
}
