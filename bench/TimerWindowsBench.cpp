// What the named timers' windows cost in memory, and whether they leave anything behind: the real
// main window (modeless, its countdown clock held still) is asked for 20 named timers as a launch
// with a name asks for one, each opening its real compact window; the working set with them open,
// against the same window with none, gives what one window adds. Then the 20 are opened and closed
// 50 times, as the close box ends them: the kernel handles, the live GDI objects and the memory of
// the process must not grow over those rounds.
#include "kit/BenchReport.h"
#include "kit/GdiHandleCensus.h"
#include "kit/MainWindowDriver.h"
#include "kit/ProcessMemory.h"
#include "kit/Stopwatch.h"
#include "resource.h"
#include "support/TestApp.h"

#include <commctrl.h>
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int kTimers = 20;
constexpr int kRounds = 50;
constexpr int kWarmUpRounds = 10;
constexpr int kRoundsBetweenFigures = 10;
// Handle values are multiples of 4; a process of this size holds far fewer than this.
constexpr ULONG_PTR kLastHandleValue = 0x10000;
constexpr int kRangeIndex23Hours = 20;
constexpr int kTimerSeconds = 3600;
constexpr double kPerWindowBoundKiB = 1024.0;
constexpr double kGrowthBoundKiB = 64.0;

struct Figures {
    double workingSetKiB = 0;
    double committedKiB = 0; // committed private regions, by VirtualQuery
    double heapKiB = 0;      // busy blocks of the process's heaps, by HeapWalk
    DWORD handles = 0;
    int gdiObjects = 0;
    int windows = 0;     // top-level windows of this thread
    size_t borrowed = 0; // the framework's wrappers of windows the program did not make
};

// What the heaps of the process hold for it: every busy block, walked.
double HeapInUseKiB() {
    std::vector<HANDLE> heaps(64);
    const DWORD count = ::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    double bytes = 0;
    for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
        if (!::HeapLock(heaps[i]))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData;
        ::HeapUnlock(heaps[i]);
    }
    return bytes / 1024.0;
}

