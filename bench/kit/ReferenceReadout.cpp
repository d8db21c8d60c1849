/*
 * Paints one of three reduced passes fixed at construction, taking WM_PAINT before the base class
 * sees it. The Empty pass sums the times of BeginPaint and EndPaint, which TakePaintCallTimes
 * averages per pass and then clears; the other passes paint through a CPaintDC.
 */
#include "kit/ReferenceReadout.h"

#include "framework/DC.h"
#include "kit/Stopwatch.h"

CReferenceReadout::CReferenceReadout(Pass pass, const SevenSegmentLook& look)
    : m_pass(pass), m_look(look) {}

void CReferenceReadout::SetText(const CString& text) {
    m_text = text;
    if (m_hWnd)
        Invalidate(FALSE);
}

BOOL CReferenceReadout::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_PAINT)
        return CStatic::OnWndMsg(message, wParam, lParam, pResult);
    OnPaint();
    *pResult = 0;
    return TRUE;
}

CReferenceReadout::PaintCallTimes CReferenceReadout::TakePaintCallTimes() {
    // With no timed passes the sums are zero, so dividing by one gives zeros.
    const double passes = m_timedPasses > 0 ? m_timedPasses : 1;
    PaintCallTimes times{m_beginPaintMicroseconds / passes, m_endPaintMicroseconds / passes};
    m_beginPaintMicroseconds = m_endPaintMicroseconds = 0;
    m_timedPasses = 0;
    return times;
}

void CReferenceReadout::OnPaint() {
    // Returns before a CPaintDC is made, which would call BeginPaint and EndPaint outside the
    // timing.
    if (m_pass == Pass::Empty) {
        TimedEmptyPass();
        return;
    }
    CRect client;
    GetClientRect(&client);
    CPaintDC dc(this);
    switch (m_pass) {
    case Pass::Empty:
        break;
    case Pass::BlitOnly: {
        // The picture is filled only when its memory DC is first made; later passes just blit it.
        const bool fresh = m_picture.GetSafeHdc() == nullptr;
        CDC* picture = m_picture.Prepare(&dc, client.Size());
        if (fresh)
            picture->FillSolidRect(&client, m_look.litColor);
        dc.BitBlt(0, 0, client.Width(), client.Height(), picture, 0, 0, SRCCOPY);
        break;
    }
    case Pass::PerPass:
        m_perPassPainter.Paint(&dc, client, m_text, m_look);
        break;
    }
}

void CReferenceReadout::TimedEmptyPass() {
    PAINTSTRUCT paint;
    CStopwatch watch;
    ::BeginPaint(m_hWnd, &paint);
    m_beginPaintMicroseconds += watch.ElapsedMicroseconds();
    watch.Restart();
    ::EndPaint(m_hWnd, &paint);
    m_endPaintMicroseconds += watch.ElapsedMicroseconds();
    ++m_timedPasses;
}
