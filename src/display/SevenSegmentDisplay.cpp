#include "display/SevenSegmentDisplay.h"

#include "framework/DC.h"

#include <algorithm>

// The readouts are told their text ten times a second, and a repaint costs far more than the
// drawing in it: a text that shows the same (the clock within its second, the countdown's
// milliseconds past the right edge) costs nothing.
bool CSevenSegmentDisplay::SetText(const CString& text) {
    const bool changes = !ShowsTheSame(m_text, text);
    m_text = text;
    // Without a window there is nothing to invalidate, and a null handle would mean the
    // whole screen.
    if (!changes || !m_hWnd)
        return false;
    Invalidate(FALSE);
    return true;
}

bool CSevenSegmentDisplay::ShowTextNow(const CString& text) {
    const bool changes = !ShowsTheSame(m_text, text);
    m_text = text;
    if (!changes || !m_hWnd)
        return changes;
    // Before the first paint the cells have no size yet; a hidden readout has nothing to draw on.
    if (!m_sized || !IsWindowVisible()) {
        Invalidate(FALSE);
        return true;
    }
    CClientDC dc(this);
    CRect visible;
    // Wholly covered: whatever uncovers it asks for a paint, which draws the text then.
    if (::GetClipBox(dc.m_hDC, &visible) != NULLREGION)
        PaintOn(&dc);
    return true;
}

bool CSevenSegmentDisplay::ShowsTheSame(const CString& a, const CString& b) const {
    if (a == b)
        return true;
    // Until the first paint fixes the cell size, which cells show is not known.
    if (!m_sized || !m_hWnd)
        return false;
    CRect client;
    GetClientRect(&client);
    const SevenSegment::CellSize size{m_thickness, m_segLength};
    return SevenSegment::ShownCells(a.str(), size, m_gapFactor, m_penWidth, client.Width()) ==
           SevenSegment::ShownCells(b.str(), size, m_gapFactor, m_penWidth, client.Width());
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

void CSevenSegmentDisplay::ScaleCells(UINT from, UINT to) {
    if (!m_sized || !from || !to)
        return; // the first paint sizes the cells from the height the readout has then
    if (!m_firstCellsDpi) {
        m_firstCellsDpi = from;
        m_firstCells = {m_thickness, m_segLength};
    }
    auto scale = [this, to](int pixels) {
        return std::max(
            1, static_cast<int>(static_cast<unsigned long long>(pixels) * to / m_firstCellsDpi));
    };
    m_thickness = scale(m_firstCells.thickness);
    m_segLength = scale(m_firstCells.length);
    m_penWidth = m_thickness;
    Invalidate(FALSE);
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
    CPaintDC dc(this);
    PaintOn(&dc);
}

void CSevenSegmentDisplay::PaintOn(CDC* pDC) {
    GetClientRect(&m_clientRect);
    if (!m_sized) {
        SevenSegment::CellSize size = SevenSegment::SizeForHeight(m_clientRect.bottom);
        m_thickness = size.thickness;
        m_segLength = size.length;
        m_penWidth = m_thickness;
        m_sized = true;
    }
    m_painter.Paint(
        pDC, m_clientRect, m_text,
        SevenSegmentLook{{m_thickness, m_segLength},
                         m_penWidth,
                         m_gapFactor,
                         m_showUnlit,
                         m_bkColor,
                         m_litColor,
                         SevenSegment::UnlitColor(m_litColor, m_customUnlit, m_unlitColor)});
}
