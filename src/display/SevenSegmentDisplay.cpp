#include "display/SevenSegmentDisplay.h"

#include "framework/DC.h"

void CSevenSegmentDisplay::SetText(const CString& text) {
    m_text = text;
    // Without a window there is nothing to invalidate, and a null handle would mean the
    // whole screen.
    if (m_hWnd)
        Invalidate(FALSE);
}

void CSevenSegmentDisplay::SetAccessibleName(const CString& name) {
    if (!m_hWnd || name == m_accessibleName)
        return;
    m_accessibleName = name;
    // Stored by the default handling itself: a sent message would cost a pass through the
    // thread's hook, and the static's own handling would draw the text over the segments.
    ::DefWindowProcW(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.GetString()));
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

BOOL CSevenSegmentDisplay::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        *pResult = 0;
        return TRUE;
    default:
        return CStatic::OnWndMsg(message, wParam, lParam, pResult);
    }
}

void CSevenSegmentDisplay::OnPaint() {
    GetClientRect(&m_clientRect);
    CPaintDC dc(this);
    if (!m_sized) {
        SevenSegment::CellSize size = SevenSegment::SizeForHeight(m_clientRect.bottom);
        m_thickness = size.thickness;
        m_segLength = size.length;
        m_penWidth = m_thickness;
        m_sized = true;
    }
    m_painter.Paint(
        &dc, m_clientRect, m_text,
        SevenSegmentLook{{m_thickness, m_segLength},
                         m_penWidth,
                         m_gapFactor,
                         m_showUnlit,
                         m_bkColor,
                         m_litColor,
                         SevenSegment::UnlitColor(m_litColor, m_customUnlit, m_unlitColor)});
}
