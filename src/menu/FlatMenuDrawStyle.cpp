/*
 * Draws the flat menu style. This covers the background fill and brush, and a border made of a
 * light inner frame, a one-pixel column and a dark outer frame. When the system draws no shadow,
 * it also draws a four-pixel drop shadow. Where a popup meets its selected menu-bar item, it draws
 * a join that opens the border. Each step looks up the popup's MenuWindowRecord for its menu,
 * screen position and captured background bitmap. DrawBorder captures the background first,
 * because the shadow and the copy into the shadow's place both read that bitmap.
 */
#include "menu/FlatMenuDrawStyle.h"

#include "framework/DC.h"
#include "framework/SelectObject.h"
#include "menu/CustomDrawMenu.h"
#include "menu/MenuBrushCache.h"
#include "menu/MenuEnvironment.h"
#include "menu/MenuWindowHook.h"
#include "menu/MenuWindowRecord.h"

namespace {
bool FewColors() {
    // Displays of 256 colours or fewer get solid system colours instead of blends.
    return GetDisplayColorCount() <= 256;
}

void FrameRect(CDC& dc, const CRect& rect, COLORREF color) {
    dc.Draw3dRect(&rect, color, color);
}
} // namespace

HBRUSH CFlatMenuDrawStyle::GetMenuBackgroundBrush() {
    return GetCachedSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

BOOL CFlatMenuDrawStyle::EraseBackground(HWND hWnd, HDC dc) {
    MenuWindowRecord* record = FindMenuWindowRecord(hWnd);
    if (!record || !record->m_hMenu)
        return CMenuDrawStyle::EraseBackground(hWnd, dc);
    CRect client;
    ::GetClientRect(hWnd, &client);
    // The fill reaches two pixels left of the client area. With a custom border, it stops one
    // pixel short on the right.
    client.left -= 2;
    if (HasCustomBorder())
        client.right -= 1;
    CDC target(dc);
    target.FillSolidRect(&client, GetMenuBackgroundColor(record->m_hMenu));
    return TRUE;
}

BOOL CFlatMenuDrawStyle::DrawBorder(HWND hWnd, HDC hdc, BOOL afterSystem) {
    CaptureBackground(hWnd, hdc);
    MenuWindowRecord* record = FindMenuWindowRecord(hWnd);
    CSize size;
    CRect client;
    if (!HasCustomBorder() || !record || !GetWindowGeometry(hWnd, &size, &client))
        return FALSE;
    COLORREF back = GetMenuBackgroundColor(record->m_hMenu);
    COLORREF window = ::GetSysColor(COLOR_WINDOW);
    COLORREF light = Blend86(window, back);
    COLORREF dark = DarkenColor(128, back);
    COLORREF column = FewColors() ? ::GetSysColor(COLOR_BTNFACE) : Blend86(back, window);
    // If the column and the light frame would map to the same colour on this DC, they switch to
    // the menu background and the window colour, so the column stays visible.
    if (::GetNearestColor(hdc, column) == ::GetNearestColor(hdc, light)) {
        column = back;
        light = window;
    }
    CDC dc(hdc);
    int w = size.cx;
    int h = size.cy;
    // Without the system shadow, the frame is drawn four pixels inside the window's right and
    // bottom edges, leaving the last four columns and rows for the drawn shadow or the background.
    if (!IsSystemMenuShadowOn()) {
        // Before the system has drawn, the bands between the frame and the client area are filled
        // as well.
        if (!afterSystem)
            FillFrameGap(hdc, CRect(1, 1, w - 5, h - 5), client, light);
        if (IsHighContrastOn()) {
            FrameRect(dc, CRect(0, 0, w - 4, h - 4), ::GetSysColor(COLOR_BTNTEXT));
            ShowBackgroundInShadowPlace(hWnd, hdc);
        } else {
            FrameRect(dc, CRect(1, 1, w - 5, h - 5), light);
            // The column is one pixel wide at x = 1. It starts at y = 2 and stops short of the
            // bottom corner.
            dc.FillSolidRect(1, 2, 1, h - 8, column);
            FrameRect(dc, CRect(0, 0, w - 4, h - 4), dark);
            DrawOwnShadow(hWnd, hdc);
        }
    } else {
        if (!afterSystem)
            FillFrameGap(hdc, CRect(1, 1, w - 1, h - 1), client, light);
        if (IsHighContrastOn()) {
            FrameRect(dc, CRect(0, 0, w, h), ::GetSysColor(COLOR_BTNTEXT));
        } else {
            FrameRect(dc, CRect(1, 1, w - 1, h - 1), light);
            dc.FillSolidRect(1, 2, 1, h - 4, column);
            FrameRect(dc, CRect(0, 0, w, h), dark);
        }
    }
    // Runs after the frame in both branches, so the join paints over the frame.
    JoinMenuBarItem(hWnd, hdc);
    return TRUE;
}

void CFlatMenuDrawStyle::FillFrameGap(HDC hdc, const CRect& outer, const CRect& client,
                                      COLORREF color) {
    CDC dc(hdc);
    const CRect bands[] = {
        CRect(outer.left, outer.top, outer.right, client.top),
        CRect(outer.left, client.bottom, outer.right, outer.bottom),
        CRect(outer.left, client.top, client.left, client.bottom),
        CRect(client.right, client.top, outer.right, client.bottom),
    };
    for (const CRect& band : bands) {
        // A band with no area, such as one where the client and outer edges meet, is skipped.
        if (band.left < band.right && band.top < band.bottom)
            dc.FillSolidRect(&band, color);
    }
}

// Without a shadow the window's last four columns and rows show what lies below it, rather
// than whatever the frame area held.
void CFlatMenuDrawStyle::ShowBackgroundInShadowPlace(HWND hWnd, HDC dc) {
    MenuWindowRecord* record = FindMenuWindowRecord(hWnd);
    CSize size;
    if (!record || !record->m_bmpBackground.GetSafeHandle() ||
        !GetWindowGeometry(hWnd, &size, nullptr))
        return;
    CDC background;
    background.CreateCompatibleDC(nullptr);
    CSelectObject select(background, record->m_bmpBackground);
    ::BitBlt(dc, size.cx - 4, 0, 4, size.cy, background, size.cx - 4, 0, SRCCOPY);
    ::BitBlt(dc, 0, size.cy - 4, size.cx, 4, background, 0, size.cy - 4, SRCCOPY);
}

void CFlatMenuDrawStyle::DrawOwnShadow(HWND hWnd, HDC dc) {
    if (IsSystemMenuShadowOn())
        return;
    MenuWindowRecord* record = FindMenuWindowRecord(hWnd);
    CSize size;
    if (!record || !record->m_bmpBackground.GetSafeHandle() ||
        !GetWindowGeometry(hWnd, &size, nullptr))
        return;
    CDC background;
    background.CreateCompatibleDC(nullptr);
    CSelectObject select(background, record->m_bmpBackground);
    if (FewColors())
        DrawPaletteShadow(dc, background, size);
    else
        DrawTrueColorShadow(dc, background, size);
}

// Four columns on the right and four rows at the bottom, darker towards the window, with soft
// ends; the outermost (k = 1) is the lightest.
void CFlatMenuDrawStyle::DrawTrueColorShadow(HDC dc, HDC background, CSize size) {
    int w = size.cx;
    int h = size.cy;
    for (int k = 1; k <= 4; ++k) {
        int x = w - k;
        for (int y = 0; y < h; ++y) {
            COLORREF pixel = ::GetPixel(background, x, y);
            if (y >= 4 && y <= 7)
                pixel = DarkenColor(6 * k * (y - 3), pixel);
            else if (y >= 8 && y <= h - 5)
                pixel = DarkenColor(30 * k, pixel);
            else if (y >= h - 4)
                pixel = DarkenColor(6 * k * (h - y), pixel);
            ::SetPixel(dc, x, y, pixel);
        }
    }
    for (int k = 1; k <= 4; ++k) {
        int y = h - k;
        // The rows stop at w - 5, so the corner the columns already drew is not darkened twice.
        for (int x = 0; x <= w - 5; ++x) {
            COLORREF pixel = ::GetPixel(background, x, y);
            if (x >= 4 && x <= 7)
                pixel = DarkenColor(6 * k * (x - 3), pixel);
            else if (x >= 8)
                pixel = DarkenColor(30 * k, pixel);
            ::SetPixel(dc, x, y, pixel);
        }
    }
}

void CFlatMenuDrawStyle::DrawPaletteShadow(HDC dc, HDC background, CSize size) {
    int w = size.cx;
    int h = size.cy;
    ::BitBlt(dc, w - 2, 0, 2, h, background, w - 2, 0, SRCCOPY);
    ::BitBlt(dc, 0, h - 2, w, 2, background, 0, h - 2, SRCCOPY);
    // The outer two columns and rows show the background. The inner two are the solid shadow
    // colour, except for their first four pixels, which keep the background.
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    for (int x = w - 4; x <= w - 3; ++x) {
        for (int y = 0; y <= h - 3; ++y)
            ::SetPixel(dc, x, y, y < 4 ? ::GetPixel(background, x, y) : shadow);
    }
    for (int y = h - 4; y <= h - 3; ++y) {
        for (int x = 0; x <= w - 5; ++x)
            ::SetPixel(dc, x, y, x < 4 ? ::GetPixel(background, x, y) : shadow);
    }
}

void CFlatMenuDrawStyle::JoinMenuBarItem(HWND hWnd, HDC hdc) {
    MenuWindowRecord* record = FindMenuWindowRecord(hWnd);
    auto* menu = record
                     ? dynamic_cast<CCustomDrawMenu*>(CMenu::FromHandlePermanent(record->m_hMenu))
                     : nullptr;
    CCustomDrawMenu* bar = menu ? menu->GetParentObject() : nullptr;
    // Only a popup whose parent object is a menu bar is joined to a bar item.
    if (!bar || bar->m_bIsPopup)
        return;
    CRect window;
    ::GetWindowRect(hWnd, &window);
    // The window rectangle is moved to the record's position so it can be compared with the bar
    // item's screen rectangle.
    window.OffsetRect(record->m_ptPosition.x - window.left, record->m_ptPosition.y - window.top);
    CRect join;
    if (!join.IntersectRect(window, bar->m_rcSelectedBarItem))
        return;
    // The shared edge is shortened by one pixel at each end of its long side, so a 60 x 1 overlap
    // becomes 58 x 1 and the frame's corners are kept.
    if (join.Width() > join.Height())
        join.DeflateRect(1, 0);
    else
        join.DeflateRect(0, 1);
    // Converted back to window coordinates for drawing on the window DC.
    join.OffsetRect(-window.left, -window.top);
    // Uses the same formula as the border column, but with the default menu background, so the
    // shared edge shows the column's colour instead of the frame.
    COLORREF fill = FewColors()
                        ? ::GetSysColor(COLOR_BTNFACE)
                        : Blend86(GetMenuBackgroundColor(nullptr), ::GetSysColor(COLOR_WINDOW));
    CDC dc(hdc);
    dc.FillSolidRect(&join, fill);
}
