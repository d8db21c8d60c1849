// CVTRTimer: the large seven-segment readout of the countdown. It shows whatever text its
// owner gives it and paints its whole client area itself, flicker-free; it takes no input.
#pragma once

#include "display/SevenSegmentPainter.h"
#include "framework/Static.h"

class CVTRTimer : public CStatic {
public:
    CVTRTimer();
    ~CVTRTimer() override;

    // Shows text at the next paint; the owner calls UpdateWindow to have it painted at once.
    void SetText(const CString& text);

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // A digit cell leaves three T after the one before it.
    static constexpr int kGapFactor = 3;

    // The owner sets the flags and colours directly; the rest is kept by the paint pass.
    bool m_showUnlit = true;
    bool m_sized = false; // T and L are fixed at the first paint and kept after a resize
    bool m_customUnlit = false;
    CString m_text = L"0";
    CRect m_clientRect; // refreshed at every paint
    int m_penWidth = 0;
    int m_segLength = 0;
    int m_thickness = 0;
    COLORREF m_bkColor = RGB(0, 0, 0);
    COLORREF m_litColor = RGB(0, 255, 0);
    COLORREF m_unlitColor = RGB(0, 0, 0); // read only when m_customUnlit is set

protected:
    void OnPaint();

private:
    CSevenSegmentPainter m_painter;
};
