// Instants: construction from the system's broken-down time, the calendar conversions in both
// directions, and the status rule of their difference.
#include "time/hightime.h"

#include <gtest/gtest.h>

namespace {

constexpr LONGLONG kTicksPerDay = 864'000'000'000;

// The struct is zero-initialized, so unset fields such as the day of the week are 0. Values are
// cast to WORD, so 29001 and 65535 pass through unchanged.
SYSTEMTIME MakeSystemTime(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0, int millisecond = 0) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    time.wMilliseconds = static_cast<WORD>(millisecond);
    return time;
}

HighTimeParts MakeParts(int year, int month, int day) {
    HighTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    return parts;
}

// A failed conversion is recorded as a non-fatal test failure, and the caller still gets a count
// back.
LONGLONG TicksOf(int year, int month, int day) {
    LONGLONG ticks = 0;
    EXPECT_TRUE(CHighTime::TicksFromParts(MakeParts(year, month, day), ticks));
    return ticks;
}

// An independent calendar for the sweeps: one day at a time with the plain month lengths.
bool IsLeap(int year) {
    // The Gregorian rule, extended to year 0 and negative years. C++ remainder truncates toward
    // zero, so -4 % 4 and -400 % 400 are 0, while -1 % 4 is -1.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// month must be 1 to 12. February gets 29 days only in a leap year.
int DaysInMonth(int year, int month) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : lengths[month - 1];
}

// dayOfYear is kept in step with the date by Next and Previous.
struct Date {
    int year;
    int month;
    int day;
    int dayOfYear;

    // dayOfYear counts up across month ends and resets to 1 only when the year turns, so December
    // 31 of a leap year reaches 366 before January 1 gives 1.
    void Next() {
        ++dayOfYear;
        if (++day <= DaysInMonth(year, month))
            return;
        day = 1;
        if (++month <= 12)
            return;
        month = 1;
        ++year;
        dayOfYear = 1;
    }
    // Within a year, dayOfYear simply counts down. Crossing into the previous year sets it to that
    // year's length, so stepping back from 1601-01-01 gives 1600-12-31 with day 366, since 1600 is
    // a leap year.
    void Previous() {
        --dayOfYear;
        if (--day >= 1)
            return;
        if (--month < 1) {
            month = 12;
            --year;
            dayOfYear = IsLeap(year) ? 366 : 365;
        }
        day = DaysInMonth(year, month);
    }
};

} // namespace

TEST(HighTimeTest, DefaultIsValidZero) {
    CHighTime time;
    EXPECT_EQ(HighTimeStatus::valid, time.GetStatus());
    EXPECT_EQ(0, time.GetTicks());
}

TEST(HighTimeTest, StatusValuesAreStoredAsTheirNumbers) {
    // Status values are four bytes wide, numbered valid 0, invalid 1, null 2.
    EXPECT_EQ(4u, sizeof(HighTimeStatus));
    EXPECT_EQ(0, static_cast<int>(HighTimeStatus::valid));
    EXPECT_EQ(1, static_cast<int>(HighTimeStatus::invalid));
    EXPECT_EQ(2, static_cast<int>(HighTimeStatus::null));
}

