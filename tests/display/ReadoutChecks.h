// Pixel checks shared by the readout tests: strokes are found where the cell drawing puts them,
// T pixels wide, with the background right beside them.
#pragma once

#include "display/ReadoutHost.h"

#include <gtest/gtest.h>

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
