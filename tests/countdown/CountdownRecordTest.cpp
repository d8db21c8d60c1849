// A kept countdown taken back at the next start: running on to the same moment, stopped with
// the same time left, or told of once when zero passed while the program was not running; and a
// record that does not hold together (edited by hand, half written, a clock set back or forward)
// never gives more than the range, a negative time or a crash: it counts as none kept.
#include "countdown/CountdownRecord.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace {
using State = CountdownRecord::State;
using How = ResumedCountdown::How;

// Moments in these tests are counted in the same ticks as a FILETIME, so a second is a thousand
// times the ticks in one millisecond, and a minute and an hour follow from it.
constexpr long long kSecond = 1000 * kTicksPerMs;
constexpr long long kMinute = 60 * kSecond;
constexpr long long kHour = 60 * kMinute;

// Turns a UTC calendar moment into its FILETIME tick count as one signed 64-bit number, which is
// the unit TakeBackCountdown takes for both the kept zero and now; a date the conversion rejects
// fails the running test.
long long Utc(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second = 0,
              WORD ms = 0) {
    // The zero is the day of the week, which the conversion ignores.
    SYSTEMTIME time{year, month, 0, day, hour, minute, second, ms};
    FILETIME file{};
    EXPECT_TRUE(SystemTimeToFileTime(&time, &file));
    // The high half is widened and shifted while unsigned, then joined with the low half, before
    // the result is made signed.
    return static_cast<long long>((static_cast<unsigned long long>(file.dwHighDateTime) << 32) |
                                  file.dwLowDateTime);
}

// The moment the tests' countdowns were kept at.
const long long kKeptAt = Utc(2026, 12, 13, 14, 0);

// A running record is kept as the moment of zero, not the time left, so the time left at the next
// start depends only on the clock at that start; fields not set here keep the defaults of
// CountdownRecord.
CountdownRecord Running(int rangeSeconds, long long zeroAt) {
    CountdownRecord record;
    record.state = State::Running;
    record.rangeSeconds = rangeSeconds;
    record.zeroAtUtc = zeroAt;
    return record;
}

// A stopped record is kept as milliseconds left, so the clock at the next start plays no part.
CountdownRecord Stopped(int rangeSeconds, long long leftMs) {
    CountdownRecord record;
    record.state = State::Stopped;
    record.rangeSeconds = rangeSeconds;
    record.leftMs = leftMs;
    return record;
}

CountdownRecord WithState(CountdownRecord record, State state) {
    record.state = state;
    return record;
}

// The cast lets a case hold numbers with no named State, such as 5 and -1, as a hand-edited record
// would.
CountdownRecord WithStateNumber(CountdownRecord record, int number) {
    record.state = static_cast<State>(number);
    return record;
}

// Work and break, 25 and 5 minutes, four rounds: eight runs.
CountdownRecord InPlan(CountdownRecord record, int position) {
    // Two times and four rounds make eight runs, positions 0 to 7; an even position is a 1500 s
    // run and an odd one a 300 s run.
    record.roundTimes = {1500, 300};
    record.rounds = 4;
    record.roundPosition = position;
    // The range passed to Running or Stopped is replaced by the time of the run at this position:
    // position 1 gives 300, position 7 gives 300, position 8 gives 1500.
    record.rangeSeconds = record.roundTimes[static_cast<size_t>(position) % 2];
    return record;
}

// Applies one change to a copy of a valid record, so a case can spoil a single field and keep the
// rest valid.
template <typename Change> CountdownRecord Changed(CountdownRecord record, Change change) {
    change(record);
    return record;
}

ResumedCountdown Resumed(How how, int rangeSeconds, long long leftMs,
                         std::optional<long long> ranOutAt = std::nullopt) {
    ResumedCountdown resumed;
    resumed.how = how;
    resumed.rangeSeconds = rangeSeconds;
    resumed.leftMs = leftMs;
    resumed.ranOutAtUtc = ranOutAt;
    return resumed;
}

