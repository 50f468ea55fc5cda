/*
 * Tests the text helpers and the lock. CopyLowerCase lowers letters only. UtcOffsetMinutes derives
 * an offset across day and year boundaries. TimeStampText has a fixed shape and an offset sign
 * under forced time zones. WriteTrace has no visible effect, and CritLock can be re-entered by the
 * same thread. ScopedTimeZone sets TZ for one block and restores it afterwards.
 */
#include "CritLock.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <cctype>
#include <string>
#include <thread>

TEST(CopyLowerCase, LowersLettersOnly) {
    char out[32];
    CopyLowerCase(out, "Cubase 10 Pro-X");
    EXPECT_STREQ(out, "cubase 10 pro-x");
    CopyLowerCase(out, "");
    EXPECT_STREQ(out, "");
}

namespace {
std::tm Moment(int yday, int hour, int minute) {
    // Every field except day of year, hour and minute stays zero.
    std::tm t{};
    t.tm_yday = yday;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old TZ is copied into a string before setenv, which can invalidate the pointer
        // getenv returned.
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (hadOld_)
            old_ = old;
        setenv("TZ", zone, 1);
        // tzset makes the time functions read the new TZ.
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        // Restores or removes TZ so later tests see the original zone.
        tzset();
    }

private:
    bool hadOld_ = false;
    std::string old_;
};
} // namespace

TEST(TimeStampText, OffsetAcrossDaysAndYears) {
    struct Case {
        std::tm local, universal;
        int minutes;
    } cases[] = {
        {Moment(10, 14, 30), Moment(10, 9, 0), 330},     // same day, ahead
        {Moment(11, 1, 0), Moment(10, 23, 0), 120},      // next day locally
        {Moment(10, 22, 0), Moment(11, 3, 0), -300},     // previous day locally
        {Moment(364, 20, 0), Moment(0, 1, 0), -300},     // local still last year
        {Moment(0, 2, 0), Moment(365, 23, 0), 180},      // local already new year
    };
    // Across a year end, day 364 local against day 0 universal gives 20:00 - 25:00 = -300. In a
    // leap year, day 0 at 02:00 against day 365 at 23:00 gives +180.
    for (const Case& c : cases)
        EXPECT_EQ(UtcOffsetMinutes(c.local, c.universal), c.minutes);
}

TEST(TimeStampText, FormatAndOffset) {
    {
        ScopedTimeZone zone("UTC0");
        const std::string text = TimeStampText();
        EXPECT_EQ(text.size(), 20u);
        // "YYYYMMDD HH:MM +0000"
        const std::string shape = "dddddddd dd:dd +0000";
        ASSERT_EQ(text.size(), shape.size());
        for (std::size_t i = 0; i < shape.size(); ++i) {
            if (shape[i] == 'd')
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[i]))) << text;
            else
                EXPECT_EQ(text[i], shape[i]) << text;
        }
    }
    {
        // The time is local, so the offset printed from character 15 on reflects the zone.
        ScopedTimeZone zone("XST-5:30"); // POSIX sign: 5:30 east of Greenwich
        const std::string text = TimeStampText();
        EXPECT_EQ(text.substr(15), "+0530");
    }
    {
        // A positive POSIX value means west, printed as -0300.
        ScopedTimeZone zone("YST3");
        EXPECT_EQ(std::string(TimeStampText()).substr(15), "-0300");
    }
}

TEST(WriteTrace, HasNoEffect) {
    char buffer[8] = "intact";
    WriteTrace("Function", 12, "%s %d %f", buffer, 3, 1.5);
    // Null name and null string argument.
    WriteTrace(nullptr, -1, "%s", static_cast<const char*>(nullptr));
    EXPECT_STREQ(buffer, "intact");
}

TEST(CritLock, ReentrantAndGuardIgnoresNull) {
    CritLock lock;
    {
        CritLockGuard outer(&lock);
        CritLockGuard inner(&lock); // the same thread enters again
        CritLockGuard none(nullptr);
    }
    // fully released: another thread can take it
    bool taken = false;
    std::thread other([&] {
        CritLockGuard guard(&lock);
        taken = true;
    });
    other.join();
    EXPECT_TRUE(taken);
}
