/*
 * Turns a capture into text in two passes. ColumnGroups cuts the picture into runs of adjacent
 * columns that hold lit or dim pixels, and Split divides each run, judged against the tallest run,
 * into a digit and colon dots. Read then takes the widest digit and the widest non-minus dots as
 * reference widths. It reads each piece left to right with ReadDigit or ReadDots and stops at a
 * piece that touches the right edge and is narrower than its reference. ReadDigit samples fixed
 * fractions of the digit's box with IsLit, and DigitOf maps the bit pattern to a character.
 */
#include "acceptance/SevenSegmentReader.h"

#include <algorithm>

namespace {
// Segments as bits, a (top) to g (middle), in the usual order of a seven-segment digit.
constexpr int kA = 0x40, kB = 0x20, kC = 0x10, kD = 0x08, kE = 0x04, kF = 0x02, kG = 0x01;

// Only exact patterns match. An 8 whose g reads dim (a to f) comes out as '0', and a lone a
// matches nothing and gives '?'.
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
    // The tallest run is found before any split, because Split compares every run against it.
    const std::vector<Box> boxes = ColumnGroups(pixels);
    int tallest = 0;
    for (const Box& box : boxes)
        tallest = std::max(tallest, box.Height());
    std::vector<Group> groups;
    int cellWidth = 0, colonWidth = 0;
    // Minus signs are left out of colonWidth, so a wide minus cannot make a whole colon look cut.
    for (const Box& box : boxes) {
        groups.push_back(Split(pixels, box, tallest));
        const Group& group = groups.back();
        if (group.hasDigit)
            cellWidth = std::max(cellWidth, group.digit.Width());
        for (const Box* dots : {group.hasDotsBefore ? &group.dotsBefore : nullptr,
                                group.hasDotsAfter ? &group.dotsAfter : nullptr})
            colonWidth = dots && !IsMinus(*dots) ? std::max(colonWidth, dots->Width()) : colonWidth;
    }
    const int lastColumn = pixels.Width() - 1;
    std::wstring text;
    // A break ends the reading: a cut piece touches the right edge, so nothing lies after it.
    for (const Group& group : groups) {
        if (group.hasDotsBefore) {
            if (IsCutColon(group.dotsBefore, pixels.Width(), colonWidth))
                break;
            text += ReadDots(pixels, group.dotsBefore);
        }
        if (group.hasDigit) {
            // For example, with digits 20 columns wide, a digit ending on the last column is
            // dropped at 12 wide and read at 20 wide.
            if (group.digit.right == lastColumn && group.digit.Width() < cellWidth)
                break; // a cell cut by the right edge
            text += ReadDigit(pixels, group.digit);
        }
        if (group.hasDotsAfter) {
            if (IsCutColon(group.dotsAfter, pixels.Width(), colonWidth))
                break;
            text += ReadDots(pixels, group.dotsAfter);
        }
    }
    return text;
}

std::vector<CSevenSegmentReader::Box>
CSevenSegmentReader::ColumnGroups(const CScreenCapture& pixels) const {
    std::vector<Box> groups;
    const int bottom = pixels.Height() - 1;
    int x = 0;
    // Each column is checked top to bottom, and a run ends at the first column with no segment
    // pixel. An empty picture gives no runs.
    while (x < pixels.Width()) {
        if (!HasSegmentPixel(pixels, x, 0, bottom)) {
            ++x;
            continue;
        }
        const int left = x;
        while (x < pixels.Width() && HasSegmentPixel(pixels, x, 0, bottom))
            ++x;
        groups.push_back(CellBox(pixels, left, x - 1));
    }
    return groups;
}

CSevenSegmentReader::Group CSevenSegmentReader::Split(const CScreenCapture& pixels,
                                                      const Box& whole, int tallest) const {
    Group group;
    // For example, with a tallest run of 40 rows, a run of 29 rows (116 < 120) is all dots. A run
    // of 30 rows (120) goes on to the digit test.
    if (whole.Height() * 4 < tallest * 3) {
        group.hasDotsBefore = true;
        group.dotsBefore = whole;
        return group;
    }
    // The digit: from the first to the last column that reaches into the top quarter.
    const int quarter = whole.top + whole.Height() / 4;
    int digitLeft = -1, digitRight = -1;
    for (int x = whole.left; x <= whole.right; ++x) {
        if (!HasSegmentPixel(pixels, x, whole.top, quarter))
            continue;
        if (digitLeft < 0)
            digitLeft = x;
        digitRight = x;
    }
    if (digitLeft < 0) {
        group.hasDotsBefore = true;
        group.dotsBefore = whole;
        return group;
    }
    group.hasDigit = true;
    group.digit = CellBox(pixels, digitLeft, digitRight);
    // The columns beside the digit get boxes of their own from CellBox, so their rows are those of
    // the dots alone.
    if (digitLeft > whole.left) {
        group.hasDotsBefore = true;
        group.dotsBefore = CellBox(pixels, whole.left, digitLeft - 1);
    }
    if (digitRight < whole.right) {
        group.hasDotsAfter = true;
        group.dotsAfter = CellBox(pixels, digitRight + 1, whole.right);
    }
    return group;
}

// When the picture has no colon, colonWidth is 0 and nothing counts as cut.
bool CSevenSegmentReader::IsCutColon(const Box& dots, int pictureWidth, int colonWidth) const {
    return dots.right == pictureWidth - 1 && dots.Width() < colonWidth;
}

bool CSevenSegmentReader::HasSegmentPixel(const CScreenCapture& pixels, int x, int top,
                                          int bottom) const {
    for (int y = top; y <= bottom; ++y) {
        if (IsSegmentPixel(pixels.At(x, y)))
            return true;
    }
    return false;
}

CSevenSegmentReader::Box CSevenSegmentReader::CellBox(const CScreenCapture& pixels, int left,
                                                      int right) const {
    // The box starts inverted, so the first segment pixel sets both top and bottom. Columns with
    // none leave the height at 0 or less.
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

// Pixels of any other colour, and CLR_INVALID outside the picture, count for neither side. A tie
// such as 3 lit against 3 dim reads as not lit.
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

// For example, take a box 20 wide (0–19) and 40 tall (0–39). That gives middle 19, inner columns
// 5–14, edge 4 and side 4. Segment a is rows 0–4, b is rows 6–13 in columns 15–19, c is rows
// 25–33, and g is rows 17–21.
wchar_t CSevenSegmentReader::ReadDigit(const CScreenCapture& pixels, const Box& box) const {
    const int width = box.Width();
    const int height = box.Height();
    const int middle = (box.top + box.bottom) / 2;
    // Look at the middle of each segment only, away from the corners where segments meet.
    const int innerLeft = box.left + width / 4, innerRight = box.right - width / 4;
    // The max keeps each strip at least two pixels deep when a digit is tiny.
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

// Two dots one above the other are a colon; one stroke wider than tall, a minus sign.
wchar_t CSevenSegmentReader::ReadDots(const CScreenCapture& pixels, const Box& box) const {
    // Dots with nothing lit, such as a dim colon, read as a blank.
    if (!IsLit(pixels, box.left, box.top, box.right, box.bottom))
        return L' ';
    return IsMinus(box) ? L'-' : L':';
}
