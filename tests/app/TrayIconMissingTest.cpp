// Minimising with the caption's box while the shell cannot take the tray icon (not up yet at
// log-on, or busy): nothing in the tray could bring the window back, so it stays minimised on
// the taskbar like any window. When the taskbar is made again the icon goes in after all, and
// from then on minimising hides the window into it.
#include "app/MainWindowFixture.h"
#include "resource.h"

TEST_F(MainWindowTest, WithoutTheTrayIconMinimisingKeepsTheWindowOnTheTaskbar) {
    const struct Case {
        const char* what;
        BOOL shellUpAtStart;
    } cases[] = {
        {"shell not up at start", FALSE},
        {"shell busy after start", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_shellAnswer = c.shellUpAtStart;
        Open();
        m_dlg->ShowWindow(SW_SHOW);
        s_shellAnswer = FALSE;

        m_dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_TRUE(m_dlg->IsWindowVisible());
        EXPECT_TRUE(m_dlg->IsIconic());
        // Still a top-level window of its own, so it keeps its taskbar button.
        EXPECT_EQ(::GetDesktopWindow(), ::GetAncestor(m_dlg->m_hWnd, GA_PARENT));
        EXPECT_TRUE(m_dlg->m_TrayIcon.m_bHidden);

        // The shell is back and says so: the icon goes in now.
        s_shellAnswer = TRUE;
        const size_t first = s_trayMessages.size();
        m_dlg->m_TrayIcon.SendMessage(CSystemTray::s_nTaskbarCreatedMsg);
        ASSERT_EQ(first + 1, s_trayMessages.size());
        EXPECT_EQ(static_cast<DWORD>(NIM_ADD), s_trayMessages.back());
        EXPECT_FALSE(m_dlg->m_TrayIcon.m_bHidden);
        EXPECT_FALSE(m_dlg->m_TrayIcon.m_bRemoved);

        // With the icon there, the next minimise hides the window into the tray.
        m_dlg->ShowWindow(SW_RESTORE);
        ASSERT_FALSE(m_dlg->IsIconic());
        m_dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_FALSE(m_dlg->IsWindowVisible());
        m_dlg.reset();
    }
}
