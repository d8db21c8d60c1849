// The main window taking what a command line asks: times that become the range of this run (and
// never the stored one), rounds of several times with their alerts and positions, the options
// and every command, at start and later.
#include "app/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "resource.h"

namespace {
// Registry section where the range chosen on the settings sheet is stored; StoredRangeIndex reads
// its combo index back to see what closing or Exit wrote.
const wchar_t kRangeKey[] = L"TimerSettings\\TimerRangeOptions";

// The times list is repeated `rounds` times in order: Times({10, 5}, 2) runs 10, 5, 10, 5 and the
// caption counts them as (1/4) to (4/4). With the default of one round, a single time gives one
// run and no count in the caption.
CommandLineRequest Times(std::vector<int> times, int rounds = 1) {
    CommandLineRequest request;
    request.times = std::move(times);
    request.rounds = rounds;
    return request;
}

// A request that carries only a command and no times, so it acts on whatever countdown is already
// set.
CommandLineRequest Command(RequestCommand command) {
    CommandLineRequest request;
    request.command = command;
    return request;
}

// A request that only asks for the tray, with no times and no command.
CommandLineRequest Tray() {
    CommandLineRequest request;
    request.tray = true;
    return request;
}

// The default of -1 lets a test tell "nothing stored" apart from a stored index of 0.
int StoredRangeIndex() {
    return static_cast<int>(
        AfxGetApp()->GetProfileInt(kRangeKey, L"TimerRangeOptions_TimerRange_ComboIndex", -1));
}
} // namespace

class CommandLineRequestTest : public MainWindowTest {
protected:
    CString Caption() const { return m_dlg->GetWindowText(); }
    // Asserts that the request was taken, then advances the injected clock. When `seconds` equals
    // the plan's first time, that first run expires here.
    void TakeAndExpire(const CommandLineRequest& request, int seconds) {
        ASSERT_TRUE(m_dlg->TakeRequest(request));
        Tick(seconds * 1000ULL);
    }
    // Delivers one tick of the timer that repeats the alert.
    void RepeatAlert() { m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CONTINUOUS); }
};

TEST_F(CommandLineRequestTest, ATimeBecomesTheRangeOfThisRunAndResetReturnsToIt) {
    StoreRange(5); // "10 minutes"
    Open();
    // Taking a time starts it at once, whether or not the window was running.
    ASSERT_TRUE(m_dlg->TakeRequest(Times({90})));
    EXPECT_TRUE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"Stop", ButtonText(IDC_BTN_START_STOP));
    EXPECT_STREQ(L"00:01:30 000", Shown());
    Tick(30000);
    EXPECT_STREQ(L"00:01:00 000", Shown());
    EXPECT_STREQ(L"Current Timer: 00:01:00", TrayTip());
    EXPECT_STREQ(L"Vantora", Caption()); // one run: nothing to count
    Click(IDC_BTN_RESET);
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"00:01:30 000", Shown());
    // m_nRangeSeconds holds this run's 90 s, while GetRangeSeconds still gives the stored index 5
    // as 600 s.
    EXPECT_EQ(90, m_dlg->m_nRangeSeconds);
    // The stored settings are untouched, and closing stores them as they were.
    EXPECT_EQ(600, m_dlg->GetRangeSeconds());
    // With the test key emptied first, the index read after WM_CLOSE can only be what closing
    // wrote. It reads 5, not a value for 90 s.
    App().DeleteTestRegistryKey();
    m_dlg->SendMessage(WM_CLOSE);
    EXPECT_EQ(5, StoredRangeIndex());
}

// The countdown is running 5 s in when `paused` replaces it, so this shows that a paused request
// also stops a running one.
TEST_F(CommandLineRequestTest, PausedSetsTheTimeWithoutStarting) {
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(5000);
    CommandLineRequest request = Times({300});
    request.paused = true;
    ASSERT_TRUE(m_dlg->TakeRequest(request));
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"Start", ButtonText(IDC_BTN_START_STOP));
    EXPECT_STREQ(L"00:05:00 000", Shown());
    Click(IDC_BTN_START_STOP);
    Tick(1000);
    EXPECT_STREQ(L"00:04:59 000", Shown());
}

