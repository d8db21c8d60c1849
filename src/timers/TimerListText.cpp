/*
 * Formats the countdowns as list lines. StateOf, TimeLeft and EndsAt each give one column, LineOf
 * joins them with tabs, and ListText puts the main countdown first. EndsAt converts through
 * FILETIME ticks to add the time left to the local clock reading.
 */
#include "timers/TimerListText.h"

#include <cstdio>
#include <cstdlib>

namespace TimerListText {
namespace {
// FILETIME counts 100-nanosecond intervals, 10,000 to a millisecond.
constexpr long long kTicksPerMs = 10000;

std::optional<long long> TicksOf(const SYSTEMTIME& time) {
    FILETIME file{};
    if (!::SystemTimeToFileTime(&time, &file))
        return std::nullopt;
    return static_cast<long long>((static_cast<ULONGLONG>(file.dwHighDateTime) << 32) |
                                  file.dwLowDateTime);
}

std::optional<SYSTEMTIME> TimeOf(long long ticks) {
    const FILETIME file{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME time{};
    // Negative ticks return nothing before any conversion is tried.
    if (ticks < 0 || !::FileTimeToSystemTime(&file, &time))
        return std::nullopt;
    return time;
}
} // namespace

std::wstring StateOf(const CCountdown& countdown) {
    // The states are checked in this order, so a countdown that is counting on is never reported
    // as alerting or running.
    if (countdown.IsCountingOn())
        return L"counting on";
    if (countdown.IsContinuousPlaying())
        return L"alerting";
    if (countdown.IsRunning())
        return L"running";
    // Not running, with less than its full range left: with a range of 300 s, 299,500 ms left
    // gives "stopped".
    if (countdown.RemainingMs() < countdown.GetRangeSeconds() * 1000LL)
        return L"stopped";
    return L"ready";
}

std::wstring TimeLeft(long long leftMs) {
    // Whole seconds are cut toward zero: -83,500 ms gives "-0:01:23", and -500 ms gives "0:00:00"
    // with no sign.
    const long long seconds = std::llabs(leftMs) / 1000;
    wchar_t text[32] = L"";
    std::swprintf(text, 32, L"%s%lld:%02lld:%02lld", leftMs <= -1000 ? L"-" : L"", seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

// The clock as it reads now, moved on by the time left: the moment a person would expect.
std::wstring EndsAt(const CCountdown& countdown, const SYSTEMTIME& localNow) {
    if (!countdown.IsCountingDown())
        return std::wstring();
    const std::optional<long long> now = TicksOf(localNow);
    const std::optional<SYSTEMTIME> end =
        now ? TimeOf(*now + countdown.RemainingMs() * kTicksPerMs) : std::nullopt;
    if (!end)
        return std::wstring();
    wchar_t text[8] = L"";
    std::swprintf(text, 8, L"%02u:%02u", end->wHour % 24u, end->wMinute % 60u);
    return text;
}

std::wstring LineOf(const std::wstring& name, const CCountdown& countdown,
                    const SYSTEMTIME& localNow) {
    return name + L"\t" + StateOf(countdown) + L"\t" + TimeLeft(countdown.RemainingMs()) + L"\t" +
           EndsAt(countdown, localNow) + L"\n";
}

std::wstring ListText(const CCountdown& mainCountdown, const CTimerList& timers,
                      const SYSTEMTIME& localNow) {
    std::wstring text = LineOf(kMainCountdownName, mainCountdown, localNow);
    for (const CNamedTimer* timer : timers.All())
        text += LineOf(timer->GetName(), timer->Countdown(), localNow);
    return text;
}
} // namespace TimerListText
