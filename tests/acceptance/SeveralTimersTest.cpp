// Named timers as a user or a script makes them: each launch with a name is a process of its
// own that hands the timer to the one copy that runs; the timers' windows, their balloons, what
// `list` prints and what a kill leaves are read back from outside.
#include "acceptance/Launches.h"
#include "acceptance/OutsideWindows.h"
#include "acceptance/ProgramProcess.h"
#include "acceptance/TestPrefix.h"
#include "app/RequestWindow.h"
#include "resource.h"
#include "support/AccessibleProbe.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
// A fresh Wine process can take a while on a busy machine; nothing else should come near.
constexpr DWORD kStepLimitMs = 10000;
// From the moment a timer is due to the balloon on the screen: the program's tick, the shell's
// own delay (Wine's puts a balloon up two seconds after it is asked for), and the poll of this
// test.
constexpr ULONGLONG kBalloonLateMs = 3000;

const wchar_t kEventKey[] = L"Software\\Brisko Inc.\\Vantora\\TimerSettings\\TimerEventOptions";
const wchar_t kEventTypeName[] = L"TimerEventOptions_TimerEvent_EventTypeComboIndex";
constexpr DWORD kBalloonOnly = 1;

// The timer windows of a process with this caption, visible ones only.
std::vector<HWND> TimerWindows(DWORD processId, const std::wstring& name) {
    std::vector<HWND> found;
    for (HWND hWnd : ProcessWindows(processId))
        if (IsWindowVisible(hWnd) && ClassOf(hWnd) == L"#32770" && TextOf(hWnd) == name &&
            FindDescendant(hWnd, IDC_TIMERWND_DISPLAY))
            found.push_back(hWnd);
    return found;
}

// What a timer window's readout shows, "HH:MM:SS", as it tells assistive tools.
std::wstring ReadoutOf(HWND timerWindow) {
    return AccessibleOf(FindDescendant(timerWindow, IDC_TIMERWND_DISPLAY)).name;
}

// The lines of a text, without their line ends.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

template <typename Seen>
std::vector<std::wstring> ShownTexts(const std::map<std::wstring, Seen>& seen) {
    std::vector<std::wstring> texts;
    for (const auto& [text, when] : seen)
        texts.push_back(text);
    return texts;
}

// The tab-separated fields of a line of `list`: name, state, time left, end.
std::vector<std::string> FieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

class SeveralTimersTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InTestPrefix());
        DeleteProgramSettings();
        // Alerts as balloons, without sound: what the shell shows can be read from outside.
        ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, kEventKey, kEventTypeName,
                                                 REG_DWORD, &kBalloonOnly, sizeof(kBalloonOnly)));
    }

    void TearDown() override {
        m_running.reset();
        DeleteProgramSettings();
    }

    // The first launch, which becomes the running copy; waits for its main window.
    HWND StartRunningCopy(const std::wstring& arguments) {
        m_running = std::make_unique<CProgramProcess>();
        return ::StartRunningCopy(*m_running, arguments);
    }

    // The one window of the timer of this name, once it is there; null when none or several.
    HWND WaitForTimerWindow(const std::wstring& name) const {
        std::vector<HWND> windows;
        WaitUntil([&] { return !(windows = TimerWindows(m_running->Id(), name)).empty(); },
                  kStepLimitMs);
        EXPECT_EQ(1u, windows.size()) << "windows of the timer " << testing::PrintToString(name);
        return windows.size() == 1 ? windows.front() : nullptr;
    }

    // The lines `list` prints, read from its standard output; its exit code must be 0.
    static std::vector<std::string> ListLines() {
        std::string output;
        EXPECT_EQ(0u, Launch(L"list", &output));
        return LinesOf(output);
    }

    std::unique_ptr<CProgramProcess> m_running;
};

// When a timer is asked for, and from when its balloon can have come.
struct AskedTimer {
    std::wstring name;
    ULONGLONG seconds;
    ULONGLONG askedAt = 0;      // before its launch started
    ULONGLONG windowSeenAt = 0; // after its window was there: it runs by then
    HWND window = nullptr;
};
} // namespace

