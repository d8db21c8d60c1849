// CMenuDrawStyle: one look of the owner-drawn menus: how items are measured and drawn, and
// how the popup window around them is framed. A table of styles is made at start-up; the
// flat style 2 is the active one for the life of the process.
#pragma once

#include "framework/Rect.h"
#include "framework/Size.h"

#include <vector>

class CCustomDrawMenu;
struct MenuWindowRecord;

class CMenuDrawStyle {
public:
    using MeasureRoutine = void (CCustomDrawMenu::*)(LPMEASUREITEMSTRUCT, BOOL bar);
    using DrawRoutine = void (CCustomDrawMenu::*)(LPDRAWITEMSTRUCT, BOOL bar);
    static constexpr DWORD kCustomBorder = 0x1;

    CMenuDrawStyle(int id, DWORD flags, MeasureRoutine measure, DrawRoutine draw);
    virtual ~CMenuDrawStyle() = default;
    CMenuDrawStyle(const CMenuDrawStyle&) = delete;
    CMenuDrawStyle& operator=(const CMenuDrawStyle&) = delete;

    virtual BOOL OnSubclassed(HWND hWnd);
    virtual BOOL OnUnsubclassed(HWND hWnd);
    virtual BOOL HasCustomBorder() const;
    virtual BOOL DrawBorder(HWND hWnd, HDC dc, BOOL afterSystem);
    virtual BOOL EraseBackground(HWND hWnd, HDC dc);
    virtual BOOL AdjustClientArea(HWND hWnd, RECT* proposed);
    virtual BOOL AdjustWindowPos(HWND hWnd, WINDOWPOS* pos);
    virtual BOOL GetInnerRect(HWND hWnd, RECT* rect);
    // The brush a menu bar of this style is painted with; null for the system's.
    virtual HBRUSH GetMenuBackgroundBrush();

    // Keeps the screen under a menu window before it covers it, for the shadow.
    void CaptureBackground(HWND hWnd, HDC dc);

    int m_nStyleId;
    DWORD m_dwFlags;
    MeasureRoutine m_pfnMeasure;
    DrawRoutine m_pfnDraw;
    CSize m_sizeFrameOffset{2, 2};

    static void CreateStyleTable();
    static void DeleteStyleTable();
    static CMenuDrawStyle* GetActiveStyle() { return s_pActiveStyle; }
    static CMenuDrawStyle* FindStyle(int id);

protected:
    // How much thinner than 3 pixels a side the system frame of the menu window was.
    static int MissingSystemFrame(HWND hWnd);
    // The width and height of the window and its client rectangle in window coordinates.
    static BOOL GetWindowGeometry(HWND hWnd, CSize* size, CRect* client);

private:
    static std::vector<CMenuDrawStyle*>* s_pStyles;
    static CMenuDrawStyle* s_pActiveStyle;
};
