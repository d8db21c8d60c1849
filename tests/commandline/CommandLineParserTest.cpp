// The command-line grammar as tables: every accepted form of a time, the options and commands,
// times of day on an injected clock and time zone (across midnight and the nights the clock is
// put forward or back), and every kind of bad input with the part the message must name.
#include "commandline/CommandLineParser.h"
#include "commandline/CommandLineUsage.h"
#include "support/LongestCommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {
using Args = std::vector<std::wstring>;

// On builds a local time for any day at a whole minute, with seconds and milliseconds left at
// zero; only the zone tests use it, to place "now" near the nights the clock changes.
SYSTEMTIME On(WORD year, WORD month, WORD day, WORD hour, WORD minute) {
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    return time;
}

// At fixes one ordinary day, so clock cases differ only in the time of day. The optional seconds
// and milliseconds let a case sit just before a minute, e.g. At(23, 59, 59, 999) is 1 ms before
// midnight, which must still wait 1 s for 00:00.
SYSTEMTIME At(WORD hour, WORD minute, WORD second = 0, WORD milliseconds = 0) {
    SYSTEMTIME time{};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDay = 13;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    time.wMilliseconds = milliseconds;
    return time;
}

// Parse uses kNoon as the default "now", so duration and bad-input cases all see the same clock;
// from it "until 17:30" is 5.5 h, i.e. 19800 s.
const SYSTEMTIME kNoon = At(12, 0);

// A zone without summer time, level with UTC: what the machine's own zone is does not matter.
bool ClockIsUtc(const SYSTEMTIME& local, SYSTEMTIME& utc) {
    // Copying the fields unchanged gives an offset of zero, so a wait is exactly the difference
    // between the two clock readings and always succeeds.
    utc = local;
    return true;
}

// SecondsOf joins the two 32-bit halves of a FILETIME into one count of 100-ns ticks and divides
// by 10,000,000, giving whole seconds; milliseconds are dropped. It is only used to compare
// instants and to shift them by whole hours.
long long SecondsOf(const SYSTEMTIME& time) {
    FILETIME file{};
    // On a bad SYSTEMTIME the test is marked failed, but the function still returns, with the tick
    // count left at zero.
    EXPECT_TRUE(SystemTimeToFileTime(&time, &file));
    return static_cast<long long>(
        (static_cast<ULONGLONG>(file.dwHighDateTime) << 32 | file.dwLowDateTime) / 10000000);
}

// One hour ahead of UTC in winter, two in summer: the clock goes from 02:00 to 03:00 on
// 2027-03-28 and from 03:00 back to 02:00 on 2026-10-25 (the hour that comes twice is taken as
// the first, summer's).
bool SummerTimeZone(const SYSTEMTIME& local, SYSTEMTIME& utc) {
    // at is the local reading in seconds; the zone rule below compares it with the two local
    // instants of change.
    const long long at = SecondsOf(local);
    // Summer is everything outside the winter window from the autumn change at 03:00 to the spring
    // change at 02:00. A local 02:30 on the autumn night is before 03:00, so it counts as summer,
    // the first of the two hours. A reading inside the skipped spring hour counts as summer too.
    const bool summer =
        at >= SecondsOf(On(2027, 3, 28, 2, 0)) || at < SecondsOf(On(2026, 10, 25, 3, 0));
    // Subtracting the offset and scaling back to ticks gives UTC. Spring case: 01:30 is winter, so
    // 00:30 UTC; 07:00 is summer, so 05:00 UTC; the wait is 4.5 h = 16200 s. Autumn case: 01:30
    // summer is 23:30 UTC the day before; 07:00 winter is 06:00 UTC; the wait is 6.5 h = 23400 s.
    const long long inUtc = (at - (summer ? 2 : 1) * 3600) * 10000000;
    // A FILETIME holds the low half first, then the high half; the casts split the 64-bit tick
    // count into those two parts.
    const FILETIME file{static_cast<DWORD>(inUtc), static_cast<DWORD>(inUtc >> 32)};
    // The comparison turns the Windows BOOL result into a bool, which is what the converter must
    // return.
    return FileTimeToSystemTime(&file, &utc) != FALSE;
}

// Parse passes the clock and the zone in explicitly, so results never depend on the machine's own
// time or zone. The defaults let most cases list only their arguments.
CommandLineParseResult Parse(const Args& args, const SYSTEMTIME& now = kNoon,
                             LocalToUtc toUtc = ClockIsUtc) {
    return ParseCommandLine(args, now, toUtc);
}

// Show renders arguments as "[a] [b]" for test names and failure messages. Each character outside
// ASCII becomes '?' so that it fits a narrow std::string; e.g. {L"1h", L"30m"} gives "[1h] [30m]".
std::string Show(const Args& args) {
    std::string text;
    for (const std::wstring& arg : args) {
        // Only the first argument sees an empty text. Even an empty first argument adds "[", so
        // the next argument still gets the "] [" separator.
        text += text.empty() ? "[" : "] [";
        for (wchar_t c : arg)
            text += c < 128 ? static_cast<char>(c) : '?';
    }
    return text + "]";
}

// Narrow reuses Show on a one-element list, so a message prints in brackets, e.g. "[\"foo\" ...]".
std::string Narrow(const std::wstring& text) {
    return Show({text});
}

// Each expected entry in seconds is one separate time the parser must produce, in argument order.
struct TimesCase {
    Args args;
    std::vector<int> seconds;
};

// The printer lets gtest show a failing case by its arguments rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const TimesCase& c) {
    return out << Show(c.args);
}
} // namespace

class AcceptedTimes : public testing::TestWithParam<TimesCase> {};

