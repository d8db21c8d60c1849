// Behaviour both readouts share, checked on the real controls painted on screen.
#include "display/ReadoutChecks.h"
#include "display/VTRClock.h"
#include "display/VTRTimer.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {
// T = 3, L = 20 for a client 58 pixels high; rows of the upper-left/right strokes (f and b)
// and of the top, middle and bottom strokes (a, g, d).
constexpr int T = 3;
constexpr int L = 20;
constexpr int kUpperRow = 2 * T + L / 2; // 16, inside f and b
constexpr int kTopRow = T;
constexpr int kMiddleRow = L + 3 * T;
constexpr int kBottomRow = 2 * L + 4 * T;
constexpr int kAcross = 2 * T + 7; // a column inside a, g and d of the cell at 0

// What each readout is expected to do, written down here rather than read from the class: a
// digit cell of the countdown leaves 3 T after the one before, one of the clock 2 T, and
// "12:34" lies at x = 0, L + kT, 2L + kT - 2, 3L + kT - 5, 4L + 2kT - 5.
template <typename Display> struct Expected;
template <> struct Expected<CVTRTimer> {
    static constexpr int kGap = 3;
    static constexpr int kTwelveThirtyFour[5] = {0, 29, 47, 64, 93};
};
template <> struct Expected<CVTRClock> {
    static constexpr int kGap = 2;
    static constexpr int kTwelveThirtyFour[5] = {0, 26, 44, 61, 87};
};

template <typename Display> class ReadoutTest : public testing::Test {
protected:
    Display m_display;
};

using Displays = testing::Types<CVTRTimer, CVTRClock>;
TYPED_TEST_SUITE(ReadoutTest, Displays);

void ExpectDigitCell(const CapturedPixels& p, int x0, const char* lit, COLORREF litColour,
                     COLORREF unlitColour) {
    ExpectDigitCell(p, x0, lit, litColour, unlitColour, T, L);
}
} // namespace

TYPED_TEST(ReadoutTest, ShowsItsInitialZeroBeforeTheFirstUpdate) {
    CReadoutHost host(this->m_display, 150, 58);
    CapturedPixels p = host.Capture();
    ExpectDigitCell(p, 0, "abcdef", kGreen, kDerivedGreen);
    // One cell only: everything right of its right-hand strokes is background.
    for (int x = L + T + 2; x < p.Width(); ++x) {
        for (int y = 0; y < p.Height(); ++y)
            ASSERT_EQ(kBlack, p.At(x, y)) << x << "," << y;
    }
}

TYPED_TEST(ReadoutTest, SizesFollowTheClientHeightAtTheFirstPaint) {
    // "88" with the dim pattern off: the start of stroke a of both cells is lit at row T, and
    // where the client is tall enough, strokes f and b cross row 2T + L/2 exactly T wide.
    struct Case {
        int height, thickness, length;
    } cases[] = {{58, 3, 20}, {60, 3, 21}, {10, 1, 3}, {2, 1, 1}};
    const int k = Expected<TypeParam>::kGap;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height);
        TypeParam display;
        display.m_showUnlit = false;
        display.m_text = L"88";
        CReadoutHost host(display, 200, c.height);
        CapturedPixels p = host.Capture();
        const int t = c.thickness, l = c.length;
        for (int x0 : {0, l + k * t}) {
            EXPECT_EQ(kGreen, p.At(x0 + 2 * t, t)) << "a of cell " << x0;
            const int row = 2 * t + l / 2;
            if (row < c.height) {
                ExpectVerticalStroke(p, x0 + t, row, t, kGreen);
                ExpectVerticalStroke(p, x0 + l + t, row, t, kGreen);
            }
        }
        EXPECT_EQ(0, p.Count(kDerivedGreen));
        EXPECT_TRUE(display.m_sized);
        EXPECT_EQ(t, display.m_thickness);
        EXPECT_EQ(l, display.m_segLength);
        EXPECT_EQ(t, display.m_penWidth);
    }
}

