// CReferenceReadout: a control of a readout's size whose paint pass does only part of what the
// countdown readout does, so that a benchmark can tell the cost of our drawing from the cost of
// the repaint machinery around it:
//   Empty    - BeginPaint and EndPaint, nothing between: the floor of any synchronous repaint;
//              it also times the two calls apart, to show where that floor lies;
//   BlitOnly - BeginPaint, one BitBlt of a finished picture kept in a memory DC, EndPaint: a
//              repaint that draws nothing of its own;
//   PerPass  - the countdown readout's own pass, but with a painter that makes its memory DC,
//              bitmap and pens afresh in every pass and frees them at its end.
#pragma once

#include "display/BackBuffer.h"
#include "display/SevenSegmentPainter.h"
#include "framework/Static.h"

class CReferenceReadout : public CStatic {
public:
    enum class Pass { Empty, BlitOnly, PerPass };

    // look is what the PerPass pass draws; the others ignore it.
    CReferenceReadout(Pass pass, const SevenSegmentLook& look);

    void SetText(const CString& text);
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Empty passes since the last call: microseconds spent in BeginPaint and in EndPaint, per pass.
    struct PaintCallTimes {
        double beginPaint;
        double endPaint;
    };
    PaintCallTimes TakePaintCallTimes();

private:
    void OnPaint();
    void TimedEmptyPass();

    Pass m_pass;
    SevenSegmentLook m_look;
    CString m_text = L"0";
    CSevenSegmentPainter m_perPassPainter{CSevenSegmentPainter::Objects::PerPass};
    CBackBuffer m_picture; // BlitOnly: drawn once, blitted at every pass
    double m_beginPaintMicroseconds = 0;
    double m_endPaintMicroseconds = 0;
    int m_timedPasses = 0;
};
