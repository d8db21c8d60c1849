// A countdown outlives the program that counted it: the built program started as its own
// process, ended from outside the way a crash, a kill or the end of the session ends it, and
// started again; what the next start shows is read from the screen, the shell's balloons and
// the notification area's tips. The user's own close box forgets the countdown.
#include "acceptance/MainWindowReadouts.h"
#include "acceptance/OneProgramTest.h"
#include "acceptance/OutsideWindows.h"
#include "acceptance/ProgramProcess.h"
#include "acceptance/TestPrefix.h"
#include "support/AccessibleProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// A fresh Wine process can take a while on a busy machine; nothing else should come near.
constexpr DWORD kStartLimitMs = 30000;
constexpr DWORD kStepLimitMs = 10000;

const wchar_t kEventKey[] = L"Software\\Brisko Inc.\\Vantora\\TimerSettings\\TimerEventOptions";

// The main window's Start/Stop button and countdown readout.
constexpr int kStartStop = 1108;
constexpr int kCountdown = 1111;

// What the shell sends the tray icon's window: the icon's callback message, with its id.
constexpr UINT kTrayCallback = WM_APP + 10;
constexpr WPARAM kTrayIconId = 1252;

// A plain start's icon tip: no countdown has run, nothing is told.
const wchar_t kPlainStartTip[] = L"Vantora";
const wchar_t kAlertMessage[] = L"Tea is ready";

// How the program is ended without the user choosing it.
enum class Ending { Kill, LogOff };

const char* NameOf(Ending ending) {
    return ending == Ending::Kill ? "killed" : "logged off";
}

void StoreEventSetting(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, kEventKey, name, type, data, size));
}

// The alert both sounds and shows its message, and repeats every second until Stop: an alert
// given at the next start could not go unseen.
void StoreRepeatingAlertWithMessage() {
    const DWORD soundAndMessage = 2, untilStop = 1;
    StoreEventSetting(L"TimerEventOptions_TimerEvent_EventTypeComboIndex", REG_DWORD,
                      &soundAndMessage, sizeof(soundAndMessage));
    StoreEventSetting(L"TimerEventOptions_TimerEvent_EventNotifyTimesComboIndex", REG_DWORD,
                      &untilStop, sizeof(untilStop));
    StoreEventSetting(L"TimerEventOptions_TimerEvent_EventNotifyMessageContent", REG_SZ,
                      kAlertMessage, static_cast<DWORD>(sizeof(kAlertMessage)));
}

// Seconds of a readout's "HH:MM:SS", or -1 when it is not one.
int SecondsShown(const std::wstring& shown) {
    int hours = 0, minutes = 0, seconds = 0;
    if (shown.size() != 8 ||
        swscanf(shown.c_str(), L"%2d:%2d:%2d", &hours, &minutes, &seconds) != 3)
        return -1;
    return hours * 3600 + minutes * 60 + seconds;
}

// The local time of day "HH:MM" of a moment given as milliseconds of the test's clock, reckoned
// from the local time now.
std::wstring ClockAt(ULONGLONG tickMs) {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    FILETIME file{};
    SystemTimeToFileTime(&local, &file);
    ULARGE_INTEGER moment{};
    moment.LowPart = file.dwLowDateTime;
    moment.HighPart = file.dwHighDateTime;
    const long long back =
        static_cast<long long>(GetTickCount64()) - static_cast<long long>(tickMs);
    moment.QuadPart -= back * 10000;
    file.dwLowDateTime = moment.LowPart;
    file.dwHighDateTime = moment.HighPart;
    FileTimeToSystemTime(&file, &local);
    wchar_t text[8] = L"";
    swprintf(text, 8, L"%02u:%02u", local.wHour, local.wMinute);
    return text;
}

std::wstring RanOutNotice(const std::wstring& clock) {
    return L"The countdown ran out at " + clock + L" while Vantora was closed.";
}

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The notice among these texts that names one of the clocks, or empty.
std::wstring NoticeAmong(const std::vector<std::wstring>& texts,
                         const std::vector<std::wstring>& clocks) {
    for (const std::wstring& clock : clocks)
        if (Contains(texts, RanOutNotice(clock)))
            return RanOutNotice(clock);
    return std::wstring();
}

