/*
 * Builds the process-wide table of menu styles and implements the base style's handling of popup
 * windows. This covers stripping and restoring the system frame styles, resizing the window and
 * its client area for the custom frame, erasing the background, and saving the screen under the
 * popup. FindStyle and GetActiveStyle return null until CreateStyleTable runs. DeleteStyleTable
 * frees every style and clears both pointers. The frame sizes depend on whether the system draws
 * menu shadows.
 */
#include "menu/MenuDrawStyle.h"

#include "framework/DC.h"
#include "framework/SelectObject.h"
#include "menu/CustomDrawMenu.h"
#include "menu/FlatMenuDrawStyle.h"
#include "menu/MenuEnvironment.h"
#include "menu/MenuWindowHook.h"
#include "menu/MenuWindowRecord.h"

#include <algorithm>

std::vector<CMenuDrawStyle*>* CMenuDrawStyle::s_pStyles = nullptr;
CMenuDrawStyle* CMenuDrawStyle::s_pActiveStyle = nullptr;

CMenuDrawStyle::CMenuDrawStyle(int id, DWORD flags, MeasureRoutine measure, DrawRoutine draw)
    : m_nStyleId(id), m_dwFlags(flags), m_pfnMeasure(measure), m_pfnDraw(draw) {}

void CMenuDrawStyle::CreateStyleTable() {
    if (!s_pStyles)
        s_pStyles = new std::vector<CMenuDrawStyle*>;
    // Only the flat look is drawn by this program; every id shares its routines, and the
    // ids differ in the frame bit and in the class that paints the frame.
    const int order[] = {6, 7, 0, 1, 2, 3, 8, 9, 4, 5};
    for (int id : order) {
        // Ids already in the table are skipped, so calling this again adds nothing.
        if (FindStyle(id))
            continue;
        // Even ids get the custom frame bit; odd ids keep the system frame.
        DWORD flags = (id % 2 == 0) ? kCustomBorder : 0;
        bool flat = id == 2 || id == 3 || id == 8 || id == 9;
        CMenuDrawStyle* style =
            flat ? new CFlatMenuDrawStyle(id, flags, &CCustomDrawMenu::MeasureFlatItem,
                                          &CCustomDrawMenu::DrawFlatItem)
                 : new CMenuDrawStyle(id, flags, &CCustomDrawMenu::MeasureFlatItem,
                                      &CCustomDrawMenu::DrawFlatItem);
        s_pStyles->push_back(style);
    }
    // Style 2 is flat, and being even it also has the custom frame.
    s_pActiveStyle = FindStyle(2);
}

void CMenuDrawStyle::DeleteStyleTable() {
    if (s_pStyles) {
        for (CMenuDrawStyle* style : *s_pStyles)
            delete style;
        delete s_pStyles;
    }
    s_pStyles = nullptr;
    s_pActiveStyle = nullptr;
}

CMenuDrawStyle* CMenuDrawStyle::FindStyle(int id) {
    if (!s_pStyles)
        return nullptr;
    auto it = std::find_if(s_pStyles->begin(), s_pStyles->end(),
                           [id](CMenuDrawStyle* style) { return style->m_nStyleId == id; });
    return it == s_pStyles->end() ? nullptr : *it;
}

BOOL CMenuDrawStyle::HasCustomBorder() const {
    return (m_dwFlags & kCustomBorder) != 0;
}

BOOL CMenuDrawStyle::GetWindowGeometry(HWND hWnd, CSize* size, CRect* client) {
    CRect window;
    if (!::GetWindowRect(hWnd, &window))
        return FALSE;
    *size = window.Size();
    if (client) {
        ::GetClientRect(hWnd, client);
        ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(client), 2);
        client->OffsetRect(-window.left, -window.top);
    }
    return TRUE;
}

BOOL CMenuDrawStyle::OnSubclassed(HWND hWnd) {
    MenuWindowRecord* record = FindMenuWindowRecord(hWnd);
    // The frame is only stripped when both the window's record and this style ask for a custom
    // border. kStylesChanged marks that OnUnsubclassed must restore the saved styles.
    if (!record || !record->m_bCustomBorder || !HasCustomBorder())
        return FALSE;
    record->m_dwFlags |= MenuWindowRecord::kStylesChanged;
    ::SetWindowLongPtrW(hWnd, GWL_STYLE, static_cast<LONG_PTR>(record->m_dwStyle & ~WS_BORDER));
    ::SetWindowLongPtrW(
        hWnd, GWL_EXSTYLE,
        static_cast<LONG_PTR>(record->m_dwExStyle & ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE)));
    return TRUE;
}

