/*
 * Exercises CNewDialog through a subclass created as a real, shown window. The checks cover how
 * its menu bar and system menu are converted, how measuring and mnemonic messages reach the menu
 * objects, and what a popup looks like while it is opened from the keyboard. They also cover the
 * hot-tracking emulation in remote sessions and a system colour change. The fixture creates,
 * places, shows and pumps the dialog before each test and destroys it after. Tests that change a
 * system colour or the remote-session flag set it back at their end.
 */
#include "MenuTestSupport.h"

#include "framework/CmdUI.h"
#include "menu/MenuEnvironment.h"
#include "menu/MenuWindowHook.h"
#include "menu/MenuWindowRecord.h"
#include "menu/NewDialog.h"
#include "resource.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {
// The main window's template with its Help menu; it handles "H&ome page" and checks
// "&Donate by Paypal" when asked, and has no handler for "&About".
class CMenuTestDialog : public CNewDialog {
public:
    // The window itself is made later by Create in the fixture's SetUp, with no parent.
    CMenuTestDialog() : CNewDialog(IDD_VANTORA_DIALOG, nullptr) {}
    int m_nHomePage = 0;

    // Three routes are answered here and the rest go to the base class. The exit handler does
    // nothing, but having any handler is what keeps its item enabled in the update pass.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nCode == CN_COMMAND && nID == ID_MENU_HOMEPAGE)
            return RunCommand(pHandlerInfo, [this] { ++m_nHomePage; });
        if (nCode == CN_COMMAND && nID == ID_MENU_EXIT)
            return RunCommand(pHandlerInfo, [] {});
        // Only the update pass for the donate item is handled, so that item is checked while
        // nothing runs it.
        if (nCode == CN_UPDATE_COMMAND_UI && nID == ID_MENU_DONATE)
            return RunUpdate(pExtra, pHandlerInfo, [](CCmdUI* ui) { ui->SetCheck(1); });
        return CNewDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Changes the colour for the whole desktop session, so each caller stores the old value and puts
// it back.
void SetMenuColor(COLORREF color) {
    INT element = COLOR_MENU;
    SetSysColors(1, &element, &color);
}

// Reads what is painted on the screen, so the dialog must be visible and in front when this is
// called.
COLORREF ScreenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return color;
}

class NewDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.Create(IDD_VANTORA_DIALOG, nullptr));
        // A fixed position keeps popups and sampled pixels on screen; SWP_NOSIZE keeps the
        // template's size.
        m_dialog.SetWindowPos(nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_dialog.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_dialog);
        m_dialog.UpdateWindow();
        // Lets the first paint and activation finish before a test inspects the window.
        PumpMessages();
    }
    void TearDown() override { m_dialog.DestroyWindow(); }

    // Opens a menu of the dialog from the keyboard, runs the check while it shows, closes it.
    void WithMenuOpen(wchar_t key, const std::function<void(HWND)>& check) {
        CModalDriver driver(8000);
        ULONGLONG seen = 0;
        driver.Then([&] {
            // "#32768" is the system class of popup menu windows, so this step keeps polling until
            // a menu is up on this thread.
            HWND popup = FindThreadWindow(L"#32768", nullptr);
            if (!popup)
                return false;
            // Remembers when the popup was first seen. If it appears at 1000 ms, the check runs on
            // the first poll at or after 1300 ms.
            seen = seen ? seen : GetTickCount64();
            if (GetTickCount64() - seen < 300)
                return false; // let it paint
            check(popup);
            // Ends the menu's modal loop, so the keyboard-opened menu returns and the pumping
            // below can see the driver finish.
            EndMenu();
            return true;
        });
        // SC_KEYMENU with a character opens the menu whose mnemonic matches it; a space opens the
        // system menu.
        m_dialog.PostMessage(WM_SYSCOMMAND, SC_KEYMENU, key);
        // Pumps for at most 10 s. When the queue is empty it waits up to 20 ms for input instead
        // of spinning.
        ULONGLONG deadline = GetTickCount64() + 10000;
        while (!driver.Finished() && GetTickCount64() < deadline) {
            MSG msg;
            if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            } else {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            }
        }
        EXPECT_TRUE(driver.Finished());
        // Drains what closing the menu posted, so the test's later checks see the settled state.
        PumpMessages();
    }

    CMenuTestDialog m_dialog;
};
} // namespace

