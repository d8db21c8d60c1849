// A second launch while Vantora runs, as a user (or a shortcut, or a script) makes one: the
// built program started twice as processes of their own, the running copy read back from
// outside.
#include "acceptance/OutsideWindows.h"
#include "acceptance/ProgramProcess.h"
#include "acceptance/TestPrefix.h"
#include "support/AccessibleProbe.h"
#include "support/LongestCommandLine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// A fresh Wine process can take a while on a busy machine; nothing else should come near.
constexpr DWORD kStartLimitMs = 30000;
constexpr DWORD kStepLimitMs = 10000;
// A second launch waits for a copy that is starting; it must still end well within this.
constexpr DWORD kLaunchLimitMs = 45000;

const wchar_t kRangeKey[] = L"Software\\Brisko Inc.\\Vantora\\TimerSettings\\TimerRangeOptions";
const wchar_t kRangeIndexName[] = L"TimerRangeOptions_TimerRange_ComboIndex";
// The main window's Start/Stop button and countdown readout.
constexpr int kStartStop = 1108;
constexpr int kCountdown = 1111;

HWND MainWindowOf(const CProgramProcess& program) {
    return FindProcessWindow(program.Id(), L"#32770", L"Vantora");
}

// Every value under the program's range key, name and data, for comparing before and after.
std::wstring RangeValues() {
    std::wstring all;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRangeKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return L"<no key>";
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameChars = 256, type = 0, value = 0, size = sizeof(value);
        if (RegEnumValueW(key, i, name, &nameChars, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                          &size) != ERROR_SUCCESS)
            break;
        all += std::wstring(name) + L"=" + std::to_wstring(value) + L";";
    }
    RegCloseKey(key);
    return all;
}

class RunningCopyTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InTestPrefix());
        DeleteProgramSettings();
    }

    void TearDown() override {
        // The copies that ran are ended whatever happened (each object ends its own).
        m_first.reset();
        m_second.reset();
        DeleteProgramSettings();
    }

    // Starts the running copy and waits for its main window.
    HWND StartFirst() {
        m_first = std::make_unique<CProgramProcess>();
        if (testing::AssertionResult started = m_first->Start(ProgramPath()); !started) {
            ADD_FAILURE() << started.message();
            return nullptr;
        }
        HWND main = nullptr;
        WaitUntil([&] { return (main = MainWindowOf(*m_first)) != nullptr; }, kStartLimitMs);
        return main;
    }

    // A second launch with these arguments, run to its end; its exit code.
    DWORD Launch(const std::wstring& arguments) {
        m_second = std::make_unique<CProgramProcess>();
        if (testing::AssertionResult started = m_second->Start(ProgramPath(), arguments);
            !started) {
            ADD_FAILURE() << started.message();
            return STILL_ACTIVE;
        }
        if (!m_second->WaitForExit(kLaunchLimitMs))
            return STILL_ACTIVE;
        return m_second->ExitCode();
    }

    // A second launch that tells why it did nothing (bad input, or a request the running copy
    // did not do) in a message box, which is answered with OK, and ends; its exit code, and the
    // message in messageText.
    DWORD LaunchWithBadInput(const std::wstring& arguments, std::wstring& messageText) {
        m_second = std::make_unique<CProgramProcess>();
        if (testing::AssertionResult started = m_second->Start(ProgramPath(), arguments);
            !started) {
            ADD_FAILURE() << started.message();
            return STILL_ACTIVE;
        }
        HWND box = nullptr;
        WaitUntil([&] { return (box = FindProcessWindow(m_second->Id(), L"#32770", nullptr)); },
                  kStartLimitMs);
        if (!box)
            return STILL_ACTIVE;
        messageText = TextOf(FindDescendant(box, 0xFFFF));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        if (!m_second->WaitForExit(kStepLimitMs))
            return STILL_ACTIVE;
        return m_second->ExitCode();
    }

    static std::wstring ButtonText(HWND main, int id) { return TextOf(FindDescendant(main, id)); }

    static void HideInTray(HWND main) {
        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, kStepLimitMs))
            << "minimising did not hide the window";
    }

    std::unique_ptr<CProgramProcess> m_first;
    std::unique_ptr<CProgramProcess> m_second;
};
} // namespace

// Started again while it is hidden in the tray, Vantora opens no second window: the one that
// runs comes out of the tray, and the second launch ends at once.
TEST_F(RunningCopyTest, ASecondLaunchBringsTheCopyHiddenInTheTrayForward) {
    HWND main = StartFirst();
    ASSERT_NE(nullptr, main) << "the first copy showed no main window";
    HideInTray(main);

    EXPECT_EQ(0u, Launch(L""));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, kStepLimitMs))
        << "the running copy stayed in the tray";
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(m_first->IsRunning());

    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(m_first->WaitForExit(kStepLimitMs));
    EXPECT_EQ(0u, m_first->ExitCode());
}

