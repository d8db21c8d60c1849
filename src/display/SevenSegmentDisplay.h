// CSevenSegmentDisplay: what the countdown and the clock readouts share: a static control
// that paints its text as seven-segment cells over its whole client area, flicker-free, sized
// from its height at the first paint. The two readouts differ in the gap between their digits
// and in where their text comes from.
#pragma once

#include "display/SevenSegmentPainter.h"
#include "framework/Static.h"

class CSevenSegmentDisplay : public CStatic {
public:
    explicit CSevenSegmentDisplay(int gapFactor) : m_gapFactor(gapFactor) {}

    // Shows text at the next paint. Only a text that changes what the readout shows invalidates
    // it: the answer says whether it did, and then the owner may call UpdateWindow to have it
    // painted at once.
    bool SetText(const CString& text);
    // Shows text at once: the cells that change are drawn straight onto the screen, with no
    // paint pass (under Wine a paint pass costs some hundred microseconds, and many readouts
    // each changing every second add up). A readout that is hidden, covered or not yet painted
    // draws nothing now: it is invalidated and shows the text at its next paint. The answer says
    // whether the text changes what the readout shows.
    bool ShowTextNow(const CString& text);
    // What assistive tools read for the readout: its window text. Set when it differs, and
    // announced as a change of name.
    void SetAccessibleName(const CString& name);
    // On a monitor of another DPI the cells keep their proportion to the readout: their stroke
    // and segment sizes scaled by the same ratio, rounded down. Sized anew from the new height,
    // their rounding would differ, and the last digit could run past the right edge. They are
    // scaled from the cells of the first change's `from` DPI, never from the last rounded ones,
    // so that no round of changes wears them thinner.
    void ScaleCells(UINT from, UINT to);

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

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
    void PaintOn(CDC* pDC);
    // Whether the two texts give the same picture in the client area as it is now.
    bool ShowsTheSame(const CString& a, const CString& b) const;

private:
    int m_gapFactor;
    // The cells as they were at the first change, and the DPI they were sized for (0 before).
    UINT m_firstCellsDpi = 0;
    SevenSegment::CellSize m_firstCells{};
    CSevenSegmentPainter m_painter;
    CString m_accessibleName;
};