// A countdown that ran out comes back ready with its whole range shown: a 600 s range gives 600000
// ms left, plus the moment zero came.
ResumedCountdown ReadyAfter(int rangeSeconds, long long ranOutAt) {
    return Resumed(How::Ready, rangeSeconds, rangeSeconds * 1000LL, ranOutAt);
}

// Gives an expected result the same plan as InPlan; for a run that ended, the position is that of
// the next run.
ResumedCountdown AtRun(ResumedCountdown resumed, int position) {
    resumed.roundTimes = {1500, 300};
    resumed.rounds = 4;
    resumed.roundPosition = position;
    return resumed;
}

// Spells out a result for the failure message, because the test compares whole results and would
// otherwise show only that they differ.
std::string Describe(const std::optional<ResumedCountdown>& resumed) {
    if (!resumed)
        return "none kept";
    // The name is picked by How's number, so these read right only while How counts Ready, Running
    // and Stopped from zero in that order.
    const char* how[] = {"ready", "running", "stopped"};
    // Only the number of round times is shown, not the times themselves.
    std::string text =
        std::string(how[static_cast<int>(resumed->how)]) + ", range " +
        std::to_string(resumed->rangeSeconds) + " s, left " + std::to_string(resumed->leftMs) +
        " ms, run " + std::to_string(resumed->roundPosition) + " of " +
        std::to_string(resumed->roundTimes.size()) + " times x " + std::to_string(resumed->rounds);
    if (resumed->ranOutAtUtc)
        text += ", ran out at " + std::to_string(*resumed->ranOutAtUtc);
    return text;
}
} // namespace

