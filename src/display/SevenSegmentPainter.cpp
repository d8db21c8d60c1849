#include "display/SevenSegmentPainter.h"

#include "display/OffscreenDC.h"
#include "framework/SelectObject.h"

void CSevenSegmentPainter::Paint(CDC* pTarget, const CRect& client, const CString& text,
                                 const SevenSegmentLook& look) {
    m_look = look;
    if (m_objects == Objects::PerPass) {
        COffscreenDC dc(pTarget, client);
        DrawCells(&dc, client, text);
        return;
    }
    COffscreenDC dc(pTarget, client, m_buffer.Prepare(pTarget, client.Size()));
    DrawCells(&dc, client, text);
}

std::vector<HGDIOBJ> CSevenSegmentPainter::KeptObjects() const {
    std::vector<HGDIOBJ> objects;
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(m_buffer.GetSafeHdc()), static_cast<HGDIOBJ>(m_buffer.GetBitmap()),
          m_litPen.pen.m_hObject, m_unlitPen.pen.m_hObject}) {
        if (object)
            objects.push_back(object);
    }
    return objects;
}

HPEN CSevenSegmentPainter::KeptPen::Get(COLORREF wantedColor, int wantedWidth) {
    if (!pen.m_hObject || color != wantedColor || width != wantedWidth) {
        pen.CreatePen(PS_SOLID, wantedWidth, wantedColor);
        color = wantedColor;
        width = wantedWidth;
    }
    return pen;
}

void CSevenSegmentPainter::DrawCells(CDC* pDC, const CRect& client, const CString& text) {
    pDC->FillSolidRect(&client, m_look.bkColor);
    std::vector<int> positions =
        SevenSegment::CellPositions(text.str(), m_look.size, m_look.gapFactor);
    for (size_t i = 0; i < positions.size(); ++i) {
        const int x = positions[i];
        // A cell that starts past the right edge cannot reach into the picture; skipping it
        // saves the milliseconds of the countdown, which never show. A pass that makes its own
        // objects draws them all the same, as the reference the kept objects must match.
        if (m_objects == Objects::Kept && x - m_look.size.thickness >= client.right)
            continue;
        const wchar_t ch = text[static_cast<int>(i)];
        if (m_look.showUnlit && ch != L':')
            DrawSegments(pDC, SevenSegment::kUnlitCode, x);
        const int code = SevenSegment::LitCode(ch);
        if (code != SevenSegment::kNoLitCode)
            DrawSegments(pDC, code, x);
    }
}

void CSevenSegmentPainter::DrawSegments(CDC* pDC, int code, int x) {
    const bool unlit = code == SevenSegment::kUnlitCode;
    const COLORREF color = unlit ? m_look.unlitColor : m_look.litColor;
    if (m_objects == Objects::PerPass) {
        CPen pen(PS_SOLID, m_look.penWidth, color);
        DrawStrokes(pDC, code, x, pen);
        return;
    }
    KeptPen& kept = unlit ? m_unlitPen : m_litPen;
    DrawStrokes(pDC, code, x, kept.Get(color, m_look.penWidth));
}

void CSevenSegmentPainter::DrawStrokes(CDC* pDC, int code, int x, HPEN pen) {
    CSelectObject select(pDC->m_hDC, pen);
    for (const SevenSegment::Stroke& stroke : SevenSegment::CellStrokes(code, x, m_look.size)) {
        pDC->MoveTo(stroke.from.x, stroke.from.y);
        pDC->LineTo(stroke.to.x, stroke.to.y);
    }
}
