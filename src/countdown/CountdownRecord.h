// CountdownRecord: a countdown as it is kept between runs of the program, in plain values: its
// state, its range, the time left when stopped, the moment of zero (UTC) while it runs, and the
// rounds. The program writes one whenever the countdown's state changes, so that a crash, a kill
// or the end of the session loses nothing; TakeBackCountdown turns a record read back at the
// next start into what the window starts with. A record is outside input (it may have been
// edited by hand or half written): one that does not hold together counts as none kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CountdownRecord {
    // The numbers are what the profile holds: never renumber them.
    enum class State : int {
        Ready = 0,      // nothing to keep: the full range, not started
        Running = 1,    // counting down to zeroAtUtc
        Stopped = 2,    // stopped with leftMs still to go
        Alerting = 3,   // zero came at zeroAtUtc; the alert repeats until Stop
        CountingOn = 4, // zero came at zeroAtUtc; the readout counts the time since
    };

    State state = State::Ready;
    int rangeSeconds = 0;
    // Stopped: the time left.
    long long leftMs = 0;
    // Running: the moment the countdown reaches zero; Alerting and CountingOn: the moment it did.
    // A FILETIME as one number: 100-nanosecond units since the start of 1601, UTC.
    long long zeroAtUtc = 0;
    // The times run one after another, in seconds; empty when the range runs alone.
    std::vector<int> roundTimes;
    int rounds = 1;
    int roundPosition = 0; // the current run, counted from 0 over every round

    // Whether the values hold together as a countdown this program can have made. Ready is sound
    // but keeps nothing.
    bool IsSound() const;
    // Whether times run one after another rather than the range alone.
    bool HasPlan() const { return !roundTimes.empty(); }

    bool operator==(const CountdownRecord&) const = default;
};

// What the window starts with, taken back from a kept countdown.
struct ResumedCountdown {
    enum class How {
        Ready,   // the range, not started
        Running, // counting down from leftMs at once
        Stopped, // stopped with leftMs still to go
    };
    How how = How::Ready;
    int rangeSeconds = 0;
    long long leftMs = 0; // the full range when ready
    std::vector<int> roundTimes;
    int rounds = 1;
    int roundPosition = 0;
    // Zero passed while the program was not running: when (UTC, as zeroAtUtc), to be told once.
    std::optional<long long> ranOutAtUtc;

    bool operator==(const ResumedCountdown&) const = default;
};

// The moments a record may name: from the start of 1601 to the end of 9999, UTC.
inline constexpr long long kLatestMomentUtc = 2650467744000000000LL; // 10000-01-01 00:00
inline constexpr long long kTicksPerMs = 10000;

// The countdown the window starts with at nowUtc, or nothing when the record keeps none (ready,
// or not sound). Running with zero still ahead runs on to the same moment, never with more than
// its range left (the clock may have been set back while the program was closed); stopped keeps
// its time left; zero passed tells when, and leaves the range ready - or, with rounds, the plan
// stopped at the run after the one that ended (back at the first after the last).
std::optional<ResumedCountdown> TakeBackCountdown(const CountdownRecord& record, long long nowUtc);

// Whether two records keep the same countdown. The moment of zero is worked out from two clocks
// read one after the other: moments less than a second apart are the same moment, so that the
// record need not be written again.
bool IsSameCountdown(const CountdownRecord& a, const CountdownRecord& b);

// The plan's times as the profile keeps them: seconds separated by commas, "1500,300".
std::wstring RoundTimesText(const std::vector<int>& times);
// Nothing when the text is not such a list (an empty text is an empty list).
std::optional<std::vector<int>> ParseRoundTimes(const std::wstring& text);
