// How long the real Vantora.exe takes from its start to its main window painted, against the
// floor program beside this benchmark (bench_StartupFloor.exe: the same dialog template and
// resources with the menu hook installed at start, and no other initialisation) to its window
// painted. Wine's own clock program (clock.exe, a window with the time that ships with Wine) is
// timed too, for reference. The three are started in turn, one after the other, so that a slow
// moment of the shared machine falls on all alike; each is closed with WM_CLOSE before the next
// starts.
//
// Vantora is also started with a running countdown kept in its profile, as a crash or a kill
// leaves it: a copy started with "10m" is killed once painted, and the next start takes the
// countdown back and runs it on; its close box forgets it again. The goal is a start within the
// noise of the plain one. The "10m" start is timed too, for reference: a countdown running from
// the first picture, as the kept one does, but started from the command line.
//
// Started: just before CreateProcess. Visible: a top-level window of the new process is visible
// (for Vantora and the floor their main window, the one with the Start button). Painted: visible,
// and neither the window nor any window inside it has a part waiting to be painted.
//
// With --kept-timers N it times Vantora.exe with N named timers kept from a run that was killed
// against Vantora.exe with none, taking turns. The timers are made by the program itself, each
// by a launch with its name, and the copy is then killed: it has kept them as they started.
// Their key is set aside for the runs without timers and put back for the runs with them. Each
// run is killed once it is painted, as a crash ends it, so that it keeps what it took back; with
// the timers, painted means the main window and every timer window painted. The start-up judged
// there is the user's: the main window painted and answering (a message sent to it comes back),
// against the same for none kept; the timer windows open after the main window's first picture,
// and the time until every one of them is painted is shown beside it.
//
// Usage: bench_Startup <path of Vantora.exe> [runs of each, default 11] [--kept-timers N]
#include "kit/BenchReport.h"
#include "kit/BenchSeries.h"
#include "kit/Launch.h"
#include "kit/Stopwatch.h"
#include "resource.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr double kTarget = 1.15;
constexpr double kTimeoutMicroseconds = 30e6;
constexpr DWORD kCloseTimeoutMs = 10000;
constexpr DWORD kPauseBetweenMs = 500;
constexpr double kKeptTimersTarget = 1.3;
constexpr UINT kAnswerTimeoutMs = 5000;
constexpr DWORD kLaunchTimeoutMs = 30000;
const wchar_t kTimersKey[] = L"Software\\Brisko Inc.\\Vantora\\Timers";
const wchar_t kTimersAsideKey[] = L"Software\\Brisko Inc.\\Vantora bench\\Timers set aside";

enum class Program { Vantora, Floor, Clock };

struct Search {
    DWORD processId;
    Program program;
    HWND window;
};

// The visible timer windows of a process, and how many of them are painted.
struct TimerWindowSearch {
    DWORD processId;
    int visible = 0;
    int painted = 0;
};

bool IsMainWindowOf(HWND window, const Search& search) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !::IsWindowVisible(window))
        return false;
    return search.program == Program::Clock || ::GetDlgItem(window, IDC_BTN_START_STOP) != nullptr;
}

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    if (!IsMainWindowOf(window, *search))
        return TRUE;
    search->window = window;
    return FALSE;
}

BOOL CALLBACK FindPendingPaint(HWND child, LPARAM param) {
    if (::IsWindowVisible(child) && ::GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(param) = true;
        return FALSE;
    }
    return TRUE;
}

bool IsPainted(HWND window) {
    if (::GetUpdateRect(window, nullptr, FALSE))
        return false;
    bool pending = false;
    ::EnumChildWindows(window, FindPendingPaint, reinterpret_cast<LPARAM>(&pending));
    return !pending;
}

BOOL CALLBACK CountTimerWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TimerWindowSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && ::IsWindowVisible(window) &&
        ::GetDlgItem(window, IDC_TIMERWND_DISPLAY)) {
        ++search->visible;
        if (IsPainted(window))
            ++search->painted;
    }
    return TRUE;
}

// Whether the process shows this many timer windows, all painted.
bool TimerWindowsPainted(DWORD processId, int expected) {
    if (expected == 0)
        return true;
    TimerWindowSearch search{processId};
    ::EnumWindows(CountTimerWindow, reinterpret_cast<LPARAM>(&search));
    return search.visible == expected && search.painted == expected;
}

struct StartTimes {
    double visible = -1;   // microseconds from just before CreateProcess
    double painted = -1;   // with timer windows: the main window and every timer window
    double answering = -1; // the main window painted, and a message sent to it came back
    bool counting = false; // Vantora's countdown ran when the window was painted
};

// How a started program is ended once it has painted its window.
enum class Ending {
    Close, // WM_CLOSE, as its close box does
    Kill,  // at once, as a crash does: a running countdown stays kept
};

bool IsCounting(HWND window) {
    wchar_t text[16] = L"";
    ::GetDlgItemTextW(window, IDC_BTN_START_STOP, text, 16);
    return std::wstring(text) == L"Stop";
}

