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

// Appends under the lock; when the list cannot grow, the entry and what it
// owns are deleted.
template <typename Entry, typename Owned>
bool AppendOwned(CritLock& lock, PtrArray<Entry>& entries, Entry* entry, Owned* Entry::*owned) {
    CritLockGuard guard(&lock);
    if (entries.Append(entry))
        return true;
    delete (entry->*owned);
    delete entry;
    return false;
}

// Deletes what every entry owns, then the entries.
template <typename Entry, typename Owned>
void ClearOwned(CritLock& lock, PtrArray<Entry>& entries, Owned* Entry::*owned) {
    CritLockGuard guard(&lock);
    for (std::int32_t i = 0; i < entries.Count(); ++i) {
        delete (entries.At(i)->*owned);
        entries.At(i)->*owned = nullptr;
    }
    entries.Clear(true);
}
} // namespace

PictureHandleList& PictureHandleList::Instance() { return pictureHandleList; }
KitBitmapPool& KitBitmapPool::Instance() { return kitBitmapPool; }
KitFontPool& KitFontPool::Instance() { return kitFontPool; }

// ---- KitBitmapPool ----

KitBitmapPool::~KitBitmapPool() { Clear(); }

bool KitBitmapPool::Add(PixKit_MemBitmap* bitmap, std::int32_t resourceId) {
    return AppendOwned(lock_, entries_, new Entry{resourceId, bitmap}, &Entry::bitmap);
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

void KitBitmapPool::Clear() { ClearOwned(lock_, entries_, &Entry::bitmap); }

// ---- PictureHandleList ----

PictureHandleList::~PictureHandleList() { Clear(); }

bool PictureHandleList::Add(IBitmapRef* picture, std::int32_t resourceId, const char* resourceName) {
    CritLockGuard guard(&lock_);
    if (!AppendOwned(lock_, entries_, new Entry{resourceId, resourceName, picture}, &Entry::picture))
        return false;
    ++count_;
    return true;
}

void PictureHandleList::Clear() {
    CritLockGuard guard(&lock_);
    ClearOwned(lock_, entries_, &Entry::picture);
    count_ = 0;
}

// ---- KitFontPool ----

KitFontPool::~KitFontPool() { Clear(); }

PixKit_CachedFont* KitFontPool::Find(const ITextStyle& style) {
    CritLockGuard guard(&lock_);
    for (std::int32_t i = 0; i < entries_.Count(); ++i) {
        const Entry* entry = entries_.At(i);
        if (entry->size == style.size && entry->orientation == style.orientation && entry->style == style.style &&
            // Faces are kept cut to the field's last byte, so that is where
            // the comparison ends too.
            std::strncmp(entry->face, style.face, ITextStyle::kFaceSize - 1) == 0)
            return entry->font;
    }
    return nullptr;
}

bool KitFontPool::Add(const ITextStyle& style, PixKit_CachedFont* font) {
    auto* entry = new Entry{style.size, style.orientation, style.style, {}, font};
    std::memcpy(entry->face, style.face, ITextStyle::kFaceSize);
    entry->face[ITextStyle::kFaceSize - 1] = '\0';
    return AppendOwned(lock_, entries_, entry, &Entry::font);
}

std::int32_t KitFontPool::Count() {
    CritLockGuard guard(&lock_);
    return entries_.Count();
}

void KitFontPool::Clear() { ClearOwned(lock_, entries_, &Entry::font); }
