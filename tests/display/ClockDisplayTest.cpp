// The clock readout as the main window uses it.
#include "display/ReadoutChecks.h"
#include "display/VTRClock.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {
// Builds a local time from its parts. mktime counts years from 1900 and months from 0, and a
// tm_isdst of -1 lets it decide daylight saving itself, so %H shows the hour given.
CTime LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return CTime(std::mktime(&parts));
}
} // namespace

// The blank after the time is part of the text, so "%H:%M:%S" gives nine characters.
TEST(ClockDisplayTest, TimeTextIsTheFormattedTimeAndOneBlank) {
    EXPECT_STREQ(L"00:00:00 ", CVTRClock::TimeText(LocalTime(2024, 3, 10, 0, 0, 0), L"%H:%M:%S"));
    EXPECT_STREQ(L"09:05:03 ", CVTRClock::TimeText(LocalTime(2024, 3, 10, 9, 5, 3), L"%H:%M:%S"));
    EXPECT_STREQ(L"23:59:59 ",
                 CVTRClock::TimeText(LocalTime(2023, 12, 31, 23, 59, 59), L"%H:%M:%S"));
}

TEST(ClockDisplayTest, UpdateTimeShowsThePresentTime) {
    CVTRClock clock;
    CReadoutHost host(clock, 196, 61);
    // Read before and after, since the second can change during the call; the text must match one
    // of the two.
    CString before = CVTRClock::TimeText(CTime::GetCurrentTime(), L"%H:%M:%S");
    clock.UpdateTime(L"%H:%M:%S");
    CString after = CVTRClock::TimeText(CTime::GetCurrentTime(), L"%H:%M:%S");
    EXPECT_TRUE(clock.m_text == before || clock.m_text == after) << clock.m_text.GetString();
    ASSERT_EQ(9, clock.m_text.GetLength());
    RECT pending{};
    // UpdateTime only invalidates; UpdateWindow paints, so the capture sees the new time.
    EXPECT_TRUE(::GetUpdateRect(clock.m_hWnd, &pending, FALSE));
    clock.UpdateWindow();
    // The colons of "HH:MM:SS" sit at x = 46 and 110 with T = 3 and L = 21.
    CapturedPixels p = host.Capture();
    EXPECT_EQ(kGreen, p.At(46 + 14, 21));
    EXPECT_EQ(kGreen, p.At(110 + 14, 21));
}

TEST(ClockDisplayTest, TimeOfDayFitsAndTheTrailingBlankIsCut) {
    // The main window's clock: 196 x 61 gives T = 3 and L = 21; cells at 0, 27, 46, 64, 91,
    // 110, 128, 155 and the blank at 182, whose right half lies past the edge.
    CVTRClock clock;
    clock.SetUnlitColor(kDimGreen);
    CReadoutHost host(clock, 196, 61);
    clock.SetText(L"09:05:03 ");
    clock.UpdateWindow();
    CapturedPixels p = host.Capture();
    const int T = 3, L = 21;
    const struct {
        int x0;
        const char* lit;
    } digits[] = {{0, "abcdef"}, {27, "abcdfg"},  {64, "abcdef"},
                  {91, "acdfg"}, {128, "abcdef"}, {155, "abcdg"}};
    for (const auto& digit : digits)
        ExpectDigitCell(p, digit.x0, digit.lit, kGreen, kDimGreen, T, L);
    // The blank cell at 182 is drawn in the unlit colour only. Its stroke lies inside the window,
    // and the last column, 195, is still unlit, so the cut cell is drawn as far as the edge.
    ExpectVerticalStroke(p, 182 + T, 2 * T + L / 2, T, kDimGreen);
    EXPECT_EQ(kDimGreen, p.At(195, T));
}

TEST(ClockDisplayTest, UnlitColourSetBeforeTheWindowExistsIsUsedAtTheFirstPaint) {
    CVTRClock clock;
    clock.SetUnlitColor(kDimGreen); // no window: nothing to repaint
    EXPECT_TRUE(clock.m_customUnlit);
    EXPECT_EQ(kDimGreen, clock.m_unlitColor);
    // A clock with no window starts out showing "0".
    EXPECT_STREQ(L"0", clock.m_text);
    CReadoutHost host(clock, 120, 58);
    // The colour set earlier is used at the first paint the host causes.
    ExpectDigitCell(host.Capture(), 0, "abcdef", kGreen, kDimGreen, 3, 20);
}