TYPED_TEST(ReadoutTest, TwoPixelHighClientShowsOnlyTheTopStrokes) {
    // T = 1 and L = 1: stroke a runs from x0 + 2 back to x0 + 1 on row 1, the only row of the
    // cell inside the client; a one-pixel line leaves out its end point.
    this->m_display.m_showUnlit = false;
    this->m_display.m_text = L"88";
    CReadoutHost host(this->m_display, 40, 2);
    CapturedPixels p = host.Capture();
    const int second = 1 + Expected<TypeParam>::kGap;
    EXPECT_EQ(kGreen, p.At(2, 1));
    EXPECT_EQ(kGreen, p.At(second + 2, 1));
    EXPECT_EQ(2, p.Count(kGreen));
}

TYPED_TEST(ReadoutTest, PlacesTheCellsOfTwelveThirtyFour) {
    CReadoutHost host(this->m_display, 200, 58);
    this->m_display.SetText(L"12:34");
    this->m_display.UpdateWindow();
    CapturedPixels p = host.Capture();
    const auto& x = Expected<TypeParam>::kTwelveThirtyFour;
    const int one = x[0], two = x[1], colon = x[2], three = x[3], four = x[4];
    ExpectDigitCell(p, one, "bc", kGreen, kDerivedGreen);
    ExpectDigitCell(p, two, "abdeg", kGreen, kDerivedGreen);
    ExpectDigitCell(p, three, "abcdg", kGreen, kDerivedGreen);
    ExpectDigitCell(p, four, "bcfg", kGreen, kDerivedGreen);
    // The colon: two dots from x0 + 4T to x0 + L/2 + 2T on rows L and 2L + T, and no pattern.
    ExpectHorizontalStroke(p, colon + 14, L, T, kGreen);
    ExpectHorizontalStroke(p, colon + 14, 2 * L + T, T, kGreen);
    EXPECT_EQ(kBlack, p.At(colon + T, kUpperRow));
    EXPECT_EQ(kBlack, p.At(colon + kAcross, kMiddleRow));
    // Nothing after the last cell.
    for (int x = four + L + T + 2; x < p.Width(); ++x)
        ASSERT_EQ(kBlack, p.At(x, kUpperRow)) << x;
}

