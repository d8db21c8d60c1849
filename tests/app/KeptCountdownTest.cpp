// A countdown outlives the window: it is kept in the profile at each change of its state, so a
// window that goes without its close path (as at a crash, a kill or the end of the session)
// leaves it for the next window to take back. The user's own ending forgets it, unless the user
// wants it kept.
#include "app/MainWindowFixture.h"
#include "resource.h"
#include "settings/CountdownRecordProfile.h"

#include <functional>
#include <string>

namespace {
struct TakeBackCase {
    const char* name;
    int rangeSeconds;
    int notifyTimes;        // 0: the alert once; else it repeats until Stop
    int warningSeconds;     // 0: no warning
    std::vector<int> times; // a command line's times, run one after another; empty: the range
    bool pauseAt;           // stop the countdown after runMs
    ULONGLONG runMs;        // counted before the window goes
    long long closedMs;     // how long no window runs
    const wchar_t* shown;   // the readout's hours, minutes and seconds in the next window
    bool running;
    bool toldRanOut; // one balloon, and the tray tip, say when it ran out
};

CString Cells(const CString& shown) {
    return shown.Left(8);
}
} // namespace

class KeptCountdownTest : public MainWindowTest {
protected:
    KeptCountdownTest() { m_takeBackKept = true; }

    // A window gone without its close path: what a crash, a kill or the session's end leaves.
    void Kill() { m_dlg.reset(); }
    static bool Kept() { return ReadCountdownRecord(kMainCountdownSection).has_value(); }
};

TEST_F(KeptCountdownTest, TheNextWindowTakesBackWhatAnEndNotChosenLeft) {
    const TakeBackCase cases[] = {
        {"running on", 600, 0, 0, {}, false, 3000, 5000, L"00:09:52", true, false},
        {"stopped keeps its time left",
         60,
         0,
         0,
         {},
         true,
         7000,
         3600000,
         L"00:00:53",
         false,
         false},
        {"ran out while closed", 3, 0, 0, {}, false, 1000, 5000, L"00:00:03", false, true},
        {"alerting until Stop", 2, 1, 0, {}, false, 2000, 1000, L"00:00:02", false, true},
        {"a round ended while closed",
         0,
         0,
         0,
         {5, 3},
         false,
         1000,
         10000,
         L"00:00:03",
         false,
         true},
        {"inside its warning", 60, 0, 30, {}, false, 40000, 0, L"00:00:20", true, false},
    };
    for (const TakeBackCase& row : cases) {
        SCOPED_TRACE(row.name);
        App().DeleteTestRegistryKey();
        StoreRange(0, 0, 0, row.rangeSeconds);
        StoreEvent(2, row.notifyTimes);
        if (row.warningSeconds)
            StoreWarning(row.warningSeconds, 0);
        m_initialRequest = CommandLineRequest{};
        m_initialRequest.times = row.times;
        Open();
        m_initialRequest = CommandLineRequest{};
        if (row.times.empty())
            Click(IDC_BTN_START_STOP);
        for (ULONGLONG ms = 0; ms < row.runMs; ms += 500)
            Tick(500);
        if (row.pauseAt)
            Click(IDC_BTN_START_STOP);
        Kill();
        m_now += static_cast<ULONGLONG>(row.closedMs);
        m_utcNow += row.closedMs * kTicksPerMs;
        s_sounds.clear();
        s_balloons.clear();

        Open();
        EXPECT_STREQ(row.shown, Cells(Shown()));
        EXPECT_EQ(row.running, static_cast<bool>(m_dlg->m_countdown.IsRunning()));
        EXPECT_FALSE(m_dlg->m_countdown.IsContinuousPlaying());
        EXPECT_TRUE(s_sounds.empty());
        if (row.toldRanOut) {
            ASSERT_EQ(1u, s_balloons.size());
            EXPECT_EQ(0u, s_balloons[0].text.find(L"The countdown ran out at "));
            EXPECT_NE(std::wstring::npos, s_balloons[0].text.find(L" while Vantora was closed."));
            EXPECT_STREQ(s_balloons[0].text.c_str(), TrayTip());
        } else {
            EXPECT_TRUE(s_balloons.empty());
        }
        // Running on, it reaches zero at the moment it was due; no warning comes for a mark
        // already behind it.
        Tick(1000);
        EXPECT_TRUE(s_sounds.empty());
        EXPECT_TRUE(row.toldRanOut ? s_balloons.size() == 1 : s_balloons.empty());
        m_dlg.reset();
    }
}

TEST_F(KeptCountdownTest, RunningOnNeverShowsMoreThanItsRange) {
    StoreRange(0, 0, 1, 0);
    Open();
    Click(IDC_BTN_START_STOP);
    Kill();
    // The clock was set back an hour while no window ran.
    m_utcNow -= 3600000LL * kTicksPerMs;
    Open();
    EXPECT_STREQ(L"00:01:00", Cells(Shown()));
    EXPECT_TRUE(m_dlg->m_countdown.IsRunning());
}

