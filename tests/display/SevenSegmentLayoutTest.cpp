#include "display/SevenSegmentLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace SevenSegment;

namespace {
using XY = std::pair<int, int>;
XY At(const POINT& p) {
    return {p.x, p.y};
}

// The strokes of every segment for a cell at x0 = 10 with T = 3 and L = 20, worked out by hand
// from the cell drawing: a (8..20 wide at the top), b/c on the right at x = 33, e/f on the left
// at x = 13, d at the bottom (y = 52), g in the middle (y = 29).
struct NamedStroke {
    char name;
    Stroke stroke;
};
const NamedStroke kStrokesAt10[] = {
    {'a', {{16, 3}, {30, 3}}},   {'b', {{33, 6}, {33, 26}}},  {'c', {{33, 32}, {33, 49}}},
    {'d', {{16, 52}, {30, 52}}}, {'e', {{13, 32}, {13, 49}}}, {'f', {{13, 6}, {13, 26}}},
    {'g', {{16, 29}, {30, 29}}},
};
constexpr CellSize kSize{3, 20};

// The segment letters a code draws, in drawing order, found by matching its strokes.
std::string SegmentsOf(int code) {
    std::string names;
    for (const Stroke& stroke : CellStrokes(code, 10, kSize)) {
        char name = '?';
        for (const NamedStroke& known : kStrokesAt10) {
            if (At(stroke.from) == At(known.stroke.from) && At(stroke.to) == At(known.stroke.to))
                name = known.name;
        }
        names += name;
    }
    return names;
}
} // namespace

