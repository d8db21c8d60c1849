// Time is up, seen from outside: the built program started as its own process, a countdown run to
// zero, then put off with `snooze` from a second launch; the user's own program run at zero,
// which writes down the environment and the words it was started with; and the "Time is up"
// window, which must come up without taking the focus from the window the user types into. What
// the program shows is read from the notification area's tips, the shell's balloons, the readout
// as assistive tools read it and the windows of its process.
#include "acceptance/Launches.h"
#include "acceptance/OneProgramTest.h"
#include "acceptance/OutsideWindows.h"
#include "acceptance/ProgramProcess.h"
#include "acceptance/TestPrefix.h"
#include "resource.h"
#include "support/AccessibleProbe.h"
#include "support/BuildMachinePath.h"
#include "support/EnvDumpRuns.h"
#include "support/TestApp.h"
#include "support/TypingWindow.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr DWORD kStepLimitMs = 10000;
constexpr DWORD kLaunchLimitMs = 45000;
// From the moment a countdown is due to what shows it from outside: the program's tick and the
// poll of this test on a loaded machine.
constexpr ULONGLONG kLateMs = 3000;
// The program ends a countdown at its last tick before zero, which comes a tenth of a second
// apart, and two processes read the clock a little apart: zero is seen up to this much early.
constexpr ULONGLONG kEarlyMs = 200;
// Long enough for an alert that repeats every second to repeat three times.
constexpr DWORD kRepeatsMs = 3500;
// FILETIME ticks in a second.
constexpr long long kTicksPerSecond = 10000000;

const wchar_t kEventKey[] = L"Software\\Brisko Inc.\\Vantora\\TimerSettings\\TimerEventOptions";
const wchar_t kAlertsKey[] = L"Software\\Brisko Inc.\\Vantora\\TimerSettings\\TimerAlertOptions";
const wchar_t kAlertMessage[] = L"Tea is ready";
// The tip of the icon while the main countdown is up.
const wchar_t kUpTip[] = L"Current Timer: Timer Up!";
// A timer's name as a script of another process may give it, made to look like a shell command.
const wchar_t kShellLikeName[] = L"\"; del *";

void StoreNumber(const wchar_t* key, const wchar_t* name, DWORD value) {
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof(value)));
}

void StoreText(const wchar_t* key, const wchar_t* name, const std::wstring& value) {
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))));
}

// The alert shows its message as a balloon, without sound, and repeats every second until Stop:
// the countdown stays up until something ends it.
void StoreRepeatingBalloonAlert() {
    const DWORD balloonOnly = 1, untilStop = 1;
    StoreNumber(kEventKey, L"TimerEventOptions_TimerEvent_EventTypeComboIndex", balloonOnly);
    StoreNumber(kEventKey, L"TimerEventOptions_TimerEvent_EventNotifyTimesComboIndex", untilStop);
    StoreText(kEventKey, L"TimerEventOptions_TimerEvent_EventNotifyMessageContent", kAlertMessage);
}

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// How many icons' tips say the main countdown is up. Counted, since the icon of a copy killed
// before may still stand in the notification area with its last tip.
long UpTips() {
    const std::vector<std::wstring> tips = TrayIconTips();
    return static_cast<long>(std::count(tips.begin(), tips.end(), kUpTip));
}

long long UtcNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return static_cast<long long>(ULARGE_INTEGER{{now.dwLowDateTime, now.dwHighDateTime}}.QuadPart);
}

// "2026-12-13T14:05:00Z" as FILETIME ticks; -1 when it is not a moment written so.
long long MomentOf(const std::wstring& iso) {
    unsigned short year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    wchar_t zone = 0;
    if (iso.size() != 20 ||
        swscanf(iso.c_str(), L"%4hu-%2hu-%2huT%2hu:%2hu:%2hu%lc", &year, &month, &day, &hour,
                &minute, &second, &zone) != 7 ||
        zone != L'Z')
        return -1;
    const SYSTEMTIME time{year, month, 0, day, hour, minute, second, 0};
    FILETIME file{};
    if (!SystemTimeToFileTime(&time, &file))
        return -1;
    return static_cast<long long>(
        ULARGE_INTEGER{{file.dwLowDateTime, file.dwHighDateTime}}.QuadPart);
}

