// The main window's commands besides the countdown: always on top, the tray menu with its
// Minimise and Restore, the About box from its three places, Exit from its two places.
#include "app/MainWindowFixture.h"
#include "framework/Menu.h"
#include "framework/ShellExecutor.h"
#include "support/TestApp.h"
#include "support/ModalDriver.h"
#include "resource.h"

namespace {
// The button shows icon `id`, loaded at the system's small-icon size.
void ExpectIcon(UINT id, const CHyperLinkButton& button) {
    // Checks both the id the button reports and the icon it really holds: GetIconInfo hands back
    // copies of the icon's colour and mask bitmaps, so the width is read from the colour bitmap
    // and both copies are deleted at the end.
    EXPECT_EQ(id, button.GetIconId());
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(button.GetIcon(), &info));
    BITMAP colour{};
    ::GetObjectW(info.hbmColor, sizeof(colour), &colour);
    // Comparing against SM_CXSMICON makes an icon loaded at the large default size fail even when
    // its id is right.
    EXPECT_EQ(::GetSystemMetrics(SM_CXSMICON), colour.bmWidth);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
}

// Runs the tray menu's update pass the way opening it does, and answers whether an item is
// enabled.
bool EnabledInTrayMenu(CVantoraDlg& dlg, UINT command) {
    // Loads a fresh copy of the tray menu; sending WM_INITMENUPOPUP with it lets the dialog's
    // update handlers enable or grey its items before the state is read.
    CMenu menu;
    menu.LoadMenu(IDR_TRAYMENU);
    CMenu* popup = menu.GetSubMenu(0);
    dlg.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), 0);
    UINT state = popup->GetMenuState(command, MF_BYCOMMAND);
    // An item counts as enabled only when neither the grey bit nor the disabled bit is set.
    return !(state & (MF_GRAYED | MF_DISABLED));
}

// Opens the About box with `open` and closes it again; answers whether it came up.
bool AboutBoxOpensFrom(std::function<void()> open) {
    bool seen = false;
    CModalDriver driver;
    // The step answers false while no About window is found yet, and true once it has posted IDOK
    // to close the box.
    driver.Then([&] {
        HWND about = FindThreadWindow(L"#32770", L"About Vantora");
        if (!about)
            return false;
        seen = true;
        PostMessageW(about, WM_COMMAND, IDOK, 0);
        return true;
    });
    open(); // returns when the box has closed
    // The box counts only if it was seen and the driver did not time out, so a box that never
    // closed fails too.
    return seen && !driver.TimedOut();
}
} // namespace

// The window opens with always on top enabled, so the first click turns it off and the second
// turns it back on.
TEST_F(MainWindowTest, AlwaysOnTopTogglesOffAndBackOn) {
    Open();
    Click(IDC_BTN_ALWAYS_ON_TOP);
    EXPECT_FALSE(m_dlg->m_bAlwaysOnTop);
    EXPECT_FALSE(m_dlg->GetExStyle() & WS_EX_TOPMOST);
    ExpectIcon(IDI_BTN_TOPMOST_OFF, m_dlg->m_btnAlwaysOnTop);
    EXPECT_STREQ(L"Always on top (Disabled)", m_dlg->m_btnAlwaysOnTop.GetTooltipText());
    // The caption is the same in both states; only the icon and the tooltip carry the state.
    EXPECT_STREQ(L"Always on top", ButtonText(IDC_BTN_ALWAYS_ON_TOP));

    Click(IDC_BTN_ALWAYS_ON_TOP);
    EXPECT_TRUE(m_dlg->m_bAlwaysOnTop);
    EXPECT_TRUE(m_dlg->GetExStyle() & WS_EX_TOPMOST);
    ExpectIcon(IDI_BTN_TOPMOST_ON, m_dlg->m_btnAlwaysOnTop);
    EXPECT_STREQ(L"Always on top (Enabled)", m_dlg->m_btnAlwaysOnTop.GetTooltipText());
    EXPECT_STREQ(L"Always on top", ButtonText(IDC_BTN_ALWAYS_ON_TOP));
}

