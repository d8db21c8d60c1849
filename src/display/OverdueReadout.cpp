/*
 * Turns the time since zero into the readout's text: a minus, then hours, minutes and seconds,
 * with seconds dropped from ten hours on.
 */
#include "display/OverdueReadout.h"

#include <algorithm>
#include <cwchar>

namespace OverdueReadout {

namespace {
// From here on the readout shows hours and minutes.
constexpr long long kHoursAndMinutesFrom = 10 * 3600;
constexpr long long kLongestShown = kLongestHours * 3600 + 59 * 60 + 59;

std::wstring Formatted(const wchar_t* format, long long first, long long second,
                       long long third = 0) {
    // The two-field formats ignore the third value.
    wchar_t text[48] = L"";
    std::swprintf(text, std::size(text), format, first, second, third);
    return text;
}
} // namespace

std::wstring Text(long long seconds) {
    // The cap is 999 h 59 min 59 s, so anything longer shows as -999:59; for example, 37230 s is
    // past 36000 and gives -10:20.
    seconds = std::clamp(seconds, 0LL, kLongestShown);
    if (seconds < kHoursAndMinutesFrom)
        return FullText(seconds);
    return Formatted(L"-%lld:%02lld", seconds / 3600, seconds / 60 % 60);
}

std::wstring FullText(long long seconds) {
    // Only negatives are lifted; there is no upper cap here.
    seconds = std::max(seconds, 0LL);
    return Formatted(L"-%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

} // namespace OverdueReadout
