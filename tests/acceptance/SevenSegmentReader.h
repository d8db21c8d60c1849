// CSevenSegmentReader: reads the characters of a seven-segment readout from a screenshot, the
// way a person reads them. Every digit cell shows all seven segments, lit or dim, so the cells
// are the tallest groups of adjacent columns holding segment pixels and all have one width;
// within a cell a segment counts as lit when its middle holds more lit than dim pixels. The
// dots of a colon are short groups of their own, or stand so close to a digit that they join
// its group, which is then wider than a cell by the width of the dots. The reader knows
// nothing of how the program lays out its cells, only what a seven-segment readout looks like.
#pragma once

#include "acceptance/ScreenCapture.h"

#include <string>
#include <vector>

class CSevenSegmentReader {
public:
    CSevenSegmentReader(COLORREF lit, COLORREF dim) : m_lit(lit), m_dim(dim) {}

    // Digits as '0'-'9', colons as ':', a cell with nothing lit as ' ', a cell whose lit
    // segments form no digit as '?'.
    std::wstring Read(const CScreenCapture& pixels) const;

private:
    struct Box {
        int left, top, right, bottom; // inclusive
    };
    bool IsSegmentPixel(COLORREF colour) const { return colour == m_lit || colour == m_dim; }
    bool ColumnHasSegment(const CScreenCapture& pixels, int x) const;
    // The groups of adjacent columns with segment pixels, each with the rows it covers.
    std::vector<Box> ColumnGroups(const CScreenCapture& pixels) const;
    Box CellBox(const CScreenCapture& pixels, int left, int right) const;
    // Reads one group that is wider than a digit cell: a colon beside a digit.
    std::wstring ReadJoinedGroup(const CScreenCapture& pixels, const Box& group,
                                 int cellWidth) const;
    // More lit than dim pixels in the rectangle, and at least one lit.
    bool IsLit(const CScreenCapture& pixels, int left, int top, int right, int bottom) const;
    wchar_t ReadDigit(const CScreenCapture& pixels, const Box& box) const;
    wchar_t ReadNarrowCell(const CScreenCapture& pixels, const Box& box) const;

    COLORREF m_lit;
    COLORREF m_dim;
};
