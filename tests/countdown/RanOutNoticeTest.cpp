// What the program tells at start of a countdown that ran out while it was not running: the time
// of day, and the date too when that was not today.
#include "countdown/RanOutNotice.h"

#include <gtest/gtest.h>

namespace {
SYSTEMTIME Local(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second = 0) {
    return SYSTEMTIME{year, month, 0, day, hour, minute, second, 0};
}
} // namespace

TEST(RanOutNoticeTest, SaysWhenWithTheDateWhenNotToday) {
    const struct Case {
        SYSTEMTIME ranOut, now;
        const wchar_t* text;
    } cases[] = {
        {Local(2026, 12, 13, 14, 5, 59), Local(2026, 12, 13, 14, 6),
         L"The countdown ran out at 14:05 while Vantora was closed."},
        {Local(2026, 12, 13, 0, 1), Local(2026, 12, 13, 23, 59),
         L"The countdown ran out at 00:01 while Vantora was closed."},
        {Local(2026, 12, 12, 23, 59), Local(2026, 12, 13, 0, 1),
         L"The countdown ran out at 23:59 on December 12, 2026 while Vantora was closed."},
        {Local(2026, 11, 13, 9, 30), Local(2026, 12, 13, 9, 30),
         L"The countdown ran out at 09:30 on November 13, 2026 while Vantora was closed."},
        {Local(2025, 12, 13, 14, 5), Local(2026, 12, 13, 14, 5),
         L"The countdown ran out at 14:05 on December 13, 2025 while Vantora was closed."},
        // A clock set back since: the date is told all the same.
        {Local(2026, 12, 14, 8, 0), Local(2026, 12, 13, 14, 5),
         L"The countdown ran out at 08:00 on December 14, 2026 while Vantora was closed."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.text), RanOutWhileClosedText(c.ranOut, c.now));
}

TEST(RanOutNoticeTest, FromUtcMomentsTheSameDayNeedsNoDate) {
    SYSTEMTIME time{2026, 12, 0, 13, 12, 0, 0, 0};
    FILETIME file{};
    ASSERT_TRUE(SystemTimeToFileTime(&time, &file));
    const long long noon = static_cast<long long>(
        (static_cast<unsigned long long>(file.dwHighDateTime) << 32) | file.dwLowDateTime);
    const std::wstring text = RanOutWhileClosedTextUtc(noon, noon);
    EXPECT_EQ(0u, text.find(L"The countdown ran out at "));
    EXPECT_EQ(std::wstring::npos, text.find(L" on "));
    EXPECT_EQ(L"", RanOutWhileClosedTextUtc(-1, noon));
    EXPECT_EQ(L"", RanOutWhileClosedTextUtc(noon, -1));
}