// GetProcessHandleCount answers 0 under Wine: the handles are counted one by one instead, each
// value asked whether it is a handle of this process.
DWORD CountHandles() {
    DWORD count = 0;
    for (ULONG_PTR value = 4; value <= kLastHandleValue; value += 4) {
        DWORD flags = 0;
        if (::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

int ThreadWindows() {
    int count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND, LPARAM param) -> BOOL {
            ++*reinterpret_cast<int*>(param);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

Figures Read(const CGdiHandleCensus& census) {
    PumpMessages();
    Figures figures;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    figures.workingSetKiB = static_cast<double>(counters.WorkingSetSize) / 1024.0;
    figures.committedKiB = ProcessMemory::CommittedPrivateKiB();
    figures.heapKiB = HeapInUseKiB();
    figures.handles = CountHandles();
    figures.gdiObjects = census.CountLiveObjects();
    figures.windows = ThreadWindows();
    figures.borrowed = CWnd::BorrowedCount();
    return figures;
}

void Print(const char* when, const Figures& figures) {
    BenchReport::Note(
        "%-30s working set %.0f KiB, committed private %.0f KiB, heaps %.0f KiB, handles %lu, GDI "
        "objects %d, top-level windows %d, borrowed wrappers %zu",
        when, figures.workingSetKiB, figures.committedKiB, figures.heapKiB, figures.handles,
        figures.gdiObjects, figures.windows, figures.borrowed);
}

std::wstring NameOf(int index) {
    return L"Timer " + std::to_wstring(index + 1);
}

// Each as `Vantora --name "Timer N" 1:00:00` asks for it; false when one was refused.
bool OpenTimers(CVantoraDlg& main) {
    for (int i = 0; i < kTimers; ++i) {
        CommandLineRequest request;
        request.name = NameOf(i);
        request.times = {kTimerSeconds};
        if (!main.TakeRequest(request))
            return false;
    }
    PumpMessages();
    return main.m_namedTimers.m_list.All().size() == kTimers;
}

// The floor under the program's figure: the timer window's bare template, opened and closed as
// many times with the system's own dialog calls and nothing of the program's, grows the memory
// Wine itself keeps for windows that come and go.
INT_PTR CALLBACK BareDialog(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

void OpenAndCloseBareTemplates() {
    std::vector<HWND> windows;
    for (int i = 0; i < kTimers; ++i)
        windows.push_back(::CreateDialogParamW(::GetModuleHandleW(nullptr),
                                               MAKEINTRESOURCEW(IDD_TIMER_WINDOW), nullptr,
                                               BareDialog, 0));
    for (HWND window : windows)
        ::ShowWindow(window, SW_SHOWNOACTIVATE);
    PumpMessages();
    for (HWND window : windows)
        ::DestroyWindow(window);
    PumpMessages();
}

// Each as its close box ends it.
bool CloseTimers(CVantoraDlg& main) {
    for (int i = 0; i < kTimers; ++i) {
        CTimerWnd* window = nullptr;
        if (const CNamedTimer* timer = main.m_namedTimers.m_list.Find(NameOf(i)))
            window = main.m_namedTimers.WindowOf(timer->GetId());
        if (!window)
            return false;
        window->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    }
    PumpMessages();
    return main.m_namedTimers.m_list.All().empty();
}
} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    CTestApp app;
    BenchReport::Title("Memory, handles and GDI objects of 20 named timer windows, opened and "
                       "closed 50 times");

    CGdiHandleCensus census;
    if (!census.Calibrate()) {
        BenchReport::Note("the GDI handle census failed its calibration: nothing measured");
        return 2;
    }
    CMainWindowDriver driver(kRangeIndex23Hours);
    if (!driver.IsOpen()) {
        BenchReport::Note("the main window could not be opened: nothing measured");
        return 2;
    }
    CVantoraDlg& main = driver.Window();

    // The first window of the kind loads what every later one shares (template, fonts, icons):
    // one round before the figure without timers.
    if (!OpenTimers(main) || !CloseTimers(main)) {
        BenchReport::Note("the timers could not be opened and closed: nothing measured");
        return 2;
    }
    const Figures none = Read(census);
    Print("main window, no timer:", none);
    if (!OpenTimers(main)) {
        BenchReport::Note("a timer was refused: nothing measured");
        return 2;
    }
    const Figures open = Read(census);
    Print("with 20 timer windows:", open);
    bool passed = BenchReport::Bound("working set added by one timer window",
                                     (open.workingSetKiB - none.workingSetKiB) / kTimers, "KiB",
                                     kPerWindowBoundKiB);
    BenchReport::Note("(top-level windows %+d, GDI objects %+d, handles %+ld for the 20)",
                      open.windows - none.windows, open.gdiObjects - none.gdiObjects,
                      static_cast<long>(open.handles) - static_cast<long>(none.handles));
    if (!CloseTimers(main))
        return 2;

    for (int round = 0; round < kWarmUpRounds; ++round)
        if (!OpenTimers(main) || !CloseTimers(main))
            return 2;
    const Figures before = Read(census);
    Print("after warming up:", before);
    CStopwatch watch;
    for (int round = 1; round <= kRounds; ++round) {
        if (!OpenTimers(main) || !CloseTimers(main)) {
            BenchReport::Note("round %d: the timers could not be opened and closed", round);
            return 2;
        }
        if (round % kRoundsBetweenFigures == 0 && round < kRounds) {
            char when[32];
            std::snprintf(when, sizeof(when), "after %d rounds:", round);
            Print(when, Read(census));
        }
    }
    const Figures after = Read(census);
    Print("after 50 rounds of 20:", after);
    BenchReport::Note("%d rounds of %d windows opened and closed in %.1f s", kRounds, kTimers,
                      watch.ElapsedMicroseconds() / 1e6);

    for (int round = 0; round < kWarmUpRounds; ++round)
        OpenAndCloseBareTemplates();
    const Figures bareBefore = Read(census);
    for (int round = 0; round < kRounds; ++round)
        OpenAndCloseBareTemplates();
    const Figures bareAfter = Read(census);
    BenchReport::Note("reference: the bare template, 50 rounds of 20 opened and closed with "
                      "CreateDialogParam and DestroyWindow: working set %+.0f KiB, committed "
                      "private %+.0f KiB",
                      bareAfter.workingSetKiB - bareBefore.workingSetKiB,
                      bareAfter.committedKiB - bareBefore.committedKiB);
    passed &=
        BenchReport::Bound("kernel handles growth over the rounds",
                           static_cast<double>(after.handles) - before.handles, "handles", 1.0);
    passed &= BenchReport::Bound("live GDI objects growth over the rounds",
                                 after.gdiObjects - before.gdiObjects, "objects", 1.0);
    passed &=
        BenchReport::Bound("borrowed wrappers growth over the rounds",
                           static_cast<double>(after.borrowed) - before.borrowed, "wrappers", 1.0);
    passed &= BenchReport::Bound("top-level windows growth over the rounds",
                                 after.windows - before.windows, "windows", 1.0);
    passed &= BenchReport::Bound("committed private growth over the rounds",
                                 after.committedKiB - before.committedKiB, "KiB", kGrowthBoundKiB);
    passed &=
        BenchReport::Bound("working set growth over the rounds",
                           after.workingSetKiB - before.workingSetKiB, "KiB", kGrowthBoundKiB);
    BenchReport::Note("(under 1: no growth at all)");
    BenchReport::Note(
        "heap blocks in use: %+.1f KiB over the rounds (the bare template's: %+.1f KiB)",
        after.heapKiB - before.heapKiB, bareAfter.heapKiB - bareBefore.heapKiB);
    return BenchReport::Finish(passed);
}