TEST(CountdownRecordTest, TakenBackAtStart) {
    // Zero ten minutes after keeping: started again 5 s later, 600 s less 5 s leaves 595000 ms.
    const long long in10Minutes = kKeptAt + 10 * kMinute;
    // Zero 3 s after keeping: started 6 s after keeping, zero has passed, so the range is ready
    // and the moment zero came is reported.
    const long long zero3s = kKeptAt + 3 * kSecond;
    // A missing expected result means the record counts as none kept. In the rounds cases, zero 4
    // minutes after keeping and a start 1 minute after keeping leave 180000 ms of the 300 s second
    // run.
    const struct Case {
        const char* what;
        CountdownRecord record;
        long long now;
        std::optional<ResumedCountdown> expected;
    } cases[] = {
        // What the user left.
        {"ready keeps nothing", CountdownRecord{}, kKeptAt, std::nullopt},
        {"running, killed and started again 5 s later: runs on to the same moment",
         Running(600, in10Minutes), kKeptAt + 5 * kSecond, Resumed(How::Running, 600, 595000)},
        {"running, zero 100 ms ahead: still runs", Running(600, in10Minutes),
         in10Minutes - 100 * kTicksPerMs, Resumed(How::Running, 600, 100)},
        {"running, zero less than the readout's last step ahead: ran out",
         Running(600, in10Minutes), in10Minutes - 99 * kTicksPerMs, ReadyAfter(600, in10Minutes)},
        {"running, zero passed while closed: the range ready, told when", Running(3, zero3s),
         kKeptAt + 6 * kSecond, ReadyAfter(3, zero3s)},
        {"running, zero exactly now: ran out", Running(3, zero3s), zero3s, ReadyAfter(3, zero3s)},
        {"running a range of 0 s: ran out", Running(0, kKeptAt), kKeptAt + kSecond,
         ReadyAfter(0, kKeptAt)},
        {"stopped keeps its time left", Stopped(600, 123456), kKeptAt + 3 * kHour,
         Resumed(How::Stopped, 600, 123456)},
        {"stopped with the whole range left", Stopped(600, 600000), kKeptAt,
         Resumed(How::Stopped, 600, 600000)},
        {"alerting: zero came, the range ready and told when",
         WithState(Running(600, kKeptAt), State::Alerting), kKeptAt + kMinute,
         ReadyAfter(600, kKeptAt)},
        {"counting on: zero came, the range ready and told when",
         WithState(Running(600, kKeptAt), State::CountingOn), kKeptAt + kMinute,
         ReadyAfter(600, kKeptAt)},
        {"the longest range", Running(86399, kKeptAt + 86399 * kSecond), kKeptAt,
         Resumed(How::Running, 86399, 86399000)},

        // The clock set back or forward while the program was closed.
        {"clock set back an hour: at most the range", Running(600, in10Minutes), kKeptAt - kHour,
         Resumed(How::Running, 600, 600000)},
        {"clock set back a year: at most the range", Running(600, in10Minutes),
         Utc(2025, 12, 13, 14, 0), Resumed(How::Running, 600, 600000)},
        {"clock set forward a day: ran out, never negative", Running(600, in10Minutes),
         kKeptAt + 24 * kHour, ReadyAfter(600, in10Minutes)},
        {"clock before 1601: at most the range", Running(600, in10Minutes), -5 * kHour,
         Resumed(How::Running, 600, 600000)},

        // Rounds: the round it was in, or the next run stopped after the one that ended.
        {"rounds: running in the second run", InPlan(Running(0, kKeptAt + 4 * kMinute), 1),
         kKeptAt + kMinute, AtRun(Resumed(How::Running, 300, 180000), 1)},
        {"rounds: the second run ended while closed: the third waits",
         InPlan(Running(0, kKeptAt + 4 * kMinute), 1), kKeptAt + 2 * kHour,
         AtRun(ReadyAfter(1500, kKeptAt + 4 * kMinute), 2)},
        {"rounds: the last run ended while closed: back at the first",
         InPlan(Running(0, kKeptAt), 7), kKeptAt + kMinute, AtRun(ReadyAfter(1500, kKeptAt), 0)},
        {"rounds: alerting in the first run: the second waits",
         WithState(InPlan(Running(0, kKeptAt), 0), State::Alerting), kKeptAt + kMinute,
         AtRun(ReadyAfter(300, kKeptAt), 1)},
        {"rounds: stopped in the fourth run", InPlan(Stopped(0, 1000), 3), kKeptAt,
         AtRun(Resumed(How::Stopped, 300, 1000), 3)},

        // Edited by hand or half written: none kept.
        {"unknown state 5", WithStateNumber(Running(600, in10Minutes), 5), kKeptAt, std::nullopt},
        {"unknown state -1", WithStateNumber(Running(600, in10Minutes), -1), kKeptAt, std::nullopt},
        {"zero in the year 30000", Running(600, Utc(30000, 1, 1, 0, 0)), kKeptAt, std::nullopt},
        {"zero at the start of 10000", Running(600, kLatestMomentUtc), kKeptAt, std::nullopt},
        {"zero at the end of 9999", Running(600, kLatestMomentUtc - 1), kKeptAt,
         Resumed(How::Running, 600, 600000)},
        {"zero before 1601", Running(600, -1), kKeptAt, std::nullopt},
        {"alerting since before 1601", WithState(Running(600, -kHour), State::Alerting), kKeptAt,
         std::nullopt},
        {"a negative range", Running(-1, in10Minutes), kKeptAt, std::nullopt},
        {"a range over 23:59:59", Running(86400, in10Minutes), kKeptAt, std::nullopt},
        {"stopped with a negative time left", Stopped(600, -1000), kKeptAt, std::nullopt},
        {"stopped with no time left", Stopped(600, 0), kKeptAt, std::nullopt},
        {"stopped with more left than the range", Stopped(600, 600001), kKeptAt, std::nullopt},
        {"stopped with 30 hours left", Stopped(600, 30 * 3600000LL), kKeptAt, std::nullopt},
        {"rounds without times", Changed(Running(600, in10Minutes), [](auto& r) { r.rounds = 3; }),
         kKeptAt, std::nullopt},
        {"a position without times",
         Changed(Running(600, in10Minutes), [](auto& r) { r.roundPosition = 1; }), kKeptAt,
         std::nullopt},
        {"a position past the plan", InPlan(Running(0, in10Minutes), 8), kKeptAt, std::nullopt},
        {"a negative position",
         Changed(InPlan(Running(0, in10Minutes), 0), [](auto& r) { r.roundPosition = -1; }),
         kKeptAt, std::nullopt},
        {"no rounds", Changed(InPlan(Running(0, in10Minutes), 0), [](auto& r) { r.rounds = 0; }),
         kKeptAt, std::nullopt},
        {"100 rounds", Changed(InPlan(Running(0, in10Minutes), 0), [](auto& r) { r.rounds = 100; }),
         kKeptAt, std::nullopt},
        {"a time of 0 s in the plan",
         Changed(InPlan(Running(0, in10Minutes), 0), [](auto& r) { r.roundTimes[1] = 0; }), kKeptAt,
         std::nullopt},
        {"a time over 23:59:59 in the plan",
         Changed(InPlan(Running(0, in10Minutes), 0), [](auto& r) { r.roundTimes[1] = 86400; }),
         kKeptAt, std::nullopt},
        {"21 times in the plan",
         Changed(Running(1, in10Minutes), [](auto& r) { r.roundTimes = std::vector<int>(21, 1); }),
         kKeptAt, std::nullopt},
        {"a range other than the run's",
         Changed(InPlan(Running(0, in10Minutes), 0), [](auto& r) { r.rangeSeconds = 600; }),
         kKeptAt, std::nullopt},
    };
    // Each case runs against its own record and its own now, with no state shared between cases.
    for (const Case& c : cases) {
        // Tags any failure inside this pass with the case's description.
        SCOPED_TRACE(c.what);
        const std::optional<ResumedCountdown> resumed = TakeBackCountdown(c.record, c.now);
        // Compares whole results, so how, range, time left, moment of zero and plan must all
        // match.
        EXPECT_EQ(c.expected, resumed)
            << "expected " << Describe(c.expected) << "\n     got " << Describe(resumed);
        // Whatever was kept, never more than the range and never a negative time.
        if (resumed) {
            // These bounds are checked for every case, including the clock changes, where a result
            // still comes back but must be held within range.
            EXPECT_GE(resumed->leftMs, 0);
            // The range is turned into milliseconds in 64-bit arithmetic, the same width as the
            // time left.
            EXPECT_LE(resumed->leftMs, resumed->rangeSeconds * 1000LL);
        }
    }
}

