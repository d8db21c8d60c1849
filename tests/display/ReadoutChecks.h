// Pixel checks shared by the readout tests: strokes are found where the cell drawing puts them,
// T pixels wide, with the background right beside them.
#pragma once

#include "display/ReadoutHost.h"

#include <gtest/gtest.h>

#include <string>

// A vertical stroke of width T (odd) centred on column x, crossing row y, in colour.
inline void ExpectVerticalStroke(const CapturedPixels& pixels, int x, int y, int thickness,
                                 COLORREF colour, COLORREF background = kBlack) {
    SCOPED_TRACE(testing::Message() << "vertical stroke at x " << x << ", y " << y);
    const int half = thickness / 2;
    for (int dx = -half; dx <= half; ++dx)
        EXPECT_EQ(colour, pixels.At(x + dx, y)) << "x " << x + dx;
    EXPECT_EQ(background, pixels.At(x - half - 1, y));
    EXPECT_EQ(background, pixels.At(x + half + 1, y));
}

// A horizontal stroke of width T (odd) centred on row y, crossing column x, in colour.
inline void ExpectHorizontalStroke(const CapturedPixels& pixels, int x, int y, int thickness,
                                   COLORREF colour, COLORREF background = kBlack) {
    SCOPED_TRACE(testing::Message() << "horizontal stroke at x " << x << ", y " << y);
    const int half = thickness / 2;
    for (int dy = -half; dy <= half; ++dy)
        EXPECT_EQ(colour, pixels.At(x, y + dy)) << "y " << y + dy;
    EXPECT_EQ(background, pixels.At(x, y - half - 1));
    EXPECT_EQ(background, pixels.At(x, y + half + 1));
}

// The cell of a digit at x0 drawn with T and L: the segments named in lit ("abcdefg") are in
// litColour, the others in unlitColour, each checked across its middle.
inline void ExpectDigitCell(const CapturedPixels& p, int x0, const char* lit, COLORREF litColour,
                            COLORREF unlitColour, int T, int L) {
    SCOPED_TRACE(testing::Message() << "cell at " << x0);
    auto colourOf = [&](char segment) {
        return std::string(lit).find(segment) != std::string::npos ? litColour : unlitColour;
    };
    const int upperRow = 2 * T + L / 2;       // inside f and b
    const int lowerRow = (3 * L + 7 * T) / 2; // inside e and c
    const int across = x0 + 2 * T + 7;        // inside a, g and d
    ExpectHorizontalStroke(p, across, T, T, colourOf('a'));
    ExpectVerticalStroke(p, x0 + L + T, upperRow, T, colourOf('b'));
    ExpectVerticalStroke(p, x0 + L + T, lowerRow, T, colourOf('c'));
    ExpectHorizontalStroke(p, across, 2 * L + 4 * T, T, colourOf('d'));
    ExpectVerticalStroke(p, x0 + T, lowerRow, T, colourOf('e'));
    ExpectVerticalStroke(p, x0 + T, upperRow, T, colourOf('f'));
    ExpectHorizontalStroke(p, across, L + 3 * T, T, colourOf('g'));
}
