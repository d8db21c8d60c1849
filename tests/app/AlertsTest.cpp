// The Alerts page's settings at work in the main window, with the countdown's clock moved by
// hand: the warning before zero, counting on after zero, the keep-awake request, the alert's own
// sound file (read when it plays, away from the window's thread, and nothing cutting the
// warning's sound short), and a computer that slept through zero.
#include "app/KeepAwake.h"
#include "app/MainWindowFixture.h"
#include "framework/SoundPlayer.h"
#include "settings/AlertSound.h"
#include "support/FakeSoundDevice.h"
#include "support/ModalDriver.h"
#include "support/SoundRecorder.h"
#include "support/StalledPipe.h"
#include "support/WaveFiles.h"
#include "resource.h"

#include <functional>
#include <memory>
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

// Runs the settings sheet from the main window's Settings button while the steps act on it.
void RunSettings(CVantoraDlg& dlg, CModalDriver& driver) {
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_TIMER_SETTINGS, BN_CLICKED), 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.TimedOut());
}

HWND SettingsSheet() {
    return FindThreadWindow(L"#32770", L"Timer Settings");
}

void PressSheetButton(int id) {
    SendMessageW(GetDlgItem(SettingsSheet(), id), BM_CLICK, 0, 0);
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
    // The sound of the file at path as the alert's, played once at zero.
    static void StoreSoundFile(const std::wstring& path, int source = 1) {
        StoreAlert(L"Sound_Source", source);
        StoreAlert(L"Sound_FilePath", path.c_str());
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

// The alert plays the chosen file's own bytes, and the built-in sound wherever the file is not
// chosen or will not play.
TEST_F(AlertsTest, TheAlertPlaysTheChosenFileOrElseTheBuiltInSound) {
    CScratchFolder folder(false);
    CFakeSoundDevice device({0x1234});
    const Bytes ring = SoundLasting(300, 0x81);
    const std::wstring sound = folder.Write(L"ring.wav", ring);
    const struct {
        const char* what;
        int source; // 0 built-in, 1 the file
        std::wstring path;
        Bytes played; // empty: the built-in sound
    } cases[] = {
        {"the file chosen", 1, sound, ring},
        {"the file chosen, its path in quotes", 1, L"\"" + sound + L"\"", ring},
        {"built-in chosen, a file still named", 0, sound, {}},
        {"the file chosen, none named", 1, L"", {}},
        {"the file missing", 1, folder.Missing(L"gone.wav"), {}},
        {"no WAV sound", 1, folder.Write(L"text.wav", Bytes(100, 'a')), {}},
        {"a format no device plays",
         1,
         folder.Write(L"odd.wav", WaveFile({WaveChunk("fmt ", PcmFormat(1, 0x1234)),
                                            WaveChunk("data", Bytes(100, 0x80))})),
         {}},
        {"too large for a sound",
         1,
         folder.Write(L"long.wav", SoundLasting(CAlertSound::kMaxWaveBytes / 8)),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        StoreRange(1); // "10 seconds"
        StoreEvent(0, 0);
        StoreSoundFile(c.path, c.source);
        Open();
        CSoundRecorder sounds;
        Click(IDC_BTN_START_STOP);
        Tick(10000);
        ASSERT_TRUE(sounds.WaitFor(1));
        const RecordedSound played = sounds.Played()[0];
        if (c.played.empty()) {
            EXPECT_EQ(L"IDR_DEFAULTSOUND", played.name);
            EXPECT_EQ(CAlertSound::kBuiltInSoundFlags, played.flags);
        } else {
            EXPECT_EQ(L"<memory>", played.name);
            EXPECT_TRUE(c.played == played.bytes) << "not the file's bytes";
            EXPECT_EQ(CAlertSound::kFileSoundFlags, played.flags);
        }
        EXPECT_EQ(1u, sounds.Count());
        m_dlg.reset();
    }
}

// Start-up reads no file: what plays is the file as it is when the alert comes.
TEST_F(AlertsTest, TheFileIsReadWhenItPlaysNotAtStartUp) {
    CScratchFolder folder(false);
    const std::wstring sound = folder.Write(L"ring.wav", SoundLasting(200, 0x11));
    StoreRange(1);
    StoreEvent(0, 0);
    StoreSoundFile(sound);
    Open();
    const Bytes later = SoundLasting(300, 0x22);
    ASSERT_EQ(sound, folder.Write(L"ring.wav", later));
    CSoundRecorder sounds;
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    ASSERT_TRUE(sounds.WaitFor(1));
    EXPECT_TRUE(later == sounds.Played()[0].bytes) << "the sound read at start-up played";
}

// A file on a server that does not answer holds up neither the window nor the next alerts: the
// window goes on counting and answering, an alert due while the file is still being read gives
// the built-in sound, and so does the one whose file never came.
TEST_F(AlertsTest, AFileThatDoesNotAnswerDelaysNothing) {
    CStalledPipe stalled;
    ASSERT_TRUE(stalled.Made());
    StoreRange(1);
    StoreEvent(0, 1); // every second until Stop
    StoreSoundFile(stalled.Path());
    Open();
    CSoundRecorder sounds;
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    ASSERT_TRUE(stalled.WaitForReaders(1)) << "the file was never asked for";
    EXPECT_EQ(0u, sounds.Count());
    Repeat();
    ASSERT_TRUE(sounds.WaitFor(1));
    EXPECT_EQ(L"IDR_DEFAULTSOUND", sounds.Played()[0].name);
    Click(IDC_BTN_START_STOP);
    EXPECT_EQ(L"Start", ButtonText(IDC_BTN_START_STOP));
    stalled.Release();
    ASSERT_TRUE(sounds.WaitFor(2));
    EXPECT_EQ(L"IDR_DEFAULTSOUND", sounds.Played()[1].name);
}

// The warning's sound plays to its end: nothing the program does while it plays (the countdown
// going on, the settings accepted unchanged, the Alerts page opened and its file box left) stops
// or replaces it. The alert at zero, past its end, still plays.
TEST_F(AlertsTest, NothingStopsTheWarningsSoundBeforeItEnds) {
    CScratchFolder folder(false);
    const Bytes ring = SoundLasting(3000);
    const std::wstring sound = folder.Write(L"ring.wav", ring);
    const struct {
        const char* what;
        std::function<void()> meanwhile;
    } cases[] = {
        {"the countdown goes on", [] {}},
        {"the settings accepted unchanged",
         [this] {
             CModalDriver driver;
             driver.Then([] { return SettingsSheet() != nullptr; }).Then([] {
                 PressSheetButton(IDOK);
                 return true;
             });
             RunSettings(*m_dlg, driver);
         }},
        {"the Alerts page opened, its file box left, and cancelled",
         [this] {
             CModalDriver driver;
             driver.Then([] { return SettingsSheet() != nullptr; })
                 .Then([] {
                     PropSheet_SetCurSel(SettingsSheet(), nullptr, 2);
                     return true;
                 })
                 .Then([] {
                     HWND page = PropSheet_GetCurrentPageHwnd(SettingsSheet());
                     HWND box = GetDlgItem(page, IDC_EDIT_SOUND_FILE);
                     if (!box || WindowText(GetDlgItem(page, IDC_SOUND_FILE_STATE)) != L"")
                         return false;
                     for (int time = 0; time < 2; ++time) {
                         SetFocus(box);
                         SetFocus(GetDlgItem(page, IDC_CHECK_COUNT_ON));
                     }
                     PressSheetButton(IDCANCEL);
                     return true;
                 });
             RunSettings(*m_dlg, driver);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        StoreRange(0, 0, 0, 30);
        StoreWarning(10, 0);
        StoreEvent(0, 0);
        StoreSoundFile(sound);
        Open();
        CSoundRecorder sounds;
        Click(IDC_BTN_START_STOP);
        Tick(20000);
        ASSERT_TRUE(sounds.WaitFor(1));
        EXPECT_TRUE(ring == sounds.Played()[0].bytes) << "the warning's sound";
        c.meanwhile();
        for (int tick = 0; tick < 30; ++tick)
            Tick(100); // the sound's three seconds
        EXPECT_EQ(1u, sounds.Count()) << "something stopped or replaced the warning's sound";
        Tick(7000);
        ASSERT_TRUE(sounds.WaitFor(2)) << "the alert at zero";
        EXPECT_TRUE(ring == sounds.Played()[1].bytes);
        m_dlg.reset();
    }
}
