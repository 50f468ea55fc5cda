#pragma once
// A growable block of heap bytes with a growth granularity.
//
// Growth adds spare room (at least half the new size, or the granularity), and
// blocks with a granularity of 4096 or more are sized so that the block plus 96
// bytes of allocator overhead fills whole 4096-byte pages. A smaller size keeps
// the memory unless the caller allows shrinking and the size drops below a
// threshold. Allocation failure never throws: the block keeps its old memory and
// size, and callers detect the failure by comparing Size() with what they asked.
//
// Not thread-safe: a block belongs to one owner, whose lock (if any) guards it.
#include <cstdint>

class HeapBlock {
public:
    explicit HeapBlock(std::int32_t granularity) noexcept;
    ~HeapBlock();
    HeapBlock(const HeapBlock&) = delete;
    HeapBlock& operator=(const HeapBlock&) = delete;

    // Makes the size newSize (a negative size counts as 0). Returns the data, or
    // null when the resulting size is 0. On allocation failure the old block,
    // allocation and size stay and the old data (null when empty) is returned.
    void* SetSize(std::int32_t newSize, bool allowShrink);

    // Null while the size is 0, even when memory is still allocated.
    void* Data() const noexcept { return size_ > 0 ? data_ : nullptr; }
    std::int32_t Size() const noexcept { return size_; }
    std::int32_t Allocated() const noexcept { return allocated_; }
    std::int32_t Granularity() const noexcept { return granularity_; }

    // The capacity SetSize chooses when it must reallocate for newSize bytes
    // (newSize >= 0). Exposed so the growth rule can be checked on its own.
    static std::int64_t CapacityFor(std::int64_t newSize, std::int32_t granularity) noexcept;

private:
    void* data_ = nullptr;
    std::int32_t allocated_ = 0;
    std::int32_t size_ = 0;
    std::int32_t granularity_;
};
