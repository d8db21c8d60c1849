/*
 * Builds the texts that tell a countdown's state outside its readout: the tray tip, the caption
 * and one tip line per named timer, with a plan's position added in parentheses by one shared
 * helper.
 */
#include "countdown/CountdownTexts.h"

#include <cwchar>

namespace CountdownTexts {
namespace {
const wchar_t kTipPrefix[] = L"Current Timer: ";
// Of a formatted span the tip shows hours, minutes and seconds.
constexpr int kTimeChars = 8;

CString WithRound(CString text, const std::wstring& round) {
    if (!round.empty())
        text += CString(L" (") + round.c_str() + L")";
    return text;
}
} // namespace

CString TrayTip(const CString& state, const std::wstring& round) {
    // Other states are cut to their first eight characters.
    const bool told = state.Find(kTimerUp) == 0 || state == kTimerReady;
    return WithRound(kTipPrefix + (told ? state : state.Left(kTimeChars)), round);
}

CString UpSince(long long seconds) {
    CString since;
    // Hours do not wrap at a day: 90061 seconds gives "25:01:01".
    since.Format(L"%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return CString(kTimerUp) + L" " + since + L" ago";
}

CString Caption(const std::wstring& round) {
    return WithRound(L"Vantora", round);
}
std::wstring TimerTipLine(const std::wstring& name, long long remainingSeconds) {
    // The sign is written separately: -305 gives "Tea -5:05", 3900 gives "Tea 1:05:00".
    const long long seconds = remainingSeconds < 0 ? -remainingSeconds : remainingSeconds;
    wchar_t time[32];
    if (seconds >= 3600)
        std::swprintf(time, 32, L"%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::swprintf(time, 32, L"%lld:%02lld", seconds / 60, seconds % 60);
    return name + (remainingSeconds < 0 ? L" -" : L" ") + time;
}

CString WithTimerLines(const CString& tip, const std::vector<std::wstring>& lines,
                       size_t maxChars) {
    std::wstring text = tip.GetString();
    for (const std::wstring& line : lines) {
        // The +1 is the newline; the first line that does not fit ends the loop, so shorter lines
        // after it are not tried.
        if (text.size() + 1 + line.size() > maxChars)
            break;
        text += L"\n" + line;
    }
    return text.c_str();
}
} // namespace CountdownTexts