// The local time of day "HH:MM" of a moment given as milliseconds of the test's clock.
std::wstring ClockAt(ULONGLONG tickMs) {
    const long long back =
        static_cast<long long>(GetTickCount64()) - static_cast<long long>(tickMs);
    const long long utc = UtcNow() - back * 10000;
    const FILETIME file{static_cast<DWORD>(utc), static_cast<DWORD>(utc >> 32)};
    SYSTEMTIME universal{}, local{};
    FileTimeToSystemTime(&file, &universal);
    SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
    wchar_t text[8] = L"";
    swprintf(text, 8, L"%02u:%02u", local.wHour, local.wMinute);
    return text;
}

class TimeIsUpTest : public OneProgramTest {
protected:
    void SetUp() override {
        OneProgramTest::SetUp();
        StoreRepeatingBalloonAlert();
    }

    void TearDown() override {
        CloseRunningCopy();
        if (!m_dumpFile.empty())
            DeleteFileW(m_dumpFile.c_str());
        OneProgramTest::TearDown();
    }

    HWND Start(const std::wstring& arguments) {
        m_program = std::make_unique<CProgramProcess>();
        return m_main = StartRunningCopy(*m_program, arguments);
    }

    // Closed as its close box closes it, the copy takes its icon out of the notification area:
    // no tip of it is left for a later test to count. A copy that does not end is killed.
    void CloseRunningCopy() {
        if (!m_program || !m_program->IsRunning() || !m_main)
            return;
        PostMessageW(m_main, WM_CLOSE, 0, 0);
        m_program->WaitForExit(kStepLimitMs);
    }

    // Any countdown that runs out has the dump program run, with a file to write and two words
    // more. The file is named for the test, with blanks, so that it must be passed quoted.
    void RunDumpAtZero() {
        wchar_t folder[MAX_PATH] = L"";
        ASSERT_NE(0u, GetTempPathW(MAX_PATH, folder));
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        m_dumpFile = std::wstring(folder) + L"vantora at zero " +
                     std::to_wstring(GetCurrentProcessId()) + L" " +
                     std::wstring(test.begin(), test.end()) + L".txt";
        DeleteFileW(m_dumpFile.c_str());
        m_dumpProgram = BuildMachinePath(VANTORA_ENVDUMP_PATH);
        m_dumpArguments = L"\"" + m_dumpFile + L"\" second \"third word\"";
        StoreText(kAlertsKey, L"TimerAlertOptions_RunAtZero_Path", m_dumpProgram);
        StoreText(kAlertsKey, L"TimerAlertOptions_RunAtZero_Arguments", m_dumpArguments);
    }

    // The words the dump program must have been given: its own path, then the arguments set.
    std::vector<std::wstring> DumpWords() const {
        return {m_dumpProgram, m_dumpFile, L"second", L"third word"};
    }

    // Waits for the first run of the program at zero; the runs there are then.
    std::vector<EnvDumpRun> WaitForRun(DWORD limitMs) const {
        std::vector<EnvDumpRun> runs;
        WaitUntil([&] { return !(runs = ReadEnvDumpRuns(m_dumpFile)).empty(); }, limitMs);
        return runs;
    }

    // Over three repeats of the alert, no further run comes: the runs there are then.
    std::vector<EnvDumpRun> RunsAfterRepeats() const {
        std::vector<EnvDumpRun> runs;
        WaitUntil([&] { return (runs = ReadEnvDumpRuns(m_dumpFile)).size() > 1; }, kRepeatsMs);
        return runs;
    }

    std::wstring ReadoutShown() const {
        return AccessibleOf(FindDescendant(m_main, IDC_TIMER_DISPLAY)).name;
    }

    std::wstring ButtonText() const { return TextOf(FindDescendant(m_main, IDC_BTN_START_STOP)); }

    // The visible "Time is up" window of the program, or null.
    HWND TimeIsUpWindow() const {
        return FindProcessWindow(m_program->Id(), L"#32770", L"Time is up");
    }

    HWND m_main = nullptr;
    std::wstring m_dumpFile;
    std::wstring m_dumpProgram;
    std::wstring m_dumpArguments;
};

// The moments of a snooze as the test saw them, in its clock's milliseconds; 0 until seen.
struct SnoozeSeen {
    ULONGLONG asked = 0; // before the launch started
    ULONGLONG launchEnded = 0;
    ULONGLONG counting = 0;          // the tip no longer said the countdown was up
    ULONGLONG upAgain = 0;           // then said so again
    std::set<std::wstring> readouts; // what the readout showed between the two
};
} // namespace

