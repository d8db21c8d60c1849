/*
 * Paints one owner-drawn menu item in the flat look, from the DRAWITEMSTRUCT it was built on. Draw
 * paints bar items and separators straight onto the item's DC. Other popup items are composed in
 * an item-sized bitmap and then copied. Paint runs a fixed sequence: colours, bar state,
 * rectangles, background fills, the pressed-bar shadow, and then either the separator or the
 * highlight, text and icon column. Later steps read the colours and rectangles that earlier steps
 * leave in members, and m_nState is rewritten on the way, so the order inside Paint matters.
 */
#include "menu/FlatMenuItemPainter.h"

#include "framework/GdiObject.h"
#include "framework/SelectObject.h"
#include "menu/CustomDrawMenu.h"
#include "menu/CustomDrawMenuIcons.h"
#include "menu/MenuEnvironment.h"
#include "menu/MenuGlyphs.h"

namespace {
// Displays with 256 colours or fewer get system colours and plain pixels where other displays get
// blended tints.
bool FewColors() {
    return GetDisplayColorCount() <= 256;
}

// A brush of the colour the device shows for the wanted one, for monochrome icon drawing.
HBRUSH NearestBrush(CBrush& brush, HDC dc, COLORREF color) {
    // The caller's CBrush owns the GDI brush, so it must stay in scope until the draw that uses
    // the returned handle is done.
    brush.CreateSolidBrush(::GetNearestColor(dc, color));
    return brush;
}

// DSS_MONO draws only the icon's shape, in the brush colour. This is used for disabled icons and
// for a selected icon's shadow.
void DrawMonoIcon(HDC dc, HBRUSH brush, HICON icon, int x, int y, CSize size) {
    ::DrawStateW(dc, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, size.cx, size.cy,
                 DST_ICON | DSS_MONO);
}

// A check bitmap of the item, centred in the icon column.
void DrawCheckBitmap(HDC dc, HBITMAP bitmap, const CRect& column, UINT extraFlags) {
    BITMAP info{};
    // A handle that GetObjectW cannot read draws nothing.
    if (!::GetObjectW(bitmap, sizeof(info), &info))
        return;
    // Example: a 13-pixel-wide bitmap in a 24-pixel column starts at left + (24 - 13) / 2 = left +
    // 5.
    int x = column.left + (column.Width() - info.bmWidth) / 2;
    int y = column.top + (column.Height() - info.bmHeight) / 2;
    ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, x, y, info.bmWidth,
                 info.bmHeight, DST_BITMAP | DSS_MONO | extraFlags);
}
} // namespace

// m_dis refers to the caller's DRAWITEMSTRUCT, so the painter must not outlive it. m_nState is a
// copy, which Paint rewrites without touching the caller's itemState. An item with no record is
// never treated as a separator.
CFlatMenuItemPainter::CFlatMenuItemPainter(CCustomDrawMenu& menu, LPDRAWITEMSTRUCT lpDIS, BOOL bar)
    : m_menu(menu), m_dis(*lpDIS),
      m_pRecord(reinterpret_cast<CCustomDrawMenuItemData*>(lpDIS->itemData)), m_bBar(bar),
      m_bSeparator(m_pRecord && (m_pRecord->m_nMenuFlags & MF_SEPARATOR)),
      m_nState(lpDIS->itemState), m_rcItem(lpDIS->rcItem) {}

void CFlatMenuItemPainter::Draw() {
    // An item without a record is left unpainted.
    if (!m_pRecord)
        return;
    CDC item(m_dis.hDC);
    if (m_bBar || m_bSeparator) {
        Paint(item);
        return;
    }
    // Popup items are composed off screen, in the item's own coordinates, and copied at once.
    CDC memory;
    memory.CreateCompatibleDC(&item);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(item, m_rcItem.Width(), m_rcItem.Height());
    CSelectObject select(memory, bitmap);
    ::SetWindowOrgEx(memory, m_rcItem.left, m_rcItem.top, nullptr);
    Paint(memory);
    item.BitBlt(m_rcItem.left, m_rcItem.top, m_rcItem.Width(), m_rcItem.Height(), &memory,
                m_rcItem.left, m_rcItem.top, SRCCOPY);
}