TEST_F(CommandLineRequestTest, RoundsRunOneAfterAnotherEachWithItsAlert) {
    StoreEvent(0, 0); // sound, once
    Open();
    ASSERT_TRUE(m_dlg->TakeRequest(Times({10, 5}, 2)));
    // Each run first shows its own time. After 1 s the tip gives the seconds left and the
    // position; for run 1 that is "00:00:04 (2/4)". Sounds number `run` before expiry and `run +
    // 1` after it.
    const int expected[] = {10, 5, 10, 5};
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        const CString position = CString(L"Vantora (") + std::to_wstring(run + 1).c_str() + L"/4)";
        EXPECT_STREQ(position, Caption());
        EXPECT_TRUE(m_dlg->m_bRunning);
        EXPECT_EQ(expected[run], m_dlg->m_nRangeSeconds);
        Tick(1000);
        CString tip;
        tip.Format(L"Current Timer: 00:00:%02d (%d/4)", expected[run] - 1, run + 1);
        EXPECT_STREQ(tip, TrayTip());
        EXPECT_EQ(static_cast<size_t>(run), s_sounds.size());
        // The remaining expected-1 seconds bring the run to zero, and the next run starts at once
        // because the alert plays only once.
        Tick((expected[run] - 1) * 1000ULL); // expires
        EXPECT_EQ(static_cast<size_t>(run + 1), s_sounds.size());
    }
    // After the last run the plan is back at its first, stopped.
    EXPECT_FALSE(m_dlg->m_bRunning);
    // The plan keeps its position count even after it ends: the caption and tip still show (1/4)
    // rather than the plain title.
    EXPECT_STREQ(L"Vantora (1/4)", Caption());
    EXPECT_STREQ(L"00:00:10 000", Shown());
    EXPECT_STREQ(L"Current Timer: Timer Ready! (1/4)", TrayTip());
    EXPECT_EQ(4u, s_sounds.size());
}

TEST_F(CommandLineRequestTest, AlertsUntilStopLetTheNextRoundStartAtStop) {
    StoreEvent(0, 1); // sound, until Stop
    Open();
    // Times({10, 5}) has one round, so there are two runs, told as (1/2) and (2/2).
    TakeAndExpire(Times({10, 5}), 10);
    EXPECT_TRUE(m_dlg->m_bContinuousPlaying);
    EXPECT_STREQ(L"00:00:00 000", Shown());
    EXPECT_STREQ(L"Current Timer: Timer Up! (1/2)", TrayTip());
    RepeatAlert();
    RepeatAlert();
    // One sound at expiry plus one for each of the two repeat ticks.
    EXPECT_EQ(3u, s_sounds.size());
    EXPECT_STREQ(L"Vantora (1/2)", Caption()); // the round waits for Stop
    Click(IDC_BTN_START_STOP);
    EXPECT_FALSE(m_dlg->m_bContinuousPlaying);
    EXPECT_TRUE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"Vantora (2/2)", Caption());
    EXPECT_STREQ(L"00:00:05 000", Shown());
    Tick(5000);
    EXPECT_TRUE(m_dlg->m_bContinuousPlaying);
    // Stop at the end of the last round does not start another run. It stops and goes back to the
    // first time.
    Click(IDC_BTN_START_STOP); // the last round: back to the first, stopped
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"Vantora (1/2)", Caption());
    EXPECT_STREQ(L"00:00:10 000", Shown());
}

// After zero the round waits for Stop whenever something goes on there (the alert repeating,
// the readout counting on, or both); Stop then starts the next round.
TEST_F(CommandLineRequestTest, StopAfterZeroStartsTheNextRound) {
    // The three cases turn on a repeating alert, counting on past zero, or both. In each case
    // Stop, not the clock, has to move the plan on.
    struct Case {
        const char* what;
        int notifyTimes;
        int countOn;
    } cases[] = {
        {"alerts until Stop", 1, 0},
        {"one alert, counting on", 0, 1},
        {"alerts until Stop, counting on", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty test key so the previous case's alert settings do not
        // carry over. The m_dlg.reset() at the end destroys the window, so the next Open builds a
        // fresh one.
        App().DeleteTestRegistryKey();
        StoreEvent(0, c.notifyTimes);
        StoreAlert(L"CountOn_Enabled", c.countOn);
        Open();
        TakeAndExpire(Times({10, 5}), 10);
        // The first run reached zero but is still "running" because something goes on after zero.
        ASSERT_TRUE(m_dlg->m_bRunning);
        EXPECT_STREQ(L"Vantora (1/2)", Caption()) << "the round did not wait for Stop";
        Click(IDC_BTN_START_STOP);
        EXPECT_TRUE(m_dlg->m_bRunning);
        EXPECT_STREQ(L"Vantora (2/2)", Caption());
        EXPECT_STREQ(L"00:00:05 000", Shown());
        m_dlg.reset();
    }
}

TEST_F(CommandLineRequestTest, StopPausesTheRoundAndResetGoesBackToTheFirst) {
    StoreEvent(0, 0);
    Open();
    // The 10 s run expires and run 2/4 of 5 s starts. Two seconds later Stop leaves 3 s, which
    // Start resumes from.
    TakeAndExpire(Times({10, 5}, 2), 10);
    EXPECT_STREQ(L"Vantora (2/4)", Caption());
    Tick(2000);
    Click(IDC_BTN_START_STOP);
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"Vantora (2/4)", Caption());
    EXPECT_STREQ(L"00:00:03 000", Shown());
    Click(IDC_BTN_START_STOP);
    Tick(1000);
    EXPECT_STREQ(L"00:00:02 000", Shown());
    // Reset goes back to the first time of the plan (10 s), not to the time of the current run.
    Click(IDC_BTN_RESET);
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"Vantora (1/4)", Caption());
    EXPECT_STREQ(L"00:00:10 000", Shown());
    EXPECT_EQ(10, m_dlg->m_nRangeSeconds);
}

