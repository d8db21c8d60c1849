// What the "Time is up" window says of a countdown that is up: how long ago, counted on in whole
// seconds, minutes, then hours; when it ran out in local time; and a whole row from a moment in
// UTC, in a fixed time zone so that the result is the same on every machine.
#include "alerts/TimeIsUpTexts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace TimeIsUpText {
// Found by argument-dependent lookup because it sits in the namespace of RowTexts, so a failed
// comparison of two rows prints the three texts in the order name, ranOut, ago.
void PrintTo(const RowTexts& texts, std::ostream* out) {
    *out << testing::PrintToString(texts.name) << ", " << testing::PrintToString(texts.ranOut)
         << ", " << testing::PrintToString(texts.ago);
}
} // namespace TimeIsUpText

namespace {
// Turns a UTC calendar time into one FILETIME tick count; the day of the week is left 0 because
// SystemTimeToFileTime does not read it.
unsigned long long UtcTicks(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second,
                            WORD ms = 0) {
    SYSTEMTIME utc{year, month, 0, day, hour, minute, second, ms};
    FILETIME file{};
    // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(::SystemTimeToFileTime(&utc, &file));
    // Joins the high and low 32-bit halves into one 64-bit count.
    return (static_cast<unsigned long long>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

// A local wall-clock time with seconds and milliseconds zero, passed straight to RanOut with no
// time zone involved.
SYSTEMTIME Local(WORD year, WORD month, WORD day, WORD hour, WORD minute) {
    return SYSTEMTIME{year, month, 0, day, hour, minute, 0, 0};
}

// One hour east of UTC all year round.
TIME_ZONE_INFORMATION OneHourEast() {
    TIME_ZONE_INFORMATION zone{};
    // UTC is local time plus Bias minutes, so -60 puts local one hour ahead; with no daylight
    // dates set there is no seasonal switch, and 13:05 UTC shows as 14:05.
    zone.Bias = -60;
    return zone;
}
} // namespace

// Values are cut down, not rounded (119 s is "1 min", 3659 s is "1 h"); minutes follow the hours
// only when not zero, hours never roll into days (90000 s is "25 h"), and a negative count shows
// as "0 s".
TEST(TimeIsUpAgo, CountsOnInSecondsThenMinutesThenHours) {
    const struct Case {
        long long seconds;
        const wchar_t* text;
    } cases[] = {
        {-5, L"0 s ago"},          {0, L"0 s ago"},
        {1, L"1 s ago"},           {12, L"12 s ago"},
        {59, L"59 s ago"},         {60, L"1 min ago"},
        {119, L"1 min ago"},       {180, L"3 min ago"},
        {3599, L"59 min ago"},     {3600, L"1 h ago"},
        {3659, L"1 h ago"},        {3660, L"1 h 1 min ago"},
        {7199, L"1 h 59 min ago"}, {90000, L"25 h ago"},
        {360059, L"100 h ago"},    {363540, L"100 h 59 min ago"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, TimeIsUpText::Ago(c.seconds)) << c.seconds;
}

// The date is added whenever the day differs, even two minutes apart across midnight, or on the
// same day and month of another year.
TEST(TimeIsUpRanOut, SaysTheTimeOfDayAndTheDateOfAnotherDay) {
    const struct Case {
        SYSTEMTIME ranOut;
        SYSTEMTIME now;
        bool whileClosed;
        const wchar_t* text;
    } cases[] = {
        {Local(2026, 12, 13, 14, 5), Local(2026, 12, 13, 14, 6), false, L"ran out at 14:05"},
        {Local(2026, 12, 13, 9, 7), Local(2026, 12, 13, 23, 59), false, L"ran out at 09:07"},
        {Local(2026, 12, 13, 0, 0), Local(2026, 12, 13, 0, 0), true,
         L"ran out at 00:00 while Vantora was closed"},
        {Local(2026, 12, 12, 23, 59), Local(2026, 12, 13, 0, 1), false,
         L"ran out on 2026-12-12 at 23:59"},
        {Local(2025, 12, 13, 14, 5), Local(2026, 12, 13, 14, 5), true,
         L"ran out on 2025-12-13 at 14:05 while Vantora was closed"},
        {Local(2026, 11, 13, 14, 5), Local(2026, 12, 13, 14, 5), false,
         L"ran out on 2026-11-13 at 14:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, TimeIsUpText::RanOut(c.ranOut, c.now, c.whileClosed));
}

// Case one: 13:05:30.1 to 13:05:43.0 is 12.9 s, shown as "12 s". Bread: 22:59 and 23:01 UTC are
// 23:59 and 00:01 local, across local midnight, so the date shows. Laundry: 23:30 UTC on the 12th
// is already 00:30 on the 13th locally. Oven: a run-out after now gives "0 s".
TEST(TimeIsUpRow, FormattedInLocalTimeWithWholeSecondsGoneBy) {
    const TIME_ZONE_INFORMATION zone = OneHourEast();
    const struct Case {
        const char* what;
        TimeIsUpRow row;
        unsigned long long now;
        TimeIsUpText::RowTexts texts;
    } cases[] = {
        {"the main countdown, 12.9 s ago",
         {0, L"Countdown", UtcTicks(2026, 12, 13, 13, 5, 30, 100), false},
         UtcTicks(2026, 12, 13, 13, 5, 43, 0),
         {L"Countdown", L"ran out at 14:05", L"12 s ago"}},
        {"a named timer while closed, 3 min ago",
         {4, L"Tea", UtcTicks(2026, 12, 13, 7, 0, 0), true},
         UtcTicks(2026, 12, 13, 7, 3, 59),
         {L"Tea", L"ran out at 08:00 while Vantora was closed", L"3 min ago"}},
        {"local midnight between",
         {2, L"Bread", UtcTicks(2026, 12, 13, 22, 59, 0), false},
         UtcTicks(2026, 12, 13, 23, 1, 0),
         {L"Bread", L"ran out on 2026-12-13 at 23:59", L"2 min ago"}},
        {"UTC midnight between, the same local day",
         {3, L"Laundry", UtcTicks(2026, 12, 12, 23, 30, 0), false},
         UtcTicks(2026, 12, 13, 0, 30, 0),
         {L"Laundry", L"ran out at 00:30", L"1 h ago"}},
        {"a moment after now, the clock set back",
         {5, L"Oven", UtcTicks(2026, 12, 13, 12, 0, 10), false},
         UtcTicks(2026, 12, 13, 12, 0, 0),
         {L"Oven", L"ran out at 13:00", L"0 s ago"}},
    };
    // The zone is passed in, so the expected texts do not depend on the machine's own time zone.
    for (const Case& c : cases)
        EXPECT_EQ(c.texts, TimeIsUpText::Format(c.row, c.now, &zone)) << c.what;
}
