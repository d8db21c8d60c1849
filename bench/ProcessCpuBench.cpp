// How much processor the running program takes while it counts down: the real Vantora.exe is
// started, its countdown is started with a click on its Start button (BM_CLICK on control 1108,
// sent from this process), and GetProcessTimes is read before and after a minute of counting
// with both readouts visible. Nothing is injected: the program's own timers drive it. With
// "--idle" the countdown is left stopped, so only the clock runs.
//
// Wine keeps GetProcessTimes current only for the calling process; for another one it answers a
// figure that moves seldom if at all. So before it trusts the figure, the benchmark starts a copy
// of itself that burns half a second of processor time (as it sees itself) and checks that
// GetProcessTimes from here sees most of it; if not, the figure is reported as missing, not as a
// small percentage.
//
// Two lines mark the measured minute ("cpu-sampling: start" / "cpu-sampling: end"), so that a
// script reading this output can take the Linux side's figures over the same minute.
//
// With "--timers N" the program also runs N named timers of an hour, each asked for by a launch
// with its name as a user or a script starts one ("Vantora --name "Timer 3" 1:00:00"), every
// timer window shown; scripts/bench sets its figure against the main countdown running alone.
//
// Usage: bench_ProcessCpu <path of Vantora.exe> [seconds, default 60] [--idle | --timers N]
//        bench_ProcessCpu --burn (the copy started for the check above)
#include "kit/BenchReport.h"
#include "kit/Launch.h"
#include "kit/ProcessCpu.h"
#include "kit/Stopwatch.h"
#include "resource.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {
constexpr double kTargetPercent = 1.0;
constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kSettleMs = 2000;
constexpr DWORD kCloseTimeoutMs = 10000;
constexpr DWORD kAfterMarkMs = 500;
constexpr double kBurnSeconds = 0.5;
constexpr DWORD kBurnWaitMs = 10000;
constexpr DWORD kLaunchTimeoutMs = 30000;
// The program's settings key; the countdown must last beyond the measured minute.
const wchar_t kRangeKey[] = L"Software\\Brisko Inc.\\Vantora\\TimerSettings\\TimerRangeOptions";
const wchar_t kTimersKey[] = L"Software\\Brisko Inc.\\Vantora\\Timers";
constexpr DWORD kOneHourPreset = 9;

struct FoundWindow {
    DWORD processId;
    HWND window;
};

BOOL CALLBACK MatchMainWindow(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<FoundWindow*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (owner == found->processId && ::IsWindowVisible(window) &&
        std::wstring(className) == L"#32770" && ::GetDlgItem(window, IDC_BTN_START_STOP)) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForMainWindow(DWORD processId) {
    CStopwatch watch;
    while (watch.ElapsedMicroseconds() < kStartTimeoutMs * 1000.0) {
        FoundWindow found{processId, nullptr};
        ::EnumWindows(MatchMainWindow, reinterpret_cast<LPARAM>(&found));
        if (found.window)
            return found.window;
        ::Sleep(100);
    }
    return nullptr;
}

std::wstring TextOf(HWND window) {
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    return text;
}

bool WaitForText(HWND window, const wchar_t* text) {
    for (int i = 0; i < 20; ++i) {
        if (TextOf(window) == text)
            return true;
        ::Sleep(100);
    }
    return false;
}

// The copy's work: burn kBurnSeconds of its own processor time, then wait to be ended.
int Burn() {
    volatile unsigned long long sink = 0;
    while (CpuOf(::GetCurrentProcess()).TotalSeconds() < kBurnSeconds) {
        for (int i = 0; i < 100000; ++i)
            sink = sink + static_cast<unsigned long long>(i);
    }
    ::Sleep(INFINITE);
    return 0;
}

// How much of the copy's burnt time GetProcessTimes from this process sees, in seconds; -1 when
// the copy could not be started.
double BurntTimeSeenFromOutside() {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = std::wstring(L"\"") + self + L"\" --burn";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION copy{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &copy))
        return -1;
    double seen = 0;
    for (DWORD waited = 0; waited < kBurnWaitMs && seen < 0.8 * kBurnSeconds; waited += 100) {
        ::Sleep(100);
        seen = CpuOf(copy.hProcess).TotalSeconds();
    }
    ::TerminateProcess(copy.hProcess, 0);
    ::CloseHandle(copy.hThread);
    ::CloseHandle(copy.hProcess);
    return seen;
}

