// The Alerts page's settings at work in the main window, with the countdown's clock moved by
// hand: the warning before zero, counting on after zero, the keep-awake request, the alert's own
// sound file, and a computer that slept through zero.
#include "app/KeepAwake.h"
#include "app/MainWindowFixture.h"
#include "framework/SoundPlayer.h"
#include "resource.h"
#include "support/ModalDriver.h"

#include <functional>
#include <string>
#include <vector>

namespace {
constexpr EXECUTION_STATE kHold = ES_CONTINUOUS | ES_SYSTEM_REQUIRED;
constexpr EXECUTION_STATE kRelease = ES_CONTINUOUS;

std::vector<EXECUTION_STATE> s_executionStates;

EXECUTION_STATE WINAPI RecordExecutionState(EXECUTION_STATE flags) {
    s_executionStates.push_back(flags);
    return ES_CONTINUOUS; // the state before, never 0: the request is taken
}
} // namespace

class AlertsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        s_executionStates.clear();
        CKeepAwake::s_pfnSetThreadExecutionState = RecordExecutionState;
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        CKeepAwake::s_pfnSetThreadExecutionState = ::SetThreadExecutionState;
    }

    // A case of a table begins with no window, no settings and nothing recorded.
    void Fresh() {
        m_dlg.reset();
        App().DeleteTestRegistryKey();
        s_sounds.clear();
        s_balloons.clear();
        s_executionStates.clear();
    }
    void Repeat() { m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CONTINUOUS); }
    std::vector<std::wstring> BalloonTexts() const {
        std::vector<std::wstring> texts;
        for (const RecordedBalloon& balloon : s_balloons)
            texts.push_back(balloon.text);
        return texts;
    }
    // Opens the settings sheet from the window, clears the check box `id` on the page that has
    // it, as a click does, and presses OK.
    void UncheckInTheSheet(int id) {
        bool unchecked = false;
        CModalDriver driver;
        driver.Then([&] {
            HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
            if (!sheet)
                return false;
            for (int index = 0; index < m_dlg->m_TimerSettings.GetPageCount(); ++index) {
                PropSheet_SetCurSel(sheet, nullptr, index);
                HWND box = ::GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), id);
                if (!box)
                    continue;
                ::SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
                ::SendMessageW(::GetParent(box), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                               reinterpret_cast<LPARAM>(box));
                unchecked = true;
                break;
            }
            ::SendMessageW(::GetDlgItem(sheet, IDOK), BM_CLICK, 0, 0);
            return true;
        });
        Click(IDC_BTN_TIMER_SETTINGS);
        EXPECT_TRUE(unchecked) << "no page has the check box " << id;
        EXPECT_TRUE(driver.Finished());
        EXPECT_FALSE(driver.TimedOut());
    }
    // The readout's hours, minutes and seconds, the sign with them.
    CString ShownTime() const {
        const CString text = Shown();
        const int space = text.Find(L' ');
        return space < 0 ? text : text.Left(space);
    }
};

