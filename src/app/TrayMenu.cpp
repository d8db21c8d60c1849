/*
 * Routes the tray popup menu's commands and its enable-state updates to the main window. Prepare
 * adds the named-timer items, plus a Snooze item while something is up. OnCmdMsg then splits each
 * notification into OnCommand or OnUpdate. Both handle only the menu's own ids and the named-timer
 * items, and answer FALSE for anything else.
 */
#include "app/TrayMenu.h"

#include "app/VantoraDlg.h"
#include "framework/CmdUI.h"
#include "resource.h"

namespace {
// 5 * 60 = 300 seconds, the time the item's caption "Snooze 5 minutes" names.
constexpr int kTraySnoozeSeconds = 5 * 60;
} // namespace

// While a countdown is up, Snooze comes first; then the named timers, above the menu's own items.
void CTrayMenu::Prepare(CMenu& menu) const {
    m_window.m_namedTimers.AddToTrayMenu(menu);
    const CCountdown& main = m_window.m_countdown;
    // Up means the main countdown is playing its alert continuously or counting on past zero, or
    // any named timer is up.
    if (main.IsContinuousPlaying() || main.IsCountingOn() || m_window.m_namedTimers.AnyUp()) {
        // Inserted after the timer items, at positions 0 and 1, so the separator falls between
        // Snooze and the first timer item.
        menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, ID_TRAY_SNOOZE, L"&Snooze 5 minutes");
        menu.InsertMenu(1, MF_BYPOSITION | MF_SEPARATOR);
    }
}

void CTrayMenu::SnoozeAllUp() const {
    // The main countdown and the named timers are snoozed through their own owners with the same
    // 300 seconds.
    m_window.OnSnooze(kTraySnoozeSeconds);
    m_window.m_namedTimers.SnoozeAllUp(kTraySnoozeSeconds);
}

BOOL CTrayMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode == CN_COMMAND)
        return OnCommand(nID, pHandlerInfo);
    if (nCode == CN_UPDATE_COMMAND_UI)
        return OnUpdate(nID, static_cast<CCmdUI*>(pExtra), pHandlerInfo);
    return FALSE;
}

BOOL CTrayMenu::OnCommand(UINT nID, AFX_CMDHANDLERINFO* pHandlerInfo) {
    switch (nID) {
    case ID_TRAY_MINIMISE:
        return RunCommand(pHandlerInfo, [this] { m_window.OnTrayMinimise(); });
    case ID_TRAY_RESTORE:
        return RunCommand(pHandlerInfo, [this] { m_window.OnTrayRestore(); });
    case ID_TRAY_NEW_TIMER:
        return RunCommand(pHandlerInfo, [this] { m_window.OnNewTimer(); });
    case ID_TRAY_SNOOZE:
        return RunCommand(pHandlerInfo, [this] { SnoozeAllUp(); });
    case ID_TRAY_ABOUT:
        return RunCommand(pHandlerInfo, [this] { OnAbout(); });
    case ID_TRAY_EXIT:
        return RunCommand(pHandlerInfo, [this] { OnExit(); });
    default:
        if (CNamedTimers::IsTimerItem(nID))
            return RunCommand(pHandlerInfo,
                              [this, nID] { m_window.m_namedTimers.BringForward(nID); });
        // FALSE leaves an id this menu does not know to the other command targets.
        return FALSE;
    }
}

// Minimise while the window shows, Restore while it does not; the other items stay as the menu
// has them.
BOOL CTrayMenu::OnUpdate(UINT nID, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) {
    switch (nID) {
    case ID_TRAY_MINIMISE:
        return RunUpdate(pCmdUI, pHandlerInfo,
                         [this](CCmdUI* ui) { ui->Enable(m_window.IsWindowVisible()); });
    case ID_TRAY_RESTORE:
        return RunUpdate(pCmdUI, pHandlerInfo,
                         [this](CCmdUI* ui) { ui->Enable(!m_window.IsWindowVisible()); });
    case ID_TRAY_NEW_TIMER:
    case ID_TRAY_SNOOZE:
    case ID_TRAY_ABOUT:
    case ID_TRAY_EXIT:
        // An empty handler claims the update without changing the item's state.
        return RunUpdate(pCmdUI, pHandlerInfo, [](CCmdUI*) {});
    default:
        if (CNamedTimers::IsTimerItem(nID))
            return RunUpdate(pCmdUI, pHandlerInfo, [](CCmdUI*) {});
        return FALSE;
    }
}

void CTrayMenu::OnAbout() {
    // With a program dialog open, that dialog comes forward and no command is sent; otherwise the
    // main window gets the same WM_COMMAND as from its own menu.
    if (!m_window.BringOpenModalForward())
        m_window.SendMessage(WM_COMMAND, ID_MENU_ABOUT);
}

void CTrayMenu::OnExit() {
    if (!m_window.BringOpenModalForward())
        m_window.SendMessage(WM_COMMAND, ID_APP_EXIT);
}
