/*
 * Checks that a probe counts allocations made through new, malloc, realloc and over-aligned new,
 * and that it counts none for code that only touches memory allocated earlier.
 */
#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {
// Kept out of line so the optimiser cannot drop the allocation.
[[gnu::noinline]] void* AllocateRaw(std::size_t n) { return std::malloc(n); }
}

TEST(AllocationProbe, SeesNewMallocAndRealloc) {
    testsupport::AllocationProbe probe;
    auto owned = std::make_unique<int>(3);
    void* raw = AllocateRaw(64);
    raw = std::realloc(raw, 4096);
    std::free(raw);
    auto aligned = std::make_unique<std::aligned_storage_t<64, 64>>();
    EXPECT_EQ(probe.Count(), 4u);
}

TEST(AllocationProbe, SilentCodeCountsZero) {
    // Allocated before the probe exists, so it is not counted.
    std::vector<int> prepared(16);
    testsupport::AllocationProbe probe;
    for (auto& v : prepared)
        v += 1;
    EXPECT_EQ(probe.Count(), 0u);
}