// Three seconds run out and alert until something ends them; `snooze 0:02` from a second launch
// puts the alert off: the readout counts the two seconds and the countdown is up again when they
// are over. A snooze time outside 1 second to 23:59:59 is refused with 2 and changes nothing.
TEST_F(TimeIsUpTest, SnoozeFromASecondLaunchAlertsAgainWhenTheSnoozeIsOver) {
    const long upTipsBefore = UpTips();
    const ULONGLONG asked = GetTickCount64();
    ASSERT_NE(nullptr, Start(L"0:03"));
    const ULONGLONG seen = GetTickCount64();

    ASSERT_TRUE(WaitUntil([&] { return UpTips() > upTipsBefore; }, 3000 + kStepLimitMs))
        << "never up; tips: " << testing::PrintToString(TrayIconTips());
    const ULONGLONG up = GetTickCount64();
    EXPECT_GE(up + kEarlyMs, asked + 3000) << "up early";
    EXPECT_LE(up, seen + 3000 + kLateMs) << "up late";
    EXPECT_TRUE(WaitUntil([] { return Contains(ShownBalloons(), kAlertMessage); }, kStepLimitMs))
        << "balloons: " << testing::PrintToString(ShownBalloons());
    EXPECT_EQ(L"00:00:00", ReadoutShown());

    // Launched while the tips and the readout are watched: two seconds may pass before a launch
    // on a loaded machine has even ended.
    SnoozeSeen snooze;
    CProgramProcess launch;
    snooze.asked = GetTickCount64();
    ASSERT_TRUE(launch.Start(ProgramPath(), L"snooze 0:02"));
    WaitUntil(
        [&] {
            const ULONGLONG now = GetTickCount64();
            if (!snooze.launchEnded && launch.WaitForExit(0))
                snooze.launchEnded = now;
            const bool upNow = UpTips() > upTipsBefore;
            if (!snooze.counting) {
                if (!upNow)
                    snooze.counting = now;
            } else if (!snooze.upAgain) {
                if (upNow)
                    snooze.upAgain = now;
                else
                    snooze.readouts.insert(ReadoutShown());
            }
            return snooze.upAgain && snooze.launchEnded;
        },
        kLaunchLimitMs + kStepLimitMs);
    ASSERT_NE(0u, snooze.launchEnded) << "the snooze launch did not end";
    EXPECT_EQ(0u, launch.ExitCode());
    ASSERT_NE(0u, snooze.counting) << "the countdown stayed up";
    ASSERT_NE(0u, snooze.upAgain) << "not up again; tips: "
                                  << testing::PrintToString(TrayIconTips());
    EXPECT_GE(snooze.upAgain + kEarlyMs, snooze.asked + 2000)
        << "up again before the snooze was over";
    EXPECT_LE(snooze.upAgain, snooze.launchEnded + 2000 + kLateMs) << "up again late";
    EXPECT_TRUE(snooze.readouts.contains(L"00:00:01"))
        << "the snooze was not counted in the readout: " << testing::PrintToString(snooze.readouts);

    const struct { const wchar_t* arguments; } refused[] = {{L"snooze 0:00"}, {L"snooze 24:00:00"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.arguments)));
        std::wstring told;
        EXPECT_EQ(2u, LaunchTellingWhy(c.arguments, told));
        EXPECT_NE(std::wstring::npos, told.find(L"23:59:59")) << testing::PrintToString(told);
    }
    EXPECT_GT(UpTips(), upTipsBefore) << "a refused snooze put the alert off";
    EXPECT_EQ(L"00:00:00", ReadoutShown());
}

