// CTrayMenu: the main window's commands from the tray icon's popup menu: Minimise, Restore,
// New Timer, About, Exit and an item for each named timer, filled in as the menu opens. While a
// dialog of the program holds the window disabled, About and Exit bring that dialog forward
// instead of acting behind it.
#pragma once

#include "framework/Object.h"

class CCmdUI;
class CMenu;
class CVantoraDlg;

class CTrayMenu : public CCmdTarget {
public:
    explicit CTrayMenu(CVantoraDlg& window) : m_window(window) {}

    // The named timers, above the menu's own items.
    void Prepare(CMenu& menu) const;
    // "Snooze 5 minutes": every countdown that is up, the main one and each named timer, counts
    // five minutes down and then alerts again; nothing happens while none is up. The Keys page's
    // Snooze key does the same.
    void SnoozeAllUp() const;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    BOOL OnCommand(UINT nID, AFX_CMDHANDLERINFO* pHandlerInfo);
    BOOL OnUpdate(UINT nID, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo);
    void OnAbout();
    void OnExit();

    CVantoraDlg& m_window;
};
