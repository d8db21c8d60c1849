// Time is up, seen from outside: the built program started as its own process, a countdown run to
// zero, then put off with `snooze` from a second launch; and the user's own program run at zero,
// which writes down the environment and the words it was started with. What the program shows is
// read from the notification area's tips, the shell's balloons and the readout as assistive tools
// read it.
#include "acceptance/Launches.h"
#include "acceptance/OneProgramTest.h"
#include "acceptance/OutsideWindows.h"
#include "acceptance/ProgramProcess.h"
#include "acceptance/TestPrefix.h"
#include "resource.h"
#include "support/AccessibleProbe.h"
#include "support/BuildMachinePath.h"
#include "support/EnvDumpRuns.h"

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
