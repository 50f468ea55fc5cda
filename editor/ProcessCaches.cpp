// The process-wide picture and font records. They are defined together so
// that they are made in this order when the module loads (handle list,
// bitmap pool, font pool) and emptied in the reverse order when it unloads:
// the fonts first, then the pooled bitmaps, then the picture records (which
// do not own their bitmaps, so deleting them last is safe).
#include <cstring>

#include "KitFontPool.h"
#include "PictureCaches.h"
#include "PixKit.h"

namespace {
PictureHandleList pictureHandleList;
KitBitmapPool kitBitmapPool;
KitFontPool kitFontPool;
} // namespace

PictureHandleList& PictureHandleList::Instance() { return pictureHandleList; }
KitBitmapPool& KitBitmapPool::Instance() { return kitBitmapPool; }
KitFontPool& KitFontPool::Instance() { return kitFontPool; }

// ---- KitBitmapPool ----

KitBitmapPool::~KitBitmapPool() { Clear(); }

bool KitBitmapPool::Add(PixKit_MemBitmap* bitmap, std::int32_t resourceId) {
    auto* entry = new Entry{resourceId, bitmap};
    CritLockGuard guard(&lock_);
    if (!entries_.Append(entry)) {
        delete entry->bitmap;
        delete entry;
        return false;
    }
    return true;
}

PixKit_MemBitmap* KitBitmapPool::Find(std::int32_t resourceId) {
    CritLockGuard guard(&lock_);
    for (std::int32_t i = 0; i < entries_.Count(); ++i) {
        if (entries_.At(i)->resourceId == resourceId)
            return entries_.At(i)->bitmap;
    }
    return nullptr;
}

std::int32_t KitBitmapPool::Count() {
    CritLockGuard guard(&lock_);
    return entries_.Count();
}

void KitBitmapPool::Clear() {
    CritLockGuard guard(&lock_);
    for (std::int32_t i = 0; i < entries_.Count(); ++i) {
        delete entries_.At(i)->bitmap;
        entries_.At(i)->bitmap = nullptr;
    }
    entries_.Clear(true);
}

// ---- PictureHandleList ----

PictureHandleList::~PictureHandleList() { Clear(); }

bool PictureHandleList::Add(IBitmapRef* picture, std::int32_t resourceId, const char* resourceName) {
    auto* entry = new Entry{resourceId, resourceName, picture};
    CritLockGuard guard(&lock_);
    if (!entries_.Append(entry)) {
        delete entry->picture;
        delete entry;
        return false;
    }
    ++count_;
    return true;
}

void PictureHandleList::Clear() {
    CritLockGuard guard(&lock_);
    for (std::int32_t i = 0; i < entries_.Count(); ++i) {
        delete entries_.At(i)->picture;
        entries_.At(i)->picture = nullptr;
    }
    entries_.Clear(true);
    count_ = 0;
}

// ---- KitFontPool ----

KitFontPool::~KitFontPool() { Clear(); }

PixKit_CachedFont* KitFontPool::Find(const ITextStyle& style) {
    CritLockGuard guard(&lock_);
    for (std::int32_t i = 0; i < entries_.Count(); ++i) {
        const Entry* entry = entries_.At(i);
        if (entry->size == style.size && entry->orientation == style.orientation && entry->style == style.style &&
            std::strncmp(entry->face, style.face, ITextStyle::kFaceSize) == 0)
            return entry->font;
    }
    return nullptr;
}

bool KitFontPool::Add(const ITextStyle& style, PixKit_CachedFont* font) {
    auto* entry = new Entry{style.size, style.orientation, style.style, {}, font};
    std::memcpy(entry->face, style.face, ITextStyle::kFaceSize);
    entry->face[ITextStyle::kFaceSize - 1] = '\0';
    CritLockGuard guard(&lock_);
    if (!entries_.Append(entry)) {
        delete entry->font;
        delete entry;
        return false;
    }
    return true;
}

std::int32_t KitFontPool::Count() {
    CritLockGuard guard(&lock_);
    return entries_.Count();
}

void KitFontPool::Clear() {
    CritLockGuard guard(&lock_);
    for (std::int32_t i = 0; i < entries_.Count(); ++i) {
        delete entries_.At(i)->font;
        entries_.At(i)->font = nullptr;
    }
    entries_.Clear(true);
}