// Commands from a second launch reach the copy hidden in the tray: stop stops its countdown and
// leaves it in the tray, show brings it out; each launch ends with 0 at once.
TEST_F(RunningCopyTest, StopAndShowReachTheCopyHiddenInTheTray) {
    HWND main = StartFirst();
    ASSERT_NE(nullptr, main) << "the first copy showed no main window";
    PostClick(FindDescendant(main, kStartStop));
    ASSERT_TRUE(WaitUntil([&] { return ButtonText(main, kStartStop) == L"Stop"; }, kStepLimitMs));
    HideInTray(main);

    EXPECT_EQ(0u, Launch(L"stop"));
    EXPECT_TRUE(WaitUntil([&] { return ButtonText(main, kStartStop) == L"Start"; }, kStepLimitMs))
        << "the countdown still runs";
    EXPECT_FALSE(IsWindowVisible(main));

    EXPECT_EQ(0u, Launch(L"show"));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, kStepLimitMs))
        << "the running copy stayed in the tray";
    EXPECT_TRUE(m_first->IsRunning());
}

// Two launches at the same moment: one becomes the running copy, the other hands itself over
// to it and ends; never two windows.
TEST_F(RunningCopyTest, TwoLaunchesAtOnceMakeOneCopy) {
    CProgramProcess a, b;
    ASSERT_TRUE(a.Start(ProgramPath()));
    ASSERT_TRUE(b.Start(ProgramPath()));
    const CProgramProcess* ended = nullptr;
    bool twoWindows = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            twoWindows = twoWindows || (MainWindowOf(a) && MainWindowOf(b));
            ended = !a.IsRunning() ? &a : !b.IsRunning() ? &b : nullptr;
            return ended != nullptr;
        },
        kLaunchLimitMs, 20))
        << "both launches still run";
    // A copy with a window of its own would not have ended by itself: this one handed over.
    EXPECT_EQ(0u, ended->ExitCode());
    EXPECT_FALSE(twoWindows);
    const CProgramProcess& running = ended == &a ? b : a;
    HWND main = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (main = MainWindowOf(running)) != nullptr; }, kStartLimitMs));
    EXPECT_TRUE(running.IsRunning());
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(running.WaitForExit(kStepLimitMs));
}

// Bad input is told and refused before anything else: exit code 2, and the copy that runs
// (hidden in the tray, counting down) and the stored settings are as they were.
TEST_F(RunningCopyTest, BadInputExitsWith2AndLeavesTheRunningCopyAndTheProfileAlone) {
    const DWORD fiveMinutes = 4;
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, kRangeKey, kRangeIndexName,
                                             REG_DWORD, &fiveMinutes, sizeof(fiveMinutes)));
    HWND main = StartFirst();
    ASSERT_NE(nullptr, main) << "the first copy showed no main window";
    PostClick(FindDescendant(main, kStartStop));
    ASSERT_TRUE(WaitUntil([&] { return ButtonText(main, kStartStop) == L"Stop"; }, kStepLimitMs));
    HideInTray(main);
    const std::wstring before = RangeValues();

    struct Case {
        std::wstring arguments;
        std::wstring named; // what the message must name
    } cases[] = {
        {L"fortnight", L"fortnight"},
        {L"25m --rounds 0", L"rounds"},
        {L"stop " + std::wstring(5000, L'5'), L"555"},
        {L"--paused", L"--paused needs a time"},
        {L"show --tray", L"--tray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.arguments.substr(0, 40)));
        std::wstring message;
        EXPECT_EQ(2u, LaunchWithBadInput(c.arguments, message));
        EXPECT_NE(std::wstring::npos, message.find(c.named)) << testing::PrintToString(message);
        EXPECT_TRUE(m_first->IsRunning());
        EXPECT_FALSE(IsWindowVisible(main)) << "the running copy came out of the tray";
        EXPECT_EQ(L"Stop", ButtonText(main, kStartStop)) << "the countdown was stopped";
        EXPECT_EQ(before, RangeValues());
    }
}

