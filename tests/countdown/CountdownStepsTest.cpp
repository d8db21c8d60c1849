// The steps of one countdown told by the time left at each tick: the warning's moment, zero and
// counting on after it.
#include "countdown/CountdownSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Step = CCountdownSteps::Step;

// Steps are turned into words so that expected sequences read as lists of names; a value outside
// the four gives "?".
const char* Name(Step step) {
    switch (step) {
    case Step::Counting:
        return "counting";
    case Step::Warned:
        return "warned";
    case Step::Expired:
        return "expired";
    case Step::CountingOn:
        return "counting on";
    }
    return "?";
}

// The steps of ticks at each of the times left, in order.
std::vector<std::string> TickAll(CCountdownSteps& steps,
                                 std::initializer_list<long long> remaining) {
    // All ticks go to the same object in order, so what an earlier tick did, such as warning,
    // shapes the later ones.
    std::vector<std::string> names;
    for (long long ms : remaining)
        names.emplace_back(Name(steps.Tick(ms)));
    return names;
}
} // namespace

TEST(CountdownStepsTest, WarnsOnceAtTheFirstTickAtOrPastTheMark) {
    struct Case {
        const char* what;
        long long rangeMs, warnMs;
        std::initializer_list<long long> ticks;
        std::vector<std::string> expected;
    };
    // With a 60000 ms range and a 10000 ms warning, the tick at 10000 warns and 9900 does not warn
    // again. A tick at 50 with no warning expires, since less than 100 ms counts as zero. A jump
    // from 300000 to -120000 expires without warning.
    const Case cases[] = {
        {"exactly at the mark",
         60000,
         10000,
         {50100, 10000, 9900, 5000},
         {"counting", "warned", "counting", "counting"}},
        {"a tick past the mark",
         60000,
         10000,
         {10050, 9950, 9850},
         {"counting", "warned", "counting"}},
        {"a range no longer than the warning gives none",
         10000,
         10000,
         {9900, 5000, 1000},
         {"counting", "counting", "counting"}},
        {"a range shorter than the warning gives none",
         5000,
         60000,
         {4900, 200},
         {"counting", "counting"}},
        {"no warning set", 60000, 0, {30000, 100, 50}, {"counting", "counting", "expired"}},
        {"zero passed while the mark was still ahead: only the alert",
         600000,
         60000,
         {300000, -120000},
         {"counting", "expired"}},
        {"minutes", 3600000, 300000, {300001, 300000, 299900}, {"counting", "warned", "counting"}},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so no warning or expiry carries over; the warning is set
        // before Rewind, as in every test here.
        CCountdownSteps steps;
        steps.SetWarning(c.warnMs);
        steps.Rewind(c.rangeMs);
        EXPECT_EQ(c.expected, TickAll(steps, c.ticks)) << c.what;
    }
}

// Ticks that go on after a pause do not warn a second time, but Rewind clears the warning so the
// next countdown warns again.
TEST(CountdownStepsTest, StoppingAndStartingAcrossTheMarkWarnsOnceAndARewindWarnsAgain) {
    CCountdownSteps steps;
    steps.SetWarning(10000);
    steps.Rewind(30000);
    // Stopped and started again: the same countdown goes on, ticks resume where they were.
    EXPECT_EQ((std::vector<std::string>{"counting", "warned", "counting", "counting"}),
              TickAll(steps, {10100, 9900, 9800, 9700}));
    steps.Rewind(30000); // Reset, or a new countdown after zero
    EXPECT_EQ((std::vector<std::string>{"counting", "warned"}), TickAll(steps, {20000, 10000}));
}

// A tick at 100 ms left still counts and one at 99 expires. Time past zero is then the negated
// time left: -1500 gives 1500. Rewind clears counting on and time past zero.
TEST(CountdownStepsTest, ExpiresOnceAndCountsOnWithTheTimeSinceZero) {
    CCountdownSteps steps;
    steps.SetCountOn(true);
    steps.Rewind(10000);
    EXPECT_EQ(Step::Counting, steps.Tick(100));
    EXPECT_FALSE(steps.HasExpired());
    EXPECT_EQ(Step::Expired, steps.Tick(99)); // the readout's last step is a tenth of a second
    EXPECT_TRUE(steps.IsCountingOn());
    EXPECT_EQ(0, steps.OverdueMs());
    EXPECT_EQ(Step::CountingOn, steps.Tick(-1500));
    EXPECT_EQ(1500, steps.OverdueMs());
    EXPECT_EQ(Step::CountingOn, steps.Tick(-83000));
    EXPECT_EQ(83000, steps.OverdueMs());
    steps.Rewind(10000);
    EXPECT_FALSE(steps.IsCountingOn());
    EXPECT_EQ(0, steps.OverdueMs());
    EXPECT_EQ(Step::Counting, steps.Tick(9000));
}

TEST(CountdownStepsTest, ATickAfterASleepPastZeroExpiresAtOnceWithTheTimeSlept) {
    CCountdownSteps steps;
    steps.SetCountOn(true);
    steps.SetWarning(60000);
    steps.Rewind(300000);
    EXPECT_EQ(Step::Counting, steps.Tick(299900));
    // After the gap the time left is -3300100 ms, so the tick expires at once with the 60000 ms
    // mark skipped, and the 3300100 ms past zero are already counted.
    EXPECT_EQ(Step::Expired, steps.Tick(299900 - 3600000)); // an hour asleep
    EXPECT_EQ(3600000 - 299900, steps.OverdueMs());
    EXPECT_EQ(Step::CountingOn, steps.Tick(-3400000));
}

TEST(CountdownStepsTest, WithoutCountingOnZeroIsNotCountingOn) {
    // Counting on is off unless set, so reaching zero expires without counting on.
    CCountdownSteps steps;
    steps.Rewind(1000);
    EXPECT_EQ(Step::Expired, steps.Tick(0));
    EXPECT_TRUE(steps.HasExpired());
    EXPECT_FALSE(steps.IsCountingOn());
}

// Whether to count on is fixed at the tick that reaches zero: turning it off later keeps the
// current countdown counting on, and only the next countdown after Rewind goes without it.
TEST(CountdownStepsTest, CountingOnIsSetWhenZeroComesNotLater) {
    CCountdownSteps steps;
    steps.SetCountOn(true);
    steps.Rewind(1000);
    EXPECT_EQ(Step::Expired, steps.Tick(0));
    steps.SetCountOn(false); // the settings changed while counting on
    EXPECT_TRUE(steps.IsCountingOn());
    EXPECT_EQ(Step::CountingOn, steps.Tick(-2000));
    steps.Rewind(1000);
    EXPECT_EQ(Step::Expired, steps.Tick(0));
    EXPECT_FALSE(steps.IsCountingOn());
}

// Minutes are named only for a whole number of minutes: 120 gives 2 minutes, 59940 gives 999
// minutes, while 90 and 999 stay in seconds, and only 1 takes the singular.
TEST(CountdownStepsTest, WarningTextNamesMinutesOrSecondsAndOneInTheSingular) {
    const struct {
        long long seconds;
        const wchar_t* text;
    } cases[] = {{1, L"1 second left"},     {30, L"30 seconds left"}, {60, L"1 minute left"},
                 {90, L"90 seconds left"},  {120, L"2 minutes left"}, {59940, L"999 minutes left"},
                 {999, L"999 seconds left"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.text, CCountdownSteps::WarningText(c.seconds)) << c.seconds;
}