BOOL CALLBACK CountTimerWindow(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<std::pair<DWORD, int>*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == found->first && ::IsWindowVisible(window) &&
        ::GetDlgItem(window, IDC_TIMERWND_DISPLAY))
        ++found->second;
    return TRUE;
}

int TimerWindowsOf(DWORD processId) {
    std::pair<DWORD, int> found{processId, 0};
    ::EnumWindows(CountTimerWindow, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

// A launch with a name hands its timer to the running program and ends; whether it ended with 0.
bool LaunchNamedTimer(const char* vantora, int number) {
    const std::string path = vantora;
    return Launch::RunToEnd(L"\"" + std::wstring(path.begin(), path.end()) + L"\" --name \"Timer " +
                                std::to_wstring(number) + L"\" 1:00:00",
                            kLaunchTimeoutMs);
}

bool StartNamedTimers(const char* vantora, DWORD processId, int timers) {
    for (int i = 1; i <= timers; ++i)
        if (!LaunchNamedTimer(vantora, i)) {
            BenchReport::Note("the launch of timer %d failed", i);
            return false;
        }
    for (int waited = 0; waited < 100 && TimerWindowsOf(processId) < timers; ++waited)
        ::Sleep(100);
    return TimerWindowsOf(processId) == timers;
}

void StoreOneHourRange() {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kRangeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExW(key, L"TimerRangeOptions_TimerRange_ComboIndex", 0, REG_DWORD,
                     reinterpret_cast<const BYTE*>(&kOneHourPreset), sizeof(kOneHourPreset));
    ::RegCloseKey(key);
}

// Closes the program as its caption's close box does; ends it only if it does not go.
void CloseProgram(const PROCESS_INFORMATION& program, HWND window) {
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(program.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0) {
        BenchReport::Note("the program did not close within %lu ms; ending it", kCloseTimeoutMs);
        ::TerminateProcess(program.hProcess, 1);
    }
    ::CloseHandle(program.hThread);
    ::CloseHandle(program.hProcess);
}
} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--burn")
        return Burn();
    if (argc < 2) {
        std::printf("usage: bench_ProcessCpu <path of Vantora.exe> [seconds]\n");
        return 2;
    }
    int seconds = 60;
    bool idle = false;
    int timers = 0;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--idle")
            idle = true;
        else if (std::string(argv[i]) == "--timers" && i + 1 < argc)
            timers = std::atoi(argv[++i]);
        else if (std::atoi(argv[i]) > 0)
            seconds = std::atoi(argv[i]);
    }
    BenchReport::Title(idle     ? "Processor time of Vantora.exe idle: the clock running, the "
                                  "countdown stopped"
                       : timers ? "Processor time of Vantora.exe counting down with named timers "
                                  "running beside the main countdown"
                                : "Processor time of Vantora.exe counting down with both readouts "
                                  "visible");
    // Timers kept by an earlier run would run beside the ones asked for.
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kTimersKey);

    StoreOneHourRange();
    std::string commandLine = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION program{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &program)) {
        BenchReport::Note("%s could not be started (error %lu)", argv[1], ::GetLastError());
        return 2;
    }
    ::WaitForInputIdle(program.hProcess, kStartTimeoutMs);
    HWND window = WaitForMainWindow(program.dwProcessId);
    if (!window) {
        BenchReport::Note("the main window did not appear");
        ::TerminateProcess(program.hProcess, 1);
        return 2;
    }
    HWND button = ::GetDlgItem(window, IDC_BTN_START_STOP);
    const wchar_t* const running = idle ? L"Start" : L"Stop";
    if (!idle)
        ::SendMessageW(button, BM_CLICK, 0, 0);
    if (!WaitForText(button, running)) {
        BenchReport::Note("a click on Start did not start the countdown (button reads \"%ls\")",
                          TextOf(button).c_str());
        CloseProgram(program, window);
        return 2;
    }
    if (idle)
        BenchReport::Note("started: main window %p, countdown left stopped",
                          static_cast<void*>(window));
    else
        BenchReport::Note("started: main window %p, countdown started by BM_CLICK on button %d",
                          static_cast<void*>(window), IDC_BTN_START_STOP);
    if (timers > 0) {
        if (!StartNamedTimers(argv[1], program.dwProcessId, timers)) {
            BenchReport::Note("%d timer windows did not appear (%d did)", timers,
                              TimerWindowsOf(program.dwProcessId));
            CloseProgram(program, window);
            return 2;
        }
        BenchReport::Note("%d named timers of an hour started by launches with their names, "
                          "%d timer windows shown",
                          timers, TimerWindowsOf(program.dwProcessId));
    }
    ::Sleep(kSettleMs);

    MarkCpuSampling("start");
    const ProcessCpu before = CpuOf(program.hProcess);
    const ProcessCpu ownBefore = CpuOf(::GetCurrentProcess());
    CStopwatch wall;
    ::Sleep(static_cast<DWORD>(seconds) * 1000);
    const ProcessCpu after = CpuOf(program.hProcess);
    const ProcessCpu ownAfter = CpuOf(::GetCurrentProcess());
    const double wallSeconds = wall.ElapsedMicroseconds() / 1e6;
    MarkCpuSampling("end");
    ::Sleep(kAfterMarkMs); // the script reading the marks samples the program before it closes

    const bool stillCounting =
        TextOf(button) == running && TimerWindowsOf(program.dwProcessId) == timers;
    CloseProgram(program, window);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kTimersKey);
    if (before.kernelSeconds < 0 || after.kernelSeconds < 0) {
        BenchReport::Note("GetProcessTimes failed: nothing measured");
        return 2;
    }
    const double kernel = after.kernelSeconds - before.kernelSeconds;
    const double user = after.userSeconds - before.userSeconds;
    const double own = ownAfter.TotalSeconds() - ownBefore.TotalSeconds();
    BenchReport::Note("%.1f s of wall time; the countdown %s", wallSeconds,
                      stillCounting
                          ? (idle ? "was still stopped at the end" : "was still running at the end")
                          : "CHANGED STATE");
    BenchReport::Note("Vantora.exe (GetProcessTimes): kernel %.3f s, user %.3f s over the span; "
                      "%.3f s in all since it started",
                      kernel, user, after.TotalSeconds());
    BenchReport::Note("this benchmark process itself: %.3f s", own > 0 ? own : 0.0);
    if (!stillCounting)
        return 2;
    const double burntSeen = BurntTimeSeenFromOutside();
    if (burntSeen < 0.8 * kBurnSeconds) {
        BenchReport::Note("GetProcessTimes of another process is not kept current here: of %.1f s "
                          "burnt by a copy of this benchmark it showed %.3f s. No figure from it; "
                          "the Linux side's figure below is the measurement",
                          kBurnSeconds, burntSeen < 0 ? 0.0 : burntSeen);
        return 3;
    }
    // Beside named timers the main countdown's own bound does not apply: scripts/bench judges
    // that run against the main countdown alone.
    if (timers > 0) {
        BenchReport::Note("Vantora.exe processor time with %d timers: %.3f %% of one core", timers,
                          100.0 * (kernel + user) / wallSeconds);
        return 0;
    }
    const bool passed =
        BenchReport::Bound("Vantora.exe processor time, % of one core",
                           100.0 * (kernel + user) / wallSeconds, "%", kTargetPercent);
    return BenchReport::Finish(passed);
}
