/*
 * Applies one update pass to a menu item by position. Enable, SetCheck and SetText change the item
 * in m_pMenu when there is one. DoUpdate routes the update request through the target first and
 * then through the application.
 */
#include "framework/CmdUI.h"

#include "framework/Menu.h"
#include "framework/Object.h"
#include "framework/WinApp.h"

void CCmdUI::Enable(BOOL on) {
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex,
                                MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    // Recorded even without a menu, so DoUpdate can tell that a handler decided the enabled state.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(const wchar_t* text) {
    if (!m_pMenu)
        return;
    UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    // Drops these bits so the item becomes a plain string item that keeps its enabled and checked
    // state.
    state &= ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP | MF_HILITE);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    if (m_nID == 0 || m_nID >= 0xF000)
        return TRUE;
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && AfxGetApp())
        handled = AfxGetApp()->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // With no update handler and no Enable call, the item is enabled only if a command handler is
    // found for it, asked for with a handler-info record.
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        BOOL hasHandler = target->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        if (!hasHandler && AfxGetApp())
            hasHandler = AfxGetApp()->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(hasHandler);
    }
    return handled;
}
