// The reader the acceptance suite reads the program's readouts with, against the painter itself:
// the readouts take their size from the dialog font, so the reader must read them at every
// height and width a font can give, with the colon's dots touching the next cell where the
// cells stand close and part of a cell showing at the right edge.
#include "acceptance/ScreenCapture.h"
#include "acceptance/SevenSegmentReader.h"
#include "display/SevenSegmentPainter.h"
#include "display/VTRClock.h"
#include "display/VTRTimer.h"
#include "framework/DC.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr COLORREF kBack = RGB(0, 0, 0);
constexpr COLORREF kLit = RGB(0, 255, 0);
constexpr COLORREF kDim = RGB(0, 40, 0);
constexpr int kLowest = 40, kHighest = 90, kWidest = 240;
// Wide enough for every cell of the longest readout at the greatest height.
constexpr int kFullWidth = 520;

// A memory DC compatible with the screen, as the readouts' paint DCs are, big enough for every
// readout of the table.
class Target {
public:
    Target() {
        HDC screen = ::GetDC(nullptr);
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(screen, kFullWidth, kHighest);
        ::ReleaseDC(nullptr, screen);
        m_old = m_dc.SelectObject(m_bitmap);
    }
    ~Target() { m_dc.SelectObject(m_old); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // The text as the readout of that size shows it, read back from the bitmap.
    CScreenCapture Paint(const std::wstring& text, int gapFactor, int width, int height) {
        const CRect client(0, 0, width, height);
        const SevenSegment::CellSize size = SevenSegment::SizeForHeight(height);
        m_painter.Paint(&m_dc, client, CString(text.c_str()),
                        SevenSegmentLook{size, size.thickness, gapFactor, true, kBack, kLit, kDim});
        return CScreenCapture(m_dc.m_hDC, client);
    }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_old = nullptr;
    CSevenSegmentPainter m_painter;
};

// The first and last column a picture holds anything but the background in; (-1, -1) if none.
struct Columns {
    int left = -1;
    int right = -1;
};

Columns InkedColumns(const CScreenCapture& picture) {
    Columns columns;
    for (int x = 0; x < picture.Width(); ++x) {
        for (int y = 0; y < picture.Height(); ++y) {
            if (picture.At(x, y) == kBack)
                continue;
            if (columns.left < 0)
                columns.left = x;
            columns.right = x;
            break;
        }
    }
    return columns;
}

// Where a lone cell of each kind inks, from its own left reference at 0: a digit, a blank and
// the dim eight all ink the same columns, a colon its two dots.
struct CellInk {
    Columns digit;
    Columns colon;
    const Columns& Of(wchar_t ch) const { return ch == L':' ? colon : digit; }
};

CellInk MeasureCells(Target& target, int height) {
    return CellInk{InkedColumns(target.Paint(L"8", CVTRTimer::kGapFactor, kFullWidth, height)),
                   InkedColumns(target.Paint(L":", CVTRTimer::kGapFactor, kFullWidth, height))};
}

struct Readout {
    const char* name;
    std::wstring text;
    int gapFactor;
};

const Readout kReadouts[] = {
    {"countdown", L"01:00:00 000", CVTRTimer::kGapFactor},
    {"countdown", L"23:45:06 789", CVTRTimer::kGapFactor},
    {"counting on", L"-0:01:23", CVTRTimer::kGapFactor},
    {"counting on", L"-10:01:23", CVTRTimer::kGapFactor},
    {"clock", L"12:34:56 ", CVTRClock::kGapFactor},
    {"clock", L"07:08:09 ", CVTRClock::kGapFactor},
};

// What a person reads: the cells that show whole, up to the first one the right edge cuts.
std::wstring WholeCells(const Readout& readout, const CellInk& ink, int width, int height) {
    const std::vector<int> positions = SevenSegment::CellPositions(
        readout.text, SevenSegment::SizeForHeight(height), readout.gapFactor);
    std::wstring whole;
    for (size_t i = 0; i < positions.size(); ++i) {
        const wchar_t ch = readout.text[i];
        if (positions[i] + ink.Of(ch).right >= width)
            break;
        whole += ch;
    }
    return whole;
}

// Whether the right edge cuts a cell: one inks columns on both sides of it.
bool CutsACell(const Readout& readout, const CellInk& ink, int width, int height) {
    const std::vector<int> positions = SevenSegment::CellPositions(
        readout.text, SevenSegment::SizeForHeight(height), readout.gapFactor);
    for (size_t i = 0; i < positions.size(); ++i) {
        const Columns& cell = ink.Of(readout.text[i]);
        if (positions[i] + cell.left < width && positions[i] + cell.right >= width)
            return true;
    }
    return false;
}

// Whether a colon's dots and the cell after it ink neighbouring columns, with no gap between.
bool DotsTouchTheNextCell(const Readout& readout, const CellInk& ink, int height) {
    const std::vector<int> positions = SevenSegment::CellPositions(
        readout.text, SevenSegment::SizeForHeight(height), readout.gapFactor);
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        if (readout.text[i] == L':' && positions[i] + ink.colon.right + 1 >=
                                           positions[i + 1] + ink.Of(readout.text[i + 1]).left)
            return true;
    }
    return false;
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}
} // namespace

TEST(SevenSegmentReaderTest, ReadsWholeReadoutsOfEveryHeightAsPainted) {
    Target target;
    for (const Readout& readout : kReadouts) {
        for (int height = kLowest; height <= kHighest; ++height) {
            SCOPED_TRACE(testing::Message()
                         << readout.name << " " << Narrow(readout.text) << " at height " << height);
            const CellInk ink = MeasureCells(target, height);
            ASSERT_EQ(readout.text, WholeCells(readout, ink, kFullWidth, height));
            const CScreenCapture picture =
                target.Paint(readout.text, readout.gapFactor, kFullWidth, height);
            EXPECT_EQ(readout.text, CSevenSegmentReader(kLit, kDim).Read(picture));
        }
    }
}

// Every height from 40 to 90 and every width from twice the height (where the first colon
// always shows whole) to 240, each size painted with one of the readouts in turn.
TEST(SevenSegmentReaderTest, ReadsTheWholeCellsOfEverySizeAndLeavesOutACutCell) {
    Target target;
    const int readouts = static_cast<int>(std::size(kReadouts));
    int cases = 0, wrong = 0, cut = 0, touching = 0;
    for (int height = kLowest; height <= kHighest; ++height) {
        const CellInk ink = MeasureCells(target, height);
        ASSERT_GE(ink.digit.left, 0);
        ASSERT_GE(ink.colon.left, 0);
        for (const Readout& readout : kReadouts)
            touching += DotsTouchTheNextCell(readout, ink, height);
        for (int width = 2 * height; width <= kWidest; ++width) {
            const Readout& readout = kReadouts[(width + height) % readouts];
            const std::wstring expected = WholeCells(readout, ink, width, height);
            const std::wstring read =
                CSevenSegmentReader(kLit, kDim)
                    .Read(target.Paint(readout.text, readout.gapFactor, width, height));
            ++cases;
            cut += CutsACell(readout, ink, width, height);
            if (read == expected)
                continue;
            if (++wrong <= 12)
                ADD_FAILURE() << readout.name << " " << Narrow(readout.text) << " at " << width
                              << " x " << height << " reads \"" << Narrow(read)
                              << "\" instead of \"" << Narrow(expected) << "\"";
        }
    }
    EXPECT_EQ(0, wrong) << "of " << cases << " readouts";
    // The table holds what makes reading hard, not only easy readouts.
    EXPECT_GT(cut, cases / 2);
    EXPECT_GT(touching, 0);
}
