// The countdown of the main window: its states, its ticks on an injected clock, its expiry in
// both notify modes, and the texts it shows in the readout, on the button and in the tray tip.
#include "app/MainWindowFixture.h"
#include "resource.h"

#include <climits>
#include <regex>

TEST_F(MainWindowTest, StartsStoppedOnTopShowingTheStoredRange) {
    StoreRange(5); // "10 minutes"
    Open();
    EXPECT_STREQ(L"Vantora", m_dlg->GetWindowText());
    EXPECT_TRUE(m_dlg->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_STREQ(L"00:10:00 000", Shown());
    EXPECT_STREQ(L"Start", ButtonText(IDC_BTN_START_STOP));
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_EQ(600, m_dlg->m_nRangeSeconds);
    EXPECT_STREQ(L"Vantora", TrayTip()); // no state told yet
}

TEST_F(MainWindowTest, DefaultsToOneHourWithNothingStored) {
    Open();
    EXPECT_STREQ(L"01:00:00 000", Shown());
    EXPECT_STREQ(L"Timer has expired!", m_dlg->m_strNotifyMessage);
    EXPECT_FALSE(m_dlg->m_bContinuous);
}

TEST_F(MainWindowTest, StartCountsDownOnTheInjectedClock) {
    StoreRange(5);
    Open();
    Click(IDC_BTN_START_STOP);
    EXPECT_TRUE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"Stop", ButtonText(IDC_BTN_START_STOP));
    EXPECT_STREQ(L"00:10:00 000", Shown()); // the first tick shows the change
    Tick(1000);
    EXPECT_STREQ(L"00:09:59 000", Shown());
    Tick(100);
    EXPECT_STREQ(L"00:09:58 900", Shown());
    EXPECT_STREQ(L"Current Timer: 00:09:58", TrayTip());
}

TEST_F(MainWindowTest, StopPausesAndTheTimeStoppedIsNotCounted) {
    StoreRange(5);
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(2500);
    Click(IDC_BTN_START_STOP);
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"Start", ButtonText(IDC_BTN_START_STOP));
    EXPECT_STREQ(L"Current Timer: Timer Ready!", TrayTip());
    m_now += 60000; // a minute passes while stopped
    Click(IDC_BTN_START_STOP);
    Tick(500);
    EXPECT_STREQ(L"00:09:57 000", Shown());
}

TEST_F(MainWindowTest, ResetStopsAndShowsTheFullRange) {
    StoreRange(3); // "1 minute"
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(20000);
    EXPECT_STREQ(L"00:00:40 000", Shown());
    Click(IDC_BTN_RESET);
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"00:01:00 000", Shown());
    EXPECT_STREQ(L"Start", ButtonText(IDC_BTN_START_STOP));
    EXPECT_STREQ(L"Current Timer: Timer Ready!", TrayTip());
}

TEST_F(MainWindowTest, ExpiresOnTheFirstTickBelowOneHundredMilliseconds) {
    StoreRange(1); // "10 seconds"
    StoreEvent(0, 0);
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(9900); // exactly 100 ms left: still running
    EXPECT_TRUE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"00:00:00 100", Shown());
    EXPECT_TRUE(s_sounds.empty());
    Tick(1); // 99 ms left: expired
    EXPECT_FALSE(m_dlg->m_bRunning);
    ASSERT_EQ(1u, s_sounds.size());
    EXPECT_EQ(L"IDR_DEFAULTSOUND", s_sounds[0]);
}

TEST_F(MainWindowTest, NotifyOnceResetsToTheFullRangeAfterOneAlert) {
    StoreRange(1);
    StoreEvent(2, 0, L"Tea is ready");
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_FALSE(m_dlg->m_bContinuousPlaying);
    EXPECT_STREQ(L"00:00:10 000", Shown());
    EXPECT_STREQ(L"Start", ButtonText(IDC_BTN_START_STOP));
    EXPECT_STREQ(L"Current Timer: Timer Ready!", TrayTip());
    EXPECT_EQ(1u, s_sounds.size());
    ASSERT_EQ(1u, s_balloons.size());
    EXPECT_EQ(L"Tea is ready", s_balloons[0].text);
    // The timer no longer runs: further ticks of a stale message change nothing.
    EXPECT_FALSE(KillTimer(m_dlg->m_hWnd, CVantoraDlg::IDT_COUNTDOWN));
}

TEST_F(MainWindowTest, NotifyUntilStopRepeatsEverySecondUntilStopped) {
    StoreRange(1);
    StoreEvent(0, 1);
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    EXPECT_TRUE(m_dlg->m_bRunning);
    EXPECT_TRUE(m_dlg->m_bContinuousPlaying);
    EXPECT_STREQ(L"00:00:00 000", Shown());
    EXPECT_STREQ(L"Stop", ButtonText(IDC_BTN_START_STOP));
    EXPECT_STREQ(L"Current Timer: Timer Up!", TrayTip());
    EXPECT_EQ(1u, s_sounds.size());

    for (int i = 0; i < 3; ++i)
        m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CONTINUOUS);
    EXPECT_EQ(4u, s_sounds.size());
    EXPECT_STREQ(L"Current Timer: Timer Up!", TrayTip());

    Click(IDC_BTN_START_STOP); // one click ends the repeats
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_FALSE(m_dlg->m_bContinuousPlaying);
    EXPECT_STREQ(L"00:00:10 000", Shown());
    EXPECT_STREQ(L"Start", ButtonText(IDC_BTN_START_STOP));
    EXPECT_STREQ(L"Current Timer: Timer Ready!", TrayTip());
    EXPECT_FALSE(KillTimer(m_dlg->m_hWnd, CVantoraDlg::IDT_CONTINUOUS));
}

