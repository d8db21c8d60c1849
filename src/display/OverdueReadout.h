// What the countdown readout shows of the time since zero while the countdown counts on. The
// readout holds the eight cells of a time, "-9:59:59" with its narrow minus sign; from ten hours
// on, hours and seconds would not both fit, so it shows hours and minutes ("-10:00") up to
// 999:59, and stays there beyond. Tools that read the readout get the whole time.
#pragma once

#include <string>

namespace OverdueReadout {

// The longest time the readout tells whole in hours and minutes: about six weeks.
constexpr long long kLongestHours = 999;

// The readout's text for a time of `seconds` since zero (none below zero).
std::wstring Text(long long seconds);
// The whole time since zero behind the minus sign, "-h:mm:ss", however long.
std::wstring FullText(long long seconds);

} // namespace OverdueReadout
