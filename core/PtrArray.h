#pragma once
// A growable array of pointers in a HeapBlock of granularity 4096.
//
// The array either owns its items (the owner calls Clear(true) before the array
// is destroyed) or borrows them. Destroying the array frees only its block,
// never the items. Emptying never releases the block's memory.
//
// Not thread-safe: an array belongs to one owner, whose lock (if any) guards it.
#include <cstdint>
#include <type_traits>

#include "HeapBlock.h"

// Untyped storage shared by every PtrArray<T>.
class PtrArrayStorage {
public:
    PtrArrayStorage() noexcept : block_(4096) {}
    PtrArrayStorage(const PtrArrayStorage&) = delete;
    PtrArrayStorage& operator=(const PtrArrayStorage&) = delete;

    std::int32_t Count() const noexcept {
        return block_.Size() / static_cast<std::int32_t>(sizeof(void*));
    }

protected:
    void* RawAt(std::int32_t index) const noexcept;
    bool RawAppend(void* item);
    // Returns false (and changes nothing) when the growth fails.
    bool RawInsertAt(std::int32_t index, void* item);
    // Takes the entry out without deleting it; later entries move down.
    void RawRemoveAt(std::int32_t index) noexcept;
    void RawSetCount(std::int32_t count) noexcept;

private:
    void** Slots() const noexcept { return static_cast<void**>(block_.Data()); }

    HeapBlock block_;
};

template <typename T>
class PtrArray : public PtrArrayStorage {
public:
    // The item, or null when index is outside 0 .. Count() - 1.
    T* At(std::int32_t index) const noexcept { return static_cast<T*>(RawAt(index)); }

    // Stores the item at the end; returns false (item not stored) when the
    // growth fails.
    bool Append(T* item) { return RawAppend(Untyped(item)); }

    // index is clamped into 0 .. Count(); later entries move up. When the growth
    // fails nothing changes. Returns the item.
    T* InsertAt(std::int32_t index, T* item) {
        RawInsertAt(index, Untyped(item));
        return item;
    }

    // Deletes a non-null item at a valid index and closes the gap; otherwise
    // nothing.
    void RemoveAt(std::int32_t index) {
        T* item = At(index);
        if (item == nullptr)
            return;
        delete item;
        RawRemoveAt(index);
    }

    // Empties the list. With deleteItems the items are deleted from the last to
    // the first, each taken out of the list before the next is deleted.
    void Clear(bool deleteItems) {
        if (deleteItems) {
            for (std::int32_t i = Count() - 1; i >= 0; --i) {
                T* item = At(i);
                RawSetCount(i);
                delete item;
            }
        }
        RawSetCount(0);
    }

private:
    // The storage is untyped; a borrowed const item (PtrArray<const char>) is
    // only ever handed back as T*, so it is never written through.
    static void* Untyped(T* item) noexcept { return const_cast<std::remove_const_t<T>*>(item); }
};
