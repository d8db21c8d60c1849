// The shell's registered messages that the program needs are let through to the windows that
// receive them, so that they arrive while the program runs with more rights than the shell:
// "TaskbarCreated" to the tray icon's own window (the icon comes back after the taskbar
// restarts) and "TaskbarButtonCreated" to the main window (its progress comes back).
#include "support/TestApp.h"
#include "tray/TaskbarProgress.h"
#include "tray/TrayTestSupport.h"

#include "tray/TrayTestResource.h"

#include <gtest/gtest.h>

namespace {
UINT Registered(const wchar_t* name) {
    return ::RegisterWindowMessageW(name);
}
} // namespace

TEST(ShellMessageFilterTest, TheTrayIconLetsTheTaskbarsRestartThroughToItsOwnWindow) {
    for (BOOL hidden : {TRUE, FALSE}) {
        SCOPED_TRACE(hidden ? "created hidden" : "created visible");
        FilterRecorder filter;
        ShellRecorder shell;
        CSystemTray tray;
        ASSERT_TRUE(tray.Create(nullptr, WM_APP + 10, L"Vantora",
                                ::LoadIconW(nullptr, IDI_APPLICATION), IDR_TEST_TRAYMENU, hidden));
        const std::vector<std::pair<HWND, UINT>> expected{
            {tray.m_hWnd, Registered(L"TaskbarCreated")}};
        EXPECT_EQ(expected, filter.allowed);
    }
}

TEST(ShellMessageFilterTest, TheTaskbarButtonsMessageIsLetThroughToTheWindowGiven) {
    TargetWindow window;
    ASSERT_TRUE(window.Create());
    FilterRecorder filter;
    CTaskbarProgress::AcceptButtonCreated(window.m_hWnd);
    const std::vector<std::pair<HWND, UINT>> expected{
        {window.m_hWnd, Registered(L"TaskbarButtonCreated")}};
    EXPECT_EQ(expected, filter.allowed);
}

TEST(ShellMessageFilterTest, NoWindowOrNoMessageAsksForNothing) {
    TargetWindow window;
    ASSERT_TRUE(window.Create());
    FilterRecorder filter;
    CShellMessageFilter::Allow(nullptr, Registered(L"TaskbarCreated"));
    CShellMessageFilter::Allow(window.m_hWnd, 0);
    EXPECT_TRUE(filter.allowed.empty());
}