class ClosedWhileCountingTest : public OneProgramTest {
protected:
    // Starts the program with these arguments and waits for its main window, shown or (started
    // into the tray) hidden, and for its first picture when shown.
    HWND Start(const std::wstring& arguments, bool shown = true) {
        if (m_program)
            m_program->Terminate();
        m_program = std::make_unique<CProgramProcess>();
        if (testing::AssertionResult started = m_program->Start(ProgramPath(), arguments);
            !started) {
            ADD_FAILURE() << started.message();
            return nullptr;
        }
        HWND main = nullptr;
        if (!WaitUntil([&] { return (main = MainWindow(shown)) != nullptr; }, kStartLimitMs))
            ADD_FAILURE() << "started with " << testing::PrintToString(arguments)
                          << (m_program->IsRunning()
                                  ? ", still running"
                                  : ", ended with " + std::to_string(m_program->ExitCode()))
                          << "; its windows: " << testing::PrintToString(WindowsOfProgram());
        if (main && shown)
            WaitUntil([&] { return SecondsShown(CountdownShown(main)) >= 0; }, kStepLimitMs);
        return main;
    }

    // Each top-level window of the program as class, caption and whether it shows: what a
    // failed start had made.
    std::vector<std::wstring> WindowsOfProgram() const {
        std::vector<std::wstring> windows;
        for (HWND hWnd : ProcessWindows(m_program->Id()))
            windows.push_back(ClassOf(hWnd) + L" \"" + TextOf(hWnd) + L"\"" +
                              (IsWindowVisible(hWnd) ? L" shown" : L" hidden"));
        return windows;
    }

    // The program's main window; a hidden one only when shown is false. Hidden in the tray it
    // hangs below a hidden window of the program's own, which keeps it off the taskbar: a start
    // into the tray that is slow to be seen finds it there.
    HWND MainWindow(bool shown) const {
        for (HWND hWnd : ProcessWindows(m_program->Id())) {
            if (IsMainWindow(hWnd) && (!shown || IsWindowVisible(hWnd)))
                return hWnd;
            if (HWND below = FindWindowExW(hWnd, nullptr, L"#32770", L"Vantora"); below && !shown)
                return below;
        }
        return nullptr;
    }

    static bool IsMainWindow(HWND hWnd) {
        return ClassOf(hWnd) == L"#32770" && TextOf(hWnd) == L"Vantora";
    }

    // Ends the program as something other than the user does: at once, as a crash or a kill
    // would, or as Windows ends a session: it asks, tells the session ends, then ends it.
    void EndNotChosen(HWND main, Ending ending) {
        if (ending == Ending::LogOff) {
            EXPECT_EQ(TRUE, SendWithin(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, FALSE))
                << "the program refused to let the session end";
            SendWithin(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, 0);
        }
        m_program->Terminate();
        ASSERT_FALSE(m_program->IsRunning());
    }

    void CloseWithCaptionBox(HWND main) {
        PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(m_program->WaitForExit(kStepLimitMs)) << "the program did not end";
        EXPECT_EQ(0u, m_program->ExitCode());
    }

    static std::wstring CountdownShown(HWND main) {
        return TimeShown(ReadReadout(main, kCountdown));
    }

    static std::wstring ButtonText(HWND main) { return TextOf(FindDescendant(main, kStartStop)); }

    // Waits until the button says this.
    static bool WaitForButton(HWND main, const wchar_t* text) {
        return WaitUntil([&] { return ButtonText(main) == text; }, kStepLimitMs);
    }

    // Two readings, the second lower: the countdown runs. The first reading is answered.
    static bool RunsDown(const std::function<std::wstring()>& read, std::wstring& first) {
        first = read();
        const int from = SecondsShown(first);
        return from > 0 && WaitUntil(
                               [&] {
                                   const int now = SecondsShown(read());
                                   return now >= 0 && now < from;
                               },
                               kStepLimitMs);
    }

