// The command-line grammar as tables: every accepted form of a time, the options and commands,
// times of day on an injected clock (across midnight too), and every kind of bad input with the
// part the message must name.
#include "commandline/CommandLineParser.h"
#include "commandline/CommandLineUsage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {
using Args = std::vector<std::wstring>;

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

const SYSTEMTIME kNoon = At(12, 0);

std::string Show(const Args& args) {
    std::string text;
    for (const std::wstring& arg : args) {
        text += text.empty() ? "[" : "] [";
        for (wchar_t c : arg)
            text += c < 128 ? static_cast<char>(c) : '?';
    }
    return text + "]";
}

std::string Narrow(const std::wstring& text) {
    return Show({text});
}

struct TimesCase {
    Args args;
    std::vector<int> seconds;
};

std::ostream& operator<<(std::ostream& out, const TimesCase& c) {
    return out << Show(c.args);
}
} // namespace

class AcceptedTimes : public testing::TestWithParam<TimesCase> {};

TEST_P(AcceptedTimes, GiveTheirSeconds) {
    const CommandLineParseResult result = ParseCommandLine(GetParam().args, kNoon);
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
        // boundaries: 1 s to 23:59:59, fractions to the nearest second
        TimesCase{{L"1s"}, {1}}, TimesCase{{L"0.02"}, {1}}, TimesCase{{L"23:59:59"}, {86399}},
        TimesCase{{L"23h59m59s"}, {86399}}, TimesCase{{L"1439"}, {86340}},
        TimesCase{{L"86399s"}, {86399}}, TimesCase{{L"1439:59"}, {86399}}));

namespace {
struct TimeOfDayCase {
    SYSTEMTIME now;
    Args args;
    int seconds;
};

std::ostream& operator<<(std::ostream& out, const TimeOfDayCase& c) {
    return out << c.now.wHour << ":" << c.now.wMinute << ":" << c.now.wSecond << " "
               << Show(c.args);
}
} // namespace

class TimesOfDay : public testing::TestWithParam<TimeOfDayCase> {};

TEST_P(TimesOfDay, CountFromTheInjectedNow) {
    const CommandLineParseResult result = ParseCommandLine(GetParam().args, GetParam().now);
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    EXPECT_EQ(std::vector<int>{GetParam().seconds}, result.request.times);
}

INSTANTIATE_TEST_SUITE_P(Clock, TimesOfDay,
                         testing::Values(TimeOfDayCase{kNoon, {L"until", L"17:30"}, 19800},
                                         TimeOfDayCase{kNoon, {L"@17:30"}, 19800},
                                         TimeOfDayCase{kNoon, {L"@", L"17:30"}, 19800},
                                         TimeOfDayCase{kNoon, {L"until", L"5:30pm"}, 19800},
                                         TimeOfDayCase{kNoon, {L"until", L"5pm"}, 18000},
                                         TimeOfDayCase{kNoon, {L"until", L"5", L"pm"}, 18000},
                                         TimeOfDayCase{kNoon, {L"UNTIL", L"5PM"}, 18000},
                                         TimeOfDayCase{kNoon, {L"@5pm"}, 18000},
                                         TimeOfDayCase{kNoon, {L"until 17:30"}, 19800},
                                         TimeOfDayCase{kNoon, {L"until", L"17"}, 18000},
                                         TimeOfDayCase{At(17, 30), {L"until", L"17:30:15"}, 15},
                                         // 24-hour reading unless am or pm is given
                                         TimeOfDayCase{kNoon, {L"until", L"5:30"}, 63000},
                                         TimeOfDayCase{kNoon, {L"until", L"5:30am"}, 63000},
                                         TimeOfDayCase{At(11, 0), {L"until", L"12pm"}, 3600},
                                         TimeOfDayCase{At(23, 0), {L"until", L"12am"}, 3600},
                                         // already past today: tomorrow
                                         TimeOfDayCase{kNoon, {L"until", L"11:00"}, 82800},
                                         TimeOfDayCase{At(17, 30, 1), {L"@17:30"}, 86399},
                                         // across midnight
                                         TimeOfDayCase{At(23, 50), {L"until", L"0:10"}, 1200},
                                         TimeOfDayCase{At(23, 50), {L"until", L"12:10am"}, 1200},
                                         TimeOfDayCase{At(23, 59, 59), {L"@0:00"}, 1},
                                         TimeOfDayCase{At(23, 59, 59, 999), {L"@00:00"}, 1},
                                         TimeOfDayCase{
                                             At(0, 0, 30), {L"until", L"23:59:59"}, 86369},
                                         TimeOfDayCase{At(0, 0), {L"until", L"23:59:59"}, 86399},
                                         TimeOfDayCase{At(17, 29, 59), {L"until", L"17:30"}, 1}));

TEST(CommandLineParser, TimesOfDayAndDurationsMixInOrder) {
    const CommandLineParseResult result =
        ParseCommandLine({L"25m", L"until", L"13:00", L"5"}, kNoon);
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    EXPECT_EQ((std::vector<int>{1500, 3600, 300}), result.request.times);
}

