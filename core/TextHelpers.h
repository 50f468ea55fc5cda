#pragma once
// Free text helpers of the core: lower-casing copy, local time stamp, and the
// trace hook.
#include <cstdint>
#include <ctime>

// Copies src lower-cased (A to Z become a to z, the C locale's rule) and
// terminates dest, which must hold strlen(src) + 1 characters.
void CopyLowerCase(char* dest, const char* src);

// The current local time as "YYYYMMDD HH:MM +HHMM" (20 characters, the last
// part the offset from universal time). The text lives in a per-thread buffer
// that the next call on the same thread overwrites.
const char* TimeStampText();

// Minutes by which local time is ahead of universal time, from the two
// break-downs of one moment (a day apart at most, or across a year boundary).
int UtcOffsetMinutes(const std::tm& local, const std::tm& universal);

// The trace hook: the function name, a line number, a printf-style format and
// the values of interest. It does nothing; nothing depends on it.
inline void WriteTrace(const char* /*functionName*/, std::int32_t /*line*/, const char* /*format*/, ...)
    __attribute__((format(printf, 3, 4)));
inline void WriteTrace(const char*, std::int32_t, const char*, ...) {}
