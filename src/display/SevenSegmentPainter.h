// CSevenSegmentPainter: paints a readout's text as a row of seven-segment cells, lit segments
// over a dim figure eight, on a filled background, all through an off-screen bitmap that
// reaches the screen in one BitBlt. Shared by the countdown and the clock displays.
#pragma once

#include "display/BackBuffer.h"
#include "display/SevenSegmentLayout.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/String.h"

#include <vector>

// What one paint pass shows, gathered from the display's own members.
struct SevenSegmentLook {
    SevenSegment::CellSize size; // T and L
    int penWidth;
    int gapFactor; // how many T a digit cell leaves after the one before
    bool showUnlit;
    COLORREF bkColor;
    COLORREF litColor;
    COLORREF unlitColor; // already resolved: the custom one or the one derived from lit

    bool operator==(const SevenSegmentLook&) const = default;
};

class CSevenSegmentPainter {
public:
    // Kept: the memory DC, its bitmap and the two pens live from one pass to the next and are
    // remade only when the size or a colour changes; the bitmap keeps the last picture, so a
    // pass redraws only the cells whose character changed. PerPass: every pass makes its bitmap
    // and one pen per cell pattern, draws everything, and frees them before it ends.
    enum class Objects { Kept, PerPass };

    explicit CSevenSegmentPainter(Objects objects = Objects::Kept) : m_objects(objects) {}
    CSevenSegmentPainter(const CSevenSegmentPainter&) = delete;
    CSevenSegmentPainter& operator=(const CSevenSegmentPainter&) = delete;

    // Fills client with the background and draws text from its left edge, in one BitBlt.
    void Paint(CDC* pTarget, const CRect& client, const CString& text, const SevenSegmentLook& look,
               CBackBuffer::Depth depth = CBackBuffer::Depth::Check);

    // The GDI objects kept between passes (none when PerPass), for checking their lifetime.
    std::vector<HGDIOBJ> KeptObjects() const;

private:
    // A pen of one colour and width, remade when either changes.
    struct KeptPen {
        CPen pen;
        COLORREF color = 0;
        int width = 0;
        HPEN Get(COLORREF wantedColor, int wantedWidth);
    };

    // What the kept bitmap shows, so that the next pass can tell what it must redraw.
    struct Picture {
        unsigned generation = 0; // of the back buffer; 0 before the first pass
        CRect client;
        SevenSegmentLook look{};
        CString text;
        std::vector<int> positions;
    };

    bool CanRedrawInPlace(const CRect& client, const SevenSegmentLook& look,
                          const std::vector<int>& positions) const;
    void DrawCells(CDC* pDC, const CRect& client, const CString& text,
                   const std::vector<int>& positions);
    void RedrawChangedCells(CDC* pDC, const CRect& client, const CString& text);
    // Fills the columns and draws every cell that inks them, clipped to them.
    void RedrawColumns(CDC* pDC, const CRect& client, const CRect& columns, const CString& text);
    bool IsVisible(int x, const CRect& client) const;
    void DrawCell(CDC* pDC, wchar_t ch, int x);
    // One cell's strokes at x for a code as CellStrokes takes it, in the dim or the lit colour.
    void DrawSegments(CDC* pDC, int code, int x, bool unlit);
    void DrawStrokes(CDC* pDC, int code, int x, HPEN pen);

    Objects m_objects;
    SevenSegmentLook m_look{};
    CBackBuffer m_buffer;
    KeptPen m_litPen;
    KeptPen m_unlitPen;
    Picture m_picture;
};
