// The names of named timers: trimmed, limited, one line, and the same name whatever its case.
#include "timers/TimerName.h"

#include <gtest/gtest.h>

TEST(TimerNameTest, CleansWhatTheUserTyped) {
    // Trimming comes before the length check, so the longest name padded with spaces is kept and
    // one character more is refused; quotes and shell characters pass as typed, while any control
    // or line-breaking character inside, a NUL included, refuses the name.
    const std::wstring longest(TimerName::kMaxChars, L'x');
    const struct Case {
        std::wstring typed;
        std::optional<std::wstring> name;
    } cases[] = {
        {L"Tea", L"Tea"},
        {L"  Tea  ", L"Tea"},
        {L"\tParking meter ", L"Parking meter"},
        {L"Caf\u00e9 au lait", L"Caf\u00e9 au lait"},
        {L"\"; del *", L"\"; del *"},
        {longest, longest},
        {L"  " + longest + L"  ", longest},
        {longest + L"x", std::nullopt},
        {L"", std::nullopt},
        {L"    ", std::nullopt},
        {L"Tea\nCoffee", std::nullopt},
        {L"Tea\tCoffee", std::nullopt},
        {L"Tea\x1b[2J", std::nullopt},
        {L"Tea\x85", std::nullopt},
        {L"Tea\u2028Coffee", std::nullopt},
        {std::wstring(L"Te\0a", 4), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, TimerName::Clean(c.typed))
            << "typed: " << testing::PrintToString(c.typed);
}

TEST(TimerNameTest, NamesAreTheSameWithoutRegardToCase) {
    // Case is ignored, also for É against é, but spaces count and an empty name matches no other.
    EXPECT_TRUE(TimerName::Same(L"Tea", L"tea"));
    EXPECT_TRUE(TimerName::Same(L"TEA", L"tea"));
    EXPECT_TRUE(TimerName::Same(L"\u00c9clair", L"\u00e9clair"));
    EXPECT_FALSE(TimerName::Same(L"Tea", L"Teas"));
    EXPECT_FALSE(TimerName::Same(L"Tea", L"Te a"));
    EXPECT_FALSE(TimerName::Same(L"", L"Tea"));
}
