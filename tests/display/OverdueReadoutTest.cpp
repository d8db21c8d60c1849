// The time since zero as the countdown readout shows it while counting on: every time it can
// reach fits the eight cells the readout holds, and the whole time is there for tools to read.
#include "display/OverdueReadout.h"
#include "display/SevenSegmentLayout.h"
#include "display/VTRTimer.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr long long kHour = 3600;

struct OverdueCase {
    long long seconds;
    const wchar_t* shown;
    const wchar_t* full;
};

const OverdueCase kCases[] = {
    {0, L"-0:00:00", L"-0:00:00"},
    {88, L"-0:01:28", L"-0:01:28"},
    {9 * kHour + 59 * 60 + 59, L"-9:59:59", L"-9:59:59"},
    {10 * kHour, L"-10:00", L"-10:00:00"},
    {10 * kHour + 59, L"-10:00", L"-10:00:59"},
    {123 * kHour + 45 * 60 + 6, L"-123:45", L"-123:45:06"},
    {999 * kHour + 59 * 60 + 59, L"-999:59", L"-999:59:59"},
    {5000 * kHour + 7, L"-999:59", L"-5000:00:07"},
    {-5, L"-0:00:00", L"-0:00:00"},
};
} // namespace

TEST(OverdueReadoutTest, ShowsHoursMinutesAndSecondsUpToTenHoursThenHoursAndMinutes) {
    for (const OverdueCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s");
        EXPECT_EQ(std::wstring(c.shown), OverdueReadout::Text(c.seconds));
        EXPECT_EQ(std::wstring(c.full), OverdueReadout::FullText(c.seconds));
    }
}

// No text counting on can give reaches further right than the eight cells of "-9:59:59", which
// the readout was made to hold whole, at every height a readout has (58 pixels at 96 DPI, more
// above).
TEST(OverdueReadoutTest, NoShownTextReachesFurtherThanTheEightCellsOfATime) {
    for (int height = 40; height <= 240; height += 3) {
        const SevenSegment::CellSize size = SevenSegment::SizeForHeight(height);
        const auto rightEdge = [&](const std::wstring& text) {
            const std::vector<int> cells =
                SevenSegment::CellPositions(text, size, CVTRTimer::kGapFactor);
            return SevenSegment::CellInkSpan(cells.back(), size, 1).right;
        };
        const int room = rightEdge(L"-9:59:59");
        for (const OverdueCase& c : kCases) {
            SCOPED_TRACE(testing::Message() << "height " << height << ", " << c.seconds << " s");
            EXPECT_LE(rightEdge(OverdueReadout::Text(c.seconds)), room);
        }
    }
}
