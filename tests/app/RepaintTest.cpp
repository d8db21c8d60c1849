// The main window spends a repaint, a call to the shell or a window text only on what changes
// on screen: the readouts repaint when the cells they show change, not at every tick of their
// timers; the tray tip goes to the shell when its text changes; the date line is set when the
// day changes. Whatever the system asks to have repainted is still painted, and what the
// readouts show is at every step what a fresh paint of their text gives.
#include "app/MainWindowFixture.h"
#include "app/ReadoutWatch.h"
#include "resource.h"

#include <functional>

namespace {
// 2027-01-15 08:00:00 UTC: far enough from midnight in every time zone that a minute later is
// the same day.
constexpr std::time_t kMorning = 1800000000;
constexpr std::time_t kOneDay = 24 * 60 * 60;

// Fills the readout's client area on screen with a colour no readout uses.
void Spoil(CWnd& readout) {
    CRect client;
    readout.GetClientRect(&client);
    HDC dc = ::GetDC(readout.m_hWnd);
    HBRUSH magenta = ::CreateSolidBrush(RGB(255, 0, 255));
    ::FillRect(dc, &client, magenta);
    ::DeleteObject(magenta);
    ::ReleaseDC(readout.m_hWnd, dc);
}
} // namespace

class RepaintTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_wallClock = [this] { return CTime(m_wallNow); };
    }

    // Opens the window on screen and lets it paint everything it waits to paint.
    void OpenOnScreen() {
        Open();
        m_dlg->ShowWindow(SW_SHOWNOACTIVATE);
        Settle();
    }
    void Settle() {
        m_dlg->UpdateWindow();
        PumpMessages();
    }
    void ClockTick() { m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CLOCK); }
    void DateTick() { m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_DATE); }
    // The tip's changes; the tray icon's picture of the countdown goes with modifications of
    // its own.
    int TipUpdates() const {
        int count = 0;
        for (size_t i = 0; i < s_trayMessages.size(); ++i)
            count += s_trayMessages[i] == NIM_MODIFY && (s_trayFlags[i] & NIF_TIP) ? 1 : 0;
        return count;
    }
    void ExpectBothReadoutsFresh() {
        EXPECT_EQ(0, PixelsUnlikeAFreshPaint(m_dlg->m_Clock, CVTRClock::kGapFactor));
        EXPECT_EQ(0, PixelsUnlikeAFreshPaint(m_dlg->m_Timer, CVTRTimer::kGapFactor));
    }

    std::time_t m_wallNow = kMorning;
};

TEST_F(RepaintTest, TheClockRepaintsOncePerSecondShownNotAtEveryTick) {
    OpenOnScreen();
    ClockTick();
    Settle();
    ASSERT_STREQ(CTime(m_wallNow).Format(L"%H:%M:%S") + L" ", m_dlg->m_Clock.m_text);
    CMessageCount paints(m_dlg->m_Clock.m_hWnd, WM_PAINT);

    int invalidated = 0;
    for (int second = 1; second <= 3; ++second) {
        ++m_wallNow;
        for (int tick = 0; tick < 10; ++tick) { // the timer's cadence: ten ticks a second
            SCOPED_TRACE(testing::Message() << "second " << second << ", tick " << tick);
            ClockTick();
            invalidated += HasPendingPaint(m_dlg->m_Clock.m_hWnd) ? 1 : 0;
            Settle();
            EXPECT_EQ(0, PixelsUnlikeAFreshPaint(m_dlg->m_Clock, CVTRClock::kGapFactor));
        }
    }
    EXPECT_EQ(3, invalidated);
    EXPECT_EQ(3, paints.Count());
    EXPECT_STREQ(CTime(m_wallNow).Format(L"%H:%M:%S") + L" ", m_dlg->m_Clock.m_text);
}