TEST(CountdownRecordTest, TheLatestMomentIsTheEndOf9999) {
    // One millisecond past the last millisecond of 9999 is the start of 10000; a zero at that
    // moment is refused, while a zero one tick earlier is taken back.
    EXPECT_EQ(kLatestMomentUtc, Utc(9999, 12, 31, 23, 59, 59, 999) + kTicksPerMs);
}

// Round times are kept as digits separated by single commas; anything else, such as signs, spaces,
// empty entries, another separator or ten digits, makes the whole text invalid.
TEST(CountdownRecordTest, RoundTimesAsTheProfileKeepsThem) {
    const struct Case {
        const wchar_t* text;
        std::optional<std::vector<int>> times;
    } cases[] = {
        {L"", std::vector<int>{}},
        {L"25", std::vector<int>{25}},
        {L"1500,300", std::vector<int>{1500, 300}},
        {L"999999999", std::vector<int>{999999999}},
        {L"1234567890", std::nullopt},
        {L"1500,,300", std::nullopt},
        {L",", std::nullopt},
        {L"5,", std::nullopt},
        {L",5", std::nullopt},
        {L"-5", std::nullopt},
        {L"+5", std::nullopt},
        {L" 5", std::nullopt},
        {L"5 ", std::nullopt},
        {L"1500;300", std::nullopt},
        {L"five", std::nullopt},
        {L"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        // The wide text is written into the trace message.
        SCOPED_TRACE(testing::Message() << "\"" << std::wstring(c.text) << "\"");
        EXPECT_EQ(c.times, ParseRoundTimes(c.text));
        // Every text that parses must format back to exactly itself, so each valid list has one
        // written form; the empty text gives the empty list and back.
        if (c.times) {
            EXPECT_EQ(std::wstring(c.text), RoundTimesText(*c.times));
        }
    }
}
