#include "menu/NewDialog.h"

#include "framework/CancelModes.h"
#include "framework/CmdUI.h"

namespace {
constexpr UINT kSystemCommands = 0xF000;

// The menu that holds the popup as an item: the popup itself while it is tracked on its own,
// else the menu bar of the top-level window when one of its items opens the popup.
HMENU ParentMenuOf(HWND hWnd, HMENU popup) {
    if (CMenu::GetTrackingMenu() == popup)
        return popup;
    HMENU bar = ::GetMenu(::GetAncestor(hWnd, GA_ROOT));
    int count = bar ? ::GetMenuItemCount(bar) : 0;
    for (int i = 0; i < count; ++i) {
        if (::GetSubMenu(bar, i) == popup)
            return bar;
    }
    return nullptr;
}
} // namespace

CNewDialog::CNewDialog(UINT templateId, CWnd* parent) : CMenuHost<CDialog>(templateId, parent) {}

BOOL CNewDialog::OnInitDialog() {
    BOOL result = CDialog::OnInitDialog();
    HMENU current = ::GetSystemMenu(m_hWnd, FALSE);
    HMENU old = m_SystemMenu.Detach();
    if (old && ::IsMenu(old) && old != current && !::DestroyMenu(old))
        ReportLastError();
    m_SystemMenu.Attach(current);
    m_MenuBar.AttachOwnerDrawnMenu(::GetMenu(m_hWnd));
    if (::IsMenu(m_MenuBar.GetSafeHmenu())) {
        ApplyMenuBackground(m_MenuBar.GetSafeHmenu());
        // The converted bar is measured anew; give the frame its new height.
        ::DrawMenuBar(m_hWnd);
    }
    return result;
}

void CNewDialog::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) {
    AfxCancelModes(m_hWnd);
    if (!sysMenu)
        UpdatePopupCommands(popup);
    BaseHandle(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->GetSafeHmenu()),
               MAKELPARAM(index, sysMenu));
    PreparePopup(m_hWnd, popup);
}

void CNewDialog::UpdatePopupCommands(CMenu* popup) {
    HMENU menu = popup->GetSafeHmenu();
    HMENU parent = ParentMenuOf(m_hWnd, menu);
    CCmdUI state;
    state.m_pMenu = popup;
    int count = ::GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        UINT id = ::GetMenuItemID(menu, index);
        if (id == 0)
            continue;
        state.m_nIndex = static_cast<UINT>(index);
        if (id == static_cast<UINT>(-1)) {
            // A submenu answers for its first command; its item can only be changed where the
            // popup is its own parent (a popup tracked on its own).
            HMENU sub = ::GetSubMenu(menu, index);
            UINT first = sub ? ::GetMenuItemID(sub, 0) : 0;
            if (first == 0 || first == static_cast<UINT>(-1) || parent != menu)
                continue;
            state.m_nID = first;
        } else {
            state.m_nID = id;
        }
        state.DoUpdate(this, state.m_nID < kSystemCommands);
        // An update handler may have removed items: carry on after the ones it left.
        int now = ::GetMenuItemCount(menu);
        if (now < count) {
            index -= count - now;
            while (index + 1 < now && ::GetMenuItemID(menu, index + 1) == state.m_nID)
                ++index;
        }
        count = now;
    }
}