void CFlatMenuItemPainter::Paint(CDC& dc) {
    // Colours come first because AdjustBarState overrides the selection and light colours for bar
    // items.
    ComputeColors(dc);
    if (m_bBar)
        AdjustBarState();
    ComputeRects();
    FillBackgrounds(dc);
    // From here on, hot and inactive items count as selected, so a hot bar item gets the framed
    // highlight. Inactive items are still kept from the highlight by the ODS_INACTIVE tests that
    // follow.
    if (m_nState & (ODS_HOTLIGHT | ODS_INACTIVE))
        m_nState |= ODS_SELECTED;
    // Only an active, selected bar item gets here. A hot one is only remembered; a pressed one
    // also gets the darker frame and shadow.
    if (m_bBar && (m_nState & ODS_SELECTED) && !(m_nState & ODS_INACTIVE))
        DrawSelectedBarItem(dc);
    // Separators get no highlight, text or icon.
    if (m_bSeparator) {
        DrawSeparator(dc);
        return;
    }
    DrawHighlight(dc);
    DrawItemText(dc);
    if (!m_bBar)
        DrawIconColumn(dc);
}

void CFlatMenuItemPainter::ComputeColors(CDC& dc) {
    COLORREF window = ::GetSysColor(COLOR_WINDOW);
    m_crBack = GetMenuBackgroundColor(m_menu.m_hMenu);
    m_crLight = Blend86(window, m_crBack);
    m_crColumn = FewColors() ? ::GetSysColor(COLOR_BTNFACE) : Blend86(m_crBack, window);
    // If the device shows the column tint and the text-area tint as the same colour, the pair
    // falls back to the window colour and the plain menu background, so the column stays visible.
    if (::GetNearestColor(dc, m_crColumn) == ::GetNearestColor(dc, m_crLight)) {
        m_crLight = window;
        m_crColumn = m_crBack;
    }
    m_crSelection = GetSelectionFillColor();
    // In high contrast the highlight frame uses the button text colour instead of the highlight
    // colour.
    m_crPen = ::GetSysColor(IsHighContrastOn() ? COLOR_BTNTEXT : COLOR_HIGHLIGHT);
}

// A bar item selected from the keyboard looks hot; one whose popup is open looks pressed.
void CFlatMenuItemPainter::AdjustBarState() {
    if (m_menu.m_nOpenPopups == 0 && (m_nState & ODS_SELECTED))
        m_nState = (m_nState & ~ODS_SELECTED) | ODS_HOTLIGHT;
    // A pressed bar item, which is not hot, is filled with the column colour instead of the
    // selection colour.
    if (!(m_nState & ODS_HOTLIGHT))
        m_crSelection = m_crColumn;
    // Bar items sit on the plain menu background, not on the lighter text-area tint.
    m_crLight = m_crBack;
}

void CFlatMenuItemPainter::ComputeRects() {
    if (m_bBar) {
        m_rcTextArea = m_rcItem;
        m_rcText = m_rcItem;
        m_rcSelection = m_rcItem;
        // The selection stops Scale(4) short of the right edge. When Scale(4) is 4, these are
        // exactly the four columns that DrawBarShadow paints, so the frame does not cover the
        // shadow.
        m_rcSelection.right -= CCustomDrawMenu::Scale(4);
        return;
    }
    m_rcColumn = m_rcItem;
    // Example: with an icon width of 16 and Scale(8) equal to 8, the icon column is 24 pixels wide
    // and the text area starts 24 pixels in.
    m_rcColumn.right = m_rcItem.left + m_menu.m_nIconWidth + CCustomDrawMenu::Scale(8);
    m_rcTextArea = m_rcItem;
    m_rcTextArea.left = m_rcColumn.right;
    m_rcText = m_rcTextArea;
    m_rcText.left += CCustomDrawMenu::Scale(4);
    // The text is inset Scale(4) from the column and Scale(15) from the right. The shortcut is
    // right-aligned against this inner right edge.
    m_rcText.right -= CCustomDrawMenu::Scale(15);
    m_rcSelection = m_rcItem;
}

