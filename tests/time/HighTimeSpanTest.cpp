// Durations: construction with its carries and rounding, arithmetic with the status rule,
// the part accessors, and the formatter the countdown display uses every tick.
#include "time/hightime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One day in 100-ns ticks: 86,400 seconds times 10,000,000 ticks per second.
constexpr LONGLONG kTicksPerDay = 864'000'000'000;

// Only the millisecond part is set, at 10,000 ticks per millisecond, so Milliseconds(100) is
// 1,000,000 ticks and Milliseconds(-1500) is -15,000,000.
CHighTimeSpan Milliseconds(int ms) {
    return CHighTimeSpan(0, 0, 0, 0, ms, 0, 0);
}

// The status is set after the ticks, so a null or invalid span still carries a nonzero count. The
// tests use this to show that a non-valid result comes out as 0 ticks rather than as the
// arithmetic on the operands.
CHighTimeSpan WithStatus(HighTimeStatus status, LONGLONG ticks) {
    CHighTimeSpan span = CHighTimeSpan::FromTicks(ticks);
    span.SetStatus(status);
    return span;
}

// A count of zero or less gives an empty string.
std::wstring Repeat(const std::wstring& text, int count) {
    std::wstring result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

} // namespace

TEST(HighTimeSpanTest, DefaultIsValidZero) {
    CHighTimeSpan span;
    EXPECT_EQ(HighTimeStatus::valid, span.GetStatus());
    EXPECT_EQ(0, span.GetTicks());
}

TEST(HighTimeSpanTest, FromTicksIsValidWithExactlyThoseTicks) {
    // The extremes show that FromTicks stores the count as given, with no clamping, and always
    // marks it valid.
    for (LONGLONG ticks : {0LL, 1LL, -1LL, 1'234'567'890'123LL, INT64_MIN, INT64_MAX}) {
        const CHighTimeSpan span = CHighTimeSpan::FromTicks(ticks);
        EXPECT_EQ(HighTimeStatus::valid, span.GetStatus());
        EXPECT_EQ(ticks, span.GetTicks());
    }
}

