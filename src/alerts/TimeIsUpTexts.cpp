/*
 * Turns a row's UTC ticks into the window's texts. Format converts both the row's moment and now
 * to local time in the given zone for RanOut, and passes the whole seconds between them to Ago.
 */
#include "alerts/TimeIsUpTexts.h"

#include <cwchar>

namespace TimeIsUpText {
namespace {
SYSTEMTIME LocalTimeOf(unsigned long long utcTicks, const TIME_ZONE_INFORMATION* zone) {
    // The 64-bit tick count is split into the FILETIME's low and high halves.
    FILETIME utc{static_cast<DWORD>(utcTicks), static_cast<DWORD>(utcTicks >> 32)};
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    // A moment that cannot be converted gives an all-zero time; a failed zone conversion falls
    // back to UTC.
    if (!::FileTimeToSystemTime(&utc, &universal))
        return local;
    if (!::SystemTimeToTzSpecificLocalTime(zone, &universal, &local))
        return universal;
    return local;
}

bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}
} // namespace

std::wstring Ago(long long seconds) {
    if (seconds < 60)
        return std::to_wstring(seconds < 0 ? 0 : seconds) + L" s ago";
    // Each unit is truncated: 3725 seconds are 62 minutes, shown as "1 h 2 min ago"; 3600 gives "1
    // h ago".
    const long long minutes = seconds / 60;
    if (minutes < 60)
        return std::to_wstring(minutes) + L" min ago";
    const long long hours = minutes / 60;
    const long long minutesPastHour = minutes % 60;
    std::wstring text = std::to_wstring(hours) + L" h";
    if (minutesPastHour)
        text += L" " + std::to_wstring(minutesPastHour) + L" min";
    return text + L" ago";
}

std::wstring RanOut(const SYSTEMTIME& localRanOut, const SYSTEMTIME& localNow, bool whileClosed) {
    wchar_t text[64] = L"";
    if (SameDay(localRanOut, localNow))
        std::swprintf(text, std::size(text), L"ran out at %02u:%02u", localRanOut.wHour,
                      localRanOut.wMinute);
    else
        std::swprintf(text, std::size(text), L"ran out on %04u-%02u-%02u at %02u:%02u",
                      localRanOut.wYear, localRanOut.wMonth, localRanOut.wDay, localRanOut.wHour,
                      localRanOut.wMinute);
    std::wstring result = text;
    if (whileClosed)
        result += L" while Vantora was closed";
    return result;
}

RowTexts Format(const TimeIsUpRow& row, unsigned long long nowUtc,
                const TIME_ZONE_INFORMATION* zone) {
    // Whole seconds gone by; a moment after now (the clock set back) gives a negative count.
    const long long seconds =
        static_cast<long long>(nowUtc - row.ranOutUtc) / static_cast<long long>(kTicksPerSecond);
    return {row.name,
            RanOut(LocalTimeOf(row.ranOutUtc, zone), LocalTimeOf(nowUtc, zone), row.whileClosed),
            Ago(seconds)};
}

} // namespace TimeIsUpText