void CFlatMenuItemPainter::FillBackgrounds(CDC& dc) {
    if (m_bBar) {
        dc.FillSolidRect(&m_rcItem, m_crLight);
        return;
    }
    dc.FillSolidRect(&m_rcColumn, m_crColumn);
    dc.FillSolidRect(&m_rcTextArea, m_crLight);
}

void CFlatMenuItemPainter::DrawSelectedBarItem(CDC& dc) {
    m_menu.RememberBarItemRect(dc, m_rcSelection);
    if (m_nState & ODS_HOTLIGHT)
        return;
    // A pressed bar item is framed with a pen darker than the menu background, or with the button
    // text colour in high contrast.
    m_crPen = IsHighContrastOn() ? ::GetSysColor(COLOR_BTNTEXT)
                                 : DarkenColor(128, GetMenuBackgroundColor(nullptr));
    DrawBarShadow(dc);
}

// The pressed item casts a shadow into the four columns right of its frame.
void CFlatMenuItemPainter::DrawBarShadow(CDC& dc) {
    // The column at k = 1 is the rightmost. Rows 0 to 3 keep the plain background. Rows 4 to 7
    // ramp up, for example k = 2 and row 5 passes 6*2*2 = 24. Lower rows pass 30*k.
    int h = m_rcItem.Height();
    for (int k = 1; k <= 4; ++k) {
        int x = m_rcItem.right - k;
        for (int row = 0; row < h; ++row) {
            int y = m_rcItem.top + row;
            // On few-colour displays only the two leftmost shadow columns (k of 3 or 4), below row
            // 3, are set, in the system shadow colour.
            if (FewColors()) {
                if (k >= 3 && row >= 4)
                    dc.SetPixel(x, y, ::GetSysColor(COLOR_BTNSHADOW));
            } else if (row <= 3) {
                dc.SetPixel(x, y, m_crBack);
            } else if (row <= 7) {
                dc.SetPixel(x, y, DarkenColor(6 * k * (row - 3), m_crBack));
            } else {
                dc.SetPixel(x, y, DarkenColor(30 * k, m_crBack));
            }
        }
    }
}

void CFlatMenuItemPainter::DrawSeparator(CDC& dc) {
    // The separator line is centred in the text rectangle and runs from the text's left edge to
    // the item's right edge. For a 1-pixel line, thickness / 2 is 0, so the line starts on the
    // centre row.
    int y = (m_rcText.top + m_rcText.bottom) / 2;
    const int thickness = CCustomDrawMenu::Scale(1);
    dc.FillSolidRect(m_rcText.left, y - thickness / 2, m_rcItem.right - m_rcText.left, thickness,
                     ::GetSysColor(COLOR_GRAYTEXT));
}

void CFlatMenuItemPainter::FramedFill(CDC& dc, const CRect& rect, COLORREF fill) {
    dc.FillSolidRect(&rect, fill);
    // A pen width of 0 draws one pixel wide, and the null brush keeps Rectangle from painting over
    // the fill. Both objects are deselected when the guards leave scope.
    CPen pen(PS_SOLID, 0, m_crPen);
    CSelectObject selectPen(dc, pen);
    CSelectObject selectBrush(dc, ::GetStockObject(NULL_BRUSH));
    dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
}

void CFlatMenuItemPainter::DrawHighlight(CDC& dc) {
    if ((m_nState & ODS_SELECTED) && !(m_nState & ODS_INACTIVE))
        FramedFill(dc, m_rcSelection, m_crSelection);
}