// Every accepted time must come back with no error text, the exact list of seconds, the default of
// one round and no command.
TEST_P(AcceptedTimes, GiveTheirSeconds) {
    const CommandLineParseResult result = Parse(GetParam().args);
    // ASSERT rather than EXPECT stops the case when parsing fails, printing the parser's own
    // message instead of comparing an empty request.
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(GetParam().seconds, result.request.times);
    EXPECT_EQ(1, result.request.rounds);
    EXPECT_EQ(RequestCommand::None, result.request.command);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, AcceptedTimes,
    testing::Values(
        // a bare number is minutes
        TimesCase{{L"25"}, {1500}}, TimesCase{{L"1.5"}, {90}}, TimesCase{{L"0.5"}, {30}},
        // m:ss and h:mm:ss
        TimesCase{{L"5:30"}, {330}}, TimesCase{{L"90:00"}, {5400}}, TimesCase{{L"1:30:00"}, {5400}},
        TimesCase{{L"0:00:01"}, {1}},
        // units alone, combined, short and long
        TimesCase{{L"90s"}, {90}}, TimesCase{{L"25m"}, {1500}}, TimesCase{{L"2h"}, {7200}},
        TimesCase{{L"1h30m"}, {5400}}, TimesCase{{L"1h23"}, {4980}}, TimesCase{{L"2m30"}, {150}},
        TimesCase{{L"1.5h"}, {5400}}, TimesCase{{L"1.25m"}, {75}}, TimesCase{{L"2h5m7s"}, {7507}},
        TimesCase{{L"10sec"}, {10}}, TimesCase{{L"10secs"}, {10}}, TimesCase{{L"1second"}, {1}},
        TimesCase{{L"3seconds"}, {3}}, TimesCase{{L"5min"}, {300}}, TimesCase{{L"5mins"}, {300}},
        TimesCase{{L"1minute"}, {60}}, TimesCase{{L"5minutes"}, {300}}, TimesCase{{L"2hr"}, {7200}},
        TimesCase{{L"2hrs"}, {7200}}, TimesCase{{L"1hour"}, {3600}}, TimesCase{{L"2hours"}, {7200}},
        TimesCase{{L"25M"}, {1500}}, TimesCase{{L"1H30M"}, {5400}},
        // with spaces: one time while each unit is smaller than the one before
        TimesCase{{L"1h", L"30m"}, {5400}}, TimesCase{{L"2h", L"5m", L"7s"}, {7507}},
        TimesCase{{L"1h", L"23"}, {4980}}, TimesCase{{L"5", L"minutes"}, {300}},
        TimesCase{{L"5", L"minutes", L"30", L"seconds"}, {330}},
        TimesCase{{L"1", L"hour", L"30", L"min"}, {5400}},
        TimesCase{{L"5 minutes 30 seconds"}, {330}}, // one quoted argument
        TimesCase{{L"  1h\t30m "}, {5400}}, TimesCase{{L"25", L"30s"}, {1530}},
        TimesCase{{L"1h", L"23", L"seconds"}, {3623}},
        // a unit that is not smaller, or a second bare number, starts the next time
        TimesCase{{L"25m", L"5m"}, {1500, 300}}, TimesCase{{L"25", L"5"}, {1500, 300}},
        TimesCase{{L"1h", L"2h"}, {3600, 7200}}, TimesCase{{L"30s", L"1m"}, {30, 60}},
        TimesCase{{L"90s", L"30"}, {90, 1800}}, TimesCase{{L"1h", L"23", L"5"}, {4980, 300}},
        TimesCase{{L"5:30", L"10s"}, {330, 10}}, TimesCase{{L"1h", L"5:00"}, {3600, 300}},
        TimesCase{{L"1h", L"--paused", L"30m"}, {3600, 1800}},
        // a decimal comma as well as a point
        TimesCase{{L"1,5h"}, {5400}}, TimesCase{{L"1,5"}, {90}}, TimesCase{{L"0,5m"}, {30}},
        // boundaries: 1 s to 23:59:59, fractions to the nearest second
        TimesCase{{L"1s"}, {1}}, TimesCase{{L"0.02"}, {1}}, TimesCase{{L"0.01"}, {1}},
        TimesCase{{L"2.5s"}, {3}}, TimesCase{{L"4.1m"}, {246}}, TimesCase{{L"1.99s"}, {2}},
        TimesCase{{L"23:59:59"}, {86399}}, TimesCase{{L"23h59m59s"}, {86399}},
        TimesCase{{L"1439"}, {86340}}, TimesCase{{L"86399s"}, {86399}},
        TimesCase{{L"1439:59"}, {86399}}));

namespace {
// toUtc defaults to the UTC converter, so only the rows about clock changes need to name
// SummerTimeZone.
struct TimeOfDayCase {
    SYSTEMTIME now;
    Args args;
    int seconds;
    LocalToUtc toUtc = ClockIsUtc;
};

// Prints the injected clock, without zero padding, before the arguments, so that rows with the
// same arguments at different times stay distinct in test names.
std::ostream& operator<<(std::ostream& out, const TimeOfDayCase& c) {
    return out << c.now.wHour << ":" << c.now.wMinute << ":" << c.now.wSecond << " "
               << Show(c.args);
}
} // namespace

class TimesOfDay : public testing::TestWithParam<TimeOfDayCase> {};

// Each row supplies its own "now" and zone, and must produce exactly one time.
TEST_P(TimesOfDay, CountFromTheInjectedNow) {
    const CommandLineParseResult result = Parse(GetParam().args, GetParam().now, GetParam().toUtc);
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    EXPECT_EQ(std::vector<int>{GetParam().seconds}, result.request.times);
}

// Traced rows. At 16:00, "until 9" has no am or pm and is at most 12, so the next of 09:00 and
// 21:00 is chosen: 21:00, 5 h = 18000 s. At 22:00, "@9:30" is tomorrow morning: 11.5 h = 41400 s.
// A target equal to now waits a whole day, capped at 86399. On the day before the autumn change,
// noon to 11:00 is 23 clock hours plus the repeated hour, so 86400 s, capped to 86399.
INSTANTIATE_TEST_SUITE_P(
    Clock, TimesOfDay,
    testing::Values(
        TimeOfDayCase{kNoon, {L"until", L"17:30"}, 19800}, TimeOfDayCase{kNoon, {L"@17:30"}, 19800},
        TimeOfDayCase{kNoon, {L"@", L"17:30"}, 19800},
        TimeOfDayCase{kNoon, {L"until", L"5:30pm"}, 19800},
        TimeOfDayCase{kNoon, {L"until", L"5pm"}, 18000},
        TimeOfDayCase{kNoon, {L"until", L"5", L"pm"}, 18000},
        TimeOfDayCase{kNoon, {L"UNTIL", L"5PM"}, 18000}, TimeOfDayCase{kNoon, {L"@5pm"}, 18000},
        TimeOfDayCase{kNoon, {L"until 17:30"}, 19800},
        TimeOfDayCase{kNoon, {L"until", L"17"}, 18000},
        TimeOfDayCase{At(17, 30), {L"until", L"17:30:15"}, 15},
        // past 12, or with am or pm, or written as a 24-hour clock writes it: that hour alone
        TimeOfDayCase{kNoon, {L"until", L"5:30am"}, 63000},
        TimeOfDayCase{kNoon, {L"until", L"05:30"}, 63000},
        TimeOfDayCase{At(8, 0), {L"until", L"07:00"}, 82800},
        TimeOfDayCase{At(11, 0), {L"until", L"0:10"}, 47400},
        TimeOfDayCase{At(8, 0), {L"until", L"13"}, 18000},
        // up to 12 without am or pm: the next of the two
        TimeOfDayCase{kNoon, {L"until", L"5:30"}, 19800},
        TimeOfDayCase{At(16, 0), {L"until", L"9"}, 18000},
        TimeOfDayCase{At(8, 0), {L"until", L"9"}, 3600},
        TimeOfDayCase{At(22, 0), {L"@9:30"}, 41400},
        TimeOfDayCase{At(13, 0), {L"until", L"12"}, 39600},
        TimeOfDayCase{At(11, 0), {L"until", L"12"}, 3600},
        TimeOfDayCase{At(21, 0), {L"until", L"9"}, 43200},
        TimeOfDayCase{At(11, 0), {L"until", L"12pm"}, 3600},
        TimeOfDayCase{At(23, 0), {L"until", L"12am"}, 3600},
        // already past today: tomorrow
        TimeOfDayCase{At(14, 0), {L"until", L"13:00"}, 82800},
        TimeOfDayCase{kNoon, {L"until", L"11am"}, 82800},
        TimeOfDayCase{kNoon, {L"until", L"11:00"}, 39600}, // 23:00 comes first
        TimeOfDayCase{At(17, 30, 1), {L"@17:30"}, 86399},
        // this very second: a whole day, at most 23:59:59
        TimeOfDayCase{At(17, 30), {L"until", L"17:30"}, 86399},
        TimeOfDayCase{At(16, 18, 0, 250), {L"until", L"16:18"}, 86399},
        // across midnight
        TimeOfDayCase{At(23, 50), {L"until", L"0:10"}, 1200},
        TimeOfDayCase{At(23, 50), {L"until", L"12:10am"}, 1200},
        TimeOfDayCase{At(23, 59, 59), {L"@0:00"}, 1},
        TimeOfDayCase{At(23, 59, 59, 999), {L"@00:00"}, 1},
        TimeOfDayCase{At(0, 0, 30), {L"until", L"23:59:59"}, 86369},
        TimeOfDayCase{At(0, 0), {L"until", L"23:59:59"}, 86399},
        TimeOfDayCase{At(17, 29, 59), {L"until", L"17:30"}, 1},
        // the clock put forward at 2:00: an hour less to wait
        TimeOfDayCase{On(2027, 3, 28, 1, 30), {L"until", L"07:00"}, 16200, SummerTimeZone},
        // and back at 3:00: an hour more
        TimeOfDayCase{On(2026, 10, 25, 1, 30), {L"until", L"07:00"}, 23400, SummerTimeZone},
        // tomorrow's 11:00 is a whole 24 hours away
        TimeOfDayCase{On(2026, 10, 24, 12, 0), {L"until", L"11am"}, 86399, SummerTimeZone},
        // a day without a change is as the clock reads
        TimeOfDayCase{On(2027, 3, 27, 1, 30), {L"until", L"07:00"}, 19800, SummerTimeZone}));

