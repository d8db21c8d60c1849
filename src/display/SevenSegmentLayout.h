// The rules of the seven-segment readouts that need no window: how big a cell is for a given
// client height, which segments each character lights, where each cell of a text goes and
// which straight strokes make up a cell. The painter draws exactly what these describe.
#pragma once

#include "framework/Afx.h"

#include <string_view>
#include <vector>

namespace SevenSegment {

// Segment bits of a lit code below 0x100; bit 0x01 is never used.
constexpr int kSegA = 0x80; // top
constexpr int kSegB = 0x40; // upper right
constexpr int kSegC = 0x20; // lower right
constexpr int kSegD = 0x10; // bottom
constexpr int kSegE = 0x08; // lower left
constexpr int kSegF = 0x04; // upper left
constexpr int kSegG = 0x02; // middle

// Whole-value codes: not bit sets.
constexpr int kDecimalPointCode = 0x100;
constexpr int kColonCode = 0x101;
// The dim figure eight drawn behind a cell: all of a to g in the unlit colour.
constexpr int kUnlitCode = 999;
// What LitCode answers for a character that lights nothing (a space, a letter).
constexpr int kNoLitCode = -1;

struct CellSize {
    int thickness; // T: stroke width and the basic spacing unit
    int length;    // L: length of one segment

    bool operator==(const CellSize&) const = default;
};

// T = 6 % and L = 35 % of the height, truncated, each at least one pixel.
CellSize SizeForHeight(int height);

int LitCode(wchar_t ch);

// The part of the dim figure eight that a cell's lit code leaves dark: drawn before the lit
// strokes, it gives the same picture as the whole eight would, since each lit stroke covers its
// own dim one exactly. kUnlitCode (the whole eight) for a code that is no set of segments, 0 when
// every segment is lit.
int DarkSegments(int litCode);

// The unlit colour when none is given: a third of each component of the lit colour.
COLORREF DerivedUnlitColor(COLORREF lit);
COLORREF UnlitColor(COLORREF lit, bool customUnlit, COLORREF customColor);

// The left reference x of every character's cell, starting at 0. A colon cell sits closer to
// its neighbours than a digit cell; gapFactor is how many T a digit cell leaves after the
// previous one. A minus sign is no digit: the cell after it stands as close as the sign's stroke
// allows, so a time counted past zero shows its last digit whole in a readout made for the
// eight cells of a time.
std::vector<int> CellPositions(std::wstring_view text, CellSize size, int gapFactor);

// The columns a cell at x0 can ink with a pen of penWidth, round ends included, as [left, right).
// Another cell's ink never reaches into a column outside its own span.
struct InkSpan {
    int left;
    int right;
};
InkSpan CellInkSpan(int x0, CellSize size, int penWidth);

// What a text shows in a client area width pixels wide from x = 0: each cell whose ink reaches
// into it, with its place. Two texts with the same shown cells give the same picture; a cell
// past the right edge shows nothing.
struct ShownCell {
    int x;
    wchar_t ch;

    bool operator==(const ShownCell&) const = default;
};
std::vector<ShownCell> ShownCells(std::wstring_view text, CellSize size, int gapFactor,
                                  int penWidth, int width);

// One stroke, drawn with MoveTo(from) and LineTo(to).
struct Stroke {
    POINT from;
    POINT to;
};

// The strokes of one cell at x0, in drawing order: a to g for the bit codes and the unlit
// code, the short bottom stroke for the decimal point, the two dots for the colon.
std::vector<Stroke> CellStrokes(int code, int x0, CellSize size);

} // namespace SevenSegment