// Three launches with a name make one copy with three timer windows; each timer runs out at its
// own time with a balloon under its own name and comes back to its time. Named again with
// another time, a timer restarts in its own window; `list` prints the main countdown and the
// three, one a line; a command for a name nobody gave ends with 2.
TEST_F(SeveralTimersTest, ThreeLaunchesMakeThreeTimersThatRunOutEachAtItsTime) {
    std::vector<AskedTimer> timers = {{L"A", 3}, {L"B", 5}, {L"C", 7}};
    timers[0].askedAt = GetTickCount64();
    ASSERT_NE(nullptr, StartRunningCopy(L"--name A 0:03")) << "no main window";
    ASSERT_NE(nullptr, timers[0].window = WaitForTimerWindow(L"A"));
    timers[0].windowSeenAt = GetTickCount64();
    // The shell shows one balloon at a time, two seconds after it is asked for, and a new one
    // takes the place of the one shown: each launch waits until the timer before it has run a
    // second, so that each balloon stands a second or more before the next comes.
    for (AskedTimer* timer : {&timers[1], &timers[2]}) {
        const AskedTimer& before = *(timer - 1);
        wchar_t aSecondOn[16];
        // The readout drops its fraction: it shows one second less from the start.
        swprintf(aSecondOn, 16, L"00:00:%02llu", before.seconds - 2);
        EXPECT_TRUE(WaitUntil([&] { return ReadoutOf(before.window) <= aSecondOn; }, kStepLimitMs));
        timer->askedAt = GetTickCount64();
        EXPECT_EQ(0u, Launch(L"--name " + timer->name + L" 0:0" + std::to_wstring(timer->seconds)));
        ASSERT_NE(nullptr, timer->window = WaitForTimerWindow(timer->name));
        timer->windowSeenAt = GetTickCount64();
    }
    // One process holds them all, each window top-level.
    for (const AskedTimer& timer : timers) {
        DWORD owner = 0;
        GetWindowThreadProcessId(timer.window, &owner);
        EXPECT_EQ(m_running->Id(), owner);
        EXPECT_EQ(nullptr, GetParent(timer.window));
    }

    // The real wait: until the last is due, each balloon noted when it is first seen. The shell
    // of Wine 8 does not tell a balloon's title (its tooltips leave TTM_GETTITLE unanswered), so
    // the balloons are told apart by their texts, each timer's own message, which names it.
    std::map<std::wstring, ULONGLONG> seen; // by the balloon's text
    const ULONGLONG lastDue = timers[2].windowSeenAt + timers[2].seconds * 1000 + kBalloonLateMs;
    WaitUntil(
        [&] {
            for (const std::wstring& text : ShownBalloons())
                seen.try_emplace(text, GetTickCount64());
            return seen.size() >= 3 && GetTickCount64() >= lastDue;
        },
        static_cast<DWORD>(lastDue - GetTickCount64() + 5000), 40);
    for (const AskedTimer& timer : timers) {
        SCOPED_TRACE(testing::Message() << "timer " << testing::PrintToString(timer.name));
        const auto balloon = seen.find(timer.name + L": time is up.");
        ASSERT_NE(seen.end(), balloon)
            << "no balloon with its message; seen: " << testing::PrintToString(ShownTexts(seen));
        const ULONGLONG seenAt = balloon->second;
        EXPECT_GE(seenAt, timer.askedAt + timer.seconds * 1000) << "the balloon came early";
        EXPECT_LE(seenAt, timer.windowSeenAt + timer.seconds * 1000 + kBalloonLateMs)
            << "the balloon came late";
        // Run out, it stands at its time again, stopped.
        wchar_t time[16];
        swprintf(time, 16, L"00:00:%02llu", timer.seconds);
        EXPECT_TRUE(WaitUntil([&] { return ReadoutOf(timer.window) == time; }, kStepLimitMs))
            << testing::PrintToString(ReadoutOf(timer.window));
        EXPECT_EQ(L"&Start", TextOf(FindDescendant(timer.window, IDC_TIMERWND_START_STOP)));
    }

    // A again, for nine seconds: the same window counts down from nine.
    EXPECT_EQ(0u, Launch(L"--name A 0:09"));
    std::wstring shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = ReadoutOf(timers[0].window);
            return shown > L"00:00:03" && shown < L"00:00:09";
        },
        kStepLimitMs))
        << "A did not run down from nine seconds: " << testing::PrintToString(shown);
    EXPECT_EQ(1u, TimerWindows(m_running->Id(), L"A").size());

    const std::vector<std::string> lines = ListLines();
    ASSERT_EQ(4u, lines.size()) << testing::PrintToString(lines);
    EXPECT_EQ("Countdown", FieldsOf(lines[0]).at(0)) << lines[0];
    std::map<std::string, std::vector<std::string>> byName;
    for (size_t i = 1; i < lines.size(); ++i)
        byName[FieldsOf(lines[i]).at(0)] = FieldsOf(lines[i]);
    ASSERT_EQ(3u, byName.size()) << testing::PrintToString(lines);
    ASSERT_EQ(4u, byName["A"].size()) << testing::PrintToString(lines);
    EXPECT_EQ("running", byName["A"][1]);
    EXPECT_EQ(5u, byName["A"][3].size()) << "no end time: " << byName["A"][3];
    EXPECT_EQ("ready", byName["B"].at(1));
    EXPECT_EQ("0:00:05", byName["B"].at(2));
    EXPECT_EQ("ready", byName["C"].at(1));
    EXPECT_EQ("0:00:07", byName["C"].at(2));

    std::string told;
    EXPECT_EQ(2u, Launch(L"stop --name Nope", &told));
    EXPECT_NE(std::string::npos, told.find("no timer named \"Nope\"")) << told;
    EXPECT_EQ(L"&Stop", TextOf(FindDescendant(timers[0].window, IDC_TIMERWND_START_STOP)))
        << "A was stopped";
}