// Times of day and durations keep argument order. At noon, "until 13:00" gives 3600, placed
// between the 1500 of "25m" and the 300 of the bare "5".
TEST(CommandLineParser, TimesOfDayAndDurationsMixInOrder) {
    const CommandLineParseResult result = Parse({L"25m", L"until", L"13:00", L"5"});
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    EXPECT_EQ((std::vector<int>{1500, 3600, 300}), result.request.times);
}

namespace {
// Pairs an argument list with the full request it must produce, so options and commands are
// checked together.
struct RequestCase {
    Args args;
    CommandLineRequest expected;
};

std::ostream& operator<<(std::ostream& out, const RequestCase& c) {
    return out << Show(c.args);
}

// Builds the expected request from a command and its times. Every other field is as a
// default-constructed CommandLineRequest, so the rows below change only what they name.
CommandLineRequest Request(RequestCommand command, std::vector<int> times = {}) {
    CommandLineRequest request;
    request.command = command;
    request.times = std::move(times);
    return request;
}

// A pointer to a bool member lets one helper set any flag. The request is taken by value, so
// nested calls like With(With(r, &paused), &tray) set two flags on a copy.
CommandLineRequest With(CommandLineRequest request, bool CommandLineRequest::*flag) {
    request.*flag = true;
    return request;
}

// Takes and returns by value so it can wrap the result of Request or With.
CommandLineRequest Rounds(CommandLineRequest request, int rounds) {
    request.rounds = rounds;
    return request;
}

// A short alias keeps the table rows on one line.
const auto None = RequestCommand::None;
} // namespace

class AcceptedRequests : public testing::TestWithParam<RequestCase> {};

// Fields are compared one by one, so a failure names the exact field that differs.
TEST_P(AcceptedRequests, ReadCommandAndOptions) {
    const CommandLineParseResult result = Parse(GetParam().args);
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    const CommandLineRequest& got = result.request;
    const CommandLineRequest& want = GetParam().expected;
    EXPECT_EQ(want.command, got.command);
    EXPECT_EQ(want.times, got.times);
    EXPECT_EQ(want.rounds, got.rounds);
    EXPECT_EQ(want.paused, got.paused);
    EXPECT_EQ(want.tray, got.tray);
    EXPECT_EQ(want.newCopy, got.newCopy);
    EXPECT_EQ(want.resume, got.resume);
    EXPECT_EQ(want.help, got.help);
    EXPECT_EQ(want.version, got.version);
    // HasWork must be true exactly when there are times, a command or --tray. In these rows,
    // --help, --version, --new or --resume on their own count as no work.
    EXPECT_EQ(!want.times.empty() || want.command != None || want.tray, got.HasWork());
}

// --rounds may stand before or after the times, with its value as the next argument or after "=";
// the limit appears as 99 in the accepted rows and 100 in the refused ones.
INSTANTIATE_TEST_SUITE_P(
    Options, AcceptedRequests,
    testing::Values(
        RequestCase{{}, Request(None)}, RequestCase{{L""}, Request(None)},
        RequestCase{{L"start"}, Request(RequestCommand::Start)},
        RequestCase{{L"stop"}, Request(RequestCommand::Stop)},
        RequestCase{{L"toggle"}, Request(RequestCommand::Toggle)},
        RequestCase{{L"reset"}, Request(RequestCommand::Reset)},
        RequestCase{{L"show"}, Request(RequestCommand::Show)},
        RequestCase{{L"exit"}, Request(RequestCommand::Exit)},
        RequestCase{{L"STOP"}, Request(RequestCommand::Stop)},
        RequestCase{{L"start", L"25m"}, Request(RequestCommand::Start, {1500})},
        RequestCase{{L"show", L"10s"}, Request(RequestCommand::Show, {10})},
        RequestCase{{L"--paused", L"25"}, With(Request(None, {1500}), &CommandLineRequest::paused)},
        RequestCase{{L"/paused", L"25"}, With(Request(None, {1500}), &CommandLineRequest::paused)},
        RequestCase{{L"--tray"}, With(Request(None), &CommandLineRequest::tray)},
        RequestCase{{L"/TRAY", L"5m"}, With(Request(None, {300}), &CommandLineRequest::tray)},
        RequestCase{{L"--new"}, With(Request(None), &CommandLineRequest::newCopy)},
        RequestCase{{L"/new"}, With(Request(None), &CommandLineRequest::newCopy)},
        RequestCase{{L"--resume"}, With(Request(None), &CommandLineRequest::resume)},
        RequestCase{{L"/Resume"}, With(Request(None), &CommandLineRequest::resume)},
        RequestCase{
            {L"--resume", L"--tray"},
            With(With(Request(None), &CommandLineRequest::resume), &CommandLineRequest::tray)},
        RequestCase{{L"--help"}, With(Request(None), &CommandLineRequest::help)},
        RequestCase{{L"/?"}, With(Request(None), &CommandLineRequest::help)},
        RequestCase{{L"/help"}, With(Request(None), &CommandLineRequest::help)},
        RequestCase{{L"--version"}, With(Request(None), &CommandLineRequest::version)},
        RequestCase{{L"/version"}, With(Request(None), &CommandLineRequest::version)},
        RequestCase{{L"25m", L"5m", L"--rounds", L"4"}, Rounds(Request(None, {1500, 300}), 4)},
        RequestCase{{L"--rounds", L"4", L"25m", L"5m"}, Rounds(Request(None, {1500, 300}), 4)},
        RequestCase{{L"/rounds", L"99", L"1s"}, Rounds(Request(None, {1}), 99)},
        RequestCase{{L"--rounds=3", L"25"}, Rounds(Request(None, {1500}), 3)},
        RequestCase{{L"toggle", L"--tray"},
                    With(Request(RequestCommand::Toggle), &CommandLineRequest::tray)},
        RequestCase{{L"--paused", L"--tray", L"5"},
                    With(With(Request(None, {300}), &CommandLineRequest::paused),
                         &CommandLineRequest::tray)}));