// Whether the window's thread takes a message sent to it, within the time a user would wait.
bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                                 &result) != 0;
}

// Starts the program, waits for its window visible and painted (and as many timer windows as it
// should show), ends it again.
StartTimes StartOnce(Program program, const std::wstring& commandLine,
                     Ending ending = Ending::Close, int timerWindows = 0) {
    StartTimes times;
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    CStopwatch watch;
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return times;
    Search search{process.dwProcessId, program, nullptr};
    while (times.painted < 0 && watch.ElapsedMicroseconds() < kTimeoutMicroseconds) {
        if (!search.window)
            ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.window && times.visible < 0)
            times.visible = watch.ElapsedMicroseconds();
        const bool mainPainted = search.window && IsPainted(search.window);
        if (mainPainted && TimerWindowsPainted(process.dwProcessId, timerWindows))
            times.painted = watch.ElapsedMicroseconds();
        if (mainPainted && times.answering < 0 && Answers(search.window))
            times.answering = watch.ElapsedMicroseconds();
        else
            ::Sleep(1);
    }
    if (search.window && program == Program::Vantora)
        times.counting = IsCounting(search.window);
    if (search.window && ending == Ending::Close)
        ::PostMessageW(search.window, WM_CLOSE, 0, 0);
    if (ending == Ending::Kill ||
        ::WaitForSingleObject(process.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0)
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return times;
}

// The floor program lies beside this benchmark.
std::wstring FloorCommandLine() {
    wchar_t path[MAX_PATH] = L"";
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring floor(path, length < MAX_PATH ? length : 0);
    floor.erase(floor.find_last_of(L"\\/") + 1);
    return L"\"" + floor + L"bench_StartupFloor.exe\"";
}

struct Series {
    CBenchSeries visible;
    CBenchSeries painted;
    CBenchSeries answering;
    void Add(const StartTimes& times) {
        visible.Add(times.visible / 1000);
        painted.Add(times.painted / 1000);
        answering.Add(times.answering / 1000);
    }
};

// The program keeps the timers: started with the first, handed the others by launches with
// their names, then killed. False when a launch failed.
bool MakeKeptTimers(const std::wstring& vantora, int timers) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kTimersKey);
    PROCESS_INFORMATION process{};
    if (!Launch::Start(vantora + L" --name \"Timer 1\" 1:00:00", process))
        return false;
    ::WaitForInputIdle(process.hProcess, kLaunchTimeoutMs);
    bool made = true;
    for (int i = 2; i <= timers && made; ++i)
        made = Launch::RunToEnd(vantora + L" --name \"Timer " + std::to_wstring(i) + L"\" 1:00:00",
                                kLaunchTimeoutMs);
    CStopwatch watch;
    while (made && !TimerWindowsPainted(process.dwProcessId, timers)) {
        made = watch.ElapsedMicroseconds() < kTimeoutMicroseconds;
        ::Sleep(100);
    }
    ::TerminateProcess(process.hProcess, 1);
    ::WaitForSingleObject(process.hProcess, kCloseTimeoutMs);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return made;
}

// Between the runs the kept timers are moved aside and back.
void MoveKey(const wchar_t* from, const wchar_t* to) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, to);
    HKEY source = nullptr, destination = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, from, 0, KEY_READ, &source) != ERROR_SUCCESS)
        return;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, to, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &destination, nullptr) == ERROR_SUCCESS) {
        ::RegCopyTreeW(source, nullptr, destination);
        ::RegCloseKey(destination);
    }
    ::RegCloseKey(source);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, from);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, from);
}

