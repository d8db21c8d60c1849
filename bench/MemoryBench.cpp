// Whether the main window holds on to memory or GDI objects as it counts down: private bytes and
// working set (GetProcessMemoryInfo) after the start and after 100,000 countdown ticks of the
// real main window, every tenth tick repainting the countdown readout at once (the ticks are 100 ms
// apart, and the readout repaints when its seconds change), and the GDI objects the
// process has alive before and after those ticks. The ticks come from the window's injected
// countdown clock, so they follow one another without waiting 100 ms each.
//
// Then whole countdowns of ten seconds, each to its alert, with the tray icon shown: each one
// draws the pie's steps into new notification-area icons and goes back to the plain icon at its
// alert, so an icon or a bitmap left behind would grow with every countdown.
#include "kit/BenchReport.h"
#include "kit/GdiHandleCensus.h"
#include "kit/MainWindowDriver.h"
#include "kit/ProcessMemory.h"
#include "kit/Stopwatch.h"
#include "framework/SoundPlayer.h"
#include "support/TestApp.h"

#include <commctrl.h>
#include <psapi.h>

#include <cstdio>

namespace {
constexpr int kTicks = 100000;
constexpr int kWarmUpTicks = 1000;
constexpr int kTicksBetweenPumps = 100;
constexpr ULONGLONG kTickMilliseconds = 100;
constexpr int kRangeIndex23Hours = 20;
constexpr double kGrowthBoundKiB = 64.0;
constexpr int kRangeIndex10Seconds = 1;
constexpr int kTrayCountdowns = 300;
constexpr int kTrayWarmUpCountdowns = 10;
constexpr int kTicksPerCountdown = 100;

struct MemoryFigures {
    double privateKiB;      // PrivateUsage of PROCESS_MEMORY_COUNTERS_EX
    double workingSetKiB;   // WorkingSetSize
    double committedKiB;    // committed private regions of the address space, by VirtualQuery
    double linuxAnonRssKiB; // RssAnon of /proc/self/status where the process runs on Linux; -1
};

// Under Wine the process is a Linux process too, and its file system reaches /proc through
// drive Z:. RssAnon is its resident private anonymous memory, Wine's own included.
double LinuxAnonRssKiB() {
    FILE* status = _wfopen(L"Z:\\proc\\self\\status", L"r");
    if (!status)
        return -1;
    char line[256];
    double kib = -1;
    while (std::fgets(line, sizeof(line), status)) {
        if (std::sscanf(line, "RssAnon: %lf kB", &kib) == 1)
            break;
    }
    std::fclose(status);
    return kib;
}

MemoryFigures ReadMemory() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(),
                           reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters));
    return {static_cast<double>(counters.PrivateUsage) / 1024.0,
            static_cast<double>(counters.WorkingSetSize) / 1024.0,
            ProcessMemory::CommittedPrivateKiB(), LinuxAnonRssKiB()};
}

void PrintMemory(const char* when, const MemoryFigures& figures, int gdiObjects) {
    BenchReport::Note("%-27s PrivateUsage %.0f KiB, working set %.0f KiB, committed private %.0f "
                      "KiB, Linux RssAnon %.0f KiB, GDI objects %d",
                      when, figures.privateKiB, figures.workingSetKiB, figures.committedKiB,
                      figures.linuxAnonRssKiB, gdiObjects);
}

void Growth(const char* label, const MemoryFigures& from, const MemoryFigures& to) {
    BenchReport::Note("%-27s PrivateUsage %+.0f KiB, working set %+.0f KiB, committed private "
                      "%+.0f KiB, Linux RssAnon %+.0f KiB",
                      label, to.privateKiB - from.privateKiB, to.workingSetKiB - from.workingSetKiB,
                      to.committedKiB - from.committedKiB,
                      to.linuxAnonRssKiB - from.linuxAnonRssKiB);
}

// What the readout must show after the start tick and kTicks more, from a range of 23 hours.
CString ExpectedText() {
    CHighTimeSpan remaining(0, 23, 0, 0, 0, 0, 0);
    remaining -=
        CHighTimeSpan(0, 0, 0, 0, static_cast<int>((kTicks + 1) * kTickMilliseconds), 0, 0);
    return remaining.Format(L"%H:%M:%S %s");
}
// Runs whole countdowns to their single alert; false when one did not end where it should.
bool RunCountdowns(CMainWindowDriver& window, int countdowns) {
    for (int countdown = 0; countdown < countdowns; ++countdown) {
        window.ClickStartStop();
        for (int tick = 0; tick < kTicksPerCountdown; ++tick)
            window.Tick(kTickMilliseconds);
        PumpMessages();
        if (window.Window().m_countdown.IsRunning())
            return false;
    }
    return true;
}

BOOL WINAPI NoSound(const wchar_t*, HMODULE, DWORD) {
    return TRUE;
}