namespace {
struct RunningCopyCase {
    Args args;
    // Compared with NeedsRunningCopy, which reports whether the line can only be carried out by a
    // copy that is already running.
    bool needsRunningCopy; // with none running, the line does nothing
};

// Shows the case by its arguments in gtest output.
std::ostream& operator<<(std::ostream& out, const RunningCopyCase& c) {
    return out << Show(c.args);
}
} // namespace

class WhatNeedsARunningCopy : public testing::TestWithParam<RunningCopyCase> {};

// The line must parse first, so a refused line never reaches the NeedsRunningCopy check.
TEST_P(WhatNeedsARunningCopy, IsStopResetAndExit) {
    const CommandLineParseResult result = Parse(GetParam().args);
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    EXPECT_EQ(GetParam().needsRunningCopy, result.request.NeedsRunningCopy());
}

// Traced from the rows: stop, reset, exit, list, close and snooze always need a running copy.
// Start, toggle and show need one only with --name, and with --name and a time a start can run on
// its own, as can a bare time or --tray.
INSTANTIATE_TEST_SUITE_P(
    Commands, WhatNeedsARunningCopy,
    testing::Values(RunningCopyCase{{L"stop"}, true}, RunningCopyCase{{L"reset"}, true},
                    RunningCopyCase{{L"exit"}, true}, RunningCopyCase{{L"RESET", L"--tray"}, true},
                    RunningCopyCase{{L"start"}, false}, RunningCopyCase{{L"toggle"}, false},
                    RunningCopyCase{{L"show"}, false}, RunningCopyCase{{L"start", L"5"}, false},
                    RunningCopyCase{{L"5"}, false}, RunningCopyCase{{L"--tray"}, false},
                    RunningCopyCase{{}, false}, RunningCopyCase{{L"list"}, true},
                    RunningCopyCase{{L"close", L"--name", L"Tea"}, true},
                    RunningCopyCase{{L"stop", L"--name", L"Tea"}, true},
                    RunningCopyCase{{L"toggle", L"--name", L"Tea"}, true},
                    RunningCopyCase{{L"show", L"--name", L"Tea"}, true},
                    RunningCopyCase{{L"start", L"--name", L"Tea"}, true},
                    RunningCopyCase{{L"--name", L"Tea", L"4m"}, false},
                    RunningCopyCase{{L"start", L"--name", L"Tea", L"4m"}, false},
                    RunningCopyCase{{L"snooze"}, true}, RunningCopyCase{{L"snooze", L"2m"}, true},
                    RunningCopyCase{{L"snooze", L"--name", L"Tea"}, true},
                    RunningCopyCase{{L"--name", L"Tea", L"--run", L"C:\\a.exe", L"4m"}, false}));

namespace {
// named only has to occur somewhere in the error, so a row can give a whole phrase or just the
// quoted word. now defaults to noon for the time-of-day rows.
struct BadCase {
    Args args;
    std::wstring named; // the part the message must name
    SYSTEMTIME now = kNoon;
};

std::ostream& operator<<(std::ostream& out, const BadCase& c) {
    return out << Show(c.args);
}

// Each "1m1s" is a complete time of 61 s. The next argument starts with minutes, which is not
// smaller than seconds, so every copy starts a new time: count arguments give count times. This
// tests the limit of 20.
std::vector<std::wstring> ManyTimes(int count) {
    return std::vector<std::wstring>(count, L"1m1s");
}
} // namespace

class BadInput : public testing::TestWithParam<BadCase> {};

// Only the injected "now" varies here; the zone stays UTC.
TEST_P(BadInput, IsRefusedNamingTheBadPart) {
    const CommandLineParseResult result = Parse(GetParam().args, GetParam().now);
    EXPECT_FALSE(result.ok);
    // find returns npos when the phrase is missing, which fails the check and prints both texts
    // narrowed.
    EXPECT_NE(std::wstring::npos, result.error.find(GetParam().named))
        << Narrow(result.error) << " should name " << Narrow(GetParam().named);
    // Told in two lines: what was wrong, and where to read more.
    EXPECT_EQ(std::wstring::npos, result.error.find(L'\n'));
    // CommandLineErrorText must give exactly the error, one newline, then kMoreHelp, so the user
    // reads two lines.
    EXPECT_EQ(result.error + L"\n" + kMoreHelp, CommandLineErrorText(result.error));
}

