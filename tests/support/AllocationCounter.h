#pragma once
// Counts heap allocations made by the calling thread while a probe is alive.
//
// Test executables that link `test_support` get replacements of the global
// operator new family and, through the linker's --wrap, of the malloc family
// (malloc, calloc, realloc, aligned_alloc, posix_memalign) as called from the project's own static libraries. Anything the
// audio path allocates therefore shows up in the probe's count.
#include <cstddef>

namespace testsupport {

class AllocationProbe {
public:
    AllocationProbe() noexcept;
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    // Allocations (new, malloc, calloc, realloc) on this thread since construction.
    std::size_t Count() const noexcept;

private:
    std::size_t start_;
};

} // namespace testsupport