// Thirty timers run at once; a launch that asks for a thirty-first ends with 2 and tells the
// limit, and the thirty run on.
TEST_F(SeveralTimersTest, AThirtyFirstTimerIsRefused) {
    ASSERT_NE(nullptr, StartRunningCopy(L"--name T1 10:00")) << "no main window";
    ASSERT_NE(nullptr, WaitForTimerWindow(L"T1"));
    HWND requests = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Never shown: looked for among the hidden windows too.
            for (HWND hWnd : ProcessWindows(m_running->Id()))
                if (ClassOf(hWnd) == CRequestWindow::kClassName)
                    requests = hWnd;
            return requests != nullptr;
        },
        kStepLimitMs));
    // The 28 between them as a launch asks for each, sent here: a launch of its own would cost a
    // Wine process each.
    for (int i = 2; i < 30; ++i)
        ASSERT_EQ(RequestAnswer::Taken,
                  CRequestWindow::SendWords(
                      requests, {L"--name", L"T" + std::to_wstring(i), L"10m"}, kStepLimitMs))
            << "timer " << i;
    EXPECT_EQ(0u, Launch(L"--name T30 10m"));
    ASSERT_NE(nullptr, WaitForTimerWindow(L"T30"));

    std::wstring told;
    EXPECT_EQ(2u, LaunchTellingWhy(L"--name T31 10m", told));
    EXPECT_NE(std::wstring::npos, told.find(L"30"))
        << "the limit is not told: " << testing::PrintToString(told);
    EXPECT_TRUE(TimerWindows(m_running->Id(), L"T31").empty());
    const std::vector<std::string> lines = ListLines();
    EXPECT_EQ(31u, lines.size());
    // A timer that is there may still be started again.
    EXPECT_EQ(0u, Launch(L"--name T7 5m"));
}

// Killed as a crash would end it, and started again, the copy has its timers back, running on
// from where they were, each in one window.
TEST_F(SeveralTimersTest, KilledAndStartedAgainTheTimersComeBackRunning) {
    ASSERT_NE(nullptr, StartRunningCopy(L"--name Tea 1:00")) << "no main window";
    EXPECT_EQ(0u, Launch(L"--name Egg 2:00"));
    ASSERT_NE(nullptr, WaitForTimerWindow(L"Tea"));
    ASSERT_NE(nullptr, WaitForTimerWindow(L"Egg"));
    m_running->Terminate();
    ASSERT_FALSE(m_running->IsRunning());

    ASSERT_NE(nullptr, StartRunningCopy(L"")) << "no main window after the kill";
    HWND tea = WaitForTimerWindow(L"Tea");
    HWND egg = WaitForTimerWindow(L"Egg");
    ASSERT_NE(nullptr, tea);
    ASSERT_NE(nullptr, egg);
    std::wstring shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = ReadoutOf(tea);
            return shown > L"00:00:30" && shown < L"00:01:00";
        },
        kStepLimitMs))
        << testing::PrintToString(shown);
    EXPECT_EQ(L"&Stop", TextOf(FindDescendant(tea, IDC_TIMERWND_START_STOP)));
    EXPECT_EQ(L"&Stop", TextOf(FindDescendant(egg, IDC_TIMERWND_START_STOP)));

    const std::vector<std::string> lines = ListLines();
    ASSERT_EQ(3u, lines.size()) << testing::PrintToString(lines);
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ("running", FieldsOf(lines[i]).at(1)) << lines[i];
}