TEST_F(KeptCountdownTest, TheUsersOwnEndingForgetsIt) {
    struct Ending {
        const char* name;
        std::function<void(CVantoraDlg&)> end;
    };
    const Ending endings[] = {
        {"close box", [](CVantoraDlg& dlg) { dlg.SendMessage(WM_CLOSE); }},
        {"Escape", [](CVantoraDlg& dlg) { dlg.SendMessage(WM_COMMAND, IDCANCEL); }},
        {"Enter", [](CVantoraDlg& dlg) { dlg.SendMessage(WM_COMMAND, IDOK); }},
        {"Exit", [](CVantoraDlg& dlg) { dlg.SendMessage(WM_COMMAND, ID_MENU_EXIT); }},
        {"exit command",
         [](CVantoraDlg& dlg) {
             CommandLineRequest exit;
             exit.command = RequestCommand::Exit;
             EXPECT_TRUE(dlg.TakeRequest(exit));
         }},
    };
    for (const int keep : {0, 1}) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(ending.name) + (keep ? " kept" : ""));
            App().DeleteTestRegistryKey();
            s_balloons.clear();
            StoreRange(0, 0, 10, 0);
            StoreAlert(L"KeepCountdown_Enabled", keep);
            Open();
            Click(IDC_BTN_START_STOP);
            Tick(2000);
            ending.end(*m_dlg);
            EXPECT_EQ(keep == 1, Kept());
            m_dlg.reset();
            Open();
            EXPECT_EQ(keep == 1, static_cast<bool>(m_dlg->m_countdown.IsRunning()));
            EXPECT_STREQ(keep ? L"00:09:58" : L"00:10:00", Cells(Shown()));
            if (!keep) {
                EXPECT_STREQ(L"Vantora", TrayTip()); // as at a first start: nothing to tell
                EXPECT_TRUE(s_balloons.empty());
            }
            m_dlg.reset();
        }
    }
}

// Each change of the state is written when it happens; ticks write nothing.
TEST_F(KeptCountdownTest, WrittenAtEachChangeNeverAtATick) {
    using State = CountdownRecord::State;
    StoreRange(0, 0, 0, 10);
    StoreEvent(0, 1);
    Open();
    EXPECT_FALSE(Kept());
    struct Step {
        const char* name;
        std::function<void()> act;
        State state;
        long long leftMs;
    };
    const Step steps[] = {
        {"start", [this] { Click(IDC_BTN_START_STOP); }, State::Running, 0},
        {"stop", [this] { Click(IDC_BTN_START_STOP); }, State::Stopped, 8000},
        {"start again", [this] { Click(IDC_BTN_START_STOP); }, State::Running, 0},
        {"zero", [this] { Tick(7000); }, State::Alerting, 0},
        {"Stop after zero", [this] { Click(IDC_BTN_START_STOP); }, State::Ready, 0},
        {"start, stop",
         [this] {
             Click(IDC_BTN_START_STOP);
             Tick(1000);
             Click(IDC_BTN_START_STOP);
         },
         State::Stopped, 9000},
        {"reset", [this] { Click(IDC_BTN_RESET); }, State::Ready, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.state == State::Running)
            Tick(3000); // a tick while stopped changes nothing
        step.act();
        const std::optional<CountdownRecord> record = ReadCountdownRecord(kMainCountdownSection);
        ASSERT_EQ(step.state != State::Ready, record.has_value());
        if (!record)
            continue;
        EXPECT_EQ(step.state, record->state);
        EXPECT_EQ(10, record->rangeSeconds);
        if (step.state == State::Stopped) {
            EXPECT_EQ(step.leftMs, record->leftMs);
        }
        if (step.state != State::Running)
            continue;
        // Due at its zero, by the clock of the world.
        EXPECT_EQ(m_utcNow + m_dlg->m_countdown.RemainingMs() * kTicksPerMs, record->zeroAtUtc);
        // Wiped by hand, the record does not come back with the ticks.
        ClearCountdownRecord(kMainCountdownSection);
        Tick(1000);
        Tick(1000);
        EXPECT_FALSE(Kept());
    }
}

TEST_F(KeptCountdownTest, WindowsIsAskedToRestartItWhileACountdownIsKept) {
    StoreRange(0, 0, 10, 0);
    Open();
    EXPECT_TRUE(s_restarts.empty() || s_restarts.back().empty());
    Click(IDC_BTN_START_STOP);
    ASSERT_FALSE(s_restarts.empty());
    EXPECT_EQ(L"--resume", s_restarts.back());
    m_dlg->OnTrayMinimise();
    EXPECT_EQ(L"--resume --tray", s_restarts.back());
    m_dlg->OnTrayRestore();
    EXPECT_EQ(L"--resume", s_restarts.back());
    Click(IDC_BTN_RESET);
    EXPECT_EQ(L"", s_restarts.back());
}
