// The tray tip and the caption a countdown's state gives, with and without a plan of times.
#include "countdown/CountdownTexts.h"

#include <gtest/gtest.h>

TEST(CountdownTextsTest, TheTrayTipTellsTheStateOrTheTimeWithoutItsMilliseconds) {
    const struct {
        const wchar_t* state;
        const wchar_t* round;
        const wchar_t* tip;
    } cases[] = {
        {L"Timer Ready!", L"", L"Current Timer: Timer Ready!"},
        {L"Timer Up!", L"", L"Current Timer: Timer Up!"},
        {L"Timer Up! 00:01:23 ago", L"", L"Current Timer: Timer Up! 00:01:23 ago"},
        {L"00:09:59 900", L"", L"Current Timer: 00:09:59"},
        {L"00:09:59 900", L"2/8", L"Current Timer: 00:09:59 (2/8)"},
        {L"Timer Ready!", L"1/4", L"Current Timer: Timer Ready! (1/4)"},
        {L"Timer Up!", L"1/2", L"Current Timer: Timer Up! (1/2)"},
        {L"Timer ready!", L"", L"Current Timer: Timer re"}, // the states are told case for case
        {L"", L"", L"Current Timer: "},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.tip, CountdownTexts::TrayTip(c.state, c.round)) << c.state;
}

TEST(CountdownTextsTest, PastZeroTheTipTellsHowLongAgoZeroWas) {
    const struct {
        long long seconds;
        const wchar_t* text;
    } cases[] = {{0, L"Timer Up! 00:00:00 ago"},
                 {83, L"Timer Up! 00:01:23 ago"},
                 {3683, L"Timer Up! 01:01:23 ago"},
                 {100 * 3600 + 59, L"Timer Up! 100:00:59 ago"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, CountdownTexts::UpSince(c.seconds)) << c.seconds;
}

TEST(CountdownTextsTest, TheCaptionNamesThePositionInAPlan) {
    EXPECT_STREQ(L"Vantora", CountdownTexts::Caption(L""));
    EXPECT_STREQ(L"Vantora (3/6)", CountdownTexts::Caption(L"3/6"));
}
