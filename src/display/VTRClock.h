// CVTRClock: the seven-segment time-of-day readout. Asked ten times a second, it formats the
// present local time itself and paints its whole client area, flicker-free.
#pragma once

#include "display/SevenSegmentPainter.h"
#include "framework/GdiObject.h"
#include "framework/Static.h"
#include "framework/Time.h"

class CVTRClock : public CStatic {
public:
    CVTRClock();
    ~CVTRClock() override;

    // Uses colour for the unlit segments instead of the one derived from the lit colour.
    void SetUnlitColor(COLORREF colour);
    // Repaints the present text, once the window exists.
    void Refresh();
    void SetText(const CString& text);
    // Shows the present local time in format (strftime codes), followed by one blank.
    void UpdateTime(const CString& format);
    // The text UpdateTime shows for a given time.
    static CString TimeText(const CTime& time, const CString& format);

    // The colours a parent asks for on the control's behalf, returned through reflection.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // A digit cell leaves two T after the one before it.
    static constexpr int kGapFactor = 2;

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
    CBrush m_bkBrush;                     // of m_bkColor as constructed

protected:
    void OnPaint();

private:
    CSevenSegmentPainter m_painter;
};