TYPED_TEST(ReadoutTest, PaintsLitUnlitAndBackgroundColours) {
    struct Case {
        const char* name;
        COLORREF lit, background;
        bool customUnlit;
        COLORREF customColour, expectedUnlit;
    } cases[] = {
        {"default", kGreen, kBlack, false, 0, kDerivedGreen},
        {"custom unlit", kGreen, kBlack, true, kDimGreen, kDimGreen},
        {"derived from lit", RGB(200, 100, 50), kBlack, false, kDimGreen, RGB(66, 33, 16)},
        {"background", RGB(250, 250, 0), RGB(10, 20, 30), true, RGB(0, 0, 90), RGB(0, 0, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeParam display;
        display.m_litColor = c.lit;
        display.m_bkColor = c.background;
        display.m_customUnlit = c.customUnlit;
        display.m_unlitColor = c.customColour;
        CReadoutHost host(display, 120, 58);
        CapturedPixels p = host.Capture();
        // "0": a to f lit, g dim, all on the background.
        ExpectHorizontalStroke(p, kAcross, kTopRow, T, c.lit, c.background);
        ExpectVerticalStroke(p, T, kUpperRow, T, c.lit, c.background);
        ExpectHorizontalStroke(p, kAcross, kMiddleRow, T, c.expectedUnlit, c.background);
        EXPECT_EQ(c.background, p.At(p.Width() - 1, p.Height() - 1));
        EXPECT_EQ(c.background, p.At(L / 2 + T, kUpperRow)); // inside the upper loop
    }
}

TYPED_TEST(ReadoutTest, DecimalPointIsAShortLitStrokeOverTheDimEight) {
    CReadoutHost host(this->m_display, 120, 58);
    this->m_display.SetText(L".");
    this->m_display.UpdateWindow();
    CapturedPixels p = host.Capture();
    // Lit from x0 + 2T to x0 + L/2 on the bottom line; the rest of d stays dim.
    ExpectHorizontalStroke(p, 2 * T + 2, kBottomRow, T, kGreen);
    ExpectHorizontalStroke(p, L / 2 + 5, kBottomRow, T, kDerivedGreen);
    ExpectDigitCell(p, 0, "", kGreen, kDerivedGreen); // d is checked at x0 + 13, past the point
}

TYPED_TEST(ReadoutTest, SpaceShowsOnlyTheDimEight) {
    CReadoutHost host(this->m_display, 120, 58);
    this->m_display.SetText(L" ");
    this->m_display.UpdateWindow();
    CapturedPixels p = host.Capture();
    ExpectDigitCell(p, 0, "", kGreen, kDerivedGreen);
    EXPECT_EQ(0, p.Count(kGreen));
}

TYPED_TEST(ReadoutTest, ColonCellHasNoDimPattern) {
    CReadoutHost host(this->m_display, 120, 58);
    this->m_display.SetText(L":");
    this->m_display.UpdateWindow();
    CapturedPixels p = host.Capture();
    ExpectHorizontalStroke(p, 14, L, T, kGreen);
    ExpectHorizontalStroke(p, 14, 2 * L + T, T, kGreen);
    EXPECT_EQ(0, p.Count(kDerivedGreen));
}

TYPED_TEST(ReadoutTest, KeepsItsSizesAfterAResize) {
    CReadoutHost host(this->m_display, 150, 58);
    host.ResizeControl(320, 100); // would give T = 6 and L = 35 if sized now
    this->m_display.SetText(L"88");
    this->m_display.UpdateWindow();
    CapturedPixels p = host.Capture();
    ASSERT_EQ(100, p.Height());
    EXPECT_EQ(3, this->m_display.m_thickness);
    EXPECT_EQ(20, this->m_display.m_segLength);
    ExpectDigitCell(p, 0, "abcdefg", kGreen, kDerivedGreen);
    ExpectDigitCell(p, L + Expected<TypeParam>::kGap * T, "abcdefg", kGreen, kDerivedGreen);
    // The whole new client area is painted: below and right of the cells, background.
    EXPECT_EQ(kBlack, p.At(10, 90));
    EXPECT_EQ(kBlack, p.At(300, 20));
}

namespace {
// Counts the erase requests a display receives.
template <typename Display> class EraseCounting : public Display {
public:
    int m_erases = 0;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == WM_ERASEBKGND)
            ++m_erases;
        return Display::OnWndMsg(message, wParam, lParam, pResult);
    }
};
} // namespace

TYPED_TEST(ReadoutTest, NewTextRepaintsWithoutErasing) {
    EraseCounting<TypeParam> display;
    CReadoutHost host(display, 120, 58);
    const int erases = display.m_erases;
    display.SetText(L"5");
    display.UpdateWindow();
    PumpMessages();
    EXPECT_EQ(erases, display.m_erases);
    ExpectDigitCell(host.Capture(), 0, "acdfg", kGreen, kDerivedGreen);
    // The counter does see an invalidation that asks for erasing.
    display.Invalidate(TRUE);
    display.UpdateWindow();
    EXPECT_GT(display.m_erases, erases);
}

TYPED_TEST(ReadoutTest, LetsTheMouseThroughToTheWindowBeneath) {
    // A static without SS_NOTIFY is transparent to hit testing, so clicks on the readout reach
    // the dialog; the readout leaves that to the static control's own handling.
    CReadoutHost host(this->m_display, 120, 58);
    POINT inside{20, 20};
    ::ClientToScreen(this->m_display.m_hWnd, &inside);
    EXPECT_EQ(HTTRANSPARENT,
              this->m_display.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)));
}
