// The countdown readout as the main window uses it.
#include "display/ReadoutChecks.h"
#include "display/VTRTimer.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

TEST(CountdownDisplayTest, CountdownTextIsCutAtTheRightEdge) {
    // The main window's readout: 196 x 59 gives T = 3 and L = 20. Of "00:09:59 900" the eight
    // time characters fit, the blank cell is cut by the right edge, the milliseconds are gone.
    CVTRTimer timer;
    timer.m_customUnlit = true;
    timer.m_unlitColor = kDimGreen;
    CReadoutHost host(timer, 196, 59);
    timer.SetText(L"00:09:59 900");
    timer.UpdateWindow();
    CapturedPixels p = host.Capture();
    const int T = 3, L = 20;
    ExpectDigitCell(p, 0, "abcdef", kGreen, kDimGreen, T, L);
    ExpectDigitCell(p, 128, "acdfg", kGreen, kDimGreen, T, L);
    ExpectDigitCell(p, 157, "abcdfg", kGreen, kDimGreen, T, L);
    // The blank at x = 186: its left strokes show dim, its right ones lie past x = 195.
    ExpectVerticalStroke(p, 186 + T, 2 * T + L / 2, T, kDimGreen);
    EXPECT_EQ(kDimGreen, p.At(195, T)); // stroke a runs on to x = 206
    EXPECT_EQ(kDimGreen, p.At(195, L + 3 * T));

    // Nothing reaches past the control into the window beneath it.
    CapturedPixels parent = host.CaptureParent();
    const COLORREF face = parent.At(parent.Width() - 1, parent.Height() - 1);
    ASSERT_NE(kBlack, face);
    const int right = CReadoutHost::kControlLeft + 196;
    for (int y = 0; y < parent.Height(); ++y) {
        for (int x = right; x < right + 120; ++x)
            ASSERT_EQ(face, parent.At(x, y)) << x << "," << y;
    }
    EXPECT_EQ(kGreen, parent.At(CReadoutHost::kControlLeft + 157 + L + T,
                                CReadoutHost::kControlTop + 2 * T + L / 2));
}

TEST(CountdownDisplayTest, SetTextInvalidatesAndUpdateWindowPaintsAtOnce) {
    CVTRTimer timer;
    CReadoutHost host(timer, 120, 58);
    timer.SetText(L"1");
    RECT pending{};
    EXPECT_TRUE(::GetUpdateRect(timer.m_hWnd, &pending, FALSE));
    // Not painted yet: the screen still shows the initial "0".
    EXPECT_EQ(kGreen, host.Capture().At(13, 3));
    timer.UpdateWindow(); // no message loop involved
    EXPECT_FALSE(::GetUpdateRect(timer.m_hWnd, &pending, FALSE));
    CapturedPixels p = host.Capture();
    ExpectDigitCell(p, 0, "bc", kGreen, kDerivedGreen, 3, 20);
    EXPECT_STREQ(L"1", timer.m_text);
}

TEST(CountdownDisplayTest, SetTextBeforeTheWindowExistsOnlyKeepsTheText) {
    CVTRTimer timer;
    timer.SetText(L"00:00:10 000");
    EXPECT_STREQ(L"00:00:10 000", timer.m_text);
    EXPECT_FALSE(timer.m_sized);
}

TEST(CountdownDisplayTest, StartsAsTheOwnerExpects) {
    CVTRTimer timer;
    EXPECT_TRUE(timer.m_showUnlit);
    EXPECT_FALSE(timer.m_sized);
    EXPECT_FALSE(timer.m_customUnlit);
    EXPECT_STREQ(L"0", timer.m_text);
    EXPECT_EQ(RGB(0, 0, 0), timer.m_bkColor);
    EXPECT_EQ(RGB(0, 255, 0), timer.m_litColor);
}

// Told its text ten times a second, the readout invalidates itself only when a cell it shows
// changes: the milliseconds lie past its right edge.
TEST(CountdownDisplayTest, OnlyATextThatChangesTheCellsShownInvalidates) {
    CVTRTimer timer;
    CReadoutHost host(timer, 196, 59);
    timer.SetText(L"00:09:59 900");
    timer.UpdateWindow();
    const struct {
        const wchar_t* text;
        bool invalidates;
    } steps[] = {
        {L"00:09:59 800", false},  // milliseconds only
        {L"00:09:59 800", false},  // the same text
        {L"00:09:58 800", true},   // a second
        {L"00:09:588800", true},   // the cell the right edge cuts
        {L"00:09:58 800", true},   // and back
        {L"00:09:58 8000", false}, // one more cell, far past the edge
        {L"00:09:58", true},       // the cut cell gone
        {L"0:09:58 800", true},    // every cell moved
        {L"10:09:58 800", true},   // the first cell
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message()
                     << "text " << testing::PrintToString(std::wstring(step.text)));
        timer.SetText(step.text);
        EXPECT_STREQ(step.text, timer.m_text);
        EXPECT_EQ(step.invalidates, ::GetUpdateRect(timer.m_hWnd, nullptr, FALSE) != FALSE);
        timer.UpdateWindow();
    }
}