// The tray's part: the growth over many countdowns, after a few to warm up.
bool MeasureTrayCountdowns(const CGdiHandleCensus& census) {
    BenchReport::Note("%d countdowns of 10 s, each to its alert, with the tray icon shown:",
                      kTrayCountdowns);
    CSoundPlayer::s_pfnPlaySound = NoSound; // 300 alerts need not be heard
    CMainWindowDriver window(kRangeIndex10Seconds);
    if (!window.IsOpen())
        return false;
    window.Window().m_TrayIcon.ShowIcon();
    bool counted = RunCountdowns(window, kTrayWarmUpCountdowns);
    const MemoryFigures before = ReadMemory();
    const int gdiBefore = census.CountLiveObjects();
    const int iconsBefore = window.Window().m_progress.m_trayProgress.GetIconsMade();
    CStopwatch watch;
    counted = counted && RunCountdowns(window, kTrayCountdowns);
    const double seconds = watch.ElapsedMicroseconds() / 1e6;
    const MemoryFigures after = ReadMemory();
    const int gdiAfter = census.CountLiveObjects();
    const int icons = window.Window().m_progress.m_trayProgress.GetIconsMade() - iconsBefore;
    CSoundPlayer::s_pfnPlaySound = ::PlaySoundW;
    BenchReport::Note("%d countdowns in %.1f s, %d tray icons made; each ended at its alert: %s",
                      kTrayCountdowns, seconds, icons, counted ? "yes" : "NO");
    if (!counted || icons < kTrayCountdowns)
        return false;
    bool passed =
        BenchReport::Bound("committed private growth over the countdowns",
                           after.committedKiB - before.committedKiB, "KiB", kGrowthBoundKiB);
    passed &= BenchReport::Bound("live GDI objects growth over the countdowns",
                                 gdiAfter - gdiBefore, "objects", 1.0);
    return passed;
}
} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    CTestApp app;
    BenchReport::Title("Memory and GDI objects of the main window over 100,000 countdown ticks");

    CGdiHandleCensus census;
    const bool censusWorks = census.Calibrate();
    BenchReport::Note("GetGuiResources(GR_GDIOBJECTS) answers %lu here; the count below walks the "
                      "process's GDI handle table, which %s its calibration",
                      ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS),
                      censusWorks ? "passed" : "FAILED");

    CMainWindowDriver window(kRangeIndex23Hours);
    if (!window.IsOpen()) {
        BenchReport::Note("the main window could not be opened: nothing measured");
        return 2;
    }
    window.ClickStartStop();
    window.Tick(kTickMilliseconds);
    PumpMessages();
    const MemoryFigures atStart = ReadMemory();
    const int gdiAtStart = census.CountLiveObjects();
    PrintMemory("started, first tick shown:", atStart, gdiAtStart);

    MemoryFigures afterWarmUp{};
    int gdiAfterWarmUp = 0;
    CStopwatch watch;
    for (int tick = 1; tick <= kTicks; ++tick) {
        window.Tick(kTickMilliseconds);
        if (tick % kTicksBetweenPumps == 0)
            PumpMessages(); // the clock, the date and whatever else the window has queued
        if (tick == kWarmUpTicks) {
            afterWarmUp = ReadMemory();
            gdiAfterWarmUp = census.CountLiveObjects();
        }
    }
    const double seconds = watch.ElapsedMicroseconds() / 1e6;
    PumpMessages();
    const MemoryFigures atEnd = ReadMemory();
    const int gdiAtEnd = census.CountLiveObjects();
    PrintMemory("after 1,000 ticks:", afterWarmUp, gdiAfterWarmUp);
    PrintMemory("after 100,000 ticks:", atEnd, gdiAtEnd);

    const CString shown = window.Window().m_Timer.m_text;
    const bool counted = shown == ExpectedText() && window.Window().m_countdown.IsRunning();
    BenchReport::Note("%d ticks in %.1f s; the readout shows %ls (expected %ls): %s", kTicks,
                      seconds, shown.GetString(), ExpectedText().GetString(),
                      counted ? "counted down" : "DID NOT COUNT DOWN");
    if (!counted || !censusWorks)
        return 2;

    Growth("growth, start to end:", atStart, atEnd);
    Growth("growth, 1,000 ticks to end:", afterWarmUp, atEnd);
    // PrivateUsage stays 0 under Wine, which does not keep that counter: the private bytes are
    // then judged on the committed private memory the address space shows.
    const bool privateCounted = atStart.privateKiB > 0;
    bool passed = true;
    passed &= BenchReport::Bound(privateCounted
                                     ? "private bytes growth (PrivateUsage)"
                                     : "private bytes growth (committed private, VirtualQuery)",
                                 privateCounted ? atEnd.privateKiB - atStart.privateKiB
                                                : atEnd.committedKiB - atStart.committedKiB,
                                 "KiB", kGrowthBoundKiB);
    passed &= BenchReport::Bound("working set growth", atEnd.workingSetKiB - atStart.workingSetKiB,
                                 "KiB", kGrowthBoundKiB);
    passed &= BenchReport::Bound("live GDI objects growth over 10,000 paint passes",
                                 gdiAtEnd - gdiAtStart, "objects", 1.0);
    BenchReport::Note("(under 1 object: no growth at all)");
    passed &= MeasureTrayCountdowns(census);
    return BenchReport::Finish(passed);
}
