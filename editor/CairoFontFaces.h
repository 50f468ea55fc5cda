#pragma once
// The FreeType faces the cairo text parts have handed to cairo, kept until
// cairo is done with them.
//
// cairo is a system library the host shares, and it keeps font faces (and the
// scaled fonts made from them, with the FreeType face underneath) in
// process-wide caches after the last drawing released them; those caches
// outlive this module. So cairo is never given a function of this module to
// call: no destroy callback is attached to a face. Instead a text part that
// lets go of its font hands it here with one reference of ours; once that
// reference is the only one left, cairo has forgotten the face and the
// FreeType face and library are closed. When the module unloads, the unused
// scaled fonts cairo still caches are pushed out of its cache first, so every
// face can be closed before the module's code and its font bytes go away.
//
// Threads: any thread; the list has its own lock. A face handed in must no
// longer be drawn with by anyone but cairo's caches.
#include <cstddef>
#include <mutex>
#include <vector>

#include "CairoTypes.h"

class CairoFontFaces {
public:
    struct Font {
        cairo_font_face_t* face; // one reference, ours
        FT_Face freeTypeFace;    // owned
        FT_Library library;      // owned
    };

    static CairoFontFaces& Instance();

    // Takes the font over and closes every font that cairo no longer holds.
    void Retire(const Font& font);
    // Before the module unloads: empties cairo's cache of unused scaled fonts
    // until it holds none of ours (or a bounded number of rounds has passed),
    // then closes every font. A font still held after that (a drawing context
    // someone failed to destroy) is closed too; the face cairo keeps then
    // carries no code or data of this module. Answers how many fonts that
    // were.
    std::size_t CloseAll();
    std::size_t Count();

    // Also keeps cairo loaded for the rest of the process (see the source).
    CairoFontFaces();
    ~CairoFontFaces();
    CairoFontFaces(const CairoFontFaces&) = delete;
    CairoFontFaces& operator=(const CairoFontFaces&) = delete;

private:
    std::size_t SweepLocked(bool evenIfHeld);

    std::mutex lock_;
    std::vector<Font> fonts_;
};