TEST_F(CommandLineRequestTest, NewTimesReplaceARunningPlan) {
    StoreEvent(0, 1);
    Open();
    // Three rounds of {10, 5} make six runs. The first has expired and is repeating its alert when
    // new times arrive.
    TakeAndExpire(Times({10, 5}, 3), 10); // alerting in the first of six runs
    ASSERT_TRUE(m_dlg->TakeRequest(Times({60})));
    EXPECT_FALSE(m_dlg->m_bContinuousPlaying);
    EXPECT_TRUE(m_dlg->m_bRunning);
    // A single time with one round replaces the plan entirely: the count leaves the caption and
    // the repeating alert ends.
    EXPECT_STREQ(L"Vantora", Caption());
    EXPECT_STREQ(L"00:01:00 000", Shown());
    Tick(1000);
    EXPECT_STREQ(L"Current Timer: 00:00:59", TrayTip());
}

TEST_F(CommandLineRequestTest, CommandsActOnTheCountdown) {
    const struct Case {
        RequestCommand command;
        bool runningBefore;
        bool runningAfter;
        // With a one-minute range, a countdown that ran before the command has counted one second
        // (00:00:59). A reset or never-started countdown shows the full minute. None leaves it
        // running.
        const wchar_t* shown; // counted one second when it ran before the command
    } cases[] = {
        {RequestCommand::Start, false, true, L"00:01:00 000"},
        {RequestCommand::Start, true, true, L"00:00:59 000"},
        {RequestCommand::Stop, true, false, L"00:00:59 000"},
        {RequestCommand::Stop, false, false, L"00:01:00 000"},
        {RequestCommand::Toggle, false, true, L"00:01:00 000"},
        {RequestCommand::Toggle, true, false, L"00:00:59 000"},
        {RequestCommand::Reset, true, false, L"00:01:00 000"},
        {RequestCommand::Reset, false, false, L"00:01:00 000"},
        {RequestCommand::None, true, true, L"00:00:59 000"},
    };
    // Stored once before the loop; each Open in the loop reads it again.
    StoreRange(3); // "1 minute"
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.command) << " " << c.runningBefore);
        Open();
        if (c.runningBefore) {
            Click(IDC_BTN_START_STOP);
            Tick(1000);
        }
        EXPECT_TRUE(m_dlg->TakeRequest(Command(c.command)));
        EXPECT_EQ(c.runningAfter, static_cast<bool>(m_dlg->m_bRunning));
        EXPECT_STREQ(c.runningAfter ? L"Stop" : L"Start", ButtonText(IDC_BTN_START_STOP));
        EXPECT_STREQ(c.shown, Shown());
        m_dlg.reset();
    }
}

TEST_F(CommandLineRequestTest, StopEndsAlertsThatRepeat) {
    StoreRange(1); // "10 seconds"
    StoreEvent(0, 1);
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    ASSERT_TRUE(m_dlg->m_bContinuousPlaying);
    ASSERT_TRUE(m_dlg->TakeRequest(Command(RequestCommand::Stop)));
    EXPECT_FALSE(m_dlg->m_bRunning);
    EXPECT_FALSE(m_dlg->m_bContinuousPlaying);
    EXPECT_STREQ(L"00:00:10 000", Shown());
}

TEST_F(CommandLineRequestTest, TrayHidesTheWindowAndShowBringsItBack) {
    Open();
    m_dlg->ShowWindow(SW_SHOW);
    ASSERT_TRUE(m_dlg->TakeRequest(Tray()));
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    // The window is hidden but the tray icon is shown, so the icon can bring it back.
    EXPECT_FALSE(m_dlg->m_TrayIcon.m_bHidden);
    ASSERT_TRUE(m_dlg->TakeRequest(Command(RequestCommand::Show)));
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    // Show also brings the window to the foreground, not only makes it visible.
    EXPECT_EQ(m_dlg->m_hWnd, ::GetForegroundWindow());
    // Minimised from the caption, it comes back too.
    m_dlg->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(m_dlg->IsIconic());
    ASSERT_TRUE(m_dlg->TakeRequest(Command(RequestCommand::Show)));
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    EXPECT_FALSE(m_dlg->IsIconic());
}