    // The icon is in the notification area while the window is hidden there: its tip then says
    // what a user pointing at it reads. Counted, so that the icon of a copy killed before, which
    // the shell may still show, cannot stand in for it.
    static void ExpectPlainStartTipInTray(HWND main) {
        const auto plainTips = [] {
            const std::vector<std::wstring> tips = TrayIconTips();
            return std::count(tips.begin(), tips.end(), kPlainStartTip);
        };
        const auto before = plainTips();
        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, kStepLimitMs))
            << "minimising did not hide the window";
        EXPECT_TRUE(WaitUntil([&] { return plainTips() > before; }, kStepLimitMs))
            << "tips: " << testing::PrintToString(TrayIconTips());
    }

    // The tray icon's own hidden window: the one window of the program that answers the
    // shell's callback for its icon. Mouse movement over the icon is harmless to send.
    HWND FindTrayIconWindow() const {
        for (HWND candidate : ProcessWindows(m_program->Id()))
            if (SendWithin(candidate, kTrayCallback, kTrayIconId, WM_MOUSEMOVE, 0) == 1)
                return candidate;
        return nullptr;
    }
};
} // namespace

// Ten minutes counting, ended by a kill or a log-off: the next start runs on to the same zero,
// the time the program was not running counted.
TEST_F(ClosedWhileCountingTest, KilledOrLoggedOffItRunsOnToTheSameZero) {
    for (Ending ending : {Ending::Kill, Ending::LogOff}) {
        SCOPED_TRACE(NameOf(ending));
        DeleteProgramSettings();
        const ULONGLONG asked = GetTickCount64();
        HWND main = Start(L"10m");
        ASSERT_NE(nullptr, main) << "no main window appeared";
        const ULONGLONG seen = GetTickCount64();
        ASSERT_TRUE(WaitForButton(main, L"Stop")) << "the countdown did not start";
        EndNotChosen(main, ending);
        // Closed for longer than a reading can be off by: a countdown that went on from the
        // time left at the end would show more than the bound below.
        Sleep(4000);

        main = Start(L"");
        ASSERT_NE(nullptr, main) << "no main window appeared on the second start";
        std::wstring shown;
        EXPECT_TRUE(RunsDown([&] { return CountdownShown(main); }, shown))
            << "not running down from " << testing::PrintToString(shown);
        const ULONGLONG read = GetTickCount64();
        EXPECT_EQ(L"Stop", ButtonText(main));
        // Zero lies ten minutes after the first start, which came between the launch and its
        // window; the reading is whole seconds, cut.
        const int left = SecondsShown(shown);
        EXPECT_GE(left, 600 - static_cast<int>((read - asked) / 1000) - 1)
            << testing::PrintToString(shown);
        EXPECT_LE(left, 600 - static_cast<int>((read - seen) / 1000) + 1)
            << "the time closed was not counted: " << testing::PrintToString(shown);
        EXPECT_EQ(L"00:09:", shown.substr(0, 6)) << testing::PrintToString(shown);
        EXPECT_EQ(L"Vantora", TextOf(main));
        CloseWithCaptionBox(main);
    }
}

// Three seconds, ended at one second and started again after zero: no alert at all (it would
// sound and show its message every second), the range ready, and one balloon and the tray tip
// telling when it ran out.
TEST_F(ClosedWhileCountingTest, RanOutWhileClosedIsToldOnceWithoutAnAlert) {
    for (Ending ending : {Ending::Kill, Ending::LogOff}) {
        SCOPED_TRACE(NameOf(ending));
        DeleteProgramSettings();
        StoreRepeatingAlertWithMessage();
        const ULONGLONG asked = GetTickCount64();
        HWND main = Start(L"3s");
        ASSERT_NE(nullptr, main) << "no main window appeared";
        // Killed a second in, or two on a machine too busy to read the screen that often: zero
        // still ahead.
        ASSERT_TRUE(WaitUntil(
            [&] {
                const int left = SecondsShown(CountdownShown(main));
                return left == 2 || left == 1;
            },
            kStepLimitMs, 20))
            << "not counting down: " << testing::PrintToString(CountdownShown(main));
        EndNotChosen(main, ending);
        const ULONGLONG ended = GetTickCount64();
        // Zero fell between three seconds after the launch and three after the end.
        std::vector<std::wstring> clocks = {ClockAt(asked + 3000)};
        if (ClockAt(ended + 3000) != clocks.front())
            clocks.push_back(ClockAt(ended + 3000));

        // The one real wait: zero passes while no program runs.
        Sleep(5000);
        main = Start(L"");
        ASSERT_NE(nullptr, main) << "no main window appeared on the second start";
        std::wstring notice;
        EXPECT_TRUE(WaitUntil(
            [&] { return !(notice = NoticeAmong(ShownBalloons(), clocks)).empty(); }, kStepLimitMs))
            << "balloons shown: " << testing::PrintToString(ShownBalloons());
        // Over two seconds an alert repeating every second would show itself twice.
        EXPECT_FALSE(WaitUntil([&] { return Contains(ShownBalloons(), kAlertMessage); }, 2500))
            << "the alert was given";
        EXPECT_EQ(L"Start", ButtonText(main));
        EXPECT_EQ(L"00:00:03", CountdownShown(main));
        EXPECT_EQ(L"Vantora", TextOf(main));
        // The tip keeps the whole notice while the range waits to be started.
        EXPECT_TRUE(Contains(TrayIconTips(), notice))
            << "tips: " << testing::PrintToString(TrayIconTips());
        CloseWithCaptionBox(main);
    }
}

