/*
 * Paints the clock through the seven-segment display base and answers reflected colour requests
 * with its own brush; UpdateTime reads the time source, formats it and hands the text to SetText.
 */
#include "display/VTRClock.h"

#include "framework/DC.h"

CVTRClock::CVTRClock() : CSevenSegmentDisplay(kGapFactor) {
    // Made once from the background colour at construction; CtlColor returns this brush on every
    // request.
    m_bkBrush.CreateSolidBrush(m_bkColor);
}

void CVTRClock::SetUnlitColor(COLORREF colour) {
    m_customUnlit = true;
    m_unlitColor = colour;
    Refresh();
}

// The text is unchanged but the look may not be: the whole readout is painted again.
void CVTRClock::Refresh() {
    // Before the window exists nothing is invalidated; FALSE asks for no background erase.
    if (IsWindow())
        Invalidate(FALSE);
}

void CVTRClock::UpdateTime(const CString& format) {
    SetText(TimeText(m_timeSource(), format));
}

CString CVTRClock::TimeText(const CTime& time, const CString& format) {
    return time.Format(format) + L" ";
}

HBRUSH CVTRClock::CtlColor(CDC* pDC, UINT) {
    pDC->SetTextColor(m_litColor);
    pDC->SetBkColor(m_bkColor);
    return m_bkBrush;
}

BOOL CVTRClock::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The range covers every WM_CTLCOLOR* message; subtracting WM_CTLCOLORMSGBOX gives the
    // CTLCOLOR_ index passed as the second argument.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        CDC dc(reinterpret_cast<HDC>(wParam));
        *pResult = reinterpret_cast<LRESULT>(CtlColor(&dc, message - WM_CTLCOLORMSGBOX));
        return TRUE;
    }
    return CSevenSegmentDisplay::OnChildNotify(message, wParam, lParam, pResult);
}