// Rows to note. "23h 60m" is refused as the joined time, quoted with its single space. A name over
// 64 characters is quoted cut to 20 characters and "...". Control characters in names, messages
// and paths show as '?'. A sound path of MAX_PATH characters, which is 260, is over the 259 limit.
// The last row is kMaxArguments + 1 empty arguments.
INSTANTIATE_TEST_SUITE_P(
    Refused, BadInput,
    testing::Values(
        // unknown words
        BadCase{{L"foo"}, L"\"foo\""}, BadCase{{L"25", L"foo"}, L"\"foo\""},
        BadCase{{L"25x"}, L"\"25x\""}, BadCase{{L"1.5.5h"}, L"\"1.5.5h\""},
        BadCase{{L"1."}, L"\"1.\""}, BadCase{{L"h5"}, L"\"h5\""}, BadCase{{L"-5"}, L"\"-5\""},
        BadCase{{L"1h23x"}, L"\"1h23x\""}, BadCase{{L"am"}, L"\"am\""}, BadCase{{L"1,"}, L"\"1,\""},
        BadCase{{L"1,5,5h"}, L"\"1,5,5h\""}, BadCase{{L"1.5,5"}, L"\"1.5,5\""},
        BadCase{{L",5"}, L"\",5\""}, BadCase{{L"minutes"}, L"\"minutes\""},
        BadCase{{L"--foo"}, L"\"--foo\""}, BadCase{{L"/foo"}, L"\"/foo\""},
        BadCase{{L"--"}, L"\"--\""}, BadCase{{L"--paused=1", L"5"}, L"\"--paused=1\""},
        // within one word each unit must be smaller than the one before
        BadCase{{L"5m1h"}, L"\"5m1h\""}, BadCase{{L"1h1h"}, L"\"1h1h\""},
        // out of range
        BadCase{{L"0"}, L"\"0\""}, BadCase{{L"0s"}, L"\"0s\""}, BadCase{{L"0:00"}, L"\"0:00\""},
        BadCase{{L"0.001"}, L"\"0.001\""}, BadCase{{L"24h"}, L"\"24h\""},
        BadCase{{L"1440"}, L"\"1440\""}, BadCase{{L"86400s"}, L"\"86400s\""},
        BadCase{{L"24:00:00"}, L"\"24:00:00\""}, BadCase{{L"1440:00"}, L"\"1440:00\""},
        BadCase{{L"23h", L"60m"}, L"\"23h 60m\""}, BadCase{{L"999999999h"}, L"999999999h"},
        BadCase{{L"25m", L"24h"}, L"\"24h\""},
        // malformed clocks and times of day
        BadCase{{L"5:75"}, L"\"5:75\""}, BadCase{{L"5:3"}, L"\"5:3\""},
        BadCase{{L"1:2:3:4"}, L"\"1:2:3:4\""}, BadCase{{L":30"}, L"\":30\""},
        BadCase{{L"until", L"25:00"}, L"\"until 25:00\""},
        BadCase{{L"until", L"13pm"}, L"\"until 13pm\""},
        BadCase{{L"until", L"0am"}, L"\"until 0am\""}, BadCase{{L"@17:60"}, L"\"@17:60\""},
        BadCase{{L"until", L"soon"}, L"\"until soon\""}, BadCase{{L"until"}, L"\"until\""},
        BadCase{{L"25", L"@"}, L"\"@\""},
        // an option twice, whichever way it is written
        BadCase{{L"--paused", L"--paused", L"5"}, L"\"--paused\" is given twice"},
        BadCase{{L"--tray", L"/tray"}, L"\"/tray\" is given twice"},
        BadCase{{L"--resume", L"--resume"}, L"\"--resume\" is given twice"},
        BadCase{{L"--resume=1"}, L"\"--resume=1\" takes no value"},
        BadCase{{L"--help", L"/?"}, L"\"/?\" is given twice"},
        BadCase{{L"5", L"--rounds", L"2", L"--rounds", L"3"}, L"\"--rounds\" is given twice"},
        // rounds
        BadCase{{L"25", L"--rounds", L"0"}, L"\"0\""},
        BadCase{{L"25", L"--rounds", L"100"}, L"\"100\""},
        BadCase{{L"25", L"--rounds", L"x"}, L"\"x\""},
        BadCase{{L"25", L"--rounds", L"-1"}, L"\"-1\""}, BadCase{{L"25", L"--rounds=0"}, L"\"0\""},
        BadCase{{L"25", L"--rounds"}, L"--rounds"},
        BadCase{{L"--rounds", L"2"}, L"--rounds needs a time"},
        // commands
        BadCase{{L"stop", L"start"}, L"\"start\" is a second command"},
        BadCase{{L"stop", L"25m"}, L"\"stop\" takes no time"},
        BadCase{{L"reset", L"25m"}, L"\"reset\" takes no time"},
        BadCase{{L"exit", L"25m"}, L"\"exit\" takes no time"},
        BadCase{{L"toggle", L"25m"}, L"\"toggle\" takes no time"},
        BadCase{{L"start", L"--paused", L"5"}, L"\"start\" and --paused"},
        BadCase{{L"show", L"--tray"}, L"\"show\" and --tray"},
        // nothing to hold back without a time
        BadCase{{L"--paused"}, L"--paused needs a time"},
        BadCase{{L"--paused", L"--tray"}, L"--paused needs a time"},
        BadCase{{L"--paused", L"stop"}, L"--paused needs a time"},
        // named timers: the name, its texts and what goes with a name
        BadCase{{L"--name"}, L"--name takes a name of 1 to 64 characters"},
        BadCase{{L"--name", L"   ", L"4m"}, L"--name takes a name"},
        BadCase{{L"--name=", L"4m"}, L"--name takes a name"},
        BadCase{{L"--name", std::wstring(65, L'n'), L"4m"}, L"\"nnnnnnnnnnnnnnnnnnnn...\""},
        BadCase{{L"--name", L"Tea\nCoffee", L"4m"}, L"\"Tea?Coffee\""},
        BadCase{{L"--name", L"Tea\x1b[2J", L"4m"}, L"\"Tea?[2J\""},
        BadCase{{L"--name", L"Tea\tCup", L"4m"}, L"\"Tea?Cup\""},
        BadCase{{L"--name", L"Tea", L"--message", std::wstring(201, L'm'), L"4m"},
                L"--message takes a text of at most 200 characters"},
        BadCase{{L"--name", L"Tea", L"--message", L"Ready\r\nnow", L"4m"}, L"\"Ready??now\""},
        BadCase{{L"--name", L"Tea", L"--message"}, L"--message takes a text"},
        BadCase{{L"--name", L"Tea", L"--sound", std::wstring(MAX_PATH, L's'), L"4m"},
                L"at most 259 characters"},
        BadCase{{L"--name", L"Tea", L"--sound", L"  ", L"4m"}, L"--sound takes a sound file"},
        BadCase{{L"--name", L"Tea", L"--warn", L"0", L"4m"}, L"--warn takes a time"},
        BadCase{{L"--name", L"Tea", L"--warn", L"soon", L"4m"}, L"\"soon\""},
        BadCase{{L"--name", L"Tea", L"--warn", L"until 17:00", L"4m"}, L"\"until 17:00\""},
        BadCase{{L"--name", L"Tea", L"--warn", L"1m 2m", L"4m"}, L"\"1m 2m\""},
        BadCase{{L"--name", L"Tea", L"--warn", L"stop", L"4m"}, L"\"stop\""},
        BadCase{{L"--name", L"A", L"--name", L"B", L"4m"}, L"\"--name\" is given twice"},
        BadCase{{L"--message", L"Hi", L"4m"}, L"--message is for a named timer"},
        BadCase{{L"--sound", L"a.wav", L"4m"}, L"--sound is for a named timer"},
        BadCase{{L"--warn", L"1m", L"4m"}, L"--warn is for a named timer"},
        BadCase{{L"--name", L"Tea"}, L"--name needs a time to start, or a command"},
        BadCase{{L"--name", L"Tea", L"4m", L"2m"}, L"one time, not 2"},
        BadCase{{L"--name", L"Tea", L"4m", L"--rounds", L"2"}, L"--rounds is not for a named"},
        BadCase{{L"--name", L"Tea", L"4m", L"--paused"}, L"--paused is not for a named"},
        BadCase{{L"--name", L"Tea", L"4m", L"--new"}, L"--new is not for a named"},
        BadCase{{L"exit", L"--name", L"Tea"}, L"\"exit\" takes no --name"},
        BadCase{{L"list", L"--name", L"Tea"}, L"\"list\" takes no --name"},
        BadCase{{L"list", L"5m"}, L"\"list\" takes no time"},
        BadCase{{L"close"}, L"\"close\" needs the --name"},
        // snooze and a named timer's own program
        BadCase{{L"snooze", L"0"}, L"\"0\" is out of range"},
        BadCase{{L"snooze", L"0:00"}, L"\"0:00\" is out of range"},
        BadCase{{L"snooze", L"24:00:00"}, L"\"24:00:00\" is out of range"},
        BadCase{{L"snooze", L"25h"}, L"\"25h\" is out of range"},
        BadCase{{L"snooze", L"1m", L"2m"}, L"\"snooze\" takes one time, not 2"},
        BadCase{{L"snooze", L"--name", L"Tea", L"1m", L"2m"}, L"\"snooze\" takes one time, not 2"},
        BadCase{{L"snooze", L"5m", L"--rounds", L"2"}, L"\"snooze\" takes no --rounds"},
        BadCase{{L"snooze", L"--paused", L"5m"}, L"\"snooze\" takes no --paused"},
        BadCase{{L"snooze", L"--new"}, L"\"snooze\" takes no --new"},
        BadCase{{L"snooze", L"stop"}, L"\"stop\" is a second command"},
        BadCase{{L"snooze", L"soon"}, L"\"soon\""},
        BadCase{{L"--run", L"C:\\Tools\\lock.exe", L"4m"}, L"--run is for a named timer"},
        BadCase{{L"--name", L"Tea", L"--run", L"C:\\" + std::wstring(MAX_PATH - 3, L'r'), L"4m"},
                L"--run takes a program of at most 259 characters"},
        BadCase{{L"--name", L"Tea", L"--run", L"  ", L"4m"}, L"--run takes a program"},
        BadCase{{L"--name", L"Tea", L"--run"}, L"--run takes a program"},
        BadCase{{L"--name", L"Tea", L"--run", L"C:\\a\nb.exe", L"4m"}, L"\"C:\\a?b.exe\""},
        BadCase{{L"--name", L"Tea", L"--run", L"a.exe", L"--run", L"b.exe", L"4m"},
                L"\"--run\" is given twice"},
        BadCase{{L"close", L"--name", L"Tea", L"4m"}, L"\"close\" takes no time"},
        BadCase{{L"5", std::wstring(330, L'a')}, L"330 characters"},
        BadCase{{L"--name", L"Tea", L"4m", L"--message=" + std::wstring(201, L'm')},
                L"--message takes a text"},
        // too much
        BadCase{{std::wstring(5000, L'9')}, L"5000 characters"},
        BadCase{{L"5", std::wstring(65, L'a')}, L"65 characters"},
        BadCase{ManyTimes(21), L"More than 20 times"},
        BadCase{Args(CommandLineLimits::kMaxArguments + 1), L"More than 200 arguments"}));

