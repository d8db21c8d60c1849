// CSevenSegmentReader: reads the characters of a seven-segment readout from a screenshot, the
// way a person reads them. Every digit cell shows all seven segments, lit or dim, so a digit is
// a tall group of adjacent columns holding segment pixels, and every whole digit is as wide as
// any other; within a digit a segment counts as lit when its middle holds more lit than dim
// pixels. The dots of a colon are short groups of their own, or stand so close to a digit that
// they join its group: the digit is then the columns that reach into the group's top quarter,
// where a digit always has the ends of its upright segments and a colon never has a dot. A
// readout wider than its window shows part of a cell at its right edge; no one can tell its
// character, so the reader leaves it out. The reader knows nothing of how the program lays out
// its cells, only what a seven-segment readout looks like.
#pragma once

#include "acceptance/ScreenCapture.h"

#include <string>
#include <vector>

class CSevenSegmentReader {
public:
    CSevenSegmentReader(COLORREF lit, COLORREF dim) : m_lit(lit), m_dim(dim) {}

    // Digits as '0'-'9', colons as ':', a minus sign (a lone stroke at mid height) as '-', a
    // cell with nothing lit as ' ', a cell whose lit segments form no digit as '?'; a cell cut
    // by the right edge is not read.
    std::wstring Read(const CScreenCapture& pixels) const;

private:
    struct Box {
        int left, top, right, bottom; // inclusive
        int Width() const { return right - left + 1; }
        int Height() const { return bottom - top + 1; }
    };
    // One group of adjacent columns, split into the digit it holds (if any) and the colon
    // dots beside it.
    struct Group {
        bool hasDigit = false;
        Box digit{};
        bool hasDotsBefore = false;
        Box dotsBefore{};
        bool hasDotsAfter = false;
        Box dotsAfter{};
    };

    bool IsSegmentPixel(COLORREF colour) const { return colour == m_lit || colour == m_dim; }
    static bool IsMinus(const Box& box) { return box.Width() > box.Height(); }
    bool HasSegmentPixel(const CScreenCapture& pixels, int x, int top, int bottom) const;
    // The groups of adjacent columns with segment pixels, each with the rows it covers.
    std::vector<Box> ColumnGroups(const CScreenCapture& pixels) const;
    Box CellBox(const CScreenCapture& pixels, int left, int right) const;
    Group Split(const CScreenCapture& pixels, const Box& whole, int tallest) const;
    // A short group is a colon, or part of one cut by the right edge, which the widest colon
    // of the picture tells apart.
    bool IsCutColon(const Box& dots, int pictureWidth, int colonWidth) const;
    // More lit than dim pixels in the rectangle, and at least one lit.
    bool IsLit(const CScreenCapture& pixels, int left, int top, int right, int bottom) const;
    wchar_t ReadDigit(const CScreenCapture& pixels, const Box& box) const;
    wchar_t ReadDots(const CScreenCapture& pixels, const Box& box) const;

    COLORREF m_lit;
    COLORREF m_dim;
};