TEST(HighTimeSpanTest, ConstructionCarriesAndRounds) {
    struct Case {
        long days;
        int hours, minutes, seconds, milliseconds, microseconds, nanoseconds;
        LONGLONG ticks;
    };
    // Each row gives the seven parts and the single tick count they must add up to. For the row
    // just under a day: 23 h is 828,000,000,000, 59 min is 35,400,000,000, 59 s is 590,000,000,
    // 999 ms is 9,990,000, 999 us is 9,990 and 900 ns is 9. The sum is 863,999,999,999.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 300, 0, 0, 0, 3'000'000'000},
        {0, 0, 0, 0, 1500, 0, 0, 15'000'000},
        {0, 0, 90, 0, 0, 0, 0, 54'000'000'000},
        {0, 1, 30, 0, 0, 0, 0, 54'000'000'000},
        {0, 25, 0, 0, 0, 0, 0, 900'000'000'000},
        {1, 1, 0, 0, 0, 0, 0, 900'000'000'000},
        {0, 23, 59, 59, 999, 999, 900, kTicksPerDay - 1},
        {0, 0, 0, 86399, 0, 0, 0, kTicksPerDay - 10'000'000},
        // Nanoseconds go to whole 100-ns ticks, halves away from zero.
        {0, 0, 0, 0, 0, 0, 49, 0},
        {0, 0, 0, 0, 0, 0, 50, 1},
        {0, 0, 0, 0, 0, 0, 149, 1},
        {0, 0, 0, 0, 0, 0, 150, 2},
        {0, 0, 0, 0, 0, 0, -149, -1},
        {0, 0, 0, 0, 0, 0, -150, -2},
        {0, 0, 0, 0, 0, 0, 1000, 10},
        {0, 0, 0, 0, 0, 1000, 0, 10'000},
        // Negative parts carry with their sign and mix with positive ones.
        {0, 0, 0, 0, -1500, 0, 0, -15'000'000},
        {1, -1, 0, 0, 0, 0, 0, 23 * 36'000'000'000LL},
        {-1, 0, 0, 0, 0, 0, 0, -kTicksPerDay},
        {0, 0, 0, -61, 0, 0, 0, -610'000'000},
        // Day counts beyond 32 bits of ticks.
        {10'000'000, 0, 0, 0, 0, 0, 0, 10'000'000 * kTicksPerDay},
        {0, 0, 0, 2'000'000'000, 0, 0, 0, 20'000'000'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << "d " << c.hours << "h " << c.minutes << "m "
                                        << c.seconds << "s " << c.milliseconds << "ms "
                                        << c.microseconds << "us " << c.nanoseconds << "ns");
        const CHighTimeSpan built(c.days, c.hours, c.minutes, c.seconds, c.milliseconds,
                                  c.microseconds, c.nanoseconds);
        EXPECT_EQ(HighTimeStatus::valid, built.GetStatus());
        EXPECT_EQ(c.ticks, built.GetTicks());

        // The target starts null with 77 ticks, so the checks show that SetSpan both replaces the
        // count and resets the status to valid.
        CHighTimeSpan set = WithStatus(HighTimeStatus::null, 77);
        set.SetSpan(c.days, c.hours, c.minutes, c.seconds, c.milliseconds, c.microseconds,
                    c.nanoseconds);
        EXPECT_EQ(HighTimeStatus::valid, set.GetStatus());
        EXPECT_EQ(c.ticks, set.GetTicks());
    }
}

TEST(HighTimeSpanTest, ArithmeticFollowsTheStatusRule) {
    using S = HighTimeStatus;
    struct Case {
        S left;
        S right;
        S result;
    };
    // null wins over invalid, invalid over valid.
    const Case cases[] = {
        {S::valid, S::valid, S::valid},     {S::valid, S::invalid, S::invalid},
        {S::invalid, S::valid, S::invalid}, {S::invalid, S::invalid, S::invalid},
        {S::null, S::invalid, S::null},     {S::invalid, S::null, S::null},
        {S::null, S::valid, S::null},       {S::valid, S::null, S::null},
        {S::null, S::null, S::null},
    };
    for (const Case& c : cases) {
        // Operands of 7,000 and 2,000 give 9,000 and 5,000. A non-valid result must report 0
        // ticks, not these values.
        const CHighTimeSpan left = WithStatus(c.left, 7'000);
        const CHighTimeSpan right = WithStatus(c.right, 2'000);
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.left) << " op " << static_cast<int>(c.right));
        const bool valid = c.result == S::valid;

        const CHighTimeSpan sum = left + right;
        EXPECT_EQ(c.result, sum.GetStatus());
        EXPECT_EQ(valid ? 9'000 : 0, sum.GetTicks());

        const CHighTimeSpan difference = left - right;
        EXPECT_EQ(c.result, difference.GetStatus());
        EXPECT_EQ(valid ? 5'000 : 0, difference.GetTicks());

        CHighTimeSpan accumulated = left;
        accumulated += right;
        EXPECT_EQ(c.result, accumulated.GetStatus());
        EXPECT_EQ(valid ? 9'000 : 0, accumulated.GetTicks());

        CHighTimeSpan reduced = left;
        reduced -= right;
        EXPECT_EQ(c.result, reduced.GetStatus());
        EXPECT_EQ(valid ? 5'000 : 0, reduced.GetTicks());
    }
}

TEST(HighTimeSpanTest, ReducingBelowZeroGivesANegativeSpan) {
    // 50 ms less 150 ms is -100 ms, which is -1,000,000 ticks. The span goes negative instead of
    // stopping at zero, and adding 1,000,001 ticks brings it to exactly 1.
    CHighTimeSpan remaining = Milliseconds(50);
    remaining -= Milliseconds(150);
    EXPECT_EQ(HighTimeStatus::valid, remaining.GetStatus());
    EXPECT_EQ(-1'000'000, remaining.GetTicks());
    remaining += CHighTimeSpan::FromTicks(1'000'001);
    EXPECT_EQ(1, remaining.GetTicks());
}

TEST(HighTimeSpanTest, LessThanComparesSignedTicksOnly) {
    struct Case {
        LONGLONG left;
        LONGLONG right;
        bool less;
    };
    const Case cases[] = {
        {0, 0, false},
        {-1, 0, true},
        {0, -1, false},
        {999'999, 1'000'000, true},
        {1'000'000, 1'000'000, false},
        {INT64_MIN, INT64_MAX, true},
        {INT64_MAX, INT64_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " < " << c.right);
        // The extremes compare correctly because the comparison works on the signed counts
        // directly, with no subtraction that could overflow.
        EXPECT_EQ(c.less, CHighTimeSpan::FromTicks(c.left) < CHighTimeSpan::FromTicks(c.right));
    }
    // The status plays no part in the comparison itself.
    EXPECT_TRUE(WithStatus(HighTimeStatus::invalid, 5) < CHighTimeSpan::FromTicks(6));
    // Both cases compare 5 with 6. The non-valid side still wins or loses by its ticks alone.
    EXPECT_FALSE(CHighTimeSpan::FromTicks(6) < WithStatus(HighTimeStatus::null, 5));
}

TEST(HighTimeSpanTest, DayCountTruncatesTowardZero) {
    struct Case {
        LONGLONG ticks;
        LONGLONG days;
    };
    // Division truncates toward zero, so -1 tick and one tick short of minus a whole day both give
    // 0 days. INT64_MAX over 864,000,000,000 is about 10,675,199.1, and INT64_MIN gives the same
    // magnitude negated.
    const Case cases[] = {
        {0, 0},
        {kTicksPerDay - 1, 0},
        {kTicksPerDay, 1},
        {2 * kTicksPerDay - 1, 1},
        {-1, 0},
        {-(kTicksPerDay - 1), 0},
        {-kTicksPerDay, -1},
        {-(2 * kTicksPerDay - 1), -1},
        {INT64_MAX, 10'675'199},
        {INT64_MIN, -10'675'199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(c.days, CHighTimeSpan::FromTicks(c.ticks).GetDayCount());
    }
}

TEST(HighTimeSpanTest, PartsKeepTheSignOfTheSpan) {
    struct Case {
        CHighTimeSpan span;
        int milliseconds, microseconds, nanoseconds;
    };
    // The parts come from the count below one second, each taking the span's sign. INT64_MIN ends
    // in ...4,775,808 ticks, which is 477 ms, 580 us and 8 ticks (800 ns), all negative. 9,999,999
    // ticks is 999 ms, 999 us and 900 ns.
    const Case cases[] = {
        {CHighTimeSpan(1, 2, 3, 4, 5, 6, 700), 5, 6, 700},
        {CHighTimeSpan(-1, -2, -3, -4, -5, -6, -700), -5, -6, -700},
        {Milliseconds(-1500), -500, 0, 0},
        {CHighTimeSpan::FromTicks(-1), 0, 0, -100},
        {CHighTimeSpan::FromTicks(-10), 0, -1, 0},
        {CHighTimeSpan::FromTicks(9'999'999), 999, 999, 900},
        {CHighTimeSpan::FromTicks(INT64_MIN), -477, -580, -800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.GetTicks());
        EXPECT_EQ(c.milliseconds, c.span.GetMillisecondPart());
        EXPECT_EQ(c.microseconds, c.span.GetMicrosecondPart());
        EXPECT_EQ(c.nanoseconds, c.span.GetNanosecondPart());
    }
}

TEST(HighTimeSpanTest, FormatsTheCountdownDisplay) {
    struct Case {
        CHighTimeSpan span;
        const wchar_t* text;
    };
    // Hours wrap at 24, so 25 hours shows as 01 with the day left out. The 9,999-tick case is
    // 999.9 us, which truncates to 000 ms.
    const Case cases[] = {
        {CHighTimeSpan(0, 0, 0, 300, 0, 0, 0), L"00:05:00 000"},
        {Milliseconds(100), L"00:00:00 100"},
        {Milliseconds(299'950), L"00:04:59 950"},
        {CHighTimeSpan(0, 0, 9, 59, 900, 0, 0), L"00:09:59 900"},
        {CHighTimeSpan(0, 0, 0, 86'399, 0, 0, 0), L"23:59:59 000"},
        {CHighTimeSpan(), L"00:00:00 000"},
        // The sign is dropped everywhere.
        {Milliseconds(-1500), L"00:00:01 500"},
        {CHighTimeSpan(0, -12, -34, -56, -7, 0, 0), L"12:34:56 007"},
        // Sub-millisecond remainders do not round the milliseconds up.
        {CHighTimeSpan::FromTicks(9'999), L"00:00:00 000"},
        {CHighTimeSpan(0, 25, 0, 0, 0, 0, 0), L"01:00:00 000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.GetTicks());
        // This is the format the countdown display passes: hours, minutes, seconds and zero-padded
        // milliseconds.
        EXPECT_STREQ(c.text, c.span.Format(L"%H:%M:%S %s"));
    }
}

TEST(HighTimeSpanTest, FormatsTheSpanCodes) {
    // mixed is 12 days 03:04:05 with 6 ms, 7 us and 800 ns. negative has the same parts, all
    // negated, and formats exactly like mixed because the sign is dropped.
    const CHighTimeSpan mixed(12, 3, 4, 5, 6, 7, 800);
    const CHighTimeSpan negative(-12, -3, -4, -5, -6, -7, -800);
    const CHighTimeSpan roundOnes(0, 0, 0, 0, 120, 450, 0);
    struct Case {
        const CHighTimeSpan& span;
        const wchar_t* format;
        const wchar_t* text;
    };
    // '#' drops the zero padding: 006 becomes 6 and 000 becomes 0. It leaves 800 unchanged and
    // does not pad the day count. The INT64_MAX and INT64_MIN rows differ only in the last digit
    // of the nanoseconds, since INT64_MIN's magnitude is one tick larger.
    const Case cases[] = {
        {mixed, L"%D", L"12"},
        {mixed, L"%#D", L"12"},
        {CHighTimeSpan(), L"%D|%#D", L"0|0"},
        {mixed, L"%s|%#s", L"006|6"},
        {mixed, L"%u|%#u", L"007|7"},
        {mixed, L"%n|%#n", L"800|800"},
        {roundOnes, L"%s %u %n|%#s %#u %#n", L"120 450 000|120 450 0"},
        {negative, L"%D %H:%M:%S %s %u %n", L"12 03:04:05 006 007 800"},
        {CHighTimeSpan(0, 25, 0, 0, 0, 0, 0), L"%H", L"01"},
        {CHighTimeSpan(0, 25, 0, 0, 0, 0, 0), L"%D", L"1"},
        {CHighTimeSpan::FromTicks(INT64_MAX), L"%D %H:%M:%S %s %u %n",
         L"10675199 02:48:05 477 580 700"},
        {CHighTimeSpan::FromTicks(INT64_MIN), L"%D %H:%M:%S %s %u %n",
         L"10675199 02:48:05 477 580 800"},
        // Codes stand as plain text: one after another '%' is replaced too, and what is
        // left of the doubled '%' starts no code, so it shows as it stands.
        {Milliseconds(100), L"%%s", L"%100"},
        {Milliseconds(100), L"%%#s", L"%100"},
        {mixed, L"%%D", L"%12"},
        // A doubled '%' before any other code is the C library's literal percent.
        {mixed, L"%%H 50%%", L"%H 50%"},
        {mixed, L"100%", L"100%"},
        {mixed, L"no codes", L"no codes"},
        {mixed, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format);
        EXPECT_STREQ(c.text, c.span.Format(c.format));
    }
}

TEST(HighTimeSpanTest, OtherCodesReadTheSpanAsADateFrom1601) {
    struct Case {
        CHighTimeSpan span;
        const wchar_t* format;
        const wchar_t* text;
    };
    // These codes read the span as an instant counted from 1601-01-01, a Monday. 3 days is January
    // 4, and -3 days breaks down like its magnitude. 40 days is day 41 of the year, February 10. 5
    // days is a Saturday. Day 366 falls on 1602-01-02, read as 1901.
    const Case cases[] = {
        {CHighTimeSpan(3, 0, 0, 0, 0, 0, 0), L"%d", L"04"},
        {CHighTimeSpan(-3, 0, 0, 0, 0, 0, 0), L"%#d", L"4"},
        {CHighTimeSpan(40, 0, 0, 0, 0, 0, 0), L"%j %m %b", L"041 02 Feb"},
        {CHighTimeSpan(0, 5, 0, 0, 0, 0, 0), L"%#H %I %p", L"5 05 AM"},
        {CHighTimeSpan(0, 17, 0, 0, 0, 0, 0), L"%I %p", L"05 PM"},
        {CHighTimeSpan(), L"%a %A %w", L"Mon Monday 1"}, // 1601-01-01
        {CHighTimeSpan(5, 0, 0, 0, 0, 0, 0), L"%a", L"Sat"},
        // The year field counts from 1601, which the C library reads as years after 1900.
        {CHighTimeSpan(), L"%Y %y", L"1900 00"},
        {CHighTimeSpan(366, 0, 0, 0, 0, 0, 0), L"%Y", L"1901"},
        {CHighTimeSpan(0, 1, 2, 3, 456, 0, 0), L"%X %s", L"01:02:03 456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " of " << c.span.GetTicks());
        EXPECT_STREQ(c.text, c.span.Format(c.format));
    }
}

// The display's codes are formatted without a library call; the result must be what the C
// library gives for them. A library code in the same format sends the whole text through it.
TEST(HighTimeSpanTest, TimeOfDayCodesMatchTheLibrary) {
    // The steps are 0, one tick, just under a millisecond, one second, one hour, 16:39:59, and the
    // last tick of a day. Each is tried at day 0, on day 17, and 400 days before 1601.
    const LONGLONG steps[] = {
        0, 1, 9'999, 10'000'000, 36'000'000'000, 599'990'000'000, 863'999'999'999};
    for (LONGLONG base : {0LL, 17 * kTicksPerDay, -400 * kTicksPerDay}) {
        for (LONGLONG step : steps) {
            const CHighTimeSpan span = CHighTimeSpan::FromTicks(base + step);
            SCOPED_TRACE(span.GetTicks());
            // Adding %w to the second format forces the whole text through the library. The first
            // format has only display codes, a doubled '%' and an unknown code. Appending a
            // separately formatted %w to the first must therefore equal the second.
            const CString ours = span.Format(L"%H:%M:%S %s %%|%q|");
            const CString library = span.Format(L"%H:%M:%S %s %%|%q|%w");
            EXPECT_EQ((ours + span.Format(L"%w")).str(), library.str());
            // %X goes through the library, while %H:%M:%S alone does not, so the two paths must
            // agree on the time of day.
            EXPECT_EQ(span.Format(L"%X").str(), span.Format(L"%H:%M:%S").str());
        }
    }
}

TEST(HighTimeSpanTest, UnknownCodesShowAsTheyStand) {
    const CHighTimeSpan span(0, 1, 2, 3, 0, 0, 0);
    struct Case {
        const wchar_t* format;
        const wchar_t* text;
    };
    // Each row covers an unknown code, a lone "%E" or "%#", or a trailing '%'. In every case the
    // unknown part is copied as it stands, and known codes beside it are still replaced.
    const Case cases[] = {
        {L"%q", L"%q"},     {L"%H %q", L"01 %q"}, {L"%a %q", L"Mon %q"}, {L"%E%H", L"%E01"},
        {L"%#%H", L"%#01"}, {L"%a%#", L"Mon%#"},  {L"%a 5%", L"Mon 5%"}, {L"%#q %a", L"%#q Mon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format);
        EXPECT_STREQ(c.text, span.Format(c.format));
    }
}

// Past some 8,100 years the date's year is beyond what the C library takes for its year codes;
// they show as they stand while the other codes still format.
TEST(HighTimeSpanTest, YearCodesOfVeryLongSpansShowAsTheyStand) {
    const CHighTimeSpan longest = CHighTimeSpan::FromTicks(INT64_MAX);
    // INT64_MAX falls in the year 30828, on September 14. The year-bearing codes %Y, %y, %c and
    // %#x stay as written, while %d and the time codes still format.
    EXPECT_STREQ(L"%Y %y %c %#x 14 02:48:05", longest.Format(L"%Y %y %c %#x %d %H:%M:%S"));
    HighTimeParts date;
    date.year = 9700; // 8099 years after 1601: the C library's year 9999
    date.month = 6;
    date.day = 1;
    LONGLONG ticks = 0;
    ASSERT_TRUE(CHighTime::TicksFromParts(date, ticks));
    EXPECT_STREQ(L"9999 01", CHighTimeSpan::FromTicks(ticks).Format(L"%Y %d"));
    date.year = 9701;
    ASSERT_TRUE(CHighTime::TicksFromParts(date, ticks));
    // One year later the library year would be 10,000, so %Y is left as written.
    EXPECT_STREQ(L"%Y 01", CHighTimeSpan::FromTicks(ticks).Format(L"%Y %d"));
}

// The first buffer holds 127 characters and the terminator; longer text still comes out whole.
TEST(HighTimeSpanTest, LongOutputComesOutWhole) {
    const CHighTimeSpan zero;
    struct Case {
        std::wstring format;
        std::wstring text;
    };
    // The first three formats produce 127, 128 and 129 characters, straddling the first buffer's
    // capacity. The others reach 600 and 312 characters.
    const Case cases[] = {
        {L"%a" + std::wstring(124, L'x'), L"Mon" + std::wstring(124, L'x')}, // 127
        {L"%a" + std::wstring(125, L'x'), L"Mon" + std::wstring(125, L'x')}, // 128
        {L"%a" + std::wstring(126, L'x'), L"Mon" + std::wstring(126, L'x')}, // 129
        {Repeat(L"%A", 100), Repeat(L"Monday", 100)},
        {std::wstring(300, L'y') + L"%H:%M:%S %s", std::wstring(300, L'y') + L"00:00:00 000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(c.text, zero.Format(c.format.c_str()).str());
    }
    // Codes that lengthen on substitution, the most the day count can.
    const CHighTimeSpan longest = CHighTimeSpan::FromTicks(INT64_MAX);
    // Each two-character %D becomes the eight digits of 10,675,199 days, so 100 codes give 800
    // characters. The second check mixes in %a, which sends the text through the library path.
    // INT64_MAX's date is a Thursday.
    EXPECT_EQ(Repeat(L"10675199", 100), longest.Format(Repeat(L"%D", 100).c_str()).str());
    EXPECT_EQ(Repeat(L"10675199Thu", 50), longest.Format(Repeat(L"%D%a", 50).c_str()).str());
}

TEST(HighTimeSpanTest, FormatIsEmptyWithoutAValueOrAFormat) {
    // Null and invalid spans give an empty string whatever their ticks or format, and so does a
    // null format pointer on a valid span.
    EXPECT_STREQ(L"", WithStatus(HighTimeStatus::null, 0).Format(L"%H:%M:%S %s"));
    EXPECT_STREQ(L"", WithStatus(HighTimeStatus::invalid, 0).Format(L"%H:%M:%S %s"));
    EXPECT_STREQ(L"", WithStatus(HighTimeStatus::invalid, 10'000'000).Format(L"text"));
    EXPECT_STREQ(L"", Milliseconds(100).Format(nullptr));
}

// The countdown's use: load the range, take off the elapsed time of every tick, stop when less
// than 100 ms remain.
TEST(HighTimeSpanTest, CountdownRunsOutOnTheTickBelowOneHundredMilliseconds) {
    const CHighTimeSpan threshold(0, 0, 0, 0, 100, 0, 0);
    // 3 s less 100 ms per tick leaves 3,000, 2,900, ... 100 ms, each shown before its subtraction.
    // That makes 30 ticks, and the loop ends at 0, which is below the 100 ms threshold, so the
    // last text shown is 100 ms.
    CHighTimeSpan remaining(0, 0, 0, 3, 0, 0, 0);
    // The starting instant is arbitrary. Only the difference between successive instants, a span,
    // is subtracted.
    CHighTime last = CHighTime::FromTicks(5 * kTicksPerDay);
    int ticks = 0;
    CString lastShown;
    while (!(remaining < threshold)) {
        lastShown = remaining.Format(L"%H:%M:%S %s");
        // Each simulated tick is 1,000,000 ticks, which is 100 ms.
        const CHighTime now = CHighTime::FromTicks(last.GetTicks() + 1'000'000);
        remaining -= now - last;
        last = now;
        ++ticks;
    }
    EXPECT_EQ(HighTimeStatus::valid, remaining.GetStatus());
    EXPECT_EQ(30, ticks);
    EXPECT_STREQ(L"00:00:00 100", lastShown);
    // The remaining time is already zero here. The check shows that an explicit zero span formats
    // as all zeros.
    remaining.SetSpan(0, 0, 0, 0, 0, 0, 0);
    EXPECT_STREQ(L"00:00:00 000", remaining.Format(L"%H:%M:%S %s"));
}
