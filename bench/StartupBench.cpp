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
// Usage: bench_Startup <path of Vantora.exe> [runs of each, default 11]
#include "kit/BenchReport.h"
#include "kit/BenchSeries.h"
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

enum class Program { Vantora, Floor, Clock };

struct Search {
    DWORD processId;
    Program program;
    HWND window;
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

struct StartTimes {
    double visible = -1; // microseconds from just before CreateProcess
    double painted = -1;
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

// Starts the program, waits for its window visible and painted, ends it again.
StartTimes StartOnce(Program program, const std::wstring& commandLine,
                     Ending ending = Ending::Close) {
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
        if (search.window && IsPainted(search.window))
            times.painted = watch.ElapsedMicroseconds();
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
    void Add(const StartTimes& times) {
        visible.Add(times.visible / 1000);
        painted.Add(times.painted / 1000);
    }
};
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: bench_Startup <path of Vantora.exe> [runs]\n");
        return 2;
    }
    const int runs = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 11;
    BenchReport::Title(
        "Start-up: Vantora.exe to its main window painted, against the floor "
        "program (the same dialog and menu hook, nothing else) to its window painted");
    const std::string path = argv[1];
    const std::wstring vantora = L"\"" + std::wstring(path.begin(), path.end()) + L"\"";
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