int KeptTimersStartup(const std::wstring& vantora, int runs, int timers) {
    BenchReport::Title(
        "Start-up with kept named timers: Vantora.exe to its main window painted and "
        "answering, against Vantora.exe with none kept; every timer window painted "
        "for reference");
    if (!MakeKeptTimers(vantora, timers)) {
        BenchReport::Note("the %d timers could not be made: nothing measured", timers);
        return 2;
    }
    Series withTimers, without;
    for (int run = 0; run < runs; ++run) {
        const StartTimes kept = StartOnce(Program::Vantora, vantora, Ending::Kill, timers);
        ::Sleep(kPauseBetweenMs);
        MoveKey(kTimersKey, kTimersAsideKey);
        const StartTimes none = StartOnce(Program::Vantora, vantora, Ending::Kill);
        ::Sleep(kPauseBetweenMs);
        MoveKey(kTimersAsideKey, kTimersKey);
        if (kept.painted < 0 || none.painted < 0 || kept.answering < 0 || none.answering < 0) {
            BenchReport::Note(
                "run %d: Vantora %s did not come up within %.0f s: nothing measured", run + 1,
                kept.painted < 0 || kept.answering < 0 ? "with its timers" : "without timers",
                kTimeoutMicroseconds / 1e6);
            return 2;
        }
        withTimers.Add(kept);
        without.Add(none);
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kTimersKey);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, kTimersKey);
    BenchReport::Note("%d starts of each, taking turns; from just before CreateProcess", runs);
    BenchReport::Row("with 20 kept timers: main window painted, answering", withTimers.answering,
                     "ms");
    BenchReport::Row("baseline: none kept, main window painted, answering", without.answering,
                     "ms");
    BenchReport::Row("  with 20 kept timers: every window painted", withTimers.painted, "ms");
    BenchReport::Row("  none kept: main window painted", without.painted, "ms");
    BenchReport::Row("  with 20 kept timers: main window visible", withTimers.visible, "ms");
    BenchReport::Row("  none kept: main window visible", without.visible, "ms");
    BenchReport::Reference("every window painted with timers / main window painted with none",
                           withTimers.painted.Median() / without.painted.Median());
    const bool passed = BenchReport::Ratio(
        "with timers answering / none answering",
        withTimers.answering.Median() / without.answering.Median(), kKeptTimersTarget);
    return BenchReport::Finish(passed);
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: bench_Startup <path of Vantora.exe> [runs] [--kept-timers N]\n");
        return 2;
    }
    const int runs = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 11;
    const std::string path = argv[1];
    const std::wstring vantora = L"\"" + std::wstring(path.begin(), path.end()) + L"\"";
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--kept-timers" && std::atoi(argv[i + 1]) > 0)
            return KeptTimersStartup(vantora, runs, std::atoi(argv[i + 1]));
    BenchReport::Title(
        "Start-up: Vantora.exe to its main window painted, against the floor "
        "program (the same dialog and menu hook, nothing else) to its window painted");
    const std::wstring floor = FloorCommandLine();
    const std::wstring clock = L"clock.exe";

    Series vantoraTimes, floorTimes, clockTimes, keptTimes, countingTimes;
    for (int run = 0; run < runs; ++run) {
        const StartTimes v = StartOnce(Program::Vantora, vantora);
        ::Sleep(kPauseBetweenMs);
        const StartTimes f = StartOnce(Program::Floor, floor);
        ::Sleep(kPauseBetweenMs);
        const StartTimes c = StartOnce(Program::Clock, clock);
        ::Sleep(kPauseBetweenMs);
        const StartTimes killed = StartOnce(Program::Vantora, vantora + L" 10m", Ending::Kill);
        ::Sleep(kPauseBetweenMs);
        const StartTimes k = StartOnce(Program::Vantora, vantora);
        ::Sleep(kPauseBetweenMs);
        const char* notMeasured =
            v.painted < 0      ? "Vantora did not come up"
            : f.painted < 0    ? "the floor program did not come up"
            : c.painted < 0    ? "the clock did not come up"
            : !killed.counting ? "Vantora did not come up counting ten minutes"
            : k.painted < 0    ? "Vantora did not come up with the kept countdown"
            : !k.counting      ? "Vantora did not take the kept countdown back"
            : v.counting       ? "a countdown ran at the plain start"
                               : nullptr;
        if (notMeasured) {
            BenchReport::Note("run %d: %s (each has %.0f s): nothing measured", run + 1,
                              notMeasured, kTimeoutMicroseconds / 1e6);
            return 2;
        }
        vantoraTimes.Add(v);
        floorTimes.Add(f);
        clockTimes.Add(c);
        keptTimes.Add(k);
        countingTimes.Add(killed);
    }
    BenchReport::Note("%d starts of each, taking turns; from just before CreateProcess", runs);
    BenchReport::Row("Vantora.exe: main window painted", vantoraTimes.painted, "ms");
    BenchReport::Row("baseline: floor program, window painted", floorTimes.painted, "ms");
    BenchReport::Row("  Vantora.exe: main window visible", vantoraTimes.visible, "ms");
    BenchReport::Row("  floor program: window visible", floorTimes.visible, "ms");
    BenchReport::Row("  clock.exe: window visible", clockTimes.visible, "ms");
    BenchReport::Row("  clock.exe: window painted", clockTimes.painted, "ms");
    BenchReport::Row("Vantora.exe, countdown kept: main window painted", keptTimes.painted, "ms");
    BenchReport::Row("  Vantora.exe, countdown kept: main window visible", keptTimes.visible, "ms");
    // What a countdown running from the first picture costs anyway, however it came to run.
    BenchReport::Row("  Vantora.exe 10m: main window painted", countingTimes.painted, "ms");
    const bool passed =
        BenchReport::Ratio("Vantora painted / floor painted",
                           vantoraTimes.painted.Median() / floorTimes.painted.Median(), kTarget);
    BenchReport::Reference("Vantora painted / clock visible",
                           vantoraTimes.painted.Median() / clockTimes.visible.Median());
    BenchReport::Reference("floor painted / clock visible",
                           floorTimes.painted.Median() / clockTimes.visible.Median());
    // For reference: the kept start's goal is to stay within the plain start's own spread (its
    // least and most above), which on this shared machine is wider than any target would be.
    BenchReport::Reference("Vantora painted, countdown kept / Vantora painted",
                           keptTimes.painted.Median() / vantoraTimes.painted.Median());
    return BenchReport::Finish(passed);
}
