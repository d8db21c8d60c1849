#include "countdown/CountdownRecord.h"

#include "commandline/CommandLineParser.h"
#include "countdown/CountdownSteps.h"

#include <algorithm>
#include <cstdlib>

namespace {
using State = CountdownRecord::State;

// The plan's limits are the command line's, which makes every plan there is.
constexpr int kLongestSeconds = CommandLineLimits::kMaxSeconds;

bool IsKnownState(State state) {
    const int number = static_cast<int>(state);
    return number >= static_cast<int>(State::Ready) &&
           number <= static_cast<int>(State::CountingOn);
}

bool IsMoment(long long utc) {
    return utc >= 0 && utc < kLatestMomentUtc;
}

int PlanRuns(const CountdownRecord& record) {
    return static_cast<int>(record.roundTimes.size()) * record.rounds;
}

int PlanSecondsAt(const CountdownRecord& record, int position) {
    return record.roundTimes[static_cast<size_t>(position) % record.roundTimes.size()];
}

bool IsSoundPlan(const CountdownRecord& record) {
    if (!record.HasPlan())
        return record.rounds == 1 && record.roundPosition == 0;
    if (record.roundTimes.size() > CommandLineLimits::kMaxTimes || record.rounds < 1 ||
        record.rounds > CommandLineLimits::kMaxRounds)
        return false;
    for (int seconds : record.roundTimes) {
        if (seconds < CommandLineLimits::kMinSeconds || seconds > kLongestSeconds)
            return false;
    }
    if (record.roundPosition < 0 || record.roundPosition >= PlanRuns(record))
        return false;
    // The range is the current run's: anything else was written by someone else, or half.
    return record.rangeSeconds == PlanSecondsAt(record, record.roundPosition);
}

// How long until zero, in whole milliseconds; 0 or less once it has passed.
long long MsUntil(long long zeroAtUtc, long long nowUtc) {
    // A clock before 1601 reads as 1601: the difference then stays within 64 bits.
    return (zeroAtUtc - std::max(nowUtc, 0LL)) / kTicksPerMs;
}

ResumedCountdown FromRecord(const CountdownRecord& record) {
    ResumedCountdown resumed;
    resumed.rangeSeconds = record.rangeSeconds;
    resumed.leftMs = record.rangeSeconds * 1000LL;
    resumed.roundTimes = record.roundTimes;
    resumed.rounds = record.rounds;
    resumed.roundPosition = record.roundPosition;
    return resumed;
}

// The run that ended is told of; the plan moves on to the next run and waits there, or, after
// the last, goes back to its first, as it does when its last run ends while the user watches.
ResumedCountdown RanOut(const CountdownRecord& record) {
    ResumedCountdown resumed = FromRecord(record);
    resumed.ranOutAtUtc = record.zeroAtUtc;
    if (record.HasPlan()) {
        const int next = record.roundPosition + 1;
        resumed.roundPosition = next < PlanRuns(record) ? next : 0;
        resumed.rangeSeconds = PlanSecondsAt(record, resumed.roundPosition);
        resumed.leftMs = resumed.rangeSeconds * 1000LL;
    }
    return resumed;
}
} // namespace

bool CountdownRecord::IsSound() const {
    if (!IsKnownState(state) || rangeSeconds < 0 || rangeSeconds > kLongestSeconds ||
        !IsSoundPlan(*this))
        return false;
    switch (state) {
    case State::Running:
    case State::Alerting:
    case State::CountingOn:
        return IsMoment(zeroAtUtc);
    case State::Stopped:
        return leftMs > 0 && leftMs <= rangeSeconds * 1000LL;
    default:
        return true;
    }
}

std::optional<ResumedCountdown> TakeBackCountdown(const CountdownRecord& record, long long nowUtc) {
    if (record.state == State::Ready || !record.IsSound())
        return std::nullopt;
    if (record.state == State::Stopped) {
        ResumedCountdown resumed = FromRecord(record);
        resumed.how = ResumedCountdown::How::Stopped;
        resumed.leftMs = record.leftMs;
        return resumed;
    }
    if (record.state == State::Running) {
        // Less than the readout's last step left counts as zero, as it does at a tick.
        const long long left = MsUntil(record.zeroAtUtc, nowUtc);
        if (left >= CCountdownSteps::kExpiryMarginMs) {
            ResumedCountdown resumed = FromRecord(record);
            resumed.how = ResumedCountdown::How::Running;
            resumed.leftMs = std::min(left, record.rangeSeconds * 1000LL);
            return resumed;
        }
    }
    return RanOut(record);
}

std::wstring RoundTimesText(const std::vector<int>& times) {
    std::wstring text;
    for (int seconds : times) {
        if (!text.empty())
            text += L',';
        text += std::to_wstring(seconds);
    }
    return text;
}

std::optional<std::vector<int>> ParseRoundTimes(const std::wstring& text) {
    // Nine digits at most: every such number fits an int, and no time is near that long.
    constexpr size_t kMaxDigits = 9;
    std::vector<int> times;
    if (text.empty())
        return times;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(L',', start), text.size());
        const std::wstring number = text.substr(start, end - start);
        if (number.empty() || number.size() > kMaxDigits ||
            !std::all_of(number.begin(), number.end(),
                         [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
            return std::nullopt;
        times.push_back(std::stoi(number));
        if (end == text.size())
            return times;
        start = end + 1;
    }
}

bool IsSameCountdown(const CountdownRecord& a, const CountdownRecord& b) {
    constexpr long long kSameMomentMs = 1000;
    CountdownRecord moved = b;
    if (std::llabs(a.zeroAtUtc - b.zeroAtUtc) < kSameMomentMs * kTicksPerMs)
        moved.zeroAtUtc = a.zeroAtUtc;
    return a == moved;
}