namespace {
// The defaults are what the parser must report when absent: warnSeconds -1 without --warn, and
// snoozeSeconds 300 when snooze has no time. The designated initializers in the SnoozeAndRun rows
// must follow this member order.
struct NamedCase {
    Args args;
    RequestCommand command;
    std::vector<int> times;
    std::wstring name;
    std::wstring message;
    std::wstring sound;
    int warnSeconds = -1;
    int snoozeSeconds = 300;
    std::wstring run;
};

// Shows the case by its arguments in gtest output.
std::ostream& operator<<(std::ostream& out, const NamedCase& c) {
    return out << Show(c.args);
}
} // namespace

class NamedTimerRequests : public testing::TestWithParam<NamedCase> {};

// HasWork must be true for every named row, including list and close, which carry no time.
TEST_P(NamedTimerRequests, CarryTheNameAndTheTimersOwnTexts) {
    const CommandLineParseResult result = Parse(GetParam().args);
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    const CommandLineRequest& got = result.request;
    EXPECT_EQ(GetParam().command, got.command);
    EXPECT_EQ(GetParam().times, got.times);
    EXPECT_EQ(GetParam().name, got.name);
    EXPECT_EQ(GetParam().message, got.message);
    EXPECT_EQ(GetParam().sound, got.sound);
    EXPECT_EQ(GetParam().warnSeconds, got.warnSeconds);
    EXPECT_EQ(GetParam().snoozeSeconds, got.snoozeSeconds);
    EXPECT_EQ(GetParam().run, got.run);
    EXPECT_TRUE(got.HasWork());
}

// The value after --name is always the name, even when it reads as a command or a time ("stop",
// "25m"). Surrounding spaces are trimmed, and one quoted argument like "--name Tea 4m" is split
// into words. A 64-character name is the longest accepted.
INSTANTIATE_TEST_SUITE_P(
    Named, NamedTimerRequests,
    testing::Values(
        NamedCase{{L"--name", L"Tea", L"4m"}, None, {240}, L"Tea"},
        NamedCase{{L"4m", L"--name", L"Tea"}, None, {240}, L"Tea"},
        NamedCase{{L"--name=Tea", L"1:30"}, None, {90}, L"Tea"},
        NamedCase{{L"/NAME", L"Tea", L"4m"}, None, {240}, L"Tea"},
        NamedCase{
            {L"--name", L"  Parking meter  ", L"until", L"13:00"}, None, {3600}, L"Parking meter"},
        NamedCase{{L"--name=Parking meter", L"1h"}, None, {3600}, L"Parking meter"},
        NamedCase{{L"--name", L"stop", L"4m"}, None, {240}, L"stop"},
        NamedCase{{L"--name", L"25m", L"4m"}, None, {240}, L"25m"},
        NamedCase{{L"--name Tea 4m"}, None, {240}, L"Tea"},
        NamedCase{{L"--name", std::wstring(64, L'n'), L"4m"}, None, {240}, std::wstring(64, L'n')},
        NamedCase{{L"start", L"--name", L"Tea", L"4m"}, RequestCommand::Start, {240}, L"Tea"},
        NamedCase{{L"start", L"--name", L"Tea"}, RequestCommand::Start, {}, L"Tea"},
        NamedCase{{L"stop", L"--name", L"Tea"}, RequestCommand::Stop, {}, L"Tea"},
        NamedCase{{L"toggle", L"--name", L"tea"}, RequestCommand::Toggle, {}, L"tea"},
        NamedCase{{L"reset", L"--name", L"Tea"}, RequestCommand::Reset, {}, L"Tea"},
        NamedCase{{L"show", L"--name", L"Tea"}, RequestCommand::Show, {}, L"Tea"},
        NamedCase{{L"close", L"--name", L"Tea"}, RequestCommand::Close, {}, L"Tea"},
        NamedCase{{L"CLOSE", L"--name=Tea"}, RequestCommand::Close, {}, L"Tea"},
        NamedCase{{L"list"}, RequestCommand::List, {}, L""},
        NamedCase{{L"--name", L"Tea", L"--message", L"Take the tea out, now!", L"4m"},
                  None,
                  {240},
                  L"Tea",
                  L"Take the tea out, now!"},
        NamedCase{{L"--name", L"Tea", L"--message=Take it out --now", L"4m"},
                  None,
                  {240},
                  L"Tea",
                  L"Take it out --now"},
        NamedCase{{L"--name", L"Tea", L"--message", std::wstring(200, L'm'), L"4m"},
                  None,
                  {240},
                  L"Tea",
                  std::wstring(200, L'm')},
        NamedCase{{L"--name", L"Tea", L"--message=" + std::wstring(200, L'm'), L"4m"},
                  None,
                  {240},
                  L"Tea",
                  std::wstring(200, L'm')},
        NamedCase{{L"--name", L"Tea", L"--sound", L"C:\\My Sounds\\bell.wav", L"4m"},
                  None,
                  {240},
                  L"Tea",
                  L"",
                  L"C:\\My Sounds\\bell.wav"},
        NamedCase{
            {L"--name", L"Tea", L"--sound", L"C:\\" + std::wstring(MAX_PATH - 4, L's'), L"4m"},
            None,
            {240},
            L"Tea",
            L"",
            L"C:\\" + std::wstring(MAX_PATH - 4, L's')},
        NamedCase{{L"--sound=C:\\" + std::wstring(MAX_PATH - 4, L's'), L"--name", L"Tea", L"4m"},
                  None,
                  {240},
                  L"Tea",
                  L"",
                  L"C:\\" + std::wstring(MAX_PATH - 4, L's')},
        NamedCase{{L"--name", L"Tea", L"--warn", L"1m", L"4m"}, None, {240}, L"Tea", L"", L"", 60},
        NamedCase{{L"--name", L"Tea", L"--warn=1:30", L"4m"}, None, {240}, L"Tea", L"", L"", 90},
        NamedCase{{L"--warn", L"30s", L"--name", L"Tea", L"4m"}, None, {240}, L"Tea", L"", L"", 30},
        NamedCase{
            {L"--name", L"Tea", L"--warn", L"1 minute", L"4m"}, None, {240}, L"Tea", L"", L"", 60},
        NamedCase{{L"--name", L"Tea", L"4m", L"--tray"}, None, {240}, L"Tea"}));

