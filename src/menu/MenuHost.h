// CMenuHost: the part of a window that feeds its owner-drawn menus their messages: measuring,
// mnemonics, popup opening, colour changes, and the hot tracking of menu bar items on systems
// that do not do it themselves. A template over the window base class (CDialog here).
#pragma once

#include "framework/Menu.h"
#include "menu/CustomDrawMenu.h"
#include "menu/CustomDrawMenuIcons.h"
#include "menu/MenuBarTracking.h"
#include "menu/MenuEnvironment.h"

// Messages not listed in OnWndMsg go to Base unchanged; the handlers below call BaseHandle so that
// Base and default processing still see the messages taken over here.
template <class Base> class CMenuHost : public Base {
public:
    using Base::Base;

    CCustomDrawMenu m_MenuBar;    // the window's menu, converted as a whole tree
    CCustomDrawMenu m_SystemMenu; // the window's system menu, converted each time it opens
    // Set between WM_ENTERMENULOOP and WM_EXITMENULOOP; while it is set, hit tests light no bar
    // item.
    BOOL m_bInMenuLoop = FALSE;
    // Id of the 100 ms poll timer, 0 when none runs.
    UINT_PTR m_nPollTimer = 0;
    // Position of the lit menu bar item, -1 when none is lit.
    int m_nHotItem = -1;

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        switch (message) {
        case WM_MEASUREITEM:
            // Items that RouteMeasureItem does not measure go to Base; measured items are answered
            // with TRUE.
            if (!RouteMeasureItem(this, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)))
                return Base::OnWndMsg(message, wParam, lParam, pResult);
            *pResult = TRUE;
            return TRUE;
        case WM_MENUCHAR:
            *pResult = OnMenuChar(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
            return TRUE;
        case WM_INITMENUPOPUP:
            // The popup handle is wrapped in a CMenu object; the index and the system-menu flag
            // come from the low and high words of lParam.
            OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam),
                            HIWORD(lParam));
            *pResult = 0;
            return TRUE;
        case WM_ENTERMENULOOP:
            *pResult = OnEnterMenuLoop(wParam, lParam);
            return TRUE;
        case WM_EXITMENULOOP:
            // Cleared so that later hit tests can light bar items again.
            m_bInMenuLoop = FALSE;
            *pResult = BaseHandle(message, wParam, lParam);
            return TRUE;
        case WM_TIMER:
            OnTimer(wParam);
            *pResult = 0;
            return TRUE;
        case WM_CREATE:
            *pResult = OnCreate(wParam, lParam);
            return TRUE;
        case WM_NCHITTEST:
            *pResult = OnNcHitTest(
                POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return TRUE;
        case WM_DESTROY:
            // The poll timer is killed before the window goes away.
            StopPollTimer();
            *pResult = BaseHandle(message, wParam, lParam);
            return TRUE;
        case WM_SYSCOLORCHANGE:
            *pResult = BaseHandle(message, wParam, lParam);
            // Once the base has handled the colour change, the icon stores are refreshed and the
            // bar background is applied again.
            RefreshIconStores();
            ApplyMenuBackground(m_MenuBar.GetSafeHmenu());
            return TRUE;
        default:
            return Base::OnWndMsg(message, wParam, lParam, pResult);
        }
    }

    // Derived handlers of WM_TIMER call this one.
    void OnTimer(UINT_PTR id) {
        Base::OnTimer(id);
        // Id 0 never matches, because m_nPollTimer is 0 when no timer runs. Each poll hit-tests
        // the cursor so that the lit item goes out once the mouse leaves the bar, even when the
        // window gets no mouse messages.
        if (id != 0 && id == m_nPollTimer) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            this->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y));
        }
    }

