#pragma once
// The editor's pictures and the process-wide records that keep them.
//
// A PNG resource is decoded once per process into a kit memory bitmap kept in
// KitBitmapPool; every IGraphics::LoadPicture call registers a new IBitmapRef
// in PictureHandleList. Both lists (and the text font pool) live as long as
// the module: they are emptied when it unloads, so the records outlive every
// plug-in instance and controls may keep their pointers.
//
// Threads: each list has its own lock, held only while it is searched or
// appended to. Pictures are loaded while a plug-in instance is constructed
// (one at a time, under the plug-in creation lock); drawing only reads.
#include <cstdint>

#include "CritLock.h"
#include "EditorPlatform.h"
#include "PtrArray.h"

// One loaded picture as a control sees it.
struct IBitmapRef {
    PixKit_MemBitmap* bitmap = nullptr; // the pooled picture, not owned
    std::int32_t width = 0;             // the whole picture (all frames)
    std::int32_t height = 0;
    std::int32_t frameCount = 1; // at least 1
    bool sideBySide = false;     // frames left to right (else top to bottom)
};

class KitBitmapPool {
public:
    struct Entry {
        std::int32_t resourceId;
        PixKit_MemBitmap* bitmap; // owned
    };

    // The process's pool.
    static KitBitmapPool& Instance();

    // Appends an entry (taking ownership of the bitmap).
    // False (the bitmap deleted) when the list cannot grow.
    bool Add(PixKit_MemBitmap* bitmap, std::int32_t resourceId);
    // The bitmap of the first entry of that resource; null when none (or when
    // that entry holds none).
    PixKit_MemBitmap* Find(std::int32_t resourceId);
    std::int32_t Count();
    // Deletes every bitmap, then the entries. Run when the module unloads.
    void Clear();

    KitBitmapPool() = default;
    ~KitBitmapPool();
    KitBitmapPool(const KitBitmapPool&) = delete;
    KitBitmapPool& operator=(const KitBitmapPool&) = delete;

private:
    PtrArray<Entry> entries_;
    CritLock lock_;
};

class PictureHandleList {
public:
    struct Entry {
        std::int32_t resourceId;
        const char* resourceName; // the caller's text, kept by reference
        IBitmapRef* picture;      // owned
    };

    static PictureHandleList& Instance();

    // Appends an entry (taking ownership of the record) and counts it.
    // False (the record deleted) when the list cannot grow.
    bool Add(IBitmapRef* picture, std::int32_t resourceId, const char* resourceName);
    std::int32_t Count() const { return count_; }
    // Null outside the list. Read without the lock: the caller relies on no
    // load running at the same time.
    Entry* EntryAt(std::int32_t index) { return entries_.At(index); }
    // Deletes every record, then the entries. Run when the module unloads.
    void Clear();

    PictureHandleList() = default;
    ~PictureHandleList();
    PictureHandleList(const PictureHandleList&) = delete;
    PictureHandleList& operator=(const PictureHandleList&) = delete;

private:
    std::int32_t count_ = 0;
    PtrArray<Entry> entries_;
    CritLock lock_;
};

// Resamples a picture of frameCount frames onto the destination bitmap: each
// source frame onto the matching destination frame (a destination laid out
// with one spare pixel per frame, as RescalePictures makes it).
void ResampleFrames(const PixKit_MemBitmap* source, PixKit_MemBitmap* destination, std::int32_t frameCount,
                    bool sideBySide);

// Maps a block of sw x sh source pixels onto dw x dh destination pixels by
// bilinear sampling; each block given by its first pixel and its bitmap's
// row span. Source neighbours at or beyond column limitColumns, or at or
// beyond row sh, count as 0.
void ResamplePixels(const std::uint32_t* source, std::int32_t sourceRowSpan, std::int32_t limitColumns,
                    std::int32_t sw, std::int32_t sh, std::uint32_t* destination, std::int32_t destinationRowSpan,
                    std::int32_t dw, std::int32_t dh);