namespace {
// "C:\" plus MAX_PATH - 4 characters gives 259 characters, the longest program path accepted. The
// refused row uses MAX_PATH - 3 and reaches 260.
const std::wstring kLongestRun = L"C:\\" + std::wstring(MAX_PATH - 4, L'r');
// A short alias keeps the snooze rows on one line.
const auto Snooze = RequestCommand::Snooze;
} // namespace

// Snooze rows: with no time it keeps the 300 s default, and a bare "10" is minutes, so 600. The
// time may come before the command ("15m snooze"). In "--name snooze snooze 1m" the first "snooze"
// is the name and the second is the command. Paths after --run are trimmed, spaces inside kept.
INSTANTIATE_TEST_SUITE_P(
    SnoozeAndRun, NamedTimerRequests,
    testing::Values(
        NamedCase{.args = {L"snooze"}, .command = Snooze},
        NamedCase{.args = {L"SNOOZE"}, .command = Snooze},
        NamedCase{.args = {L"snooze", L"2m"}, .command = Snooze, .snoozeSeconds = 120},
        NamedCase{.args = {L"snooze", L"0:02"}, .command = Snooze, .snoozeSeconds = 2},
        NamedCase{.args = {L"snooze", L"10"}, .command = Snooze, .snoozeSeconds = 600},
        NamedCase{.args = {L"snooze", L"1s"}, .command = Snooze, .snoozeSeconds = 1},
        NamedCase{.args = {L"snooze", L"23:59:59"}, .command = Snooze, .snoozeSeconds = 86399},
        NamedCase{
            .args = {L"snooze", L"1", L"minute", L"30"}, .command = Snooze, .snoozeSeconds = 90},
        NamedCase{.args = {L"15m", L"snooze"}, .command = Snooze, .snoozeSeconds = 900},
        NamedCase{.args = {L"snooze", L"--name", L"Tea"}, .command = Snooze, .name = L"Tea"},
        NamedCase{.args = {L"snooze", L"--name=Tea", L"10m"},
                  .command = Snooze,
                  .name = L"Tea",
                  .snoozeSeconds = 600},
        NamedCase{.args = {L"--name", L"snooze", L"snooze", L"1m"},
                  .command = Snooze,
                  .name = L"snooze",
                  .snoozeSeconds = 60},
        NamedCase{
            .args = {L"--name", L"Tea", L"--run", L"C:\\Program Files\\Lock\\lock.exe", L"4m"},
            .command = None,
            .times = {240},
            .name = L"Tea",
            .run = L"C:\\Program Files\\Lock\\lock.exe"},
        NamedCase{.args = {L"--run=C:\\Tools\\log time.exe", L"--name", L"Tea", L"4m"},
                  .command = None,
                  .times = {240},
                  .name = L"Tea",
                  .run = L"C:\\Tools\\log time.exe"},
        NamedCase{
            .args = {L"--name", L"Tea", L"--run", L"  lock.exe  ", L"--message", L"Hi", L"4m"},
            .command = None,
            .times = {240},
            .name = L"Tea",
            .message = L"Hi",
            .run = L"lock.exe"},
        NamedCase{.args = {L"--name", L"Tea", L"--run", kLongestRun, L"4m"},
                  .command = None,
                  .times = {240},
                  .name = L"Tea",
                  .run = kLongestRun},
        NamedCase{.args = {L"--name", L"Tea", L"--run=" + kLongestRun, L"4m"},
                  .command = None,
                  .times = {240},
                  .name = L"Tea",
                  .run = kLongestRun}));

namespace {
// The full path of a file as the system makes it in the folder C:\Launch.
std::wstring FromLaunchFolder(const std::wstring& file) {
    // A path whose second character is ':' is returned as it stands; anything else is joined to
    // the launch folder, e.g. "lock.exe" becomes "C:\Launch\lock.exe". An empty or one-character
    // path also gets the folder.
    return file.size() > 1 && file[1] == L':' ? file : L"C:\\Launch\\" + file;
}

// args is the line as typed; sent is what WithFullFilePaths must return for it.
struct FullPathCase {
    Args args;
    Args sent; // the line a launch hands on
};
// Prints each argument in its own brackets, so a case with one quoted argument looks different
// from one with several words.
std::ostream& operator<<(std::ostream& out, const FullPathCase& c) {
    for (const std::wstring& arg : c.args)
        out << "[" << Narrow(arg) << "] ";
    return out;
}
class FilePathsOfALaunch : public testing::TestWithParam<FullPathCase> {};
} // namespace

// A named timer's sound and program given by a path relative to the launch's folder are made
// full there, before a running copy, whose folder is another, reads the line.
TEST_P(FilePathsOfALaunch, AreMadeFullWhereTheLaunchStarted) {
    // WithFullFilePaths gets the same clock and zone as the parser, so it can parse the line to
    // find which arguments are sound or program files.
    const Args sent = WithFullFilePaths(GetParam().args, kNoon, FromLaunchFolder, ClockIsUtc);
    EXPECT_EQ(GetParam().sent, sent);
    const CommandLineParseResult before = ParseCommandLine(GetParam().args, kNoon, ClockIsUtc);
    // A line that does not parse has no request to compare; only the pass-through of its arguments
    // was checked above.
    if (!before.ok)
        return;
    // Read again, the line asks for the same, with the files in full.
    const CommandLineParseResult after = ParseCommandLine(sent, kNoon, ClockIsUtc);
    ASSERT_TRUE(after.ok) << Narrow(after.error);
    EXPECT_EQ(before.request.name, after.request.name);
    EXPECT_EQ(before.request.message, after.request.message);
    EXPECT_EQ(before.request.times, after.request.times);
    EXPECT_EQ(before.request.command, after.request.command);
    // The sound read back must be the full form of the one read before, or stay empty when there
    // was none.
    EXPECT_EQ(before.request.sound.empty() ? L"" : FromLaunchFolder(before.request.sound),
              after.request.sound);
    EXPECT_EQ(before.request.run.empty() ? L"" : FromLaunchFolder(before.request.run),
              after.request.run);
}

