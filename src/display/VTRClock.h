// CVTRClock: the seven-segment time-of-day readout. Asked ten times a second, it formats the
// present local time itself and paints its whole client area, flicker-free.
#pragma once

#include "display/SevenSegmentDisplay.h"
#include "framework/GdiObject.h"
#include "framework/Time.h"

#include <functional>

class CVTRClock : public CSevenSegmentDisplay {
public:
    // A digit cell leaves two T after the one before it.
    static constexpr int kGapFactor = 2;

    CVTRClock();

    // Uses colour for the unlit segments instead of the one derived from the lit colour.
    void SetUnlitColor(COLORREF colour);
    // Repaints the present text, once the window exists.
    void Refresh();
    // Shows the present local time in format (strftime codes), followed by one blank; repaints
    // only when that changes what the readout shows.
    void UpdateTime(const CString& format);
    // The text UpdateTime shows for a given time.
    static CString TimeText(const CTime& time, const CString& format);

    // The colours a parent asks for on the control's behalf, returned through reflection.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CBrush m_bkBrush; // of m_bkColor as constructed
    // Where UpdateTime reads the present time; the system clock unless the owner gives another.
    std::function<CTime()> m_timeSource = [] { return CTime::GetCurrentTime(); };
};
