// CNewDialog: the base of the program's dialogs that have owner-drawn menus. After its
// OnInitDialog the dialog's menu bar and system menu are drawn by the program; each popup
// that opens gets a command-update pass, so items without a handler are greyed.
#pragma once

#include "framework/Dialog.h"
#include "menu/MenuHost.h"

class CNewDialog : public CMenuHost<CDialog> {
public:
    CNewDialog(UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;

protected:
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) override;
    // Runs the update handlers of the popup's commands through this window's routing.
    void UpdatePopupCommands(CMenu* popup);
};
