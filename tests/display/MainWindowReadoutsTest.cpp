// Both readouts on the main window's own template, set up the way the main window sets them
// up: subclassed by data exchange, dim segments RGB(0, 40, 0), the countdown text followed by
// UpdateWindow, the clock asked for the time of day.
#include "display/ReadoutChecks.h"
#include "display/SevenSegmentLayout.h"
#include "display/VTRClock.h"
#include "display/VTRTimer.h"
#include "framework/Dialog.h"
#include "resource.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {
class CReadoutsDialog : public CDialog {
public:
    CReadoutsDialog() : CDialog(IDD_VANTORA_DIALOG) {}

    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_CLOCK_DISPLAY, m_Clock);
        DDX_Control(pDX, IDC_TIMER_DISPLAY, m_Timer);
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_Clock.SetUnlitColor(RGB(0, 40, 0));
        m_Timer.m_customUnlit = true;
        m_Timer.m_unlitColor = RGB(0, 40, 0);
        m_Timer.Invalidate(FALSE);
        m_Timer.SetText(L"00:09:59 900");
        m_Timer.UpdateWindow();
        return TRUE;
    }

    CVTRClock m_Clock;
    CVTRTimer m_Timer;
};

CapturedPixels CaptureClient(CWnd& control) {
    CRect client;
    control.GetClientRect(&client);
    return CapturedPixels(control.m_hWnd, client);
}
} // namespace

TEST(MainWindowReadoutsTest, TemplateControlsShowGreenDigitsOverDimEights) {
    CReadoutsDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_VANTORA_DIALOG));
    dialog.ShowWindow(SW_SHOWNOACTIVATE);
    dialog.UpdateWindow();
    dialog.m_Clock.UpdateTime(L"%H:%M:%S");
    dialog.m_Clock.UpdateWindow();
    PumpMessages();

    // Sized at the first paint from the template's real client heights.
    CRect timerClient, clockClient;
    dialog.m_Timer.GetClientRect(&timerClient);
    dialog.m_Clock.GetClientRect(&clockClient);
    const SevenSegment::CellSize timerSize = SevenSegment::SizeForHeight(timerClient.bottom);
    const SevenSegment::CellSize clockSize = SevenSegment::SizeForHeight(clockClient.bottom);
    ASSERT_TRUE(dialog.m_Timer.m_sized);
    ASSERT_TRUE(dialog.m_Clock.m_sized);
    EXPECT_EQ(timerSize.thickness, dialog.m_Timer.m_thickness);
    EXPECT_EQ(timerSize.length, dialog.m_Timer.m_segLength);
    EXPECT_EQ(clockSize.thickness, dialog.m_Clock.m_thickness);
    EXPECT_EQ(clockSize.length, dialog.m_Clock.m_segLength);

    // The countdown "00:09:59 900": the first cell is a lit zero over the dim eight (its
    // middle stroke dim), on black.
    CapturedPixels timer = CaptureClient(dialog.m_Timer);
    {
        const int T = timerSize.thickness, L = timerSize.length;
        EXPECT_EQ(kGreen, timer.At(2 * T + 2, T));             // a
        EXPECT_EQ(kGreen, timer.At(T, 2 * T + L / 2));         // f
        EXPECT_EQ(kDimGreen, timer.At(2 * T + 2, L + 3 * T));  // g
        EXPECT_EQ(kBlack, timer.At(L / 2 + T, 2 * T + L / 2)); // inside the upper loop
        EXPECT_GT(timer.Count(kBlack), timer.Width() * timer.Height() / 2);
    }

    // The clock: eight time characters and a blank; the colon's dots lit, the blank cell a
    // dim eight starting inside the right edge.
    CapturedPixels clock = CaptureClient(dialog.m_Clock);
    ASSERT_EQ(9, dialog.m_Clock.m_text.GetLength());
    {
        const int T = clockSize.thickness, L = clockSize.length;
        std::vector<int> cells =
            SevenSegment::CellPositions(dialog.m_Clock.m_text.str(), clockSize, 2);
        EXPECT_EQ(kGreen, clock.At(cells[2] + 4 * T + 1, L));
        EXPECT_EQ(kGreen, clock.At(cells[2] + 4 * T + 1, 2 * L + T));
        EXPECT_EQ(kBlack, clock.At(cells[2] + T, 2 * T + L / 2)); // no pattern behind a colon
        ASSERT_LT(cells[8] + T + T / 2, clock.Width());
        EXPECT_EQ(kDimGreen, clock.At(cells[8] + T, 2 * T + L / 2));
        EXPECT_EQ(8, dialog.m_Clock.m_text.Find(L' '));
    }
    dialog.DestroyWindow();
}