protected:
    // The window base's handling of a message, then the default processing.
    LRESULT BaseHandle(UINT message, WPARAM wParam, LPARAM lParam) {
        LRESULT result = 0;
        // When Base::OnWndMsg returns FALSE, the message gets DefWindowProc.
        if (Base::OnWndMsg(message, wParam, lParam, &result))
            return result;
        return this->DefWindowProc(message, wParam, lParam);
    }

    virtual void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) {
        // The base handles the popup first; PreparePopup then receives it together with this
        // window's handle.
        BaseHandle(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->GetSafeHmenu()),
                   MAKELPARAM(index, sysMenu));
        PreparePopup(this->m_hWnd, popup);
    }

    LRESULT OnMenuChar(UINT ch, UINT flags, HMENU menu) {
        // FromHandlePermanent finds only CMenu objects permanently attached to the handle, so a
        // temporary wrapper never passes as a custom-drawn menu.
        CMenu* object = CMenu::FromHandlePermanent(menu);
        if (dynamic_cast<CCustomDrawMenu*>(object))
            return FindAccelerator(ch, flags, object);
        return BaseHandle(WM_MENUCHAR, MAKEWPARAM(ch, flags), reinterpret_cast<LPARAM>(menu));
    }

    LRESULT OnEnterMenuLoop(WPARAM wParam, LPARAM lParam) {
        // Entering a menu loop stops polling and puts out a lit bar item by redrawing it with
        // state 0.
        m_bInMenuLoop = TRUE;
        StopPollTimer();
        if (m_nHotItem != -1) {
            RedrawMenuBarItem(this->m_hWnd, ::GetMenu(this->m_hWnd), m_nHotItem, 0);
            m_nHotItem = -1;
        }
        return BaseHandle(WM_ENTERMENULOOP, wParam, lParam);
    }

    LRESULT OnCreate(WPARAM wParam, LPARAM lParam) {
        // A -1 from the base cancels creation, and nothing is attached then.
        if (BaseHandle(WM_CREATE, wParam, lParam) == -1)
            return -1;
        // Any system menu still attached is destroyed before the new window's own is attached.
        if (HMENU old = m_SystemMenu.Detach())
            ::DestroyMenu(old);
        m_SystemMenu.Attach(::GetSystemMenu(this->m_hWnd, FALSE));
        return 0;
    }

    // Lights the bar item under the mouse where the system does not, and polls the mouse
    // until it leaves the bar.
    LRESULT OnNcHitTest(POINT point) {
        // The base decides whether the point lies on the bar; its result is returned unchanged
        // unless HTMENU replaces it.
        LRESULT result = BaseHandle(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
        int version = GetWindowsVersionCode();
        // Codes 6 and up (5.0 and later) light bar items themselves unless in a remote session.
        if (version >= 6 && !IsRemoteSession())
            return result;
        UINT normal = 0;
        UINT hot = ODS_HOTLIGHT;
        // Without focus in this window or one of its children, the window counts as inactive. On
        // codes 2 and 5 its items are then drawn plain and never lit; elsewhere they carry
        // ODS_INACTIVE, and the lit item also carries ODS_HOTLIGHT.
        HWND focus = ::GetFocus();
        if (!focus || (focus != this->m_hWnd && !::IsChild(this->m_hWnd, focus))) {
            hot = 0;
            if (version != 2 && version != 5) {
                normal = ODS_INACTIVE;
                hot = ODS_INACTIVE | ODS_HOTLIGHT;
            }
        }
        HMENU menu = ::GetMenu(this->m_hWnd);
        // Only a bar held by a permanent CCustomDrawMenu is tracked, and only outside a menu loop
        // while the point is on the bar.
        if (dynamic_cast<CCustomDrawMenu*>(CMenu::FromHandlePermanent(menu)) && !m_bInMenuLoop &&
            result == HTMENU) {
            int item = ::MenuItemFromPoint(this->m_hWnd, menu, point);
            if (item != -1) {
                if (item != m_nHotItem) {
                    // Moving to another item redraws the previous one in the normal state
                    // (m_nHotItem may be -1 here), then lights the new one; if that fails, no item
                    // counts as lit.
                    RedrawMenuBarItem(this->m_hWnd, menu, m_nHotItem, normal);
                    if (!RedrawMenuBarItem(this->m_hWnd, menu, item, hot)) {
                        m_nHotItem = -1;
                        return HTMENU;
                    }
                } else if (CCustomDrawMenu::s_pRedrawMarker ||
                           !RedrawMenuBarItem(this->m_hWnd, menu, item, hot)) {
                    return HTMENU;
                }
                // The poll timer starts with the first lit item and keeps running while the mouse
                // stays on lit items.
                if (!m_nPollTimer)
                    m_nPollTimer = StartPollTimer(this->m_hWnd, 100);
                m_nHotItem = item;
                return HTMENU;
            }
        }
        // Off the bar or over no item, the lit item is put out and polling stops.
        if (m_nHotItem != -1) {
            RedrawMenuBarItem(this->m_hWnd, menu, m_nHotItem, normal);
            m_nHotItem = -1;
        }
        StopPollTimer();
        return result;
    }

    void StopPollTimer() {
        if (m_nPollTimer) {
            this->KillTimer(m_nPollTimer);
            m_nPollTimer = 0;
        }
    }
};
