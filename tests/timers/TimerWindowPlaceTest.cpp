// Where a new timer window goes: below the main window, then beside it, inside the work area,
// clear of the main window and of every other timer window.
#include "timers/TimerWindowPlace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// IntersectRect reports an empty intersection for rectangles that only touch, so windows edge to
// edge do not count as overlapping.
bool Overlap(const RECT& a, const RECT& b) {
    RECT both{};
    return ::IntersectRect(&both, &a, &b) != FALSE;
}

std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// A 100 by 50 window, an 8 pixel gap, a 200 by 200 main window at (100,100) and a 1000 by 800 work
// area.
constexpr SIZE kSize{100, 50};
constexpr int kGap = 8;
const RECT kMain{100, 100, 300, 300};
const RECT kWork{0, 0, 1000, 800};
} // namespace

TEST(TimerWindowPlaceTest, BelowTheMainWindowThenBesideItNeverOverAnother) {
    // With kMain the first spot is at the main window's left, 300 plus 8 below it, (100,308); the
    // next is 8 below 358, at 366; in a work area 410 high the column is full, since 366 plus 50
    // passes 410, so the window goes 8 right of the main window at its top, (308,100); at the
    // right edge it goes left instead, at 850 minus 8 minus 100, which is 742.
    const struct Case {
        const char* what;
        RECT main;
        RECT work;
        std::vector<RECT> others;
        POINT expected;
        bool free; // false: no free spot is left, the window is only kept on the screen
    } cases[] = {
        {"first one, under the main window", kMain, kWork, {}, {100, 308}, true},
        {"under the one already there", kMain, kWork, {{100, 308, 200, 358}}, {100, 366}, true},
        {"past a window that reaches into the column",
         kMain,
         kWork,
         {{150, 320, 400, 500}},
         {100, 508},
         true},
        {"the column under it is full: on the right",
         kMain,
         {0, 0, 1000, 410},
         {{100, 308, 200, 358}},
         {308, 100},
         true},
        {"on the right, under the one beside the main window",
         kMain,
         {0, 0, 1000, 410},
         {{100, 308, 200, 358}, {308, 100, 408, 150}},
         {308, 158},
         true},
        {"main window at the right edge: on its left",
         {850, 100, 1000, 300},
         {0, 0, 1000, 340},
         {},
         {742, 100},
         true},
        {"main window at the bottom: beside it", {100, 500, 300, 790}, kWork, {}, {308, 500}, true},
        {"main window partly off the screen: the column moves inside",
         {-50, 100, 150, 300},
         kWork,
         {},
         {0, 308},
         true},
        {"work area of another monitor, left of the first",
         {-900, 100, -700, 300},
         {-1280, 0, 0, 1024},
         {},
         {-900, 308},
         true},
        {"no room anywhere: kept on the screen", kMain, {0, 0, 320, 320}, {}, {100, 270}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const POINT corner = TimerWindowPlace::Place(c.main, c.work, c.others, kSize, kGap);
        EXPECT_EQ(c.expected.x, corner.x);
        EXPECT_EQ(c.expected.y, corner.y);
        const RECT placed{corner.x, corner.y, corner.x + kSize.cx, corner.y + kSize.cy};
        EXPECT_GE(placed.left, c.work.left) << Show(placed);
        EXPECT_GE(placed.top, c.work.top) << Show(placed);
        EXPECT_LE(placed.right, c.work.right) << Show(placed);
        EXPECT_LE(placed.bottom, c.work.bottom) << Show(placed);
        // With no free spot, as in a 320 by 320 work area, only the bounds are checked: the window
        // is pushed up to 320 minus 50, y 270, and here covers the main window.
        if (!c.free)
            continue;
        EXPECT_FALSE(Overlap(placed, c.main)) << Show(placed);
        for (const RECT& other : c.others)
            EXPECT_FALSE(Overlap(placed, other)) << Show(placed) << " over " << Show(other);
    }
}

// Thirty windows, each placed among those before it, fill the work area without any two meeting.
TEST(TimerWindowPlaceTest, ThirtyWindowsNeverCoverEachOther) {
    // Each rectangle placed joins the list passed to the next call, so the thirtieth window is
    // placed among the twenty-nine before it.
    std::vector<RECT> placed;
    for (int i = 0; i < 30; ++i) {
        const POINT corner = TimerWindowPlace::Place(kMain, kWork, placed, kSize, kGap);
        const RECT rect{corner.x, corner.y, corner.x + kSize.cx, corner.y + kSize.cy};
        EXPECT_FALSE(Overlap(rect, kMain)) << i << " " << Show(rect);
        for (const RECT& other : placed)
            EXPECT_FALSE(Overlap(rect, other)) << i << " " << Show(rect) << " over " << Show(other);
        EXPECT_TRUE(rect.left >= kWork.left && rect.top >= kWork.top && rect.right <= kWork.right &&
                    rect.bottom <= kWork.bottom)
            << i << " " << Show(rect);
        placed.push_back(rect);
    }
}
