// CFlatMenuDrawStyle: the flat look's popup frame: a thin two-tone border whose left edge
// runs on the icon column's colour, a soft shadow painted by hand when the system draws none,
// and an open edge where the popup meets its pressed menu bar item.
#pragma once

#include "menu/MenuDrawStyle.h"

class CFlatMenuDrawStyle : public CMenuDrawStyle {
public:
    using CMenuDrawStyle::CMenuDrawStyle;

    BOOL DrawBorder(HWND hWnd, HDC dc, BOOL afterSystem) override;
    BOOL EraseBackground(HWND hWnd, HDC dc) override;
    HBRUSH GetMenuBackgroundBrush() override;

    static void FillFrameGap(HDC dc, const CRect& outer, const CRect& client, COLORREF color);
    void DrawOwnShadow(HWND hWnd, HDC dc);
    void ShowBackgroundInShadowPlace(HWND hWnd, HDC dc);
    void JoinMenuBarItem(HWND hWnd, HDC dc);

private:
    void DrawTrueColorShadow(HDC dc, HDC background, CSize size);
    void DrawPaletteShadow(HDC dc, HDC background, CSize size);
};
