#include "display/VTRClock.h"

#include "framework/DC.h"

CVTRClock::CVTRClock() {
    m_bkBrush.CreateSolidBrush(m_bkColor);
}

CVTRClock::~CVTRClock() = default;

void CVTRClock::SetUnlitColor(COLORREF colour) {
    m_customUnlit = true;
    m_unlitColor = colour;
    Refresh();
}

void CVTRClock::Refresh() {
    if (IsWindow())
        SetText(CString(m_text));
}

void CVTRClock::SetText(const CString& text) {
    m_text = text;
    // Without a window there is nothing to invalidate, and a null handle would mean the
    // whole screen.
    if (m_hWnd)
        Invalidate(FALSE);
}

void CVTRClock::UpdateTime(const CString& format) {
    m_text = TimeText(CTime::GetCurrentTime(), format);
    Refresh();
}

CString CVTRClock::TimeText(const CTime& time, const CString& format) {
    return time.Format(format) + L" ";
}

HBRUSH CVTRClock::CtlColor(CDC* pDC, UINT) {
    pDC->SetTextColor(m_litColor);
    pDC->SetBkColor(m_bkColor);
    return m_bkBrush;
}

BOOL CVTRClock::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        *pResult = 0;
        return TRUE;
    default:
        return CStatic::OnWndMsg(message, wParam, lParam, pResult);
    }
}

BOOL CVTRClock::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        CDC dc(reinterpret_cast<HDC>(wParam));
        *pResult = reinterpret_cast<LRESULT>(CtlColor(&dc, message - WM_CTLCOLORMSGBOX));
        return TRUE;
    }
    return CStatic::OnChildNotify(message, wParam, lParam, pResult);
}

void CVTRClock::OnPaint() {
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
                         kGapFactor,
                         m_showUnlit,
                         m_bkColor,
                         m_litColor,
                         SevenSegment::UnlitColor(m_litColor, m_customUnlit, m_unlitColor)});
}
