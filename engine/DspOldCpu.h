#pragma once
// Processor probe of the DspOld filter kit.
//
// The kit picks its two-channel vector path at run time, so the module itself
// is built for the baseline x86-64 instruction set and still runs on any host.

namespace DspOld {

// True when the processor reports SSE3. Written once by DetectCpuFeatures while
// the module loads (before any filter runs), read-only afterwards.
extern bool CpuHasSse3;

// Reads CPUID leaf 1 (when the highest standard leaf is at least 1) and sets
// CpuHasSse3 from bit 0 of ECX. Runs automatically when the module is loaded;
// calling it again gives the same answer.
void DetectCpuFeatures() noexcept;

} // namespace DspOld