// A rewritten file option always comes out as its own "--opt=FULL" argument, whichever spelling
// came in ("/RUN", a separate value, or "="). In a single quoted argument, the words around the
// files are split off with their spaces kept, e.g. "--name Tea " and " 4m".
INSTANTIATE_TEST_SUITE_P(
    CommandLineParser, FilePathsOfALaunch,
    testing::Values(
        FullPathCase{{L"--name", L"Tea", L"--run", L"lock.exe", L"4m"},
                     {L"--name", L"Tea", L"--run=C:\\Launch\\lock.exe", L"4m"}},
        FullPathCase{{L"--name", L"Tea", L"--run=tools\\log time.exe", L"4m"},
                     {L"--name", L"Tea", L"--run=C:\\Launch\\tools\\log time.exe", L"4m"}},
        FullPathCase{{L"--name", L"Tea", L"/RUN", L"  lock.exe  ", L"4m"},
                     {L"--name", L"Tea", L"--run=C:\\Launch\\lock.exe", L"4m"}},
        FullPathCase{{L"--sound", L"bell.wav", L"--name", L"Tea", L"4m"},
                     {L"--sound=C:\\Launch\\bell.wav", L"--name", L"Tea", L"4m"}},
        // A shortcut's one quoted argument: the words around the files stay as they were.
        FullPathCase{{L"--name Tea --sound bell.wav --run lock.exe 4m"},
                     {L"--name Tea ", L"--sound=C:\\Launch\\bell.wav",
                      L"--run=C:\\Launch\\lock.exe", L" 4m"}},
        FullPathCase{{L"4m --name", L"Parking meter", L"--run", L"my tools\\lock.exe"},
                     {L"4m --name", L"Parking meter", L"--run=C:\\Launch\\my tools\\lock.exe"}},
        // Full already, or no file at all: the line goes as it is.
        FullPathCase{{L"--name", L"Tea", L"--run", L"C:\\Tools\\lock.exe", L"4m"},
                     {L"--name", L"Tea", L"--run", L"C:\\Tools\\lock.exe", L"4m"}},
        FullPathCase{{L"25m", L"--rounds", L"4"}, {L"25m", L"--rounds", L"4"}},
        // A message that reads like an option is a message, not a file.
        FullPathCase{{L"--name", L"Tea", L"--message", L"--run lock.exe", L"4m"},
                     {L"--name", L"Tea", L"--message", L"--run lock.exe", L"4m"}},
        // A line that does not parse is told as the user wrote it.
        FullPathCase{{L"--run", L"lock.exe", L"4m"}, {L"--run", L"lock.exe", L"4m"}}));

// Made full, a path can grow past what the system takes: the line is then refused as any other
// path that long.
TEST(CommandLineParser, AFilePathMadeFullPastTheLimitIsRefused) {
    // 250 characters pass the limit as typed, but "C:\Launch\" adds 10, making 260. So the
    // rewritten line must be refused with the same message as any over-long path.
    const Args sent =
        WithFullFilePaths({L"--name", L"Tea", L"--run", std::wstring(250, L'r'), L"4m"}, kNoon,
                          FromLaunchFolder, ClockIsUtc);
    const CommandLineParseResult result = ParseCommandLine(sent, kNoon, ClockIsUtc);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(std::wstring::npos, result.error.find(L"--run takes a program of at most 259"))
        << Narrow(result.error);
}

TEST(CommandLineParser, LongestArgumentsAndMostTimesStillParse) {
    // kMaxArgumentChars - 2 spaces plus "5m" fills one argument exactly to its limit; the leading
    // spaces are skipped and the time is 300 s.
    std::wstring longest(CommandLineLimits::kMaxArgumentChars - 2, L' ');
    longest += L"5m";
    CommandLineParseResult result = Parse({longest});
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    EXPECT_EQ(std::vector<int>{300}, result.request.times);

    // Twenty copies of "1m1s" are the most times accepted, each 61 s; ManyTimes(21) is the refused
    // row.
    result = Parse(ManyTimes(20));
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    EXPECT_EQ(std::vector<int>(20, 61), result.request.times);

    // The helper's line must still parse at every limit together: 20 times of 5420 s, 99 rounds,
    // and both --paused and --tray.
    result = Parse(LongestAcceptedCommandLine());
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    EXPECT_EQ(std::vector<int>(20, 5420), result.request.times);
    EXPECT_EQ(99, result.request.rounds);
    EXPECT_TRUE(result.request.paused && result.request.tray);
}

// Read on a console or in the help box, in a font of one width: every line of the table starts
// its second column at the same place, and no line is wider than a console.
TEST(CommandLineParser, UsageIsATableOfTwoColumns) {
    // Walks the usage one '\n'-ended line at a time, so text must end with a newline or the ASSERT
    // fails.
    const std::wstring usage = CommandLineUsageText();
    size_t column = 0;
    size_t rows = 0;
    for (size_t start = 0; start < usage.size();) {
        const size_t end = usage.find(L'\n', start);
        ASSERT_NE(std::wstring::npos, end) << "the last line has no end";
        const std::wstring line = usage.substr(start, end - start);
        start = end + 1;
        // 79 characters is the widest line allowed.
        EXPECT_LE(line.size(), 79u) << Narrow(line);
        // A line not starting with a space is a heading and is skipped; table rows are indented.
        if (!line.starts_with(L"  ") && !line.starts_with(L" "))
            continue; // a heading
        // The second column is the first non-space after the first run of three spaces. With no
        // such run, the search starts at 0 and finds the row's first word, so that row must then
        // be at the same column as the others.
        const size_t gap = line.find(L"   ");
        const size_t second = line.find_first_not_of(L' ', gap == std::wstring::npos ? 0 : gap);
        ASSERT_NE(std::wstring::npos, second) << Narrow(line);
        // Every row starts with a space, so a real column is never 0; zero marks "not set", and
        // the first row fixes the column for all the others.
        if (!column)
            column = second;
        EXPECT_EQ(column, second) << Narrow(line);
        ++rows;
    }
    // More than 20 rows guards against a table that parses but lists almost nothing.
    EXPECT_GT(rows, 20u);
}

// Each form, option and command must appear word for word in the usage text, as a substring.
TEST(CommandLineParser, UsageShowsEveryFormOptionAndCommand) {
    const std::wstring usage = CommandLineUsageText();
    for (const wchar_t* form : {L"Vantora [command] [options] [time...]",
                                L"25",
                                L"5:30",
                                L"1:30:00",
                                L"90s",
                                L"25m",
                                L"1h30m",
                                L"1h23",
                                L"1.5h",
                                L"5 minutes 30 seconds",
                                L"until 17:30",
                                L"@17:30",
                                L"until 5:30pm",
                                L"until 5pm",
                                L"until 9",
                                L"1,5h",
                                L"2.5s",
                                L"--rounds",
                                L"--paused",
                                L"--tray",
                                L"--new",
                                L"--resume",
                                L"--help",
                                L"/?",
                                L"--version",
                                L"/name",
                                L"start",
                                L"stop",
                                L"toggle",
                                L"reset",
                                L"show",
                                L"exit",
                                L"list",
                                L"close --name",
                                L"--name NAME 4m",
                                L"--message TEXT",
                                L"--sound FILE.wav",
                                L"--warn 1m",
                                L"snooze [time]",
                                L"--run PROGRAM"})
        EXPECT_NE(std::wstring::npos, usage.find(form)) << Narrow(form);
}