TEST_F(CommandLineRequestTest, TrayKeepsTheWindowWhenTheIconCannotBeShown) {
    // Tray gives up hiding when the shell refuses the icon, because nothing would be left to
    // restore the window.
    s_shellAnswer = FALSE; // the shell takes no icon: nothing could bring the window back
    Open();
    m_dlg->ShowWindow(SW_SHOW);
    ASSERT_TRUE(m_dlg->TakeRequest(Tray()));
    EXPECT_TRUE(m_dlg->IsWindowVisible());
}

TEST_F(CommandLineRequestTest, TheFirstCopyTakesItsOwnRequestAsItOpens) {
    StoreEvent(0, 0);
    // Set before Open, so the window takes the request while it opens, without a separate
    // TakeRequest call.
    m_initialRequest = Times({2, 1});
    Open();
    EXPECT_TRUE(m_dlg->m_bRunning);
    EXPECT_STREQ(L"Vantora (1/2)", Caption());
    EXPECT_STREQ(L"00:00:02 000", Shown());
    // The first run of 2 s expires with one sound, and the second run of the plan starts.
    Tick(2000);
    EXPECT_EQ(1u, s_sounds.size());
    EXPECT_STREQ(L"Vantora (2/2)", Caption());
}

namespace {
// Runs the window modally with `request` as its command line's and drives it with `steps`.
void RunWithRequest(const CommandLineRequest& request,
                    std::function<void(CModalDriver&, CVantoraDlg&)> steps) {
    CVantoraDlg dlg;
    // The request must be in place before DoModal, which takes it while the window starts.
    dlg.m_initialRequest = request;
    // Cleared after DoModal returns so the app does not keep pointing at a dialog that is about to
    // go out of scope.
    AfxGetApp()->m_pMainWnd = &dlg;
    CModalDriver driver;
    // Steps are queued before DoModal and run while its modal loop runs. A step that returns false
    // is tried again later.
    steps(driver, dlg);
    dlg.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.TimedOut());
}
} // namespace

TEST_F(CommandLineRequestTest, StartsHiddenInTheTrayAndNeverShowsUntilAsked) {
    CommandLineRequest request = Times({300});
    request.tray = true;
    bool everVisible = false;
    RunWithRequest(request, [&](CModalDriver& driver, CVantoraDlg& dlg) {
        driver
            .Then([&] {
                // Visibility is sampled on every try until startup finishes, so a brief show
                // during startup would still be caught.
                everVisible = everVisible || dlg.IsWindowVisible();
                return dlg.m_bStartupFinished != FALSE;
            })
            .Then([&] {
                everVisible = everVisible || dlg.IsWindowVisible();
                EXPECT_FALSE(everVisible);
                EXPECT_FALSE(dlg.m_TrayIcon.m_bHidden);
                EXPECT_TRUE(dlg.m_bRunning);
                EXPECT_TRUE(dlg.TakeRequest(Command(RequestCommand::Show)));
                EXPECT_TRUE(dlg.IsWindowVisible());
                EXPECT_TRUE(dlg.TakeRequest(Command(RequestCommand::Exit)));
                return true;
            });
    });
    // Checked again after DoModal returns, since Exit ended the modal loop and that is when the
    // settings are stored.
    EXPECT_FALSE(everVisible);
    // Exit stored the settings the sheet holds, not the command line's five minutes.
    EXPECT_EQ(9, StoredRangeIndex());
}

TEST_F(CommandLineRequestTest, ExitWaitsForAnOpenDialogToClose) {
    HWND about = nullptr;
    RunWithRequest(CommandLineRequest(), [&](CModalDriver& driver, CVantoraDlg& dlg) {
        driver
            .Then([&] {
                if (!dlg.m_bStartupFinished)
                    return false;
                // Posted rather than sent, so the About box opens in the modal loop after this
                // step returns and a later step can find it.
                dlg.PostMessage(WM_COMMAND, ID_MENU_ABOUT);
                return true;
            })
            .Then([&] {
                about = FindThreadWindow(L"#32770", L"About Vantora");
                if (!about)
                    return false;
                // While the About box is open, Exit is refused (false), the main window survives,
                // and the About box keeps the foreground.
                EXPECT_FALSE(dlg.TakeRequest(Command(RequestCommand::Exit)));
                EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
                EXPECT_EQ(about, ::GetForegroundWindow());
                ::PostMessageW(about, WM_COMMAND, IDOK, 0);
                return true;
            })
            .Then([&] {
                // Waits until the About box is destroyed; only then is Exit taken and the modal
                // loop ended.
                if (::IsWindow(about))
                    return false;
                EXPECT_TRUE(dlg.TakeRequest(Command(RequestCommand::Exit)));
                return true;
            });
    });
    // Proves the About box was actually found, so the refusal checks above really ran.
    EXPECT_NE(nullptr, about);
}