TEST(ClockDisplayTest, UnlitColourSetLaterRepaints) {
    CVTRClock clock;
    CReadoutHost host(clock, 120, 58);
    // With no colour set, unlit segments take kDerivedGreen.
    ExpectDigitCell(host.Capture(), 0, "abcdef", kGreen, kDerivedGreen, 3, 20);
    clock.SetUnlitColor(RGB(0, 0, 120));
    RECT pending{};
    // With a window, a new unlit colour invalidates at once.
    EXPECT_TRUE(::GetUpdateRect(clock.m_hWnd, &pending, FALSE));
    clock.UpdateWindow();
    ExpectDigitCell(host.Capture(), 0, "abcdef", kGreen, RGB(0, 0, 120), 3, 20);
}

// With no window nothing is sized or painted, yet UpdateTime still sets the text: "%H" and its
// blank make three characters.
TEST(ClockDisplayTest, RefreshWithoutAWindowDoesNothing) {
    CVTRClock clock;
    clock.m_text = L"12:00:00 ";
    clock.Refresh();
    clock.UpdateTime(L"%H");
    EXPECT_EQ(3, clock.m_text.GetLength());
    EXPECT_FALSE(clock.m_sized);
}

TEST(ClockDisplayTest, AnswersTheParentsColourRequestWithItsOwnColours) {
    CVTRClock clock;
    clock.m_litColor = RGB(1, 2, 3);
    clock.m_bkColor = RGB(4, 5, 6); // the brush keeps the colour it was made with
    CReadoutHost host(clock, 120, 58);
    HDC dc = ::CreateCompatibleDC(nullptr);
    LRESULT brush = host.Parent().SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                              reinterpret_cast<LPARAM>(clock.m_hWnd));
    // The parent answers with the clock's brush, and the clock puts its lit colour as the text
    // colour and its background colour on the device context.
    EXPECT_EQ(reinterpret_cast<LRESULT>(clock.m_bkBrush.m_hObject), brush);
    EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(dc));
    EXPECT_EQ(RGB(4, 5, 6), ::GetBkColor(dc));
    LOGBRUSH info{};
    ASSERT_TRUE(::GetObjectW(clock.m_bkBrush.m_hObject, sizeof(info), &info));
    // The brush still holds black, not the RGB(4, 5, 6) set on m_bkColor.
    EXPECT_EQ(RGB(0, 0, 0), info.lbColor);
    ::DeleteDC(dc);
}

// Asked ten times a second, the clock invalidates itself once a second, when the time it shows
// changes; a new unlit colour repaints it with the same time.
TEST(ClockDisplayTest, UpdateTimeInvalidatesOnlyWhenTheTimeShownChanges) {
    std::time_t now = 1800000000;
    CVTRClock clock;
    // A time source the test moves by hand, so each step's second is exact.
    clock.m_timeSource = [&now] { return CTime(now); };
    CReadoutHost host(clock, 196, 61);
    clock.UpdateTime(L"%H:%M:%S");
    clock.UpdateWindow();
    const struct {
        std::time_t advance;
        bool invalidates;
    } steps[] = {{0, false}, {0, false}, {1, true}, {0, false}, {60, true}, {0, false}};
    for (const auto& step : steps) {
        now += step.advance;
        SCOPED_TRACE(testing::Message() << "at " << static_cast<long long>(now));
        clock.UpdateTime(L"%H:%M:%S");
        EXPECT_STREQ(CTime(now).Format(L"%H:%M:%S") + L" ", clock.m_text);
        // UpdateWindow after each step clears what is pending, so each step sees only its own
        // invalidation.
        EXPECT_EQ(step.invalidates, ::GetUpdateRect(clock.m_hWnd, nullptr, FALSE) != FALSE);
        clock.UpdateWindow();
    }
    clock.SetUnlitColor(RGB(0, 0, 120));
    EXPECT_TRUE(::GetUpdateRect(clock.m_hWnd, nullptr, FALSE));
}
