/*
 * Resizes one heap block under a growth rule. SetSize reallocates only when a request exceeds the
 * allocation or, with shrinking allowed, drops below a threshold; otherwise it only records the
 * new size and keeps the memory. The new capacity comes from CapacityFor. Reallocation tries
 * realloc and then malloc with a copy, so a failure leaves the old block in place.
 */
#include "HeapBlock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
constexpr std::int64_t kPage = 4096;
constexpr std::int64_t kOverhead = 96; // allocator bookkeeping assumed per block
constexpr std::int64_t kMaxStep = 4194304;
constexpr std::int64_t kMaxCapacity = std::numeric_limits<std::int32_t>::max();
} // namespace

HeapBlock::HeapBlock(std::int32_t granularity) noexcept : granularity_(granularity) {}

HeapBlock::~HeapBlock() { std::free(data_); }

// Small granularities add the larger of half the size and the granularity, so 1000 bytes at
// granularity 128 give 1500. Page granularities round that step down to whole pages, clamp it to
// 4096..4194304 and fit size plus overhead to pages: 10000 at 4096 gives a step of 4096 and 14192
// / 4096 * 4096 - 96 = 12192.
std::int64_t HeapBlock::CapacityFor(std::int64_t newSize, std::int32_t granularity) noexcept {
    if (newSize <= 0)
        return 0;
    if (granularity < kPage)
        return newSize + std::max<std::int64_t>(newSize / 2, granularity);
    std::int64_t step = std::max<std::int64_t>(newSize / 2, granularity);
    step = std::clamp(step / kPage * kPage, kPage, kMaxStep);
    return (newSize + kOverhead + step) / kPage * kPage - kOverhead;
}

void* HeapBlock::SetSize(std::int32_t newSize, bool allowShrink) {
    if (newSize < 0)
        newSize = 0;
    if (newSize == size_)
        return Data();

    std::int32_t threshold = 0;
    // Allocation 1000 at granularity 128 gives min(500, 488) = 488. When four granularities exceed
    // the allocation the threshold falls to 1, so only size 0 then releases memory.
    if (allowShrink && newSize < size_)
        threshold = std::max(1, std::min(allocated_ / 2, allocated_ - 4 * granularity_));

    if (newSize > allocated_ || newSize < threshold) {
        // Very large requests get exactly what they asked for rather than an
        // int32 overflow in the spare-room arithmetic.
        std::int64_t wanted = CapacityFor(newSize, granularity_);
        if (wanted > kMaxCapacity)
            wanted = newSize;
        const auto capacity = static_cast<std::int32_t>(wanted);
        if (capacity == 0) {
            std::free(data_);
            data_ = nullptr;
            allocated_ = 0;
            size_ = 0;
            return nullptr;
        }
        if (capacity != allocated_) {
            void* grown = std::realloc(data_, static_cast<std::size_t>(capacity));
            if (grown == nullptr) {
                grown = std::malloc(static_cast<std::size_t>(capacity));
                if (grown == nullptr)
                    return Data();
                if (data_ != nullptr)
                    std::memcpy(grown, data_, static_cast<std::size_t>(std::min(newSize, size_)));
                std::free(data_);
            }
            data_ = grown;
            allocated_ = capacity;
        }
    }
    size_ = newSize;
    return Data();
}