TEST(SevenSegmentLayoutTest, SizeFollowsHeightTruncatedAndAtLeastOne) {
    struct Case {
        int height, thickness, length;
    } cases[] = {{58, 3, 20}, {59, 3, 20}, {60, 3, 21},  {61, 3, 21}, {10, 1, 3},
                 {2, 1, 1},   {0, 1, 1},   {100, 6, 35}, {17, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        CellSize size = SizeForHeight(c.height);
        EXPECT_EQ(c.thickness, size.thickness);
        EXPECT_EQ(c.length, size.length);
    }
}

TEST(SevenSegmentLayoutTest, CharacterTableLightsTheListedSegments) {
    struct Case {
        wchar_t ch;
        int code;
        const char* segments;
    } cases[] = {
        {L'0', 0xFC, "abcdef"}, {L'1', 0x60, "bc"},   {L'2', 0xDA, "abdeg"},
        {L'3', 0xF2, "abcdg"},  {L'4', 0x66, "bcfg"}, {L'5', 0xB6, "acdfg"},
        {L'6', 0xBE, "acdefg"}, {L'7', 0xE0, "abc"},  {L'8', 0xFE, "abcdefg"},
        {L'9', 0xF6, "abcdfg"}, {L'-', 0x02, "g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.ch));
        EXPECT_EQ(c.code, LitCode(c.ch));
        EXPECT_EQ(c.segments, SegmentsOf(LitCode(c.ch)));
    }
    EXPECT_EQ(0x100, LitCode(L'.'));
    EXPECT_EQ(0x101, LitCode(L':'));
}

TEST(SevenSegmentLayoutTest, CharactersOutsideTheTableHaveNoCode) {
    for (wchar_t ch : {L' ', L'A', L'a', L'+', L',', L'\0', L'\x663'}) {
        SCOPED_TRACE(static_cast<int>(ch));
        EXPECT_EQ(kNoLitCode, LitCode(ch));
        EXPECT_TRUE(CellStrokes(LitCode(ch), 10, kSize).empty());
    }
}

TEST(SevenSegmentLayoutTest, UnlitPatternIsTheWholeFigureEight) {
    EXPECT_EQ("abcdefg", SegmentsOf(kUnlitCode));
}

TEST(SevenSegmentLayoutTest, DecimalPointIsAShortStrokeOnTheBottomLine) {
    auto strokes = CellStrokes(kDecimalPointCode, 10, kSize);
    ASSERT_EQ(1u, strokes.size());
    EXPECT_EQ(XY(16, 52), At(strokes[0].from));
    EXPECT_EQ(XY(20, 52), At(strokes[0].to)); // x0 + L/2
}

TEST(SevenSegmentLayoutTest, ColonIsTwoDots) {
    auto strokes = CellStrokes(kColonCode, 10, kSize);
    ASSERT_EQ(2u, strokes.size());
    EXPECT_EQ(XY(22, 20), At(strokes[0].from));
    EXPECT_EQ(XY(26, 20), At(strokes[0].to));
    EXPECT_EQ(XY(22, 43), At(strokes[1].from));
    EXPECT_EQ(XY(26, 43), At(strokes[1].to));
}

TEST(SevenSegmentLayoutTest, HalfSegmentLengthIsIntegerDivision) {
    // L = 21: L/2 is 10.
    auto point = CellStrokes(kDecimalPointCode, 0, CellSize{3, 21});
    ASSERT_EQ(1u, point.size());
    EXPECT_EQ(10, point[0].to.x);
    auto colon = CellStrokes(kColonCode, 0, CellSize{3, 21});
    ASSERT_EQ(2u, colon.size());
    EXPECT_EQ(16, colon[0].to.x);
}

TEST(SevenSegmentLayoutTest, CellsOfTwelveThirtyFourForBothGapFactors) {
    // x = 0, L + kT, 2L + kT - 2, 3L + kT - 5, 4L + 2kT - 5 with T = 3, L = 20.
    EXPECT_EQ((std::vector<int>{0, 29, 47, 64, 93}), CellPositions(L"12:34", kSize, 3));
    EXPECT_EQ((std::vector<int>{0, 26, 44, 61, 87}), CellPositions(L"12:34", kSize, 2));
}

TEST(SevenSegmentLayoutTest, EveryCharacterTakesItsPlace) {
    EXPECT_EQ((std::vector<int>{0, 29, 47, 64, 93, 111, 128, 157, 186, 215, 244, 273}),
              CellPositions(L"00:09:59 900", kSize, 3));
    EXPECT_EQ((std::vector<int>{0, 27, 46, 64, 91, 110, 128, 155, 182}),
              CellPositions(L"09:05:03 ", CellSize{3, 21}, 2));
    EXPECT_EQ((std::vector<int>{0, 18, 35}), CellPositions(L"::A", kSize, 3));
    EXPECT_TRUE(CellPositions(L"", kSize, 3).empty());
    // A minus sign: the cell after it at L + T, the rest as ever.
    EXPECT_EQ((std::vector<int>{0, 23, 52, 70}), CellPositions(L"-12:", kSize, 3));
    EXPECT_EQ((std::vector<int>{0, 23, 41, 58}), CellPositions(L"--:1", kSize, 2));
}

TEST(SevenSegmentLayoutTest, UnlitColourIsDerivedUnlessCustom) {
    EXPECT_EQ(RGB(66, 33, 16), DerivedUnlitColor(RGB(200, 100, 50)));
    EXPECT_EQ(RGB(0, 85, 0), DerivedUnlitColor(RGB(0, 255, 0)));
    EXPECT_EQ(RGB(0, 85, 0), UnlitColor(RGB(0, 255, 0), false, RGB(0, 40, 0)));
    EXPECT_EQ(RGB(0, 40, 0), UnlitColor(RGB(0, 255, 0), true, RGB(0, 40, 0)));
}

TEST(SevenSegmentLayoutTest, ShownCellsAreThoseWhoseInkReachesIntoTheWidth) {
    // The countdown readout, 196 wide with T = 3, L = 20: the blank at x = 186 is cut by the
    // edge and shows; the next cell at 215 inks from 212 on and does not.
    const std::vector<ShownCell> shown = ShownCells(L"00:09:59 900", kSize, 3, 3, 196);
    ASSERT_EQ(9u, shown.size());
    EXPECT_EQ((ShownCell{0, L'0'}), shown.front());
    EXPECT_EQ((ShownCell{186, L' '}), shown.back());
    EXPECT_EQ(shown, ShownCells(L"00:09:59 123", kSize, 3, 3, 196));
    EXPECT_NE(shown, ShownCells(L"00:09:58 900", kSize, 3, 3, 196));
    EXPECT_NE(shown, ShownCells(L"0:09:59 900", kSize, 3, 3, 196)); // same characters, moved

    const struct {
        int width;
        size_t cells;
    } edges[] = {{213, 10}, {212, 9}, {1, 1}, {0, 0}, {-5, 0}};
    for (const auto& edge : edges) {
        SCOPED_TRACE(testing::Message() << "width " << edge.width);
        EXPECT_EQ(edge.cells, ShownCells(L"00:09:59 900", kSize, 3, 3, edge.width).size());
    }
}