TEST_F(RepaintTest, ACountdownTickRepaintsAndTellsTheShellOnlyWhatChanged) {
    StoreRange(5); // "10 minutes"
    OpenOnScreen();
    ASSERT_TRUE(m_dlg->m_TrayIcon.ShowIcon()); // a tip reaches the shell only while it shows
    Click(IDC_BTN_START_STOP);
    Settle();
    s_trayMessages.clear();
    s_trayFlags.clear();
    CMessageCount paints(m_dlg->m_Timer.m_hWnd, WM_PAINT);

    struct Step {
        const char* what;
        std::function<void()> act;
        const wchar_t* shown;
        const wchar_t* tip;
        int repaints;
        int tipUpdates;
    };
    const wchar_t* const ready = L"Current Timer: Timer Ready!";
    const Step steps[] = {
        {"first tick", [this] { Tick(100); }, L"00:09:59 900", L"Current Timer: 00:09:59", 1, 1},
        {"a tenth", [this] { Tick(100); }, L"00:09:59 800", L"Current Timer: 00:09:59", 0, 0},
        {"on to the whole second", [this] { Tick(800); }, L"00:09:59 000",
         L"Current Timer: 00:09:59", 0, 0},
        {"no time passed", [this] { Tick(0); }, L"00:09:59 000", L"Current Timer: 00:09:59", 0, 0},
        {"a millisecond", [this] { Tick(1); }, L"00:09:58 999", L"Current Timer: 00:09:58", 1, 1},
        {"just short of a second", [this] { Tick(998); }, L"00:09:58 001",
         L"Current Timer: 00:09:58", 0, 0},
        {"a minute", [this] { Tick(60000); }, L"00:08:58 001", L"Current Timer: 00:08:58", 1, 1},
        {"stopped", [this] { Click(IDC_BTN_START_STOP); }, L"00:08:58 001", ready, 0, 1},
        {"reset", [this] { Click(IDC_BTN_RESET); }, L"00:10:00 000", ready, 1, 0},
        {"reset again", [this] { Click(IDC_BTN_RESET); }, L"00:10:00 000", ready, 0, 0},
        {"started", [this] { Click(IDC_BTN_START_STOP); }, L"00:10:00 000", ready, 0, 0},
        {"first tick again", [this] { Tick(100); }, L"00:09:59 900", L"Current Timer: 00:09:59", 1,
         1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int paintsBefore = paints.Count();
        const int tipsBefore = TipUpdates();
        step.act();
        Settle();
        EXPECT_STREQ(step.shown, Shown());
        EXPECT_STREQ(step.tip, TrayTip());
        EXPECT_EQ(step.repaints, paints.Count() - paintsBefore);
        EXPECT_EQ(step.tipUpdates, TipUpdates() - tipsBefore);
        EXPECT_EQ(0, PixelsUnlikeAFreshPaint(m_dlg->m_Timer, CVTRTimer::kGapFactor));
    }
}

TEST_F(RepaintTest, TheDateLineIsSetOnlyWhenTheDayChanges) {
    OpenOnScreen();
    CWnd* dateLine = m_dlg->GetDlgItem(IDC_DATE_TEXT);
    ASSERT_NE(nullptr, dateLine);
    const CString morning = CTime(m_wallNow).Format(L"%B %d, %Y - %A");
    ASSERT_STREQ(morning, dateLine->GetWindowText());
    CMessageCount texts(dateLine->m_hWnd, WM_SETTEXT);

    const struct {
        std::time_t advance;
        int sets;
    } steps[] = {{0, 0}, {60, 0}, {6, 0}, {kOneDay, 1}, {6, 0}, {kOneDay, 1}};
    int expectedSets = 0;
    for (const auto& step : steps) {
        m_wallNow += step.advance;
        SCOPED_TRACE(testing::Message() << "at " << static_cast<long long>(m_wallNow));
        DateTick();
        expectedSets += step.sets;
        EXPECT_EQ(expectedSets, texts.Count());
        const CString today = CTime(m_wallNow).Format(L"%B %d, %Y - %A");
        EXPECT_STREQ(today, dateLine->GetWindowText());
        EXPECT_STREQ(today, m_dlg->m_strDate);
    }
    EXPECT_STRNE(morning, dateLine->GetWindowText());
}

// Restoring and an outside invalidation repaint the readouts whole even though their texts have
// not changed since they were last painted. (Uncovering is not among them: Wine keeps each window's
// picture and puts it back itself.)
TEST_F(RepaintTest, ARepaintTheSystemAsksForStillPaints) {
    StoreRange(5);
    OpenOnScreen();
    Click(IDC_BTN_START_STOP);
    Tick(100);
    ClockTick();
    Settle();

    struct Case {
        const char* what;
        std::function<void(CVantoraDlg&)> ask;
    } cases[] = {
        {"invalidated from outside",
         [](CVantoraDlg& dlg) {
             ::InvalidateRect(dlg.m_Clock.m_hWnd, nullptr, FALSE);
             ::InvalidateRect(dlg.m_Timer.m_hWnd, nullptr, FALSE);
         }},
        {"hidden into the tray and restored",
         [](CVantoraDlg& dlg) {
             dlg.SendMessage(WM_COMMAND, ID_TRAY_MINIMISE);
             dlg.SendMessage(WM_COMMAND, ID_TRAY_RESTORE);
         }},
        {"minimised from the caption, restored from the tray and from the icon",
         [](CVantoraDlg& dlg) {
             dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
             dlg.SendMessage(WM_COMMAND, ID_TRAY_RESTORE);
             dlg.ShowWindow(SW_RESTORE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMessageCount clockPaints(m_dlg->m_Clock.m_hWnd, WM_PAINT);
        CMessageCount timerPaints(m_dlg->m_Timer.m_hWnd, WM_PAINT);
        // Spoil what the readouts show, as a lost picture would be: only a real paint mends it.
        Spoil(m_dlg->m_Clock);
        Spoil(m_dlg->m_Timer);
        ASSERT_NE(0, PixelsUnlikeAFreshPaint(m_dlg->m_Clock, CVTRClock::kGapFactor));
        c.ask(*m_dlg);
        Settle();
        EXPECT_GE(clockPaints.Count(), 1);
        EXPECT_GE(timerPaints.Count(), 1);
        ExpectBothReadoutsFresh();
    }
}