// The system menu is only attached at dialog initialisation and has no records yet, while the
// bar's first item is already owner-drawn.
TEST_F(NewDialogTest, InitDialogMakesTheMenuBarOwnerDrawnAndKeepsTheSystemMenu) {
    HMENU bar = ::GetMenu(m_dialog);
    EXPECT_EQ(bar, m_dialog.m_MenuBar.GetSafeHmenu());
    EXPECT_FALSE(m_dialog.m_MenuBar.m_bIsPopup);
    MENUITEMINFOW info{sizeof(info)};
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(bar, 0, TRUE, &info);
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    // Asserted first, because the next line dereferences the popup.
    ASSERT_NE(nullptr, HelpPopup(m_dialog.m_MenuBar));
    EXPECT_EQ(6, HelpPopup(m_dialog.m_MenuBar)->GetRecordCount());
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetMenuBackgroundColor(bar));
    // The system menu is attached as it is and converted only when it opens.
    HMENU system = ::GetSystemMenu(m_dialog, FALSE);
    EXPECT_EQ(system, m_dialog.m_SystemMenu.GetSafeHmenu());
    EXPECT_EQ(&m_dialog.m_SystemMenu, CMenu::FromHandlePermanent(system));
    EXPECT_EQ(0, m_dialog.m_SystemMenu.GetRecordCount());
}

// The dialog must forward WM_MEASUREITEM and WM_MENUCHAR to the popup that owns the item.
TEST_F(NewDialogTest, MeasuringAndMnemonicsReachTheMenuObjects) {
    CCustomDrawMenu* help = HelpPopup(m_dialog.m_MenuBar);
    CCustomDrawMenuItemData* home = RecordOf(m_dialog.m_MenuBar, ID_MENU_HOMEPAGE);
    MEASUREITEMSTRUCT routed{};
    routed.CtlType = ODT_MENU;
    routed.itemID = ID_MENU_HOMEPAGE;
    routed.itemData = reinterpret_cast<ULONG_PTR>(home);
    m_dialog.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&routed));
    MEASUREITEMSTRUCT direct = routed;
    // Clears the results so the direct call's sizes come only from MeasureItem.
    direct.itemWidth = direct.itemHeight = 0;
    help->MeasureItem(&direct);
    EXPECT_GT(routed.itemWidth, 30u);
    EXPECT_EQ(direct.itemWidth, routed.itemWidth);
    EXPECT_EQ(direct.itemHeight, routed.itemHeight);

    // 'D' matches the item at position 2, and MNC_EXECUTE in the high word asks the system to run
    // it.
    EXPECT_EQ(MAKELRESULT(2, MNC_EXECUTE),
              m_dialog.SendMessage(WM_MENUCHAR, MAKEWPARAM(L'D', MF_POPUP),
                                   reinterpret_cast<LPARAM>(help->GetSafeHmenu())));
    // A character with no mnemonic must give 0, which leaves the choice to the system.
    EXPECT_EQ(0, m_dialog.SendMessage(WM_MENUCHAR, MAKEWPARAM(L'z', MF_POPUP),
                                      reinterpret_cast<LPARAM>(help->GetSafeHmenu())));
}

