#include "DspOldCpu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace DspOld {

bool CpuHasSse3 = false;

void DetectCpuFeatures() noexcept {
    bool sse3 = false;
#if defined(__x86_64__) || defined(__i386__)
    if (__get_cpuid_max(0, nullptr) >= 1) {
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        __cpuid(1, eax, ebx, ecx, edx);
        sse3 = (ecx & 1u) != 0;
    }
#endif
    CpuHasSse3 = sse3;
}

namespace {
// Runs the probe when the module is loaded. Every filter reads the flag through
// this translation unit, so the linker always keeps it.
const bool probedAtLoad = (DetectCpuFeatures(), true);
} // namespace

} // namespace DspOld