TEST_F(MainWindowTest, ResetDuringRepeatsAlsoEndsThem) {
    StoreRange(1);
    StoreEvent(0, 7); // any value but 0 repeats
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    ASSERT_TRUE(m_dlg->m_bContinuousPlaying);
    Click(IDC_BTN_RESET);
    EXPECT_FALSE(m_dlg->m_bContinuousPlaying);
    EXPECT_STREQ(L"00:00:10 000", Shown());
}

TEST_F(MainWindowTest, ARangeOfZeroExpiresOnTheFirstTick) {
    StoreRange(0, 0, 0, 0);
    StoreEvent(0, 0);
    Open();
    EXPECT_STREQ(L"00:00:00 000", Shown());
    Click(IDC_BTN_START_STOP);
    Tick(0);
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_EQ(1u, s_sounds.size());
}

TEST_F(MainWindowTest, ADifferentWallClockDoesNotChangeTheCountdown) {
    // Only the injected monotonic clock counts; the local time of day plays no part, so a
    // daylight-saving change or a clock correction cannot shorten or stretch the countdown.
    StoreRange(3);
    Open();
    Click(IDC_BTN_START_STOP);
    for (int i = 0; i < 10; ++i)
        Tick(100);
    EXPECT_STREQ(L"00:00:59 000", Shown());
    m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_COUNTDOWN); // no time has passed
    EXPECT_STREQ(L"00:00:59 000", Shown());
}

TEST_F(MainWindowTest, EventTypesChooseSoundBalloonOrBoth) {
    struct Case {
        int type;
        size_t sounds;
        size_t balloons;
    } cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 1, 1}, {5, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        s_sounds.clear();
        s_balloons.clear();
        StoreRange(1);
        StoreEvent(c.type, 0, L"");
        // Without the progress picture, which brings the icon out as the countdown starts.
        StoreAlert(L"TrayProgress_Enabled", 0);
        Open();
        Click(IDC_BTN_START_STOP);
        Tick(10000);
        EXPECT_EQ(c.sounds, s_sounds.size());
        ASSERT_EQ(c.balloons, s_balloons.size());
        if (c.balloons) {
            EXPECT_EQ(L"Timer has expired!", s_balloons[0].text);
            EXPECT_EQ(L"Vantora", s_balloons[0].title);
            EXPECT_EQ(static_cast<DWORD>(NIIF_WARNING), s_balloons[0].icon & NIIF_ICON_MASK);
            EXPECT_EQ(30000u, s_balloons[0].timeout);
            EXPECT_FALSE(m_dlg->m_TrayIcon.m_bHidden); // the balloon brought the icon out
        } else {
            EXPECT_TRUE(m_dlg->m_TrayIcon.m_bHidden); // a sound alone never touches the icon
        }
        m_dlg.reset();
    }
}

TEST_F(MainWindowTest, BalloonTextIsCutTo255Characters) {
    StoreRange(1);
    StoreEvent(1, 0, CString(L'x', 300));
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    ASSERT_EQ(1u, s_balloons.size());
    EXPECT_EQ(255u, s_balloons[0].text.size());
}

TEST_F(MainWindowTest, MessageChangedDuringRepeatsReachesTheNextRepeat) {
    StoreRange(1);
    StoreEvent(1, 1, L"first");
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    m_dlg->m_strNotifyMessage = L"second"; // as ReadEventOptions leaves it after OK
    m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CONTINUOUS);
    ASSERT_EQ(2u, s_balloons.size());
    EXPECT_EQ(L"first", s_balloons[0].text);
    EXPECT_EQ(L"second", s_balloons[1].text);
}

TEST_F(MainWindowTest, DateLineReadsMonthDayYearAndWeekday) {
    Open();
    CString date = m_dlg->GetDlgItemText(IDC_DATE_TEXT);
    EXPECT_TRUE(
        std::regex_match(date.str(), std::wregex(LR"([A-Z][a-z]+ \d\d, \d{4} - [A-Z][a-z]+)")))
        << date.GetString();
    EXPECT_EQ(m_dlg->m_strDate, date);
    EXPECT_EQ(CTime::GetCurrentTime().Format(L"%B %d, %Y - %A"), date);
}

TEST_F(MainWindowTest, HugeStoredHoursDoNotWrapToANegativeRange) {
    StoreRange(0, 596524, 0, 0); // 596,524 h is past what an int of seconds holds
    Open();
    EXPECT_EQ(INT_MAX, m_dlg->m_nRangeSeconds);
    Click(IDC_BTN_START_STOP);
    Tick(1000);
    EXPECT_TRUE(m_dlg->m_bRunning); // still counting down, not expired at once
    StoreRange(0, 99, 0, 0);
    m_dlg.reset();
    Open();
    EXPECT_EQ(99 * 3600, m_dlg->m_nRangeSeconds); // ordinary values are untouched
}
