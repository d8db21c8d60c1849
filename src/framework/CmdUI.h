// CCmdUI: one menu item during a command-update pass; an update handler enables, checks or
// renames the item through it.
#pragma once

#include "framework/Afx.h"

class CMenu;

class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    BOOL m_bEnableChanged = FALSE;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(const wchar_t* text);

    // Runs the update handler of the item through the target's routing; an item without one
    // is disabled unless the target has a command handler for it. Commands of the system
    // range (0xF000 and up) are left alone.
    BOOL DoUpdate(class CCmdTarget* target, BOOL disableIfNoHandler);
};
