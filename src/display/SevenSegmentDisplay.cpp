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
        PaintOn(&dc, CBackBuffer::Depth::TrustKept);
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
    if (!m_hWnd || (m_named && name == m_accessibleName))
        return;
    m_accessibleName = name;
    m_named = true;
    // Kept here and answered when asked (see AnswerName): stored as the window text it would
    // cost a request to the window server at every change, and with many readouts counting
    // that is much of what the program does in a second. The change is still announced, so
    // that a screen reader that follows names hears the new time.
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

// The window text as a caller of WM_GETTEXT expects it: as much as the buffer holds, always
// ended; the answer is the number of characters copied.
LRESULT CSevenSegmentDisplay::AnswerName(UINT message, WPARAM wParam, LPARAM lParam) const {
    const auto length = static_cast<WPARAM>(m_accessibleName.GetLength());
    if (message == WM_GETTEXTLENGTH)
        return static_cast<LRESULT>(length);
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    if (!buffer || wParam == 0)
        return 0;
    const WPARAM copied = std::min(length, wParam - 1);
    std::copy_n(m_accessibleName.GetString(), copied, buffer);
    buffer[copied] = L'\0';
    return static_cast<LRESULT>(copied);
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
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        if (!m_named)
            break;
        *pResult = AnswerName(message, wParam, lParam);
        return TRUE;
    case WM_NCDESTROY:
        // A window made later for this object starts unnamed, as the window text would.
        m_named = false;
        m_accessibleName.Empty();
        break;
    default:
        break;
    }
    return CStatic::OnWndMsg(message, wParam, lParam, pResult);
}

void CSevenSegmentDisplay::OnPaint() {
    CPaintDC dc(this);
    PaintOn(&dc);
}

void CSevenSegmentDisplay::PaintOn(CDC* pDC, CBackBuffer::Depth depth) {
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
                         SevenSegment::UnlitColor(m_litColor, m_customUnlit, m_unlitColor)},
        depth);
}
