/*
 * Counts heap allocations per thread by intercepting the malloc family, through linker-wrapped
 * __wrap_ functions, and every replaceable global operator new. Each intercept calls Note, which
 * increments the thread's counter only while at least one AllocationProbe on that thread is alive.
 * A probe records the counter when it is constructed and reports the difference. Frees and deletes
 * pass to std::free and are not counted.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread, so a second thread of a test never disturbs the count.
thread_local std::size_t allocations = 0;
thread_local int activeProbes = 0;

// Nested probes share one counter, and each one sees the allocations made since its own start.
void Note() noexcept {
    if (activeProbes > 0)
        ++allocations;
}

} // namespace

// The project's libraries are linked with --wrap for the malloc family, so their
// calls land here first.
extern "C" {
void* __real_malloc(std::size_t);
void* __real_calloc(std::size_t, std::size_t);
void* __real_realloc(void*, std::size_t);
void* __real_aligned_alloc(std::size_t, std::size_t);
int __real_posix_memalign(void**, std::size_t, std::size_t);

void* __wrap_malloc(std::size_t size) { Note(); return __real_malloc(size); }
void* __wrap_calloc(std::size_t n, std::size_t size) { Note(); return __real_calloc(n, size); }
void* __wrap_realloc(void* p, std::size_t size) { Note(); return __real_realloc(p, size); }
void* __wrap_aligned_alloc(std::size_t alignment, std::size_t size) { Note(); return __real_aligned_alloc(alignment, size); }
int __wrap_posix_memalign(void** out, std::size_t alignment, std::size_t size) { Note(); return __real_posix_memalign(out, alignment, size); }
}

namespace {
// Calls __real_malloc directly rather than malloc, so one new is counted once and not a second
// time by __wrap_malloc. A zero size is raised to 1 so that new still returns a distinct pointer.
void* NewOrThrow(std::size_t size) {
    Note();
    if (void* p = __real_malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* AlignedNewOrThrow(std::size_t size, std::align_val_t alignment) {
    Note();
    void* p = nullptr;
    // posix_memalign needs an alignment that is a multiple of sizeof(void*), so smaller requests
    // are raised: on a 64-bit target an alignment of 4 becomes 8.
    const std::size_t a = static_cast<std::size_t>(alignment) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(alignment);
    if (__real_posix_memalign(&p, a, size ? size : 1) == 0)
        return p;
    throw std::bad_alloc();
}
} // namespace

namespace testsupport {
AllocationProbe::AllocationProbe() noexcept : start_(allocations) { ++activeProbes; }
AllocationProbe::~AllocationProbe() { --activeProbes; }
// Example: a probe constructed when the counter is 10, followed by four allocations on this
// thread, reports 14 - 10 = 4.
std::size_t AllocationProbe::Count() const noexcept { return allocations - start_; }
} // namespace testsupport

void* operator new(std::size_t size) { return NewOrThrow(size); }
void* operator new[](std::size_t size) { return NewOrThrow(size); }
// The nothrow forms return null instead of throwing when __real_malloc fails.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { Note(); return __real_malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { Note(); return __real_malloc(size ? size : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t size, std::align_val_t a) { return AlignedNewOrThrow(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AlignedNewOrThrow(size, a); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