TEST_F(AlertsTest, TheWarningComesOnceAtItsMarkWithTheSoundAndABalloon) {
    struct Case {
        int rangeMinutes, rangeSeconds, amount, unit;
        ULONGLONG toMarkMs; // from the start to the mark
        const wchar_t* text;
    } cases[] = {
        {2, 0, 1, 1, 60000, L"1 minute left"},
        {10, 0, 5, 1, 300000, L"5 minutes left"},
        {0, 30, 10, 0, 20000, L"10 seconds left"},
        {0, 30, 1, 0, 29000, L"1 second left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fresh();
        StoreRange(0, 0, c.rangeMinutes, c.rangeSeconds);
        StoreWarning(c.amount, c.unit);
        StoreEvent(0, 0); // the alert itself is the sound alone: any balloon is the warning's
        Open();
        Click(IDC_BTN_START_STOP);
        Tick(c.toMarkMs - 100);
        EXPECT_TRUE(s_balloons.empty()) << c.text << ": before the mark";
        EXPECT_TRUE(s_sounds.empty()) << c.text;
        Tick(100);
        EXPECT_EQ(std::vector<std::wstring>{c.text}, BalloonTexts());
        EXPECT_EQ(std::vector<std::wstring>{L"IDR_DEFAULTSOUND"}, s_sounds) << c.text;
        Tick(100);
        Tick((c.rangeMinutes * 60 + c.rangeSeconds) * 1000ULL - c.toMarkMs - 300);
        EXPECT_EQ(1u, s_balloons.size()) << c.text << ": a warning again";
        EXPECT_EQ(1u, s_sounds.size()) << c.text;
        Tick(200); // zero: the alert's sound, no second warning
        EXPECT_EQ(2u, s_sounds.size()) << c.text;
        EXPECT_EQ(1u, s_balloons.size()) << c.text;
    }
}

TEST_F(AlertsTest, ACountdownShorterThanTheWarningGivesNone) {
    StoreRange(1); // "10 seconds"
    StoreWarning(1, 1);
    StoreEvent(0, 0);
    Open();
    Click(IDC_BTN_START_STOP);
    for (int i = 0; i < 100; ++i)
        Tick(100);
    EXPECT_TRUE(s_balloons.empty());
    EXPECT_EQ(std::vector<std::wstring>{L"IDR_DEFAULTSOUND"}, s_sounds) << "the alert alone";
}

TEST_F(AlertsTest, StoppingAndStartingAcrossTheMarkWarnsOnceAndResetWarnsAgain) {
    StoreRange(0, 0, 0, 30);
    StoreWarning(10, 0);
    StoreEvent(0, 0);
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(20000);
    ASSERT_EQ(1u, s_balloons.size());
    Click(IDC_BTN_START_STOP); // stop past the mark
    m_now += 5000;
    Click(IDC_BTN_START_STOP);
    Tick(100);
    Click(IDC_BTN_START_STOP);
    Click(IDC_BTN_START_STOP);
    Tick(100);
    EXPECT_EQ(1u, s_balloons.size());
    EXPECT_EQ(1u, s_sounds.size());

    Click(IDC_BTN_RESET); // a new countdown: its own warning
    m_now += 30000;       // once the first warning's balloon has had its time
    Click(IDC_BTN_START_STOP);
    Tick(20000);
    EXPECT_EQ(2u, s_balloons.size());
}

TEST_F(AlertsTest, CountingOnShowsTheTimeSinceZeroAfterTheAlertOfEachNotifyMode) {
    for (int times : {0, 1}) {
        SCOPED_TRACE(times);
        Fresh();
        StoreRange(1); // "10 seconds"
        StoreEvent(2, times, L"Tea");
        StoreAlert(L"CountOn_Enabled", 1);
        Open();
        Click(IDC_BTN_START_STOP);
        Tick(10000);
        const char* mode = times ? "until Stop" : "once";
        EXPECT_EQ(L"-0:00:00", ShownTime()) << mode;
        EXPECT_EQ(std::vector<std::wstring>{L"Tea"}, BalloonTexts()) << mode;
        EXPECT_EQ(1u, s_sounds.size()) << mode;
        EXPECT_EQ(L"Stop", ButtonText(IDC_BTN_START_STOP)) << mode;

        for (int second = 0; second < 3; ++second) {
            Tick(1000);
            if (times)
                Repeat();
        }
        Tick(80000);
        EXPECT_EQ(L"-0:01:23", ShownTime()) << mode;
        EXPECT_EQ(L"-0:01:23", ButtonText(IDC_TIMER_DISPLAY)) << mode;
        EXPECT_EQ(L"Current Timer: Timer Up! 00:01:23 ago", TrayTip()) << mode;
        if (times)
            Repeat();
        EXPECT_EQ(L"Current Timer: Timer Up! 00:01:23 ago", TrayTip()) << mode;
        EXPECT_EQ(times ? 5u : 1u, s_sounds.size()) << mode << ": the alert as set";

        Tick(3600000);
        EXPECT_EQ(L"-1:01:23", ShownTime()) << mode;

        Click(IDC_BTN_START_STOP); // Stop ends it: the full range again
        EXPECT_EQ(L"00:00:10", ShownTime()) << mode;
        EXPECT_EQ(L"Current Timer: Timer Ready!", TrayTip()) << mode;
        EXPECT_EQ(L"Start", ButtonText(IDC_BTN_START_STOP)) << mode;
        Click(IDC_BTN_START_STOP); // and the next start is a new countdown
        Tick(1000);
        EXPECT_EQ(L"00:00:09", ShownTime()) << mode;
        m_dlg.reset();
    }
}

TEST_F(AlertsTest, ResetEndsCountingOn) {
    StoreRange(1);
    StoreAlert(L"CountOn_Enabled", 1);
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(12000);
    EXPECT_EQ(L"-0:00:02", ShownTime());
    Click(IDC_BTN_RESET);
    EXPECT_EQ(L"00:00:10", ShownTime());
    Click(IDC_BTN_START_STOP);
    Tick(1000);
    EXPECT_EQ(L"00:00:09", ShownTime()) << "a new countdown";
}

TEST_F(AlertsTest, WithoutCountingOnZeroResetsAsBefore) {
    StoreRange(1);
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    EXPECT_EQ(L"00:00:10", ShownTime());
    EXPECT_EQ(L"Start", ButtonText(IDC_BTN_START_STOP));
}

// The request to stay awake, as the system is asked for it at each step.
TEST_F(AlertsTest, TheComputerIsKeptAwakeWhileCountingDownOrAlerting) {
    struct Case {
        const char* what;
        int times;   // notify times: 0 once, 1 until Stop
        int countOn; // counting on after zero
        std::function<void()> steps;
        std::vector<EXECUTION_STATE> expected;
    };
    const Case cases[] = {
        {"Stop", 0, 0, [this] { Click(IDC_BTN_START_STOP); }, {kHold, kRelease}},
        {"Reset", 0, 0, [this] { Click(IDC_BTN_RESET); }, {kHold, kRelease}},
        {"zero with once", 0, 0, [this] { Tick(10000); }, {kHold, kRelease}},
        {"zero with once, counting on", 0, 1, [this] { Tick(10000); }, {kHold, kRelease}},
        {"zero until Stop",
         1,
         0,
         [this] {
             Tick(10000);
             Repeat();
         },
         {kHold}},
        {"zero until Stop, then Stop",
         1,
         1,
         [this] {
             Tick(10000);
             Repeat();
             Click(IDC_BTN_START_STOP);
         },
         {kHold, kRelease}},
        {"turned off at the sheet's OK while counting down",
         0,
         0,
         [this] { UncheckInTheSheet(IDC_CHECK_KEEP_AWAKE); },
         {kHold, kRelease}},
        {"close", 0, 0, [this] { m_dlg->SendMessage(WM_CLOSE); }, {kHold, kRelease}},
        {"the window goes", 0, 0, [this] { m_dlg.reset(); }, {kHold, kRelease}},
    };
    for (const Case& c : cases) {
        Fresh();
        StoreRange(1);
        StoreEvent(0, c.times);
        StoreAlert(L"CountOn_Enabled", c.countOn);
        Open();
        EXPECT_TRUE(s_executionStates.empty()) << c.what << ": asked before any countdown";
        Click(IDC_BTN_START_STOP);
        Tick(100);
        c.steps();
        EXPECT_EQ(c.expected, s_executionStates) << c.what;
    }
}

TEST_F(AlertsTest, SwitchedOffTheSystemIsNeverAsked) {
    StoreRange(1);
    StoreAlert(L"KeepAwake_Enabled", 0);
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    Click(IDC_BTN_START_STOP);
    m_dlg.reset();
    EXPECT_TRUE(s_executionStates.empty());
}

// The countdown's clock counts the time the computer slept: the first tick after waking finds
// zero passed, gives the alert at once and counts on from zero, not from waking.
TEST_F(AlertsTest, AZeroThatFellInsideASleepAlertsAtTheFirstTickAfterWaking) {
    StoreRange(5); // "10 minutes"
    StoreWarning(1, 1);
    StoreEvent(0, 0);
    StoreAlert(L"CountOn_Enabled", 1);
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(100);
    EXPECT_TRUE(s_sounds.empty());
    Tick(3600000); // an hour asleep
    EXPECT_EQ(std::vector<std::wstring>{L"IDR_DEFAULTSOUND"}, s_sounds) << "the alert, no warning";
    EXPECT_TRUE(s_balloons.empty());
    EXPECT_EQ(L"-0:50:00", ShownTime());
    EXPECT_EQ(L"Current Timer: Timer Up! 00:50:00 ago", TrayTip());
}
