#include "acceptance/SevenSegmentReader.h"

#include <algorithm>

namespace {
// Segments as bits, a (top) to g (middle), in the usual order of a seven-segment digit.
constexpr int kA = 0x40, kB = 0x20, kC = 0x10, kD = 0x08, kE = 0x04, kF = 0x02, kG = 0x01;

wchar_t DigitOf(int segments) {
    switch (segments) {
    case kA | kB | kC | kD | kE | kF:
        return L'0';
    case kB | kC:
        return L'1';
    case kA | kB | kD | kE | kG:
        return L'2';
    case kA | kB | kC | kD | kG:
        return L'3';
    case kB | kC | kF | kG:
        return L'4';
    case kA | kC | kD | kF | kG:
        return L'5';
    case kA | kC | kD | kE | kF | kG:
        return L'6';
    case kA | kB | kC:
        return L'7';
    case kA | kB | kC | kD | kE | kF | kG:
        return L'8';
    case kA | kB | kC | kD | kF | kG:
        return L'9';
    case 0:
        return L' ';
    default:
        return L'?';
    }
}
} // namespace

std::wstring CSevenSegmentReader::Read(const CScreenCapture& pixels) const {
    const std::vector<Box> groups = ColumnGroups(pixels);
    int tallest = 0;
    for (const Box& group : groups)
        tallest = std::max(tallest, group.bottom - group.top + 1);
    int cellWidth = pixels.Width();
    for (const Box& group : groups) {
        if ((group.bottom - group.top + 1) * 4 >= tallest * 3)
            cellWidth = std::min(cellWidth, group.right - group.left + 1);
    }
    std::wstring text;
    for (const Box& group : groups) {
        const int height = group.bottom - group.top + 1;
        const int width = group.right - group.left + 1;
        if (height * 4 < tallest * 3)
            text += ReadNarrowCell(pixels, group);
        else if (width - cellWidth > cellWidth / 4)
            text += ReadJoinedGroup(pixels, group, cellWidth);
        else
            text += ReadDigit(pixels, group);
    }
    return text;
}

std::vector<CSevenSegmentReader::Box>
CSevenSegmentReader::ColumnGroups(const CScreenCapture& pixels) const {
    std::vector<Box> groups;
    int x = 0;
    while (x < pixels.Width()) {
        if (!ColumnHasSegment(pixels, x)) {
            ++x;
            continue;
        }
        const int left = x;
        while (x < pixels.Width() && ColumnHasSegment(pixels, x))
            ++x;
        groups.push_back(CellBox(pixels, left, x - 1));
    }
    return groups;
}

std::wstring CSevenSegmentReader::ReadJoinedGroup(const CScreenCapture& pixels, const Box& group,
                                                  int cellWidth) const {
    // The side of the dots is the side whose outer column has nothing in its top quarter,
    // where a digit always has the end of a vertical segment.
    const int quarter = group.top + (group.bottom - group.top) / 4;
    bool dotsOnLeft = true;
    for (int y = group.top; y <= quarter; ++y) {
        if (IsSegmentPixel(pixels.At(group.left, y)))
            dotsOnLeft = false;
    }
    Box digit = group, dots = group;
    if (dotsOnLeft) {
        digit.left = group.right - cellWidth + 1;
        dots.right = digit.left - 1;
        return std::wstring(1, ReadNarrowCell(pixels, dots)) + ReadDigit(pixels, digit);
    }
    digit.right = group.left + cellWidth - 1;
    dots.left = digit.right + 1;
    return std::wstring(1, ReadDigit(pixels, digit)) + ReadNarrowCell(pixels, dots);
}

bool CSevenSegmentReader::ColumnHasSegment(const CScreenCapture& pixels, int x) const {
    for (int y = 0; y < pixels.Height(); ++y) {
        if (IsSegmentPixel(pixels.At(x, y)))
            return true;
    }
    return false;
}

CSevenSegmentReader::Box CSevenSegmentReader::CellBox(const CScreenCapture& pixels, int left,
                                                      int right) const {
    Box box{left, pixels.Height(), right, -1};
    for (int x = left; x <= right; ++x) {
        for (int y = 0; y < pixels.Height(); ++y) {
            if (!IsSegmentPixel(pixels.At(x, y)))
                continue;
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

bool CSevenSegmentReader::IsLit(const CScreenCapture& pixels, int left, int top, int right,
                                int bottom) const {
    int lit = 0, dim = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const COLORREF colour = pixels.At(x, y);
            lit += colour == m_lit;
            dim += colour == m_dim;
        }
    }
    return lit > 0 && lit > dim;
}

wchar_t CSevenSegmentReader::ReadDigit(const CScreenCapture& pixels, const Box& box) const {
    const int width = box.right - box.left + 1;
    const int height = box.bottom - box.top + 1;
    const int middle = (box.top + box.bottom) / 2;
    // Look at the middle of each segment only, away from the corners where segments meet.
    const int innerLeft = box.left + width / 4, innerRight = box.right - width / 4;
    const int edge = std::max(1, height / 10);
    const int side = std::max(1, width / 5);
    const int upperTop = box.top + height / 6, upperBottom = middle - height / 6;
    const int lowerTop = middle + height / 6, lowerBottom = box.bottom - height / 6;
    int segments = 0;
    if (IsLit(pixels, innerLeft, box.top, innerRight, box.top + edge))
        segments |= kA;
    if (IsLit(pixels, box.right - side, upperTop, box.right, upperBottom))
        segments |= kB;
    if (IsLit(pixels, box.right - side, lowerTop, box.right, lowerBottom))
        segments |= kC;
    if (IsLit(pixels, innerLeft, box.bottom - edge, innerRight, box.bottom))
        segments |= kD;
    if (IsLit(pixels, box.left, lowerTop, box.left + side, lowerBottom))
        segments |= kE;
    if (IsLit(pixels, box.left, upperTop, box.left + side, upperBottom))
        segments |= kF;
    if (IsLit(pixels, innerLeft, middle - edge / 2, innerRight, middle + edge / 2))
        segments |= kG;
    return DigitOf(segments);
}

wchar_t CSevenSegmentReader::ReadNarrowCell(const CScreenCapture& pixels, const Box& box) const {
    return IsLit(pixels, box.left, box.top, box.right, box.bottom) ? L':' : L' ';
}
