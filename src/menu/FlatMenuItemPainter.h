// CFlatMenuItemPainter: draws one owner-drawn item in the flat look: a darker icon column on
// the left, a light text area, a framed highlight for the selected item, icons that lift when
// selected, Marlett check marks and system glyphs, and menu bar items that look pressed while
// their popup is open.
#pragma once

#include "framework/DC.h"
#include "framework/Rect.h"

class CCustomDrawMenu;
class CCustomDrawMenuItemData;

class CFlatMenuItemPainter {
public:
    CFlatMenuItemPainter(CCustomDrawMenu& menu, LPDRAWITEMSTRUCT lpDIS, BOOL bar);
    void Draw();

private:
    void Paint(CDC& dc);
    void ComputeColors(CDC& dc);
    void AdjustBarState();
    void ComputeRects();
    void FillBackgrounds(CDC& dc);
    void DrawSelectedBarItem(CDC& dc);
    void DrawBarShadow(CDC& dc);
    void DrawSeparator(CDC& dc);
    void DrawHighlight(CDC& dc);
    void DrawItemText(CDC& dc);
    void DrawIconColumn(CDC& dc);
    void DrawItemIcon(CDC& dc);
    void DrawCheckMark(CDC& dc);
    void FillCheckBackground(CDC& dc);
    void FramedFill(CDC& dc, const CRect& rect, COLORREF fill);
    void DrawImage(CDC& dc, int index, int x, int y);

    CCustomDrawMenu& m_menu;
    DRAWITEMSTRUCT& m_dis;
    CCustomDrawMenuItemData* m_pRecord;
    BOOL m_bBar;
    BOOL m_bSeparator;
    UINT m_nState;

    COLORREF m_crBack = 0;      // the menu's background
    COLORREF m_crLight = 0;     // the text area
    COLORREF m_crColumn = 0;    // the icon column
    COLORREF m_crSelection = 0; // the highlight fill
    COLORREF m_crPen = 0;       // the highlight frame

    CRect m_rcItem;
    CRect m_rcColumn;
    CRect m_rcTextArea;
    CRect m_rcText;
    CRect m_rcSelection;
};