// --new starts another copy even though one runs, as every launch did before.
TEST_F(RunningCopyTest, NewStartsAnotherCopy) {
    HWND main = StartFirst();
    ASSERT_NE(nullptr, main) << "the first copy showed no main window";
    m_second = std::make_unique<CProgramProcess>();
    ASSERT_TRUE(m_second->Start(ProgramPath(), L"--new"));
    HWND other = nullptr;
    EXPECT_TRUE(
        WaitUntil([&] { return (other = MainWindowOf(*m_second)) != nullptr; }, kStartLimitMs))
        << "no second window";
    EXPECT_NE(main, other);
    if (other)
        PostMessageW(other, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(m_second->WaitForExit(kStepLimitMs));
}

// Started with a time, Vantora counts that time down at once and, at zero, alerts and shows it
// again, stopped. The time was this run's alone: the stored range is not it.
TEST_F(RunningCopyTest, StartedWithATimeItCountsThatTimeDownToZero) {
    m_first = std::make_unique<CProgramProcess>();
    ASSERT_TRUE(m_first->Start(ProgramPath(), L"0:05"));
    HWND main = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (main = MainWindowOf(*m_first)) != nullptr; }, kStartLimitMs));
    HWND countdown = FindDescendant(main, kCountdown);
    std::wstring shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = AccessibleOf(countdown).name;
            return shown > L"00:00:00" && shown < L"00:00:05";
        },
        kStepLimitMs, 20))
        << "the countdown did not run down from five seconds: " << testing::PrintToString(shown);
    EXPECT_TRUE(WaitUntil([&] { return ButtonText(main, kStartStop) == L"Start"; }, kStepLimitMs))
        << "the countdown did not end";
    EXPECT_EQ(L"00:00:05", AccessibleOf(countdown).name);

    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(m_first->WaitForExit(kStepLimitMs));
    const std::wstring stored = RangeValues();
    EXPECT_EQ(std::wstring::npos, stored.find(L"CustomSeconds=5;"))
        << testing::PrintToString(stored);
}

// A copy that runs goes to the tray when a second launch asks for it with --tray alone, and
// keeps counting there.
TEST_F(RunningCopyTest, TrayAloneSendsTheRunningCopyToTheTray) {
    HWND main = StartFirst();
    ASSERT_NE(nullptr, main) << "the first copy showed no main window";
    PostClick(FindDescendant(main, kStartStop));
    ASSERT_TRUE(WaitUntil([&] { return ButtonText(main, kStartStop) == L"Stop"; }, kStepLimitMs));

    EXPECT_EQ(0u, Launch(L"--tray"));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, kStepLimitMs))
        << "the running copy stayed on the screen";
    EXPECT_EQ(L"Stop", ButtonText(main, kStartStop));
    EXPECT_TRUE(m_first->IsRunning());
}

// The longest line the grammar takes reaches the running copy whole: its twenty times, rounds,
// --paused and --tray are all carried out.
TEST_F(RunningCopyTest, TheLongestLineReachesTheRunningCopy) {
    HWND main = StartFirst();
    ASSERT_NE(nullptr, main) << "the first copy showed no main window";
    std::wstring arguments;
    for (const std::wstring& word : LongestAcceptedCommandLine())
        arguments += (arguments.empty() ? L"\"" : L" \"") + word + L"\"";

    EXPECT_EQ(0u, Launch(arguments));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, kStepLimitMs))
        << "--tray was not carried out";
    EXPECT_EQ(L"Start", ButtonText(main, kStartStop)) << "--paused was not carried out";
    EXPECT_EQ(L"01:30:20", AccessibleOf(FindDescendant(main, kCountdown)).name);
    EXPECT_EQ(L"Vantora (1/1980)", TextOf(main));
}

// A request the running copy does not do is told, not dropped: with the About box open, exit
// is refused, the second launch says why and ends with 2, and the copy runs on.
TEST_F(RunningCopyTest, ARequestNotDoneIsTold) {
    HWND main = StartFirst();
    ASSERT_NE(nullptr, main) << "the first copy showed no main window";
    PostMessageW(main, WM_COMMAND, 1014, 0); // the system menu's About
    HWND about = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (about = FindProcessWindow(m_first->Id(), L"#32770", L"About Vantora")); },
        kStepLimitMs));

    std::wstring message;
    EXPECT_EQ(2u, LaunchWithBadInput(L"exit", message));
    EXPECT_NE(std::wstring::npos, message.find(L"close the window it has open first"))
        << testing::PrintToString(message);
    EXPECT_TRUE(m_first->IsRunning());
    EXPECT_TRUE(IsWindow(about));
}

// Stop, reset and exit with no copy running open nothing: exit code 1, no window.
TEST_F(RunningCopyTest, NothingToStopResetOrEndWhenNoCopyRuns) {
    for (const wchar_t* command : {L"stop", L"reset", L"exit"}) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(command)));
        m_second = std::make_unique<CProgramProcess>();
        ASSERT_TRUE(m_second->Start(ProgramPath(), command));
        bool windowShown = false;
        EXPECT_TRUE(WaitUntil(
            [&] {
                windowShown = windowShown || FindProcessWindow(m_second->Id(), nullptr, nullptr);
                return !m_second->IsRunning();
            },
            kLaunchLimitMs, 20))
            << "it still runs";
        EXPECT_FALSE(windowShown);
        EXPECT_EQ(1u, m_second->ExitCode());
    }
}
