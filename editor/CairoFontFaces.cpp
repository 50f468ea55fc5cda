#include "CairoFontFaces.h"

#include <cairo.h>
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {
// cairo sets up process-wide state when it loads, and pixman under it does
// too, which neither frees when unloaded: a host that loads and unloads this
// module (to scan it, or as projects open and close) would lose that memory
// every time if cairo went with the module. cairo stays loaded instead (it is
// often the host's own library anyway, and its caches outlive us in any case).
void KeepCairoLoaded() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&cairo_version), &info) == 0 || info.dli_fname == nullptr)
        return;
    // Already loaded: this only marks it never to be unloaded.
    if (void* cairo = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
        dlclose(cairo);
}

// Made when the module loads, before any text part can hand it a font.
CairoFontFaces fontFaces;

// cairo keeps the last few hundred scaled fonts that nobody uses (256 in the
// versions we know) and frees the oldest when another joins them, and it
// keeps one more, the font its last lookup found. Scaled fonts of a face
// nobody else has are new to the cache, so each one made and dropped pushes
// one older font out. The rounds are bounded: a font held by something else
// than those caches never goes.
constexpr int kPushRounds = 16;
constexpr int kFontsPerRound = 64;

void Close(const CairoFontFaces::Font& font) {
    cairo_font_face_destroy(font.face);
    FT_Done_Face(font.freeTypeFace);
    FT_Done_FreeType(font.library);
}

// Makes and drops kFontsPerRound scaled fonts of a face of cairo's own (a user
// font without callbacks: it calls no code of ours and reads no data of ours).
void PushUnusedFontsOut(cairo_font_face_t* filler, int round) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    for (int i = 0; i < kFontsPerRound; ++i) {
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, 1.0 + round * kFontsPerRound + i, 1.0);
        cairo_scaled_font_t* font = cairo_scaled_font_create(filler, &size, &identity, options);
        // Asked again while alive, it becomes the one font cairo keeps
        // besides that cache (its latest found), which lets the one before go.
        cairo_scaled_font_destroy(cairo_scaled_font_create(filler, &size, &identity, options));
        cairo_scaled_font_destroy(font);
    }
    cairo_font_options_destroy(options);
}
} // namespace

CairoFontFaces& CairoFontFaces::Instance() { return fontFaces; }

CairoFontFaces::CairoFontFaces() { KeepCairoLoaded(); }

CairoFontFaces::~CairoFontFaces() { CloseAll(); }

void CairoFontFaces::Retire(const Font& font) {
    std::lock_guard guard(lock_);
    try {
        fonts_.push_back(font);
    } catch (...) {
        Close(font); // no room to wait: cairo keeps a face whose FreeType face is closed
    }
    SweepLocked(false);
}

std::size_t CairoFontFaces::Count() {
    std::lock_guard guard(lock_);
    return fonts_.size();
}

// Only references of cairo's own keep a face above our one: nothing else can
// reach a retired face, so a count of 1 cannot rise again.
std::size_t CairoFontFaces::SweepLocked(bool evenIfHeld) {
    std::erase_if(fonts_, [evenIfHeld](const Font& font) {
        if (!evenIfHeld && cairo_font_face_get_reference_count(font.face) > 1)
            return false;
        Close(font);
        return true;
    });
    return fonts_.size();
}

std::size_t CairoFontFaces::CloseAll() {
    std::lock_guard guard(lock_);
    // Swept before every round and after the last one, so a font the last
    // round let go is closed as released, not counted as still held.
    cairo_font_face_t* filler = nullptr;
    for (int round = 0; SweepLocked(false) > 0 && round < kPushRounds; ++round) {
        if (filler == nullptr)
            filler = cairo_user_font_face_create();
        PushUnusedFontsOut(filler, round);
    }
    if (filler != nullptr)
        cairo_font_face_destroy(filler);
    const std::size_t stillHeld = fonts_.size();
    SweepLocked(true);
    fonts_.shrink_to_fit();
    return stillHeld;
}
