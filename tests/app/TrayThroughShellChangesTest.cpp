// The main window's tray icon through what the shell itself does: a change of the work area
// (the taskbar moved, a monitor added, docking) leaves the shown icon shown, so minimising still
// hides the window into the tray and the tip still follows the countdown; and the shell's
// messages are let through to the windows that take them, for a program with more rights than
// the shell.
#include "app/MainWindowFixture.h"
#include "tray/TrayTestSupport.h"
#include "resource.h"

#include <algorithm>

namespace {
// The shell as it keeps its icons: it refuses to add an icon it already has, and to change or
// delete one it has not.
class IconKeepingShell {
public:
    explicit IconKeepingShell(bool hasIcon) : m_previous(CSystemTray::s_pfnShellNotifyIcon) {
        s_hasIcon = hasIcon;
        s_calls.clear();
        CSystemTray::s_pfnShellNotifyIcon = &IconKeepingShell::Notify;
    }
    ~IconKeepingShell() { CSystemTray::s_pfnShellNotifyIcon = m_previous; }
    IconKeepingShell(const IconKeepingShell&) = delete;
    IconKeepingShell& operator=(const IconKeepingShell&) = delete;

    struct Call {
        DWORD message;
        std::wstring tip;
        BOOL result;
    };
    static inline std::vector<Call> s_calls;

private:
    static BOOL WINAPI Notify(DWORD message, NOTIFYICONDATAW* data) {
        BOOL result = s_hasIcon;
        if (message == NIM_ADD) {
            result = !s_hasIcon;
            s_hasIcon = true;
        } else if (message == NIM_DELETE) {
            s_hasIcon = false;
        }
        s_calls.push_back({message, (data->uFlags & NIF_TIP) ? data->szTip : L"", result});
        return result;
    }

    static inline bool s_hasIcon = false;
    CSystemTray::ShellNotifyIconFunction m_previous;
};

bool InTray(const CVantoraDlg& dlg) {
    return !dlg.IsWindowVisible() && ::GetAncestor(dlg.m_hWnd, GA_PARENT) != ::GetDesktopWindow();
}
} // namespace

TEST_F(MainWindowTest, AWorkAreaChangeLeavesTheShownIconShown) {
    StoreRange(1); // "10 seconds"
    Open();
    IconKeepingShell shell(true); // the hidden icon that Create added
    m_dlg->ShowWindow(SW_SHOW);
    m_dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(InTray(*m_dlg));
    m_dlg->SendMessage(WM_COMMAND, ID_TRAY_RESTORE);
    ASSERT_TRUE(m_dlg->IsWindowVisible());

    IconKeepingShell::s_calls.clear();
    m_dlg->m_TrayIcon.SendMessage(WM_SETTINGCHANGE, SPI_SETWORKAREA);
    for (const IconKeepingShell::Call& call : IconKeepingShell::s_calls)
        EXPECT_TRUE(call.result) << "the shell refused message " << call.message;
    EXPECT_FALSE(m_dlg->m_TrayIcon.m_bHidden);
    EXPECT_FALSE(m_dlg->m_TrayIcon.m_bRemoved);

    // The tip still follows the countdown (the progress pictures go to the shell beside it).
    Click(IDC_BTN_START_STOP);
    Tick(1000);
    const auto lastTip =
        std::find_if(IconKeepingShell::s_calls.rbegin(), IconKeepingShell::s_calls.rend(),
                     [](const IconKeepingShell::Call& call) { return !call.tip.empty(); });
    ASSERT_NE(IconKeepingShell::s_calls.rend(), lastTip);
    EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), lastTip->message);
    EXPECT_EQ(L"Current Timer: 00:00:09", lastTip->tip);
    for (const IconKeepingShell::Call& call : IconKeepingShell::s_calls)
        EXPECT_TRUE(call.result) << "the shell refused message " << call.message;

    // And minimising still hides the window into the tray.
    m_dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(InTray(*m_dlg));
}

TEST_F(MainWindowTest, TheShellsMessagesAreLetThroughToTheWindowsThatTakeThem) {
    FilterRecorder filter;
    Open();
    const std::pair<HWND, UINT> expected[] = {
        {m_dlg->m_hWnd, ::RegisterWindowMessageW(L"TaskbarButtonCreated")},
        {m_dlg->m_TrayIcon.m_hWnd, ::RegisterWindowMessageW(L"TaskbarCreated")},
    };
    EXPECT_EQ(std::size(expected), filter.allowed.size());
    for (const auto& allowed : expected)
        EXPECT_EQ(1, std::count(filter.allowed.begin(), filter.allowed.end(), allowed))
            << "message " << allowed.second;
}
