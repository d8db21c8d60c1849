// The readouts' names for assistive tools: the window text, set only when it changes, announced
// as a change, and never drawn over the segments.
#include "display/ReadoutHost.h"
#include "display/VTRClock.h"
#include "display/VTRTimer.h"

#include "support/AccessibleProbe.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {
// The pixels that differ between two captures of the same size.
int DifferingPixels(const CapturedPixels& a, const CapturedPixels& b) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            differing += a.At(x, y) != b.At(x, y);
    return differing;
}
} // namespace

TEST(ReadoutNameTest, TheNameIsTheWindowTextAndLeavesThePictureAlone) {
    CVTRTimer timer;
    CReadoutHost host(timer, 196, 59);
    timer.SetText(L"00:04:59 900");
    timer.UpdateWindow();
    CapturedPixels before = host.Capture();
    ASSERT_GT(before.Count(kGreen), 0);

    timer.SetAccessibleName(L"00:04:59");
    PumpMessages();
    CapturedPixels after = host.Capture();
    ASSERT_EQ(before.Width(), after.Width());
    EXPECT_EQ(0, DifferingPixels(before, after)) << "the name was drawn over the readout";
    EXPECT_STREQ(L"00:04:59", timer.GetWindowText());
    AccessibleFacts facts = AccessibleOf(timer.m_hWnd);
    EXPECT_TRUE(facts.named);
    EXPECT_EQ(L"00:04:59", facts.name);
}

TEST(ReadoutNameTest, OnlyAChangedNameIsSetAndAnnounced) {
    CVTRTimer timer;
    CReadoutHost host(timer, 196, 59);
    CNameChangeRecorder recorder;
    ASSERT_TRUE(recorder.IsHooked());
    const struct {
        const wchar_t* name;
        size_t eventsAfter;
    } steps[] = {{L"00:04:59", 1}, {L"00:04:59", 1}, {L"00:04:58", 2}, {L"00:04:58", 2}, {L"", 3}};
    for (const auto& step : steps) {
        timer.SetAccessibleName(step.name);
        EXPECT_EQ(step.eventsAfter, recorder.For(timer.m_hWnd).size()) << "after " << step.name;
        EXPECT_STREQ(step.name, timer.GetWindowText());
    }
    for (const auto& event : recorder.For(timer.m_hWnd)) {
        EXPECT_EQ(OBJID_CLIENT, event.object);
        EXPECT_EQ(CHILDID_SELF, event.child);
    }
}

TEST(ReadoutNameTest, TheClockIsNamedByTheTimeItShowsWithoutTheBlank) {
    CVTRClock clock;
    CReadoutHost host(clock, 196, 61);
    clock.UpdateTime(L"%H:%M:%S");
    ASSERT_EQ(9, clock.m_text.GetLength());
    EXPECT_STREQ(clock.m_text.Left(8), clock.GetWindowText());
    EXPECT_EQ(std::wstring(clock.m_text.Left(8).GetString()), AccessibleOf(clock.m_hWnd).name);
}

TEST(ReadoutNameTest, WithoutAWindowNothingIsSet) {
    CVTRTimer timer;
    timer.SetAccessibleName(L"00:00:01"); // no window yet: nothing to name, nothing raised
    CReadoutHost host(timer, 196, 59);
    EXPECT_STREQ(L"", timer.GetWindowText());
    timer.SetAccessibleName(L"00:00:01");
    EXPECT_STREQ(L"00:00:01", timer.GetWindowText());
}
