// The readouts' names for assistive tools: the window text as the readout answers it, changed
// only when the shown time changes, announced as a change, and never drawn over the segments.
#include "display/ReadoutHost.h"
#include "display/VTRClock.h"
#include "display/VTRTimer.h"

#include "support/AccessibleProbe.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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

// WM_GETTEXT answers as much of the name as the caller's buffer holds, always ended, and the
// number of characters copied; WM_GETTEXTLENGTH the whole length.
TEST(ReadoutNameTest, TheNameIsAnsweredToBuffersOfEverySize) {
    CVTRTimer timer;
    CReadoutHost host(timer, 196, 59);
    timer.SetAccessibleName(L"00:04:59");
    EXPECT_EQ(8, ::SendMessageW(timer.m_hWnd, WM_GETTEXTLENGTH, 0, 0));
    const struct {
        WPARAM size;
        LRESULT copied;
        const wchar_t* text;
    } cases[] = {{1, 0, L""},        {2, 1, L"0"},        {5, 4, L"00:0"},
                 {8, 7, L"00:04:5"}, {9, 8, L"00:04:59"}, {64, 8, L"00:04:59"}};
    for (const auto& c : cases) {
        wchar_t buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        const LRESULT copied =
            ::SendMessageW(timer.m_hWnd, WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer));
        EXPECT_EQ(c.copied, copied) << "buffer of " << c.size;
        EXPECT_STREQ(c.text, buffer) << "buffer of " << c.size;
        if (c.size < 64) {
            EXPECT_EQ(L'#', buffer[c.size]) << "written past a buffer of " << c.size;
        }
    }
    wchar_t untouched[4] = L"###";
    EXPECT_EQ(0, ::SendMessageW(timer.m_hWnd, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(untouched)));
    EXPECT_STREQ(L"###", untouched);
}

// A readout is named once a second or more; stored as the window text, each name would be a
// request to the window server. The readout answers its name itself, so the stored text stays
// what the window was made with.
TEST(ReadoutNameTest, NamingLeavesTheStoredWindowTextAlone) {
    CVTRTimer timer;
    CReadoutHost host(timer, 196, 59);
    timer.SetAccessibleName(L"00:04:59");
    timer.SetAccessibleName(L"00:04:58");
    wchar_t stored[32] = L"#";
    ::InternalGetWindowText(timer.m_hWnd, stored, 32);
    EXPECT_STREQ(L"", stored);
    EXPECT_STREQ(L"00:04:58", timer.GetWindowText());
}
