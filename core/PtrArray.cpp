/*
 * Keeps raw pointers as consecutive void* slots in a HeapBlock, where the count is the byte size
 * divided by the slot size. Each growth recounts to confirm it took effect, and removal shifts the
 * later slots down before shrinking.
 */
#include "PtrArray.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr auto kSlot = static_cast<std::int32_t>(sizeof(void*));
} // namespace

void* PtrArrayStorage::RawAt(std::int32_t index) const noexcept {
    if (index < 0 || index >= Count())
        return nullptr;
    return Slots()[index];
}

bool PtrArrayStorage::RawAppend(void* item) {
    const std::int32_t count = Count();
    block_.SetSize((count + 1) * kSlot, false);
    if (Count() != count + 1)
        return false;
    Slots()[count] = item;
    return true;
}

bool PtrArrayStorage::RawInsertAt(std::int32_t index, void* item) {
    const std::int32_t count = Count();
    // An index outside the list inserts at the front or appends.
    index = std::clamp(index, 0, count);
    block_.SetSize((count + 1) * kSlot, false);
    if (Count() != count + 1)
        return false;
    void** slots = Slots();
    // Count 3, insert at 1: slots 1 and 2 move up one place.
    std::memmove(slots + index + 1, slots + index, static_cast<std::size_t>(count - index) * sizeof(void*));
    slots[index] = item;
    return true;
}

void PtrArrayStorage::RawRemoveAt(std::int32_t index) noexcept {
    const std::int32_t count = Count();
    if (index < 0 || index >= count)
        return;
    void** slots = Slots();
    std::memmove(slots + index, slots + index + 1, static_cast<std::size_t>(count - index - 1) * sizeof(void*));
    block_.SetSize((count - 1) * kSlot, false);
}

void PtrArrayStorage::RawSetCount(std::int32_t count) noexcept {
    // Only shrinks; a larger count is ignored.
    if (count >= 0 && count <= Count())
        block_.SetSize(count * kSlot, false);
}
