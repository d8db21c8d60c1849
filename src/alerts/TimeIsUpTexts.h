// What the "Time is up" window says of each countdown that is up: its name, when it ran out in
// local time, and how long ago, counted on in whole seconds, then in minutes, then in hours and
// minutes. Plain functions of their inputs, so that every wording can be checked on its own.
#pragma once

#include "alerts/TimeIsUpRow.h"

#include <windows.h>

#include <string>

namespace TimeIsUpText {

// FILETIME ticks in one second.
constexpr unsigned long long kTicksPerSecond = 10000000ULL;

// "0 s ago" to "59 s ago", "1 min ago" to "59 min ago", then "1 h ago", "1 h 1 min ago" and on
// (whole units, never rounded up). A moment in the future, after the clock was set back, counts
// as now.
std::wstring Ago(long long seconds);

// "ran out at 14:05"; a moment of another day than `localNow` with its date, "ran out on
// 2026-12-11 at 14:05"; followed by " while Vantora was closed" for those.
std::wstring RanOut(const SYSTEMTIME& localRanOut, const SYSTEMTIME& localNow, bool whileClosed);

struct RowTexts {
    std::wstring name;
    std::wstring ranOut;
    std::wstring ago;

    bool operator==(const RowTexts&) const = default;
};

// The three texts of a row at `nowUtc`, local times taken in `zone` (nullptr: the system's
// current time zone).
RowTexts Format(const TimeIsUpRow& row, unsigned long long nowUtc,
                const TIME_ZONE_INFORMATION* zone = nullptr);

} // namespace TimeIsUpText