TEST_F(MainWindowTest, ButtonsCarryTheirIconsAndTooltips) {
    Open();
    struct Case {
        // A pointer to member lets one table name each button; it is applied to the open dialog
        // below.
        CHyperLinkButton CVantoraDlg::*button;
        UINT icon;
        const wchar_t* tip;
    } cases[] = {
        {&CVantoraDlg::m_btnStartStop, IDI_BTN_START, L""},
        {&CVantoraDlg::m_btnReset, IDI_BTN_RESET, L"Reset timer"},
        {&CVantoraDlg::m_btnTimerSettings, IDI_BTN_SETTINGS, L"Timer settings"},
        {&CVantoraDlg::m_btnAlwaysOnTop, IDI_BTN_TOPMOST_ON, L"Always on top (Enabled)"},
        {&CVantoraDlg::m_btnDonate, IDI_BTN_DONATE, L"I want it to be more better"},
        {&CVantoraDlg::m_btnHelp, IDI_BTN_HELP, L"Get help (E)"},
        {&CVantoraDlg::m_btnClockSettings, IDI_BTN_CLOCK, L"Date/Time settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        CHyperLinkButton& button = (*m_dlg).*c.button;
        ExpectIcon(c.icon, button);
        EXPECT_STREQ(c.tip, button.GetTooltipText());
    }
    // The start/stop button swaps its icon with the running state and gets the start icon back
    // after the second click.
    Click(IDC_BTN_START_STOP);
    ExpectIcon(IDI_BTN_STOP, m_dlg->m_btnStartStop);
    Click(IDC_BTN_START_STOP);
    ExpectIcon(IDI_BTN_START, m_dlg->m_btnStartStop);
}

// Only the window's visibility decides between Minimise and Restore; Exit stays enabled either
// way.
TEST_F(MainWindowTest, TrayMenuEnablesMinimiseOrRestoreByVisibility) {
    Open();
    m_dlg->ShowWindow(SW_SHOW);
    EXPECT_TRUE(EnabledInTrayMenu(*m_dlg, ID_TRAY_MINIMISE));
    EXPECT_FALSE(EnabledInTrayMenu(*m_dlg, ID_TRAY_RESTORE));
    EXPECT_TRUE(EnabledInTrayMenu(*m_dlg, ID_TRAY_ABOUT));
    EXPECT_TRUE(EnabledInTrayMenu(*m_dlg, ID_TRAY_EXIT));
    m_dlg->ShowWindow(SW_HIDE);
    EXPECT_FALSE(EnabledInTrayMenu(*m_dlg, ID_TRAY_MINIMISE));
    EXPECT_TRUE(EnabledInTrayMenu(*m_dlg, ID_TRAY_RESTORE));
    EXPECT_TRUE(EnabledInTrayMenu(*m_dlg, ID_TRAY_EXIT));
}

TEST_F(MainWindowTest, DefaultTrayItemAlternatesBetweenRestoreAndMinimise) {
    Open();
    // While m_bDefaultByPos is set, the default item is chosen by position; a Minimise or Restore
    // command switches to choosing by command id and names the other command.
    EXPECT_TRUE(m_dlg->m_TrayIcon.m_bDefaultByPos); // the first item until told otherwise
    EXPECT_EQ(0u, m_dlg->m_TrayIcon.m_nDefaultItem);
    m_dlg->SendMessage(WM_COMMAND, ID_TRAY_MINIMISE);
    EXPECT_FALSE(m_dlg->m_TrayIcon.m_bDefaultByPos);
    EXPECT_EQ(static_cast<UINT>(ID_TRAY_RESTORE), m_dlg->m_TrayIcon.m_nDefaultItem);
    m_dlg->SendMessage(WM_COMMAND, ID_TRAY_RESTORE);
    EXPECT_EQ(static_cast<UINT>(ID_TRAY_MINIMISE), m_dlg->m_TrayIcon.m_nDefaultItem);
}

TEST_F(MainWindowTest, CaptionMinimiseHidesIntoTheTrayAndRestoreGivesItBackAtItsPlace) {
    const struct Case {
        const char* what;
        std::function<void(CVantoraDlg&)> restore;
    } cases[] = {
        {"menu's Restore", [](CVantoraDlg& dlg) { dlg.SendMessage(WM_COMMAND, ID_TRAY_RESTORE); }},
        {"double-click on the icon",
         [](CVantoraDlg& dlg) {
             // Sends the icon window a double-click in the form the shell's callback carries: the
             // icon's id first, the mouse message second.
             dlg.m_TrayIcon.SendMessage(WM_APP + 10, IDR_TRAYMENU, WM_LBUTTONDBLCLK);
             PumpMessages(); // the icon posts the default command
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        m_dlg->ShowWindow(SW_SHOW);
        // A fixed place away from the centre, so the check after restoring can tell the kept place
        // from a fresh centring.
        m_dlg->SetWindowPos(nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        CRect before;
        m_dlg->GetWindowRect(&before);
        // Before minimising, the icon is still hidden; minimising into the tray is what shows it.
        ASSERT_TRUE(m_dlg->m_TrayIcon.m_bHidden);
        m_dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_FALSE(m_dlg->IsWindowVisible());
        EXPECT_FALSE(m_dlg->m_TrayIcon.m_bHidden); // the icon is in the tray now
        EXPECT_EQ(static_cast<UINT>(ID_TRAY_RESTORE), m_dlg->m_TrayIcon.m_nDefaultItem);

        c.restore(*m_dlg);
        EXPECT_TRUE(m_dlg->IsWindowVisible());
        EXPECT_FALSE(m_dlg->IsIconic());
        CRect after;
        m_dlg->GetWindowRect(&after);
        // Compares the whole rectangle, so both place and size must survive; a failure prints the
        // rectangle it got.
        EXPECT_TRUE(::EqualRect(&before, &after))
            << after.left << "," << after.top << " " << after.Width() << "x" << after.Height();
        EXPECT_EQ(m_dlg->m_hWnd, ::GetActiveWindow());
        EXPECT_FALSE(m_dlg->m_TrayIcon.m_bHidden); // and the icon stays
        EXPECT_EQ(static_cast<UINT>(ID_TRAY_MINIMISE), m_dlg->m_TrayIcon.m_nDefaultItem);
        // Destroys the dialog so the next case opens a new one with Open().
        m_dlg.reset();
    }
}

TEST_F(MainWindowTest, AboutBoxOpensFromHelpMenuSystemMenuAndTrayMenu) {
    Open();
    EXPECT_TRUE(AboutBoxOpensFrom([&] { m_dlg->SendMessage(WM_COMMAND, ID_MENU_ABOUT); }));
    EXPECT_TRUE(AboutBoxOpensFrom([&] { m_dlg->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0); }));
    EXPECT_TRUE(AboutBoxOpensFrom([&] { m_dlg->SendMessage(WM_COMMAND, ID_TRAY_ABOUT); }));
}

TEST_F(MainWindowTest, SystemMenuCarriesTheAboutEntry) {
    Open();
    // FALSE returns the window's own system menu, which holds the added entry, not a fresh default
    // copy.
    HMENU system = GetSystemMenu(m_dlg->m_hWnd, FALSE);
    int count = GetMenuItemCount(system);
    ASSERT_GE(count, 2);
    // The About entry must be the last item of the menu.
    EXPECT_EQ(static_cast<UINT>(IDM_ABOUTBOX), GetMenuItemID(system, count - 1));
    wchar_t text[64] = L"";
    GetMenuStringW(system, IDM_ABOUTBOX, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(L"&About Vantora...", text);
}

TEST_F(MainWindowTest, HelpMenuAndDonateOpenTheirAddressesWithTheShell) {
    // Static, because the lambda captures nothing so that it converts to a plain function pointer,
    // and can only reach the list this way.
    static std::vector<std::wstring> opened;
    opened.clear();
    auto previous = CShellExecutor::s_pfnShellExecute;
    CShellExecutor::s_pfnShellExecute = [](HWND owner, const wchar_t* verb, const wchar_t* file,
                                           const wchar_t* parameters, const wchar_t* directory,
                                           INT show) -> HINSTANCE {
        EXPECT_EQ(nullptr, owner);
        EXPECT_EQ(nullptr, verb);
        EXPECT_EQ(nullptr, parameters);
        EXPECT_EQ(nullptr, directory);
        EXPECT_EQ(SW_HIDE, show);
        opened.emplace_back(file);
        // Any value above 32 tells a ShellExecute caller that the call succeeded.
        return reinterpret_cast<HINSTANCE>(33);
    };
    Open();
    m_dlg->SendMessage(WM_COMMAND, ID_MENU_HOMEPAGE);
    m_dlg->SendMessage(WM_COMMAND, ID_MENU_DONATE);
    Click(IDC_BTN_DONATE);
    // Restored before the ASSERT, which would return from the test and leave the fake in place.
    CShellExecutor::s_pfnShellExecute = previous;
    ASSERT_EQ(3u, opened.size());
    EXPECT_EQ(std::wstring(m_dlg->m_strHomePageURL), opened[0]);
    EXPECT_EQ(std::wstring(m_dlg->m_strDonateURL), opened[1]);
    EXPECT_EQ(std::wstring(m_dlg->m_strDonateURL), opened[2]);
    // The two addresses differ, so the first two entries show that the menu commands were not
    // mixed up.
    EXPECT_NE(opened[0], opened[1]);
}

TEST_F(MainWindowTest, StopNeverCutsASoundShort) {
    StoreRange(1);
    StoreEvent(0, 1);
    Open();
    // With a ten-second range, ten seconds of ticks run the countdown to its end for the first
    // alert, and the continuous timer's message brings the second.
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CONTINUOUS);
    // Stopping and resetting after the alerts must add nothing to the recorded sounds.
    Click(IDC_BTN_START_STOP);
    Click(IDC_BTN_RESET);
    // Two alerts, and no call that would stop or replace the sound that is playing.
    ASSERT_EQ(2u, s_sounds.size());
    EXPECT_EQ(L"IDR_DEFAULTSOUND", s_sounds[1]);
}

TEST_F(MainWindowTest, FirstBalloonShowsTheIconWhichThenStays) {
    StoreRange(1);
    StoreEvent(1, 0, L"Done");
    Open();
    // The icon starts hidden; showing the balloon at the end of the countdown has to show it
    // first.
    ASSERT_TRUE(m_dlg->m_TrayIcon.m_bHidden);
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    EXPECT_FALSE(m_dlg->m_TrayIcon.m_bHidden);
    Click(IDC_BTN_START_STOP);
    Click(IDC_BTN_RESET);
    // Stopping and resetting do not hide the icon again once a balloon has shown it.
    EXPECT_FALSE(m_dlg->m_TrayIcon.m_bHidden);
}
