/*
 * Geometry of the seven-segment cells with no window: a cell size from the client height, a
 * segment mask per character, each cell's left x, the columns a cell can ink, and its strokes. The
 * painter draws from these and compares ShownCells to decide whether a text changes the picture.
 */
#include "display/SevenSegmentLayout.h"

#include <algorithm>

namespace SevenSegment {

namespace {
// Segments a to g only, so a complement taken against it never sets bit 0x01.
constexpr int kAllSegments = kSegA | kSegB | kSegC | kSegD | kSegE | kSegF | kSegG;

// Truncates the product as a double, so 0.35 x 60 gives 21 and not 20.
int ScaledDown(double factor, int height) {
    double product = factor * height;
    return std::max(1, static_cast<int>(product));
}

void Add(std::vector<Stroke>& strokes, int x1, int y1, int x2, int y2) {
    strokes.push_back(Stroke{POINT{x1, y1}, POINT{x2, y2}});
}
} // namespace

// Height 60 gives T = 3 (3.6 truncated) and L = 21.
CellSize SizeForHeight(int height) {
    return CellSize{ScaledDown(0.06, height), ScaledDown(0.35, height)};
}

// Any character not listed, a space for one, lights nothing, so the painter draws at most its dim
// eight.
int LitCode(wchar_t ch) {
    switch (ch) {
    case L'0':
        return 0xFC;
    case L'1':
        return 0x60;
    case L'2':
        return 0xDA;
    case L'3':
        return 0xF2;
    case L'4':
        return 0x66;
    case L'5':
        return 0xB6;
    case L'6':
        return 0xBE;
    case L'7':
        return 0xE0;
    case L'8':
        return 0xFE;
    case L'9':
        return 0xF6;
    case L'-':
        return 0x02;
    case L'.':
        return kDecimalPointCode;
    case L':':
        return kColonCode;
    default:
        return kNoLitCode;
    }
}

// Negative and whole-value codes, the decimal point and colon among them, lie outside 0 to 0xFF
// and get the whole eight.
int DarkSegments(int litCode) {
    if (litCode < 0 || litCode > 0xFF)
        return kUnlitCode;
    return kAllSegments & ~litCode;
}

// RGB(0, 255, 0) becomes RGB(0, 85, 0).
COLORREF DerivedUnlitColor(COLORREF lit) {
    return RGB(GetRValue(lit) / 3, GetGValue(lit) / 3, GetBValue(lit) / 3);
}

COLORREF UnlitColor(COLORREF lit, bool customUnlit, COLORREF customColor) {
    return customUnlit ? customColor : DerivedUnlitColor(lit);
}

std::vector<int> CellPositions(std::wstring_view text, CellSize size, int gapFactor) {
    const int T = size.thickness;
    const int L = size.length;
    std::vector<int> positions;
    positions.reserve(text.size());
    int x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // With T = 3 and L = 21, "1:2" puts the colon at 19 and the 2 at 37. The cell after a
        // minus sits 24 on, and the cell after a digit sits 21 + 3 * gapFactor on.
        if (i > 0) {
            if (text[i] == L':')
                x += L - 2;
            else if (text[i - 1] == L':')
                x += L - 3;
            else if (text[i - 1] == L'-')
                x += L + T;
            else
                x += L + gapFactor * T;
        }
        positions.push_back(x);
    }
    return positions;
}

InkSpan CellInkSpan(int x0, CellSize size, int penWidth) {
    const int T = size.thickness;
    const int L = size.length;
    // Every stroke end lies between x0 and x0 + L + T, or x0 + 4T for a colon of short
    // segments; a round pen end reaches half the width beyond. A whole width each side leaves
    // room for the rasteriser's rounding.
    const int rightmost = x0 + std::max(L + T, 4 * T);
    // T = 3, L = 21, pen 3 at x0 = 0: rightmost is max(24, 12) = 24, giving the span [-3, 28).
    return InkSpan{x0 - penWidth, rightmost + penWidth + 1};
}

std::vector<ShownCell> ShownCells(std::wstring_view text, CellSize size, int gapFactor,
                                  int penWidth, int width) {
    const std::vector<int> positions = CellPositions(text, size, gapFactor);
    std::vector<ShownCell> shown;
    for (size_t i = 0; i < positions.size(); ++i) {
        const InkSpan ink = CellInkSpan(positions[i], size, penWidth);
        // Only a span that overlaps the columns 0 to width counts, so two texts that differ only
        // past the right edge compare equal.
        if (std::max(ink.left, 0) < std::min(ink.right, width))
            shown.push_back(ShownCell{positions[i], text[i]});
    }
    return shown;
}

std::vector<Stroke> CellStrokes(int code, int x0, CellSize size) {
    const int T = size.thickness;
    const int L = size.length;
    std::vector<Stroke> strokes;
    // The two whole-value codes exceed 0xFF, so they must be handled before the range check below,
    // which would return no strokes for them.
    if (code == kDecimalPointCode) {
        Add(strokes, x0 + 2 * T, 2 * L + 4 * T, x0 + L / 2, 2 * L + 4 * T);
        return strokes;
    }
    if (code == kColonCode) {
        Add(strokes, x0 + 4 * T, L, x0 + L / 2 + 2 * T, L);
        Add(strokes, x0 + 4 * T, 2 * L + T, x0 + L / 2 + 2 * T, 2 * L + T);
        return strokes;
    }
    if (code != kUnlitCode && (code < 0 || code > 0xFF))
        return strokes; // no such code: nothing to draw
    const int bits = code == kUnlitCode ? kAllSegments : code;
    if (bits & kSegA)
        Add(strokes, x0 + 2 * T, T, x0 + L, T);
    if (bits & kSegB)
        Add(strokes, x0 + L + T, 2 * T, x0 + L + T, L + 2 * T);
    if (bits & kSegC)
        Add(strokes, x0 + L + T, L + 4 * T, x0 + L + T, 2 * L + 3 * T);
    if (bits & kSegD)
        Add(strokes, x0 + 2 * T, 2 * L + 4 * T, x0 + L, 2 * L + 4 * T);
    if (bits & kSegE)
        Add(strokes, x0 + T, L + 4 * T, x0 + T, 2 * L + 3 * T);
    if (bits & kSegF)
        Add(strokes, x0 + T, 2 * T, x0 + T, L + 2 * T);
    if (bits & kSegG)
        Add(strokes, x0 + 2 * T, L + 3 * T, x0 + L, L + 3 * T);
    return strokes;
}

} // namespace SevenSegment
