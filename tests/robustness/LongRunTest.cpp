// A whole day of countdown: 86,400 seconds in ticks of 100 ms, 864,000 ticks, driven by the
// injected clock. The readout text is right at every checkpoint, the countdown runs out on the
// last tick and not before, and nothing the ticks use piles up.
#include "kit/GdiHandleCensus.h"
#include "resource.h"
#include "robustness/RobustnessFixture.h"
#include "support/TrayIconPicture.h"

#include <psapi.h>

#include <map>

namespace {
// What a process holds that a leak would make grow. Wine answers 0 for the GUI object counts,
// so the GDI objects are also counted in the process's GDI handle table where that census
// works (-1 where it does not); a leaked USER object still shows in the private memory, since
// Wine keeps the objects of the process in the process itself.
struct Resources {
    int liveGdiObjects;
    DWORD gdiObjects;
    DWORD userObjects;
    DWORD handles;
    SIZE_T privateBytes;

    static Resources Now(const CGdiHandleCensus& census) {
        Resources now{};
        now.liveGdiObjects = census.CountLiveObjects();
        now.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
        now.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
        GetProcessHandleCount(GetCurrentProcess(), &now.handles);
        PROCESS_MEMORY_COUNTERS_EX memory{};
        memory.cb = sizeof(memory);
        GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
        now.privateBytes = memory.PrivateUsage;
        return now;
    }
};

// Growth that stays below these cannot come from something left behind on every tick of a
// run this long: one byte a tick of the hidden run alone is 0.8 MB.
constexpr SIZE_T kMemorySlack = 512 * 1024;
constexpr DWORD kHandleSlack = 8;

void ExpectNoGrowth(const Resources& before, const Resources& after, const char* phase) {
    SCOPED_TRACE(phase);
    EXPECT_LE(after.liveGdiObjects, before.liveGdiObjects);
    EXPECT_LE(after.gdiObjects, before.gdiObjects);
    EXPECT_LE(after.userObjects, before.userObjects);
    EXPECT_LE(after.handles, before.handles + kHandleSlack);
    EXPECT_LE(after.privateBytes, before.privateBytes + kMemorySlack)
        << "grew by " << (after.privateBytes - before.privateBytes) << " bytes";
}
} // namespace

class LongRunTest : public RobustnessTest {};

TEST_F(LongRunTest, ADayOfTicksCountsDownToTheLastTickAndLeavesNothingBehind) {
    constexpr int kTicks = 864000;
    constexpr int kPaintedTicks = 3000; // the first five minutes painted on screen
    // A day is one second past what the range page offers; the profile may hold it.
    StoreNumber(kRangeSection, kRangeIndex, 0);
    StoreNumber(kRangeSection, kCustomHours, 24);
    StoreNumber(kRangeSection, kCustomMinutes, 0);
    StoreNumber(kRangeSection, kCustomSeconds, 0);
    StoreNumber(kEventSection, kEventType, 0);
    CGdiHandleCensus census;
    const bool censusWorks = census.Calibrate();
    EXPECT_TRUE(censusWorks || GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) > 0)
        << "no way to count the GDI objects here";
    Open();
    ASSERT_EQ(86400, m_dlg->m_countdown.GetRangeSeconds());
    m_dlg->ShowWindow(SW_SHOWNOACTIVATE);
    m_dlg->UpdateWindow();

    const std::map<int, const wchar_t*> checkpoints = {
        {1, L"23:59:59 900"},     {10, L"23:59:59 000"},     {3000, L"23:55:00 000"},
        {36000, L"23:00:00 000"}, {432000, L"12:00:00 000"}, {863990, L"00:00:01 000"},
        {863999, L"00:00:00 100"}};
    Click(IDC_BTN_START_STOP);
    // Warm up: whatever the first paints and tips set up once is not a leak.
    for (int tick = 1; tick <= 100; ++tick)
        Tick(100);
    Resources start = Resources::Now(census);
    int tick = 101;
    for (; tick <= kPaintedTicks; ++tick)
        Tick(100);
    Resources painted = Resources::Now(census);
    ExpectNoGrowth(start, painted, "painted on screen");
    EXPECT_STREQ(L"23:55:00 000", Shown());

    // The rest with the window hidden, so each tick has nothing to paint.
    m_dlg->ShowWindow(SW_HIDE);
    Resources hidden = Resources::Now(census);
    const ULONGLONG began = GetTickCount64();
    for (; tick < kTicks; ++tick) {
        Tick(100);
        auto checkpoint = checkpoints.find(tick);
        if (checkpoint == checkpoints.end())
            continue;
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        ASSERT_TRUE(m_dlg->m_countdown.IsRunning());
        EXPECT_STREQ(checkpoint->second, Shown());
        EXPECT_EQ(L"Current Timer: " + std::wstring(checkpoint->second).substr(0, 8),
                  std::wstring(m_dlg->m_TrayIcon.m_nid.szTip));
    }
    EXPECT_TRUE(s_sounds.empty());
    Tick(100); // the 864,000th: less than 100 ms left
    const ULONGLONG took = GetTickCount64() - began;
    EXPECT_FALSE(m_dlg->m_countdown.IsRunning());
    EXPECT_EQ(1u, s_sounds.size());
    EXPECT_STREQ(L"00:00:00 000", Shown()); // the full day again, whose hours of the day are 0
    EXPECT_EQ(L"Start", std::wstring(m_dlg->GetDlgItemText(IDC_BTN_START_STOP).GetString()));
    ExpectNoGrowth(hidden, Resources::Now(census), "hidden");
    // The tray icon's pie took its steps over the day, each a new icon made and the one before
    // it let go, so the counts above cover them; the single alert brought the plain icon back.
    EXPECT_GE(m_dlg->m_progress.m_trayProgress.GetIconsMade(),
              CTrayProgressPicture::Steps(CTrayIconPicture::Width(m_dlg->m_progress.m_trayImage)) - 1);
    EXPECT_EQ(static_cast<HICON>(m_dlg->m_progress.m_trayImage), m_dlg->m_TrayIcon.m_nid.hIcon);
    std::printf("%d hidden ticks in %llu ms; live GDI objects %d (census %s); GetGuiResources "
                "%lu GDI, %lu USER\n",
                kTicks - kPaintedTicks, took, start.liveGdiObjects,
                censusWorks ? "calibrated" : "not available", start.gdiObjects, start.userObjects);
}