namespace {
struct RequestCase {
    Args args;
    CommandLineRequest expected;
};

std::ostream& operator<<(std::ostream& out, const RequestCase& c) {
    return out << Show(c.args);
}

CommandLineRequest Request(RequestCommand command, std::vector<int> times = {}) {
    CommandLineRequest request;
    request.command = command;
    request.times = std::move(times);
    return request;
}

CommandLineRequest With(CommandLineRequest request, bool CommandLineRequest::*flag) {
    request.*flag = true;
    return request;
}

CommandLineRequest Rounds(CommandLineRequest request, int rounds) {
    request.rounds = rounds;
    return request;
}

const auto None = RequestCommand::None;
} // namespace

class AcceptedRequests : public testing::TestWithParam<RequestCase> {};

TEST_P(AcceptedRequests, ReadCommandAndOptions) {
    const CommandLineParseResult result = ParseCommandLine(GetParam().args, kNoon);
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
    EXPECT_EQ(!want.times.empty() || want.command != None, got.HasWork());
}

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
                    With(Request(RequestCommand::Toggle), &CommandLineRequest::tray)}));

namespace {
struct BadCase {
    Args args;
    std::wstring named; // the part the message must name
    SYSTEMTIME now = kNoon;
};

std::ostream& operator<<(std::ostream& out, const BadCase& c) {
    return out << Show(c.args);
}

std::vector<std::wstring> ManyTimes(int count) {
    return std::vector<std::wstring>(count, L"1m1s");
}
} // namespace

class BadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadInput, IsRefusedNamingTheBadPart) {
    const CommandLineParseResult result = ParseCommandLine(GetParam().args, GetParam().now);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(std::wstring::npos, result.error.find(GetParam().named))
        << Narrow(result.error) << " should name " << Narrow(GetParam().named);
    // The message goes on with the accepted forms.
    const std::wstring message = CommandLineErrorText(result.error);
    EXPECT_EQ(0u, message.find(result.error));
    EXPECT_NE(std::wstring::npos, message.find(CommandLineUsageText()));
}

INSTANTIATE_TEST_SUITE_P(
    Refused, BadInput,
    testing::Values(
        // unknown words
        BadCase{{L"foo"}, L"\"foo\""}, BadCase{{L"25", L"foo"}, L"\"foo\""},
        BadCase{{L"25x"}, L"\"25x\""}, BadCase{{L"1.5.5h"}, L"\"1.5.5h\""},
        BadCase{{L"1."}, L"\"1.\""}, BadCase{{L"h5"}, L"\"h5\""}, BadCase{{L"-5"}, L"\"-5\""},
        BadCase{{L"1h23x"}, L"\"1h23x\""}, BadCase{{L"am"}, L"\"am\""},
        BadCase{{L"minutes"}, L"\"minutes\""}, BadCase{{L"--foo"}, L"\"--foo\""},
        BadCase{{L"/foo"}, L"\"/foo\""}, BadCase{{L"--"}, L"\"--\""},
        BadCase{{L"--paused=1", L"5"}, L"\"--paused=1\""},
        // within one word each unit must be smaller than the one before
        BadCase{{L"5m1h"}, L"\"5m1h\""}, BadCase{{L"1h1h"}, L"\"1h1h\""},
        // out of range
        BadCase{{L"0"}, L"\"0\""}, BadCase{{L"0s"}, L"\"0s\""}, BadCase{{L"0:00"}, L"\"0:00\""},
        BadCase{{L"0.001"}, L"\"0.001\""}, BadCase{{L"24h"}, L"\"24h\""},
        BadCase{{L"1440"}, L"\"1440\""}, BadCase{{L"86400s"}, L"\"86400s\""},
        BadCase{{L"24:00:00"}, L"\"24:00:00\""}, BadCase{{L"1440:00"}, L"\"1440:00\""},
        BadCase{{L"23h", L"60m"}, L"\"23h 60m\""}, BadCase{{L"999999999h"}, L"999999999h"},
        BadCase{{L"25m", L"24h"}, L"\"24h\""},
        BadCase{{L"until", L"17:30"}, L"\"until 17:30\"", At(17, 30)},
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
        // too much
        BadCase{{std::wstring(5000, L'9')}, L"5000 characters"},
        BadCase{{L"5", std::wstring(65, L'a')}, L"65 characters"},
        BadCase{ManyTimes(21), L"More than 20 times"}));

TEST(CommandLineParser, LongestArgumentsAndMostTimesStillParse) {
    std::wstring longest(CommandLineLimits::kMaxArgumentChars - 2, L' ');
    longest += L"5m";
    CommandLineParseResult result = ParseCommandLine({longest}, kNoon);
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    EXPECT_EQ(std::vector<int>{300}, result.request.times);

    result = ParseCommandLine(ManyTimes(20), kNoon);
    ASSERT_TRUE(result.ok) << Narrow(result.error);
    EXPECT_EQ(std::vector<int>(20, 61), result.request.times);
}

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
                                L"exit"})
        EXPECT_NE(std::wstring::npos, usage.find(form)) << Narrow(form);
}
