/*
 * Builds the notice that a countdown reached zero while the program was closed. UTC moments in
 * 100-nanosecond units are turned into local times, the clock time is always given, and the date
 * is added only when zero fell on another local day than now.
 */
#include "countdown/RanOutNotice.h"

#include <ctime>
#include <cwchar>
#include <optional>

namespace {
bool IsSameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// The date as the window's date line writes it, without the weekday: "December 12, 2026".
std::wstring DateText(const SYSTEMTIME& time) {
    std::tm parts{};
    // Only year, month and day are set, all that %B, %d and %Y read.
    parts.tm_year = time.wYear - 1900;
    parts.tm_mon = time.wMonth - 1;
    parts.tm_mday = time.wDay;
    wchar_t text[64] = L"";
    if (std::wcsftime(text, 64, L"%B %d, %Y", &parts) == 0)
        return std::wstring();
    return text;
}

std::optional<SYSTEMTIME> LocalTimeOf(long long utc) {
    if (utc < 0)
        return std::nullopt;
    // Splits the 64-bit count into FILETIME's low and high halves; negative counts were turned
    // away above.
    FILETIME file{static_cast<DWORD>(utc & 0xFFFFFFFF), static_cast<DWORD>(utc >> 32)};
    SYSTEMTIME universal{}, local{};
    if (!::FileTimeToSystemTime(&file, &universal) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return std::nullopt;
    return local;
}
} // namespace

std::wstring RanOutWhileClosedText(const SYSTEMTIME& ranOut, const SYSTEMTIME& now,
                                   const std::wstring& what) {
    wchar_t clock[8] = L"";
    // The modulo keeps each field to two digits, so "HH:MM" and its terminator fit the buffer.
    std::swprintf(clock, 8, L"%02u:%02u", ranOut.wHour % 24u, ranOut.wMinute % 60u);
    std::wstring text = what + L" ran out at ";
    text += clock;
    if (!IsSameDay(ranOut, now)) {
        // When wcsftime fails the date is left out rather than writing " on " with nothing after
        // it.
        if (const std::wstring date = DateText(ranOut); !date.empty())
            text += L" on " + date;
    }
    return text + L" while Vantora was closed.";
}

std::wstring RanOutWhileClosedTextUtc(long long ranOutUtc, long long nowUtc,
                                      const std::wstring& what) {
    const std::optional<SYSTEMTIME> ranOut = LocalTimeOf(ranOutUtc);
    const std::optional<SYSTEMTIME> now = LocalTimeOf(nowUtc);
    // Either conversion failing gives an empty text.
    if (!ranOut || !now)
        return std::wstring();
    return RanOutWhileClosedText(*ranOut, *now, what);
}
