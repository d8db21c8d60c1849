// The tray tip and the caption a countdown's state gives, with and without a plan of times.
#include "countdown/CountdownTexts.h"

#include <gtest/gtest.h>

// The tip is "Current Timer: " and the state, with the round in brackets when there is one. A time
// reading loses its last four characters, the blank and milliseconds, so "00:09:59 900" gives
// "00:09:59". Timer Ready! and Timer Up!, also with how long ago, are kept whole and are matched
// with case, so "Timer ready!" is cut to "Timer re".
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

// Hours are not wrapped at a day: 100 * 3600 + 59 seconds reads 100:00:59, while minutes and
// seconds take two digits even at 0.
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
    // With no position the caption is the name alone; a position is added in brackets.
    EXPECT_STREQ(L"Vantora", CountdownTexts::Caption(L""));
    EXPECT_STREQ(L"Vantora (3/6)", CountdownTexts::Caption(L"3/6"));
}

// Under an hour the minutes take no leading zero and no hours show. From 3600 seconds the hours
// come first. A time below zero is the time above zero with a minus, so -3661 reads -1:01:01.
TEST(CountdownTextsTest, ANamedTimersTipLineTellsItsNameAndTimeLeft) {
    const struct {
        const wchar_t* name;
        long long seconds;
        const wchar_t* line;
    } cases[] = {
        {L"Tea", 192, L"Tea 3:12"},     {L"Tea", 0, L"Tea 0:00"},
        {L"Tea", 59, L"Tea 0:59"},      {L"Tea", 3599, L"Tea 59:59"},
        {L"Tea", 3600, L"Tea 1:00:00"}, {L"Meeting", 86399, L"Meeting 23:59:59"},
        {L"Tea", -5, L"Tea -0:05"},     {L"Tea", -3661, L"Tea -1:01:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.line), CountdownTexts::TimerTipLine(c.name, c.seconds))
            << c.seconds;
}

// Each line costs its length plus one for the newline before it, and is added only while the total
// stays within maxChars. 27 + 9 + 16 + 14 = 66 takes all three lines; 65 leaves out Meeting 45:00.
TEST(CountdownTextsTest, TimerLinesFollowTheTipAsFarAsTheyFitWhole) {
    const CString tip = L"Current Timer: Timer Ready!"; // 27 characters
    const std::vector<std::wstring> lines{L"Tea 3:12", L"Parking 1:00:00", L"Meeting 45:00"};
    const struct {
        size_t maxChars;
        const wchar_t* text;
    } cases[] = {
        {127, L"Current Timer: Timer Ready!\nTea 3:12\nParking 1:00:00\nMeeting 45:00"},
        {27 + 9 + 16 + 14,
         L"Current Timer: Timer Ready!\nTea 3:12\nParking 1:00:00\nMeeting 45:00"},
        {27 + 9 + 16 + 13, L"Current Timer: Timer Ready!\nTea 3:12\nParking 1:00:00"},
        {27 + 9, L"Current Timer: Timer Ready!\nTea 3:12"},
        {27 + 8, L"Current Timer: Timer Ready!"},
        {20, L"Current Timer: Timer Ready!"}, // the tip itself is the tray's to cut
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, CountdownTexts::WithTimerLines(tip, lines, c.maxChars)) << c.maxChars;
    // With no lines the tip comes back alone, with no newline added.
    EXPECT_STREQ(L"Current Timer: Timer Ready!", CountdownTexts::WithTimerLines(tip, {}, 127));
}
