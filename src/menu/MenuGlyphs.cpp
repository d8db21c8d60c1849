/*
 * Draws Marlett symbol characters as menu glyphs into a DC. DrawMarlettGlyph builds a Marlett font
 * sized to the rectangle and draws one centred character. The check and system-command functions
 * choose the character and text colour from the owner-draw state flags, and they put the DC's
 * previous text colour back afterwards.
 */
#include "menu/MenuGlyphs.h"

#include "framework/GdiObject.h"
#include "framework/SelectObject.h"
#include "menu/MenuEnvironment.h"

// Halves with rounding towards minus infinity: 3 gives 1, -3 gives -2, -1 gives -1.
int FloorHalf(int value) {
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

void DrawMarlettGlyph(HDC dc, const CRect& rect, wchar_t ch, BOOL bold) {
    CRect area = rect;
    area.DeflateRect(2, 2);
    LOGFONTW logFont{};
    // A negative height requests the character height, so the glyph fills the area inset by 2: a
    // 20-pixel rectangle gives a 16-pixel glyph.
    logFont.lfHeight = -area.Height();
    logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(logFont.lfFaceName, L"Marlett", LF_FACESIZE);
    CFont font;
    font.CreateFontIndirect(&logFont);
    CSelectObject select(dc, font);
    // Transparent mode leaves the menu background showing around the character.
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, &ch, 1, &area, DT_CENTER | DT_SINGLELINE);
    ::SetBkMode(dc, oldMode);
}

void DrawCheckGlyph(HDC dc, const CRect& rect, wchar_t ch, UINT state) {
    bool grey = (state & (ODS_GRAYED | ODS_INACTIVE)) != 0;
    COLORREF old = ::SetTextColor(dc, ::GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    DrawMarlettGlyph(dc, rect, ch, (state & ODS_DEFAULT) != 0);
    ::SetTextColor(dc, old);
}

void DrawSystemGlyph(HDC dc, const CRect& rect, UINT command, UINT state, int iconHeight) {
    wchar_t ch;
    // The low four bits of the command are masked off before matching; any command other than the
    // four below draws nothing.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        ch = L'r';
        break;
    case SC_MINIMIZE:
        ch = L'0';
        break;
    case SC_MAXIMIZE:
        ch = L'1';
        break;
    case SC_RESTORE:
        ch = L'2';
        break;
    default:
        return;
    }
    CRect area = rect;
    // Resizes the area vertically towards iconHeight: a 20-pixel area with iconHeight 16 shrinks
    // by FloorHalf(-4) = 2 at top and bottom, and an odd difference ends one pixel short of
    // iconHeight.
    area.InflateRect(0, FloorHalf(iconHeight - area.Height()));
    BOOL bold = (state & ODS_DEFAULT) != 0;
    COLORREF old = ::GetTextColor(dc);
    if (state & (ODS_GRAYED | ODS_INACTIVE)) {
        ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
        DrawMarlettGlyph(dc, area, ch, bold);
    } else if (state & ODS_SELECTED) {
        // Selected items look embossed: a copy offset by (1, 1) in ShadowOf the selection fill,
        // then the glyph in menu text colour offset by (-1, -1).
        CRect shadow = area;
        shadow.OffsetRect(1, 1);
        ::SetTextColor(dc, ShadowOf(GetSelectionFillColor()));
        DrawMarlettGlyph(dc, shadow, ch, bold);
        CRect raised = area;
        raised.OffsetRect(-1, -1);
        ::SetTextColor(dc, ::GetSysColor(COLOR_MENUTEXT));
        DrawMarlettGlyph(dc, raised, ch, bold);
    } else {
        ::SetTextColor(dc, ::GetSysColor(COLOR_MENUTEXT));
        DrawMarlettGlyph(dc, area, ch, bold);
    }
    ::SetTextColor(dc, old);
}