TEST(HighTimeTest, SystemTimeConvertsToTicks) {
    struct Case {
        SYSTEMTIME time;
        LONGLONG ticks;
    };
    // 789 ms is 7,890,000 ticks, added to the whole seconds at 10,000,000 ticks each.
    const Case cases[] = {
        {MakeSystemTime(1601, 1, 1), 0},
        {MakeSystemTime(1601, 1, 2), 864'000'000'000},
        {MakeSystemTime(1601, 1, 1, 0, 0, 0, 1), 10'000},
        {MakeSystemTime(1601, 1, 1, 23, 59, 59, 999), kTicksPerDay - 10'000},
        // 1970-01-01 lies 134,774 days after 1601-01-01.
        {MakeSystemTime(1970, 1, 1), 134'774 * kTicksPerDay},
        {MakeSystemTime(1970, 1, 1, 12, 34, 56, 789),
         134'774 * kTicksPerDay + (12 * 3600 + 34 * 60 + 56) * 10'000'000LL + 7'890'000},
        // Dates before 1601 count backwards; 1600 is a leap year.
        {MakeSystemTime(1600, 12, 31), -kTicksPerDay},
        {MakeSystemTime(1600, 1, 1), -366 * kTicksPerDay},
    };
    for (const Case& c : cases) {
        const CHighTime time(c.time);
        SCOPED_TRACE(testing::Message() << c.time.wYear << "-" << c.time.wMonth << "-"
                                        << c.time.wDay << " " << c.time.wHour);
        EXPECT_EQ(HighTimeStatus::valid, time.GetStatus());
        EXPECT_EQ(c.ticks, time.GetTicks());
    }
}

TEST(HighTimeTest, ImpossibleSystemTimeIsInvalid) {
    // Month 0, month 13 and years past 29000 are rejected. 65535 is the largest year a WORD can
    // hold.
    const SYSTEMTIME cases[] = {
        MakeSystemTime(2024, 0, 1),
        MakeSystemTime(2024, 13, 1),
        MakeSystemTime(29001, 1, 1),
        MakeSystemTime(65535, 6, 1),
    };
    for (const SYSTEMTIME& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wYear << "-" << c.wMonth);
        EXPECT_EQ(HighTimeStatus::invalid, CHighTime(c).GetStatus());
    }
    EXPECT_EQ(HighTimeStatus::valid, CHighTime(MakeSystemTime(29000, 12, 31)).GetStatus());
}

TEST(HighTimeTest, OnlyYearAndMonthAreValidated) {
    struct Case {
        HighTimeParts parts;
        BOOL converts;
    };
    const Case cases[] = {
        {MakeParts(29000, 1, 1), TRUE},  {MakeParts(-29000, 1, 1), TRUE},
        {MakeParts(29001, 1, 1), FALSE}, {MakeParts(-29001, 1, 1), FALSE},
        {MakeParts(2000, 0, 1), FALSE},  {MakeParts(2000, 13, 1), FALSE},
        {MakeParts(2000, 2, 31), TRUE}, // no day check: runs on into March
        {MakeParts(2000, 1, 0), TRUE},
    };
    for (const Case& c : cases) {
        LONGLONG ticks = 0;
        SCOPED_TRACE(testing::Message()
                     << c.parts.year << "-" << c.parts.month << "-" << c.parts.day);
        EXPECT_EQ(c.converts, CHighTime::TicksFromParts(c.parts, ticks));
    }
    // 2000 is a leap year, so February 31 is two days past February 29, which is March 2. Day 0 is
    // the day before the first.
    EXPECT_EQ(TicksOf(2000, 3, 2), TicksOf(2000, 2, 31));
    EXPECT_EQ(TicksOf(1999, 12, 31), TicksOf(2000, 1, 0));
}

TEST(HighTimeTest, SmallFieldsCarryUpward) {
    HighTimeParts parts = MakeParts(1601, 1, 1);
    parts.hour = 47;
    parts.minute = 59;
    parts.second = 60;      // one more minute: 48:00:00, two whole days
    parts.nanosecond = 149; // one tick
    LONGLONG ticks = 0;
    ASSERT_TRUE(CHighTime::TicksFromParts(parts, ticks));
    EXPECT_EQ(2 * kTicksPerDay + 1, ticks);

    parts = MakeParts(1601, 1, 1);
    parts.millisecond = 1500;
    parts.microsecond = 2500;
    parts.nanosecond = 950; // rounds to ten ticks, a whole microsecond
    ASSERT_TRUE(CHighTime::TicksFromParts(parts, ticks));
    // 1,500 ms is 1 s and 500 ms. 2,500 us is 2 ms and 500 us. 950 ns is 9.5 ticks, which rounds
    // to 10. The total is 1 s, 502 ms and 501 us.
    EXPECT_EQ(1 * 10'000'000 + 502 * 10'000 + 501 * 10, ticks);
}

TEST(HighTimeTest, DaysAroundFebruaryFollowTheLeapYearRule) {
    struct Case {
        int year;
        bool leap;
    };
    // Century years are leap only when divisible by 400.
    const Case cases[] = {{1601, false}, {1604, true},  {1600, true},  {1700, false},
                          {1800, false}, {1900, false}, {2000, true},  {2023, false},
                          {2024, true},  {2100, false}, {2400, true},  {0, true},
                          {-1, false},   {-4, true},    {-100, false}, {-400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const LONGLONG march1 = TicksOf(c.year, 3, 1);
        if (c.leap) {
            EXPECT_EQ(kTicksPerDay, march1 - TicksOf(c.year, 2, 29));
            EXPECT_EQ(29 * kTicksPerDay, march1 - TicksOf(c.year, 2, 1));
        } else {
            EXPECT_EQ(kTicksPerDay, march1 - TicksOf(c.year, 2, 28));
            EXPECT_EQ(28 * kTicksPerDay, march1 - TicksOf(c.year, 2, 1));
        }
        EXPECT_EQ((c.leap ? 366 : 365) * kTicksPerDay,
                  TicksOf(c.year + 1, 1, 1) - TicksOf(c.year, 1, 1));
    }
}

TEST(HighTimeTest, BreakDownKnownInstants) {
    struct Case {
        LONGLONG ticks;
        HighTimeParts parts; // all eleven fields
    };
    // The day of the week runs from 1 for Sunday to 7 for Saturday: 1601-01-01, a Monday, gives 2,
    // and 2000-01-01, a Saturday, gives 7. 123,456,789 ticks is 12 s, 345 ms, 678 us and 900 ns.
    const Case cases[] = {
        {0, {1601, 1, 1, 0, 0, 0, 0, 0, 0, 1, 2}}, // a Monday
        {kTicksPerDay * 58, {1601, 2, 28, 0, 0, 0, 0, 0, 0, 59, 4}},
        {kTicksPerDay * 59, {1601, 3, 1, 0, 0, 0, 0, 0, 0, 60, 5}},
        {TicksOf(1604, 2, 29), {1604, 2, 29, 0, 0, 0, 0, 0, 0, 60, 1}},
        {TicksOf(1604, 12, 31), {1604, 12, 31, 0, 0, 0, 0, 0, 0, 366, 6}},
        {TicksOf(1900, 3, 1), {1900, 3, 1, 0, 0, 0, 0, 0, 0, 60, 5}},
        {TicksOf(2000, 1, 1), {2000, 1, 1, 0, 0, 0, 0, 0, 0, 1, 7}},
        {TicksOf(2000, 2, 29), {2000, 2, 29, 0, 0, 0, 0, 0, 0, 60, 3}},
        {TicksOf(2000, 12, 31) + 863'999'999'999,
         {2000, 12, 31, 23, 59, 59, 999, 999, 900, 366, 1}},
        {TicksOf(2024, 7, 4) + 123'456'789, {2024, 7, 4, 0, 0, 12, 345, 678, 900, 186, 5}},
        // The largest count ends early on a Thursday in the year 30828.
        {INT64_MAX, {30828, 9, 14, 2, 48, 5, 477, 580, 700, 258, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const HighTimeParts p = CHighTime::PartsFromTicks(c.ticks);
        EXPECT_EQ(c.parts.year, p.year);
        EXPECT_EQ(c.parts.month, p.month);
        EXPECT_EQ(c.parts.day, p.day);
        EXPECT_EQ(c.parts.hour, p.hour);
        EXPECT_EQ(c.parts.minute, p.minute);
        EXPECT_EQ(c.parts.second, p.second);
        EXPECT_EQ(c.parts.millisecond, p.millisecond);
        EXPECT_EQ(c.parts.microsecond, p.microsecond);
        EXPECT_EQ(c.parts.nanosecond, p.nanosecond);
        EXPECT_EQ(c.parts.dayOfYear, p.dayOfYear);
        EXPECT_EQ(c.parts.dayOfWeek, p.dayOfWeek);
    }
}

TEST(HighTimeTest, NegativeCountBreaksDownLikeItsMagnitude) {
    // 452,967,890,012 ticks is 12 h, 34 min, 56 s, 789 ms, 1 us and 2 ticks (200 ns). Adding three
    // days puts it on the 4th.
    const LONGLONG ticks = 3 * kTicksPerDay + 452'967'890'012;
    const HighTimeParts positive = CHighTime::PartsFromTicks(ticks);
    const HighTimeParts negative = CHighTime::PartsFromTicks(-ticks);
    EXPECT_EQ(positive.day, negative.day);
    EXPECT_EQ(4, negative.day);
    EXPECT_EQ(12, negative.hour);
    EXPECT_EQ(34, negative.minute);
    EXPECT_EQ(56, negative.second);
    EXPECT_EQ(789, negative.millisecond);
    EXPECT_EQ(1, negative.microsecond);
    EXPECT_EQ(200, negative.nanosecond);

    // The most negative count has no positive counterpart, yet still breaks down.
    const HighTimeParts lowest = CHighTime::PartsFromTicks(INT64_MIN);
    // The year and the 800 ns match INT64_MAX's breakdown apart from the extra tick, which turns
    // INT64_MAX's 700 ns into 800.
    EXPECT_EQ(30828, lowest.year);
    EXPECT_EQ(800, lowest.nanosecond);
}

// Every day from 1601 to 29000 both ways against a calendar walked one day at a time, with
// the time of day in the same count as a check of the day arithmetic.
TEST(HighTimeTest, EveryDayRoundTripsThroughTheCalendar) {
    Date date{1601, 1, 1, 1};
    // 17 hours plus 9,876,543 ticks, which is 987 ms, 654 us and 3 ticks (300 ns), matching the
    // parts set below.
    const LONGLONG timeOfDay = 17 * 36'000'000'000LL + 9'876'543;
    int failures = 0;
    // Failures are capped at ten so that a wrong formula cannot flood the output over some ten
    // million days.
    for (LONGLONG dayIndex = 0; date.year <= 29000 && failures < 10; ++dayIndex, date.Next()) {
        HighTimeParts in = MakeParts(date.year, date.month, date.day);
        in.hour = 17;
        in.millisecond = 987;
        in.microsecond = 654;
        in.nanosecond = 300;
        LONGLONG ticks = 0;
        const BOOL converted = CHighTime::TicksFromParts(in, ticks);
        const HighTimeParts out = CHighTime::PartsFromTicks(dayIndex * kTicksPerDay + timeOfDay);
        // Day 0 gives (0 + 1) % 7 + 1 = 2, Monday in the 1-to-7 numbering starting from Sunday.
        const int dayOfWeek = static_cast<int>((dayIndex + 1) % 7 + 1); // day 0 a Monday
        const bool ok = converted && ticks == dayIndex * kTicksPerDay + timeOfDay &&
                        out.year == date.year && out.month == date.month && out.day == date.day &&
                        out.dayOfYear == date.dayOfYear && out.dayOfWeek == dayOfWeek &&
                        out.hour == 17 && out.minute == 0 && out.second == 0 &&
                        out.millisecond == 987 && out.microsecond == 654 && out.nanosecond == 300;
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "day " << dayIndex << ": " << date.year << "-" << date.month << "-"
                          << date.day << " gave " << ticks << ", back " << out.year << "-"
                          << out.month << "-" << out.day << " yday " << out.dayOfYear << " wday "
                          << out.dayOfWeek;
        }
    }
    EXPECT_EQ(0, failures);
    // Reaching 29001 shows the walk covered the whole range rather than stopping at the failure
    // cap.
    EXPECT_EQ(29001, date.year);
}

// Years before 1601 (down to the lower limit) have negative counts, one day per day.
TEST(HighTimeTest, EveryDayBefore1601CountsBackwards) {
    Date date{1601, 1, 1, 1};
    int failures = 0;
    // Day indices go negative as the date steps back, so each date must sit exactly its index in
    // whole days before 1601-01-01.
    for (LONGLONG dayIndex = 0; date.year >= -29000 && failures < 10; --dayIndex, date.Previous()) {
        const LONGLONG ticks = TicksOf(date.year, date.month, date.day);
        if (ticks != dayIndex * kTicksPerDay) {
            ++failures;
            ADD_FAILURE() << date.year << "-" << date.month << "-" << date.day << " gave " << ticks
                          << ", expected " << dayIndex * kTicksPerDay;
        }
    }
    EXPECT_EQ(0, failures);
    EXPECT_EQ(-29001, date.year);
}

TEST(HighTimeTest, NowIsThePresentLocalTime) {
    SYSTEMTIME before;
    GetLocalTime(&before);
    const CHighTime now = CHighTime::Now();
    SYSTEMTIME after;
    GetLocalTime(&after);

    EXPECT_EQ(HighTimeStatus::valid, now.GetStatus());
    // Now lies between two local-time readings taken around it. Local time carries milliseconds
    // only, so the count is a whole multiple of 10,000 ticks.
    EXPECT_LE(CHighTime(before).GetTicks(), now.GetTicks());
    EXPECT_GE(CHighTime(after).GetTicks(), now.GetTicks());
    EXPECT_EQ(0, now.GetTicks() % 10'000) << "local time has millisecond resolution";
}

TEST(HighTimeTest, DifferenceIsASpan) {
    const CHighTime start(MakeSystemTime(2024, 2, 28, 23, 59, 59, 900));
    const CHighTime end(MakeSystemTime(2024, 3, 1, 0, 0, 0, 100));
    // 2024 is a leap year, so the gap is all of February 29 plus 0.1 s on each side, which is
    // 2,000,000 ticks.
    const CHighTimeSpan forward = end - start;
    EXPECT_EQ(HighTimeStatus::valid, forward.GetStatus());
    EXPECT_EQ(kTicksPerDay + 2'000'000, forward.GetTicks());
    const CHighTimeSpan backward = start - end;
    EXPECT_EQ(-(kTicksPerDay + 2'000'000), backward.GetTicks());
    EXPECT_EQ(12'345, (CHighTime::FromTicks(12'346) - CHighTime::FromTicks(1)).GetTicks());
}

TEST(HighTimeTest, DifferenceFollowsTheStatusRule) {
    using S = HighTimeStatus;
    struct Case {
        S left;
        S right;
        S result;
    };
    const Case cases[] = {
        {S::valid, S::valid, S::valid},     {S::valid, S::invalid, S::invalid},
        {S::invalid, S::valid, S::invalid}, {S::invalid, S::invalid, S::invalid},
        {S::null, S::invalid, S::null},     {S::invalid, S::null, S::null},
        {S::null, S::valid, S::null},       {S::valid, S::null, S::null},
        {S::null, S::null, S::null},
    };
    for (const Case& c : cases) {
        // 5,000 less 2,000 gives 3,000 ticks for a valid result. Any other status must give 0
        // ticks.
        CHighTime left = CHighTime::FromTicks(5'000);
        CHighTime right = CHighTime::FromTicks(2'000);
        left.SetStatus(c.left);
        right.SetStatus(c.right);
        const CHighTimeSpan difference = left - right;
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.left) << " - " << static_cast<int>(c.right));
        EXPECT_EQ(c.result, difference.GetStatus());
        EXPECT_EQ(c.result == S::valid ? 3'000 : 0, difference.GetTicks());
    }
}

TEST(HighTimeTest, ConversionFailureLeavesAnInvalidDifference) {
    const CHighTime bad(MakeSystemTime(2024, 13, 1));
    const CHighTime good(MakeSystemTime(2024, 1, 1));
    // Month 13 makes the instant invalid, and subtracting it gives an invalid span with no ticks.
    EXPECT_EQ(HighTimeStatus::invalid, (good - bad).GetStatus());
    EXPECT_EQ(0, (good - bad).GetTicks());
}