// The close box is the user's own ending, sent as the caption's box or as the window's close:
// the next start is a plain one, the range ready, nothing taken back.
TEST_F(ClosedWhileCountingTest, TheCloseBoxForgetsTheCountdown) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    } const cases[] = {
        {"the caption's close box", WM_SYSCOMMAND, SC_CLOSE},
        {"the window's close", WM_CLOSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteProgramSettings();
        HWND main = Start(L"10m");
        ASSERT_NE(nullptr, main) << "no main window appeared";
        ASSERT_TRUE(WaitForButton(main, L"Stop")) << "the countdown did not start";
        PostMessageW(main, c.message, c.wParam, 0);
        ASSERT_TRUE(m_program->WaitForExit(kStepLimitMs)) << "the program did not end";
        EXPECT_EQ(0u, m_program->ExitCode());

        main = Start(L"");
        ASSERT_NE(nullptr, main) << "no main window appeared on the second start";
        // Still the full range a second later: not running.
        EXPECT_FALSE(WaitUntil([&] { return CountdownShown(main) != L"01:00:00"; }, 1500))
            << testing::PrintToString(CountdownShown(main));
        EXPECT_EQ(L"Start", ButtonText(main));
        EXPECT_TRUE(ShownBalloons().empty()) << testing::PrintToString(ShownBalloons());
        ExpectPlainStartTipInTray(main);
        CloseWithCaptionBox(main);
    }
}

// What Windows starts after its restart finds nothing kept: a plain start, shown, ready.
TEST_F(ClosedWhileCountingTest, ResumeWithNothingKeptIsAPlainStart) {
    HWND main = Start(L"--resume");
    ASSERT_NE(nullptr, main) << "no main window appeared";
    EXPECT_FALSE(WaitUntil([&] { return CountdownShown(main) != L"01:00:00"; }, 1500))
        << testing::PrintToString(CountdownShown(main));
    EXPECT_EQ(L"Start", ButtonText(main));
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(L"Vantora", TextOf(main));
    EXPECT_TRUE(ShownBalloons().empty()) << testing::PrintToString(ShownBalloons());
    EXPECT_TRUE(m_program->IsRunning());
    ExpectPlainStartTipInTray(main);
    CloseWithCaptionBox(main);
}

// A countdown kept while its window was hidden in the tray: Windows' restart brings it back
// there, still running.
TEST_F(ClosedWhileCountingTest, ResumeIntoTheTrayRunsHiddenThere) {
    HWND main = Start(L"10m");
    ASSERT_NE(nullptr, main) << "no main window appeared";
    ASSERT_TRUE(WaitForButton(main, L"Stop")) << "the countdown did not start";
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, kStepLimitMs))
        << "minimising did not hide the window";
    EndNotChosen(main, Ending::Kill);

    main = Start(L"--resume --tray", false);
    ASSERT_NE(nullptr, main) << "no main window was made";
    // Hidden, its readout is read by its name, as a screen reader reads it.
    HWND countdown = FindDescendant(main, kCountdown);
    std::wstring shown;
    EXPECT_TRUE(RunsDown([&] { return AccessibleOf(countdown).name; }, shown))
        << "not running down from " << testing::PrintToString(shown);
    EXPECT_EQ(L"00:09:", shown.substr(0, 6)) << testing::PrintToString(shown);
    EXPECT_EQ(L"Stop", ButtonText(main));
    EXPECT_FALSE(IsWindowVisible(main)) << "the window came out of the tray";
    EXPECT_NE(nullptr, FindTrayIconWindow()) << "no tray icon to bring it back";
    m_program->Terminate();
}
