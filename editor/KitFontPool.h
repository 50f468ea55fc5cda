#pragma once
// The process-wide pool of the kit fonts the editor's text drawing uses: one
// font per (size, orientation, style, face), made on first use and kept until
// the module unloads. The quality is not part of the key.
//
// Threads: the lock is held only while the pool is searched or appended to;
// fonts are made outside it. Two styles resolved at once with the same key
// may both make a font; both are pooled and later searches find the first.
#include <cstdint>

#include "CritLock.h"
#include "EditorPlatform.h"
#include "ITextStyle.h"
#include "PtrArray.h"

class KitFontPool {
public:
    struct Entry {
        std::int32_t size;
        std::int32_t orientation;
        std::int32_t style;
        char face[ITextStyle::kFaceSize];
        PixKit_CachedFont* font; // owned
    };

    static KitFontPool& Instance();

    // The font of the first entry with the style's key, null when none.
    PixKit_CachedFont* Find(const ITextStyle& style);
    // Appends an entry for the style's key (taking ownership of the font).
    // False (the font deleted) when the pool cannot grow.
    bool Add(const ITextStyle& style, PixKit_CachedFont* font);
    std::int32_t Count();
    // Deletes every font (with its GDI font), then the entries. Run when the
    // module unloads.
    void Clear();

    KitFontPool() = default;
    ~KitFontPool();
    KitFontPool(const KitFontPool&) = delete;
    KitFontPool& operator=(const KitFontPool&) = delete;

private:
    PtrArray<Entry> entries_;
    CritLock lock_;
};