// Two seconds run out with the user's program set to run at zero, for the main countdown and for a
// named timer whose name looks like a shell command: the program runs once, though the alert
// repeats, told the countdown's name and the moment of zero in its environment alone; its command
// line is the path and the words set, no more.
TEST_F(TimeIsUpTest, TheProgramAtZeroRunsOnceWithTheNameAndTheMomentInItsEnvironmentAlone) {
    const struct {
        const wchar_t* arguments;
        const wchar_t* name;
        bool mainCountdown; // its tip tells that it is up
    } cases[] = {
        {L"0:02", L"Countdown", true},
        {L"--name \"\\\"; del *\" 0:02", kShellLikeName, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "launched with " << testing::PrintToString(std::wstring(c.arguments)));
        CloseRunningCopy();
        DeleteProgramSettings();
        StoreRepeatingBalloonAlert();
        RunDumpAtZero();
        const long upTipsBefore = UpTips();
        const long long askedUtc = UtcNow();
        ASSERT_NE(nullptr, Start(c.arguments));

        std::vector<EnvDumpRun> runs = WaitForRun(2000 + kStepLimitMs);
        const long long seenUtc = UtcNow();
        ASSERT_EQ(1u, runs.size()) << "the program at zero did not run, or ran more than once";
        EXPECT_EQ(c.name, runs[0].name);
        const long long ended = MomentOf(runs[0].ended);
        ASSERT_NE(-1, ended) << "not a moment in UTC: " << testing::PrintToString(runs[0].ended);
        // Written to the second, cut: less than a second before the moment zero was seen.
        const long long zeroUtc = askedUtc + (2000 - static_cast<long long>(kEarlyMs)) * 10000;
        EXPECT_GT(ended, zeroUtc - kTicksPerSecond) << testing::PrintToString(runs[0].ended);
        EXPECT_LE(ended, seenUtc) << testing::PrintToString(runs[0].ended);
        EXPECT_EQ(L"\"" + m_dumpProgram + L"\" " + m_dumpArguments, runs[0].line);
        EXPECT_EQ(std::wstring::npos, runs[0].line.find(L"del")) << runs[0].line;
        EXPECT_EQ(DumpWords(), runs[0].args);

        runs = RunsAfterRepeats();
        EXPECT_EQ(1u, runs.size()) << "ran again as the alert repeated";
        if (c.mainCountdown) {
            EXPECT_GT(UpTips(), upTipsBefore) << "the alert did not go on repeating";
        }
    }
}

// With the window asked for, three seconds run out while the user types into another window: the
// "Time is up" window comes up over the others with the countdown's row, and the window typed
// into keeps the focus. `stop` from a second launch ends the alert, and the window goes.
TEST_F(TimeIsUpTest, TheWindowComesUpWithoutTakingTheFocusAndGoesWithStop) {
    StoreNumber(kAlertsKey, L"TimerAlertOptions_TimeUpWindow_Enabled", 1);
    const ULONGLONG asked = GetTickCount64();
    ASSERT_NE(nullptr, Start(L"0:03"));
    const ULONGLONG seen = GetTickCount64();
    // The window of another program, made the foreground window once the program's own is up.
    CTypingWindow typing;
    ASSERT_TRUE(WaitUntil(
        [&] {
            PumpMessages();
            return GetForegroundWindow() == typing.Handle();
        },
        kStepLimitMs))
        << "the test's window could not be made the foreground window";
    ASSERT_EQ(nullptr, TimeIsUpWindow()) << "up before the test's window had the focus";

    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            PumpMessages();
            return (window = TimeIsUpWindow()) != nullptr;
        },
        3000 + kStepLimitMs))
        << "no \"Time is up\" window";
    EXPECT_EQ(typing.Handle(), GetForegroundWindow()) << "the focus was taken";
    EXPECT_NE(0, GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) << "not over the others";
    EXPECT_EQ(nullptr, GetParent(window));

    HWND list = FindDescendant(window, IDC_TIMESUP_LIST);
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(1, SendWithin(list, LVM_GETITEMCOUNT, 0, 0, -1));
    EXPECT_NE(L"", ListViewText(list, 0, 0)) << "the row has no name";
    std::set<std::wstring> ranOut = {L"ran out at " + ClockAt(asked + 3000 - kEarlyMs),
                                     L"ran out at " + ClockAt(seen + 3000)};
    EXPECT_TRUE(ranOut.contains(ListViewText(list, 0, 1)))
        << testing::PrintToString(ListViewText(list, 0, 1)) << " is none of "
        << testing::PrintToString(ranOut);
    const std::wstring ago = ListViewText(list, 0, 2);
    EXPECT_TRUE(ago.size() > 4 && ago.ends_with(L" ago")) << testing::PrintToString(ago);

    // The alert repeats every second meanwhile; the focus stays where it was.
    WaitUntil(
        [] {
            PumpMessages();
            return false;
        },
        1500);
    EXPECT_EQ(typing.Handle(), GetForegroundWindow()) << "the focus was taken by a repeat";

    EXPECT_EQ(0u, Launch(L"stop"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            PumpMessages();
            return !IsWindow(window) || !IsWindowVisible(window);
        },
        kStepLimitMs))
        << "the window stayed after Stop";
    EXPECT_EQ(L"Start", ButtonText());
}