// The popup is opened for real and its state and pixels are inspected while it shows.
TEST_F(NewDialogTest, HelpMenuOpensWithIconsFrameJoinAndUpdatedCommands) {
    COLORREF original = GetSysColor(COLOR_MENU);
    // A known menu colour makes the sampled pixels repeatable. It is restored at the end of the
    // test.
    SetMenuColor(RGB(212, 208, 200));
    ASSERT_TRUE(m_dialog.m_MenuBar.UseToolbarIcons(IDR_MAINFRAME, nullptr));
    CCustomDrawMenu* help = HelpPopup(m_dialog.m_MenuBar);
    CErrorRecorder errors;
    bool checked = false;
    WithMenuOpen(L'h', [&](HWND popup) {
        // The window hook keeps a record that ties each popup window to its menu handle.
        MenuWindowRecord* record = FindMenuWindowRecord(popup);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(help->GetSafeHmenu(), record->m_hMenu);
        EXPECT_EQ(m_dialog.m_hWnd, help->m_hOwner);
        EXPECT_EQ(1, m_dialog.m_MenuBar.m_nOpenPopups);
        // The update pass: a handler enables, an update handler checks, no handler greys.
        HMENU menu = help->GetSafeHmenu();
        EXPECT_FALSE(GetMenuState(menu, ID_MENU_HOMEPAGE, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_TRUE(GetMenuState(menu, ID_MENU_DONATE, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_TRUE(GetMenuState(menu, ID_MENU_ABOUT, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(GetMenuState(menu, ID_MENU_EXIT, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_TRUE(GetMenuState(menu, ID_MENU_HOMEPAGE, MF_BYCOMMAND) & MF_OWNERDRAW);

        // The pressed bar item was remembered; the popup's top edge under it is open.
        CRect pressed = m_dialog.m_MenuBar.m_rcSelectedBarItem;
        EXPECT_FALSE(pressed.IsRectEmpty());
        CRect window;
        GetWindowRect(popup, &window);
        EXPECT_EQ(window.top, pressed.bottom - 1);
        COLORREF join = Blend86(GetMenuBackgroundColor(nullptr), GetSysColor(COLOR_WINDOW));
        COLORREF dark = DarkenColor(128, GetMenuBackgroundColor(menu));
        EXPECT_EQ(dark, ScreenPixel(pressed.left, window.top));
        EXPECT_EQ(join, ScreenPixel(pressed.left + 1, window.top));
        EXPECT_EQ(join, ScreenPixel(pressed.right - 2, window.top));
        EXPECT_EQ(dark, ScreenPixel(window.left + 2, window.bottom - 5));
        SaveScreenshot(L"help-menu");
        checked = true;
    });
    EXPECT_TRUE(checked);
    // Closing must undo the open count and drop every window record the hook made.
    EXPECT_EQ(0, m_dialog.m_MenuBar.m_nOpenPopups);
    EXPECT_EQ(0, GetMenuWindowCount());
    EXPECT_EQ(0, CErrorRecorder::s_count) << CErrorRecorder::s_texts.GetString();
    SetMenuColor(original);
}

// Items added to the system menu before it opens must be converted when it opens. Any renumbered
// command must be back after it closes.
TEST_F(NewDialogTest, SystemMenuIsConvertedWhenItOpensAndItsCommandsComeBackAfter) {
    m_dialog.GetSystemMenu(FALSE)->AppendMenu(MF_SEPARATOR);
    m_dialog.GetSystemMenu(FALSE)->AppendMenu(MF_STRING, IDM_ABOUTBOX, L"&About Vantora...");
    HMENU system = m_dialog.m_SystemMenu.GetSafeHmenu();
    bool checked = false;
    WithMenuOpen(L' ', [&](HWND popup) {
        MenuWindowRecord* record = FindMenuWindowRecord(popup);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(system, record->m_hMenu);
        int count = GetMenuItemCount(system);
        EXPECT_EQ(count, m_dialog.m_SystemMenu.GetRecordCount());
        // The appended item shows the conversion happened at opening, since it did not exist at
        // initialisation.
        EXPECT_TRUE(GetMenuState(system, IDM_ABOUTBOX, MF_BYCOMMAND) & MF_OWNERDRAW);
        // On this version code, the close command is seen under SC_CLOSE + 1 while the menu is
        // open.
        if (GetWindowsVersionCode() == 7) {
            EXPECT_EQ(static_cast<UINT>(-1), GetMenuState(system, SC_CLOSE, MF_BYCOMMAND));
            EXPECT_NE(static_cast<UINT>(-1), GetMenuState(system, SC_CLOSE + 1, MF_BYCOMMAND));
        }
        SaveScreenshot(L"system-menu");
        checked = true;
    });
    EXPECT_TRUE(checked);
    // After closing, the close command is under SC_CLOSE again and nothing remains at SC_CLOSE +
    // 1.
    EXPECT_NE(static_cast<UINT>(-1), GetMenuState(system, SC_CLOSE, MF_BYCOMMAND));
    EXPECT_EQ(static_cast<UINT>(-1), GetMenuState(system, SC_CLOSE + 1, MF_BYCOMMAND));
}

// Without the remote-session flag, a hit test over the bar must leave no hot item and start no
// poll timer.
TEST_F(NewDialogTest, HotTrackingIsLeftToTheSystemOutsideRemoteSessions) {
    CRect item;
    ASSERT_TRUE(GetMenuItemRect(m_dialog, m_dialog.m_MenuBar, 0, &item));
    POINT center = item.CenterPoint();
    ASSERT_GE(GetWindowsVersionCode(), 6);
    EXPECT_EQ(HTMENU, m_dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(center.x, center.y)));
    EXPECT_EQ(-1, m_dialog.m_nHotItem);
    EXPECT_EQ(0u, m_dialog.m_nPollTimer);
}

// With the flag set, hovering the first bar item makes it hot and starts a poll timer. A menu loop
// ends the emulation until the loop exits, and moving into the client area ends it too.
TEST_F(NewDialogTest, RemoteSessionsGetTheHotTrackingEmulationWithAPollTimer) {
    SetRemoteSessionFlag(TRUE);
    m_dialog.SetFocus();
    // Emptied first, so the rectangle checked below can only come from the drawing this hit test
    // causes.
    m_dialog.m_MenuBar.m_rcSelectedBarItem.SetRectEmpty();
    CRect item;
    ASSERT_TRUE(GetMenuItemRect(m_dialog, m_dialog.m_MenuBar, 0, &item));
    POINT center = item.CenterPoint();
    LPARAM over = MAKELPARAM(center.x, center.y);

    EXPECT_EQ(HTMENU, m_dialog.SendMessage(WM_NCHITTEST, 0, over));
    EXPECT_EQ(0, m_dialog.m_nHotItem);
    EXPECT_GE(m_dialog.m_nPollTimer, 31u);
    EXPECT_LE(m_dialog.m_nPollTimer, 99u);
    // The redraw marker points at the record that was just drawn hot; it is cleared once the hot
    // look goes.
    EXPECT_EQ(m_dialog.m_MenuBar.GetRecord(0), CCustomDrawMenu::s_pRedrawMarker);
    // Drawn hot, that is selected: the drawing remembered the item's selection rectangle.
    EXPECT_EQ(CRect(item.left, item.top, item.right - 4, item.bottom),
              m_dialog.m_MenuBar.m_rcSelectedBarItem);

    // A menu loop takes the hot look away at once and turns the emulation off.
    m_dialog.SendMessage(WM_ENTERMENULOOP, FALSE, 0);
    EXPECT_EQ(-1, m_dialog.m_nHotItem);
    EXPECT_EQ(0u, m_dialog.m_nPollTimer);
    EXPECT_EQ(nullptr, CCustomDrawMenu::s_pRedrawMarker);
    // Hit tests during the menu loop must not bring the hot look back.
    m_dialog.SendMessage(WM_NCHITTEST, 0, over);
    EXPECT_EQ(-1, m_dialog.m_nHotItem);
    m_dialog.SendMessage(WM_EXITMENULOOP, FALSE, 0);

    m_dialog.SendMessage(WM_NCHITTEST, 0, over);
    EXPECT_EQ(0, m_dialog.m_nHotItem);
    CRect client;
    m_dialog.GetClientRect(&client);
    m_dialog.ClientToScreen(&client);
    POINT inside = client.CenterPoint();
    EXPECT_EQ(HTCLIENT, m_dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)));
    EXPECT_EQ(-1, m_dialog.m_nHotItem);
    EXPECT_EQ(0u, m_dialog.m_nPollTimer);
    SetRemoteSessionFlag(FALSE);
}

// With no focus, the item still becomes hot, but it is drawn inactive and leaves no selected
// rectangle.
TEST_F(NewDialogTest, EmulatedItemsOfAWindowWithoutFocusAreDrawnInactive) {
    SetRemoteSessionFlag(TRUE);
    ::SetFocus(nullptr);
    m_dialog.m_MenuBar.m_rcSelectedBarItem.SetRectEmpty();
    CRect item;
    ASSERT_TRUE(GetMenuItemRect(m_dialog, m_dialog.m_MenuBar, 0, &item));
    POINT center = item.CenterPoint();
    EXPECT_EQ(HTMENU, m_dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(center.x, center.y)));
    EXPECT_EQ(0, m_dialog.m_nHotItem);
    // An inactive item is neither highlighted nor remembered as the selected bar item.
    EXPECT_TRUE(m_dialog.m_MenuBar.m_rcSelectedBarItem.IsRectEmpty());
    // A point 40 pixels below the bar item is off the bar, so the poll timer stops.
    m_dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(center.x, item.bottom + 40));
    EXPECT_EQ(0u, m_dialog.m_nPollTimer);
    SetRemoteSessionFlag(FALSE);
}

// The bar's background follows COLOR_BTNFACE only after WM_SYSCOLORCHANGE reaches the dialog. It
// is checked with the changed colour and again after restoring it.
TEST_F(NewDialogTest, AColourChangeGivesTheMenuBarTheNewButtonFace) {
    COLORREF original = GetSysColor(COLOR_BTNFACE);
    INT element = COLOR_BTNFACE;
    COLORREF changed = RGB(230, 220, 180);
    ASSERT_TRUE(SetSysColors(1, &element, &changed));
    // Lets the broadcast caused by SetSysColors settle before the dialog is sent its own notice.
    PumpMessages();
    m_dialog.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(changed, GetMenuBackgroundColor(m_dialog.m_MenuBar));
    SetSysColors(1, &element, &original);
    m_dialog.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(original, GetMenuBackgroundColor(m_dialog.m_MenuBar));
}
