/*
 * Paints a menu bar item on demand by building the DRAWITEMSTRUCT for it and sending it to the
 * window's own WM_DRAWITEM handler. Drawing goes to the window DC, in window coordinates, so the
 * non-client menu bar can be reached. It also finds a timer id for polling.
 */
#include "menu/MenuBarTracking.h"

#include "framework/GdiObject.h"
#include "framework/Rect.h"
#include "framework/SelectObject.h"
#include "menu/CustomDrawMenu.h"
#include "menu/MenuEnvironment.h"

BOOL RedrawMenuBarItem(HWND hWnd, HMENU menu, int position, UINT state) {
    if (position == -1)
        return FALSE;
    CRect item;
    if (!::GetMenuItemRect(hWnd, menu, static_cast<UINT>(position), &item))
        return FALSE;
    MENUITEMINFOW info{sizeof(info)};
    info.fMask = MIIM_DATA | MIIM_TYPE | MIIM_ID;
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) ||
        !(info.fType & MFT_OWNERDRAW))
        return FALSE;
    CRect window;
    ::GetWindowRect(hWnd, &window);
    // GetMenuItemRect gives screen coordinates. Subtracting the window's top-left turns them into
    // the coordinates the window DC uses.
    item.OffsetRect(-window.left, -window.top);

    HDC dc = ::GetWindowDC(hWnd);
    {
        LOGFONTW logFont{};
        GetMenuLogFont(&logFont);
        CFont font;
        font.CreateFontIndirect(&logFont);
        CSelectObject select(dc, font);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.CtlID = 0;
        draw.itemID = info.wID;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        // For a menu item, hwndItem carries the menu handle.
        draw.hwndItem = reinterpret_cast<HWND>(menu);
        draw.hDC = dc;
        draw.rcItem = item;
        draw.itemData = info.dwItemData;
        // The static marker is set to this item's data just before the send.
        CCustomDrawMenu::s_pRedrawMarker =
            reinterpret_cast<CCustomDrawMenuItemData*>(info.dwItemData);
        ::SendMessageW(hWnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    }
    ::ReleaseDC(hWnd, dc);
    return TRUE;
}

UINT_PTR StartPollTimer(HWND hWnd, UINT interval) {
    if (!::IsWindow(hWnd))
        return 0;
    // Ids 31 to 99 are tried in turn, and the first one that SetTimer accepts is returned.
    for (UINT_PTR id = 31; id <= 99; ++id) {
        if (::SetTimer(hWnd, id, interval, nullptr))
            return id;
    }
    return 0;
}
