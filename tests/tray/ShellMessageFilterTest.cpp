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

TEST(ShellMessageFilterTest, OnlyAWindowAndARegisteredMessageAreAskedFor) {
    TargetWindow window;
    ASSERT_TRUE(window.Create());
    const UINT button = Registered(L"TaskbarButtonCreated");
    const struct Case {
        const char* name;
        HWND window;
        UINT message;
        bool asked;
    } cases[] = {
        {"a window and its message", window.m_hWnd, button, true},
        {"no window", nullptr, button, false},
        {"a message that failed to register", window.m_hWnd, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterRecorder filter;
        CShellMessageFilter::Allow(c.window, c.message);
        std::vector<std::pair<HWND, UINT>> expected;
        if (c.asked)
            expected.emplace_back(c.window, c.message);
        EXPECT_EQ(expected, filter.allowed);
    }
    // The taskbar progress asks for its message through the same filter.
    FilterRecorder filter;
    CTaskbarProgress::AcceptButtonCreated(window.m_hWnd);
    EXPECT_EQ((std::vector<std::pair<HWND, UINT>>{{window.m_hWnd, button}}), filter.allowed);
}
