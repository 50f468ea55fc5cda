#include "TextHelpers.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

void CopyLowerCase(char* dest, const char* src) {
    while (*src != '\0')
        *dest++ = static_cast<char>(std::tolower(static_cast<unsigned char>(*src++)));
    *dest = '\0';
}

int UtcOffsetMinutes(const std::tm& local, const std::tm& universal) {
    int offset = (local.tm_hour * 60 + local.tm_min) - (universal.tm_hour * 60 + universal.tm_min);
    const int dayDifference = local.tm_yday - universal.tm_yday;
    int correction = 0;
    if (dayDifference == 1 || dayDifference == -1)
        correction = dayDifference;
    else if (dayDifference >= 2)
        correction = -1; // year boundary, local time still in the old year
    else if (dayDifference < -1)
        correction = 1; // year boundary, local time already in the new year
    return offset + 1440 * correction;
}

const char* TimeStampText() {
    // Per thread rather than one process-wide buffer, so two plug-in objects
    // built at once on different threads never race on it.
    thread_local char text[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::tm universal{};
    localtime_r(&now, &local);
    gmtime_r(&now, &universal);
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d %H:%M ", &local);
    const int offset = UtcOffsetMinutes(local, universal);
    const int magnitude = std::abs(offset);
    std::snprintf(text + length, sizeof text - length, "%c%02d%02d", offset >= 0 ? '+' : '-',
                  magnitude / 60, magnitude % 60);
    return text;
}