void CFlatMenuItemPainter::DrawItemText(CDC& dc) {
    const CString& text = m_pRecord->m_strText;
    // An item with empty text draws no text at all.
    if (text.IsEmpty())
        return;
    LOGFONTW logFont{};
    GetMenuLogFont(&logFont);
    if (m_nState & ODS_DEFAULT)
        logFont.lfWeight = 700;
    CFont font;
    font.CreateFontIndirect(&logFont);
    CSelectObject select(dc, font);

    // The text after the first tab is the shortcut. For example, "Open\tCtrl+O" splits into the
    // label "Open" and the shortcut "Ctrl+O".
    int tab = text.Find(L'\t');
    CString label = tab < 0 ? text : text.Left(tab);
    CString shortcut = tab < 0 ? CString() : text.Mid(tab + 1);

    int color = COLOR_MENUTEXT;
    // Grey wins for grayed items and for inactive bar items. Otherwise, in high contrast,
    // unselected popup items use the window text colour.
    if ((m_nState & ODS_GRAYED) || (m_bBar && (m_nState & ODS_INACTIVE)))
        color = COLOR_GRAYTEXT;
    else if (IsHighContrastOn() && !m_bBar && !(m_nState & ODS_SELECTED))
        color = COLOR_WINDOWTEXT;
    int oldMode = dc.SetBkMode(TRANSPARENT);
    COLORREF oldColor = dc.SetTextColor(::GetSysColor(color));
    if (m_bBar) {
        CRect rect = m_rcSelection;
        // Bar labels are centred in the selection rectangle, so they stay clear of the shadow
        // strip.
        dc.DrawText(label, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    } else {
        CRect rect = m_rcText;
        dc.DrawText(label, &rect, DT_SINGLELINE | DT_VCENTER);
        if (tab >= 0) {
            rect = m_rcText;
            dc.DrawText(shortcut, &rect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        }
    }
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}

void CFlatMenuItemPainter::DrawIconColumn(CDC& dc) {
    // An icon is drawn only when the item has both an image index of 0 or more and an icon store.
    // Every other item falls through to check marks and system glyphs.
    if (m_pRecord->m_nImage >= 0 && m_pRecord->m_pIcons) {
        DrawItemIcon(dc);
        return;
    }
    DrawCheckMark(dc);
}

void CFlatMenuItemPainter::FillCheckBackground(CDC& dc) {
    // The checked box sits inside the column, inset 1 pixel on the left, top and bottom and 2
    // pixels on the right.
    CRect rect = m_rcColumn;
    rect.left += 1;
    rect.top += 1;
    rect.bottom -= 1;
    rect.right -= 2;
    COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    COLORREF fill;
    if (m_nState & ODS_SELECTED)
        fill = FewColors() ? m_crSelection : Blend86(m_crSelection, highlight);
    else
        fill = Blend86(m_crColumn, highlight);
    FramedFill(dc, rect, fill);
}

void CFlatMenuItemPainter::DrawImage(CDC& dc, int index, int x, int y) {
    CCustomDrawMenuIcons* store = m_pRecord->m_pIcons;
    CSize size = store->GetImageSize();
    // The painter destroys each extracted icon after drawing it. A null icon draws nothing.
    HICON icon = store->ExtractIcon(index);
    if (!icon)
        return;
    ::DrawIconEx(dc, x, y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    ::DestroyIcon(icon);
}

void CFlatMenuItemPainter::DrawItemIcon(CDC& dc) {
    CCustomDrawMenuIcons* store = m_pRecord->m_pIcons;
    int index = m_pRecord->m_nImage;
    CSize size = store->GetImageSize();
    // Example: with Scale(3) equal to 3, a 16-wide image and an m_nIconWidth of 20 give x = left +
    // 3 + (20 - 16) / 2 = left + 5.
    int x = m_rcItem.left + CCustomDrawMenu::Scale(3);
    int y = m_rcItem.top + FloorHalf(m_rcItem.Height() - size.cy);
    if (size.cx < m_menu.m_nIconWidth)
        x += (m_menu.m_nIconWidth - size.cx) / 2;
    bool checked = (m_nState & ODS_CHECKED) != 0;
    if (checked)
        FillCheckBackground(dc);
    // With variant drawing on, disabled items draw image index+2 and normal items draw index+1.
    // Otherwise the single image is recoloured or drawn as it is.
    bool variants = GetIconVariantDrawing() != 0;
    if (m_nState & ODS_DISABLED) {
        if (variants) {
            DrawImage(dc, index + 2, x, y);
        } else if (HICON icon = store->ExtractIcon(index)) {
            CBrush brush;
            DrawMonoIcon(dc, NearestBrush(brush, dc, DarkenColor(70, m_crColumn)), icon, x, y,
                         size);
            ::DestroyIcon(icon);
        }
    } else if (m_nState & ODS_SELECTED) {
        // A checked, selected icon is drawn flat on the check background instead of being lifted.
        if (checked) {
            DrawImage(dc, index, x, y);
        } else if (HICON icon = store->ExtractIcon(index)) {
            // A selected icon rises above its own shadow.
            const int lift = CCustomDrawMenu::Scale(1);
            CBrush brush;
            DrawMonoIcon(dc, NearestBrush(brush, dc, ShadowOf(m_crSelection)), icon, x + lift,
                         y + lift, size);
            ::DrawIconEx(dc, x - lift, y - lift, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
            ::DestroyIcon(icon);
        }
    } else {
        DrawImage(dc, variants ? index + 1 : index, x, y);
    }
}

void CFlatMenuItemPainter::DrawCheckMark(CDC& dc) {
    // FALSE makes GetMenuItemInfoW find the item by command id rather than by position.
    MENUITEMINFOW info{sizeof(info)};
    info.fMask = MIIM_CHECKMARKS;
    ::GetMenuItemInfoW(m_menu.m_hMenu, m_dis.itemID, FALSE, &info);
    bool checked = (m_nState & ODS_CHECKED) != 0;
    // The check background is filled when the item is checked, or when it has its own unchecked
    // bitmap to show.
    if (checked || info.hbmpUnchecked) {
        FillCheckBackground(dc);
        if (!checked) {
            DrawCheckBitmap(dc, info.hbmpUnchecked, m_rcColumn,
                            (m_nState & ODS_DISABLED) ? DSS_DISABLED : 0);
            return;
        }
        CRect glyph = m_rcColumn;
        const int margin = CCustomDrawMenu::Scale(2);
        // The glyph box grows by the margin on each side, and vertically also by FloorHalf(icon
        // height - item height).
        glyph.InflateRect(margin, FloorHalf(m_menu.m_nIconHeight - m_rcItem.Height()) + margin);
        // With no checked bitmap the 'b' glyph is drawn; with a checked bitmap but no unchecked
        // one, the 'i' glyph; with both, the checked bitmap itself.
        if (!info.hbmpChecked)
            DrawCheckGlyph(dc, glyph, L'b', m_nState);
        else if (!info.hbmpUnchecked)
            DrawCheckGlyph(dc, glyph, L'i', m_nState);
        else
            DrawCheckBitmap(dc, info.hbmpChecked, m_rcColumn, 0);
        return;
    }
    // An unchecked item without bitmaps gets a system glyph only when the low word of its id lies
    // from 0xF000 to 0xF150. Otherwise its column stays empty.
    UINT command = m_dis.itemID & 0xFFFF;
    if (command >= 0xF000 && command <= 0xF150)
        DrawSystemGlyph(dc, m_rcColumn, command, m_nState, m_menu.m_nIconHeight);
}