BOOL CMenuDrawStyle::OnUnsubclassed(HWND hWnd) {
    MenuWindowRecord* record = FindMenuWindowRecord(hWnd);
    if (!record)
        return FALSE;
    // The menu object is told about the close only if the popup's menu handle belongs to a
    // CCustomDrawMenu.
    if (auto* menu = dynamic_cast<CCustomDrawMenu*>(CMenu::FromHandlePermanent(record->m_hMenu)))
        menu->OnPopupClosed();
    if (record->m_dwFlags & MenuWindowRecord::kStylesChanged) {
        DWORD style = record->m_dwStyle;
        if (record->m_dwFlags & MenuWindowRecord::kRestoreVisible)
            style |= WS_VISIBLE;
        ::SetLastError(0);
        ::SetWindowLongPtrW(hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        ReportLastError();
        ::SetLastError(0);
        ::SetWindowLongPtrW(hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(record->m_dwExStyle));
        ReportLastError();
    }
    return TRUE;
}

// The frame sizes here replace a system frame of 3 pixels a side. A menu window that came
// without that frame grows by what it lacks, so its items keep the room they were laid out in.
int CMenuDrawStyle::MissingSystemFrame(HWND hWnd) {
    MenuWindowRecord* record = FindMenuWindowRecord(hWnd);
    if (!record)
        return 0;
    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, record->m_dwStyle, FALSE, record->m_dwExStyle);
    int thickness = frame.right - frame.left;
    // The rectangle's width counts both sides. A 1-pixel frame gives 2, so the window grows by 4;
    // a 3-pixel frame gives 6, so it grows by nothing.
    return thickness < 6 ? 6 - thickness : 0;
}

BOOL CMenuDrawStyle::AdjustWindowPos(HWND hWnd, WINDOWPOS* pos) {
    if (HasCustomBorder()) {
        // Example: with no system shadow and a full system frame, the window grows by 2. With the
        // system shadow on, it shrinks by 2. In both cases it moves up 1 pixel.
        int grow = (IsSystemMenuShadowOn() ? -2 : 2) + MissingSystemFrame(hWnd);
        pos->cx += grow;
        pos->cy += grow;
        pos->y -= 1;
    }
    return TRUE;
}

BOOL CMenuDrawStyle::AdjustClientArea(HWND, RECT* proposed) {
    if (HasCustomBorder()) {
        int shrink = IsSystemMenuShadowOn() ? 2 : 0;
        proposed->left += m_sizeFrameOffset.cx;
        proposed->top += m_sizeFrameOffset.cy;
        // With the system shadow on, the client loses 2 pixels on the right and bottom; otherwise
        // it loses 5 on the right and 6 on the bottom.
        proposed->right -= shrink ? shrink : 5;
        proposed->bottom -= shrink ? shrink : 6;
    }
    return FALSE;
}

BOOL CMenuDrawStyle::GetInnerRect(HWND hWnd, RECT* rect) {
    if (!::GetWindowRect(hWnd, rect))
        return FALSE;
    if (HasCustomBorder()) {
        // The inner rectangle starts 2 pixels in from the left and top and ends 3 or 7 pixels in
        // from the right and bottom, depending on the system shadow.
        int inset = IsSystemMenuShadowOn() ? 3 : 7;
        rect->left += 2;
        rect->top += 2;
        rect->right -= inset;
        rect->bottom -= inset;
    }
    return TRUE;
}

BOOL CMenuDrawStyle::DrawBorder(HWND hWnd, HDC dc, BOOL) {
    CaptureBackground(hWnd, dc);
    return FALSE;
}

BOOL CMenuDrawStyle::EraseBackground(HWND hWnd, HDC dc) {
    CRect client;
    ::GetClientRect(hWnd, &client);
    // The fill reaches 2 pixels left of the client area and stops 1 pixel short on the right when
    // the frame is custom.
    client.left -= 2;
    if (HasCustomBorder())
        client.right -= 1;
    CDC target(dc);
    target.FillSolidRect(&client, ::GetSysColor(COLOR_MENU));
    return TRUE;
}

HBRUSH CMenuDrawStyle::GetMenuBackgroundBrush() {
    return nullptr;
}

void CMenuDrawStyle::CaptureBackground(HWND hWnd, HDC) {
    MenuWindowRecord* record = FindMenuWindowRecord(hWnd);
    // The screen is captured once per menu window; later calls return while the bitmap exists.
    if (!record || record->m_bmpBackground.GetSafeHandle())
        return;
    CSize size;
    if (!GetWindowGeometry(hWnd, &size, nullptr))
        return;
    HDC screen = ::GetWindowDC(nullptr);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // The bitmap is 10 pixels larger than the window each way and is copied from the screen at the
    // record's position, so it also holds the area just beyond the window's right and bottom
    // edges.
    if (record->m_bmpBackground.CreateCompatibleBitmap(screen, size.cx + 10, size.cy + 10)) {
        CSelectObject select(memory, record->m_bmpBackground);
        ::BitBlt(memory, 0, 0, size.cx + 10, size.cy + 10, screen, record->m_ptPosition.x,
                 record->m_ptPosition.y, SRCCOPY);
    }
    ::ReleaseDC(nullptr, screen);
}
