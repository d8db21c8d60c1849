#include "display/SevenSegmentPainter.h"

#include "display/OffscreenDC.h"
#include "display/ScopedClip.h"
#include "framework/SelectObject.h"

void CSevenSegmentPainter::Paint(CDC* pTarget, const CRect& client, const CString& text,
                                 const SevenSegmentLook& look, CBackBuffer::Depth depth) {
    std::vector<int> positions = SevenSegment::CellPositions(text.str(), look.size, look.gapFactor);
    if (m_objects == Objects::PerPass) {
        m_look = look;
        COffscreenDC dc(pTarget, client);
        DrawCells(&dc, client, text, positions);
        return;
    }
    CDC* kept = m_buffer.Prepare(pTarget, client.Size(), depth);
    const bool inPlace = CanRedrawInPlace(client, look, positions);
    m_look = look;
    {
        COffscreenDC dc(pTarget, client, kept);
        if (inPlace)
            RedrawChangedCells(&dc, client, text);
        else
            DrawCells(&dc, client, text, positions);
    }
    m_picture = Picture{m_buffer.Generation(), client, look, text, std::move(positions)};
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

// The kept bitmap still holds the last picture, drawn the same way with the cells in the same
// places: only the characters can differ.
bool CSevenSegmentPainter::CanRedrawInPlace(const CRect& client, const SevenSegmentLook& look,
                                            const std::vector<int>& positions) const {
    return m_picture.generation != 0 && m_picture.generation == m_buffer.Generation() &&
           m_picture.client == client && m_picture.look == look && m_picture.positions == positions;
}

void CSevenSegmentPainter::DrawCells(CDC* pDC, const CRect& client, const CString& text,
                                     const std::vector<int>& positions) {
    pDC->FillSolidRect(&client, m_look.bkColor);
    for (size_t i = 0; i < positions.size(); ++i) {
        // A cell that starts past the right edge cannot reach into the picture; skipping it
        // saves the milliseconds of the countdown, which never show. A pass that makes its own
        // objects draws them all the same, as the reference the kept objects must match.
        if (m_objects == Objects::Kept && !IsVisible(positions[i], client))
            continue;
        DrawCell(pDC, text[static_cast<int>(i)], positions[i]);
    }
}

// A full pass over the columns a changed cell inks gives there exactly what a full pass over the
// whole readout gives: the same fill, then every cell that reaches those columns, in order.
void CSevenSegmentPainter::RedrawChangedCells(CDC* pDC, const CRect& client, const CString& text) {
    const std::vector<int>& positions = m_picture.positions;
    for (size_t i = 0; i < positions.size(); ++i) {
        const int index = static_cast<int>(i);
        if (text[index] == m_picture.text[index] || !IsVisible(positions[i], client))
            continue;
        const SevenSegment::InkSpan ink =
            SevenSegment::CellInkSpan(positions[i], m_look.size, m_look.penWidth);
        CRect columns;
        if (columns.IntersectRect(CRect(ink.left, client.top, ink.right, client.bottom), client))
            RedrawColumns(pDC, client, columns, text);
    }
}

void CSevenSegmentPainter::RedrawColumns(CDC* pDC, const CRect& client, const CRect& columns,
                                         const CString& text) {
    CScopedClip clip(pDC->m_hDC, columns);
    pDC->FillSolidRect(&columns, m_look.bkColor);
    const std::vector<int>& positions = m_picture.positions;
    for (size_t i = 0; i < positions.size(); ++i) {
        const SevenSegment::InkSpan ink =
            SevenSegment::CellInkSpan(positions[i], m_look.size, m_look.penWidth);
        if (IsVisible(positions[i], client) && ink.right > columns.left && ink.left < columns.right)
            DrawCell(pDC, text[static_cast<int>(i)], positions[i]);
    }
}

bool CSevenSegmentPainter::IsVisible(int x, const CRect& client) const {
    return x - m_look.size.thickness < client.right;
}

// A colon and a minus sign are no digits: no dim figure eight behind them. Of the eight, only
// the segments the character leaves dark are drawn: the lit ones would cover the others.
void CSevenSegmentPainter::DrawCell(CDC* pDC, wchar_t ch, int x) {
    const int code = SevenSegment::LitCode(ch);
    if (m_look.showUnlit && ch != L':' && ch != L'-') {
        if (const int dark = SevenSegment::DarkSegments(code))
            DrawSegments(pDC, dark, x, true);
    }
    if (code != SevenSegment::kNoLitCode)
        DrawSegments(pDC, code, x, false);
}

void CSevenSegmentPainter::DrawSegments(CDC* pDC, int code, int x, bool unlit) {
    const COLORREF color = unlit ? m_look.unlitColor : m_look.litColor;
    if (m_objects == Objects::PerPass) {
        CPen pen(PS_SOLID, m_look.penWidth, color);
        DrawStrokes(pDC, code, x, pen);
        return;
    }
    KeptPen& kept = unlit ? m_unlitPen : m_litPen;
    DrawStrokes(pDC, code, x, kept.Get(color, m_look.penWidth));
}

// All strokes of one colour in one call: each is a line of its own, as a move and a line to would
// draw it, and a call into the system costs more than the few pixels of a stroke.
void CSevenSegmentPainter::DrawStrokes(CDC* pDC, int code, int x, HPEN pen) {
    const std::vector<SevenSegment::Stroke> strokes =
        SevenSegment::CellStrokes(code, x, m_look.size);
    if (strokes.empty())
        return;
    std::vector<POINT> ends;
    ends.reserve(strokes.size() * 2);
    for (const SevenSegment::Stroke& stroke : strokes) {
        ends.push_back(stroke.from);
        ends.push_back(stroke.to);
    }
    const std::vector<DWORD> pointsPerLine(strokes.size(), 2);
    CSelectObject select(pDC->m_hDC, pen);
    ::PolyPolyline(pDC->m_hDC, ends.data(), pointsPerLine.data(),
                   static_cast<DWORD>(pointsPerLine.size()));
}
