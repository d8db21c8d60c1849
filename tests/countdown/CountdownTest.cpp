// One countdown with no window, moved on by a clock the test sets: each scenario is a list of
// steps, each step checked for what it answers, the time left after it and the state it leaves.
#include "countdown/Countdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Event = CCountdown::Event;

// Gives each answer the lower-case text the scenario tables hold, so a row's expected answer can
// be written and compared as a plain string.
const char* Name(Event event) {
    switch (event) {
    case Event::None:
        return "none";
    case Event::Started:
        return "started";
    case Event::Paused:
        return "paused";
    case Event::Counting:
        return "counting";
    case Event::Warned:
        return "warned";
    case Event::Expired:
        return "expired";
    case Event::CountingOn:
        return "counting on";
    case Event::AlertDue:
        return "alert due";
    case Event::Ended:
        return "ended";
    case Event::NextRound:
        return "next round";
    }
    // Reached only for a value none of the cases name; no step expects "?", so such an answer
    // fails its check.
    return "?";
}

// The state as a person would name it, with the plan's position when there is one.
std::string StateOf(const CCountdown& countdown) {
    // Stopped comes before everything else. Among running states, counting on past zero is told
    // before plain running, and a continuous alert adds "alerting" to either, so a countdown that
    // counts on and repeats its alert reads "counting on, alerting".
    std::string state;
    if (!countdown.IsRunning())
        state = "stopped";
    else if (countdown.IsCountingOn())
        state = countdown.IsContinuousPlaying() ? "counting on, alerting" : "counting on";
    else
        state = countdown.IsContinuousPlaying() ? "alerting" : "running";
    // An empty label, as with no plan or a plan of one run, adds nothing. Otherwise each wide
    // character is narrowed one by one, which keeps a label of digits and a slash such as "2/4" as
    // it is.
    const std::wstring round = countdown.GetPlan().Label();
    if (!round.empty())
        state += " " + std::string(round.begin(), round.end());
    return state;
}

// Turns the tables' milliseconds into the countdown's clock at 10000 ticks a millisecond, so
// At(2500) is 25,000,000 ticks; every clock reading a step passes goes through here.
CHighTime At(long long milliseconds) {
    return CHighTime::FromTicks(milliseconds * 10000);
}

// Snooze3 puts the alert off for three seconds; Restart runs the same time again.
enum class Op { Start, Stop, Reset, Tick, Repeat, SetRange, Snooze3, Restart };

// One row of a scenario: what to do and its argument, then the answer, the time left and the
// state, checked in that order after the step.
struct Step {
    Op op;
    // Snooze3 and Restart read it as the clock too; Repeat and Reset ignore it.
    long long value;   // the clock in ms for Start, Stop and Tick; the seconds for SetRange
    const char* event; // what the step answers; "-" for steps that answer nothing
    long long leftMs;  // the time left after it (below zero while counting on)
    const char* state; // as StateOf names it
};

// The defaults give a plain ten-second countdown that stops once at zero, with no warning and no
// plan; each scenario's designated initializers change only what it needs.
struct Settings {
    int range = 10;
    bool continuous = false;
    bool countOn = false;
    int warnSeconds = 0;
    std::vector<int> times; // a plan of runs, when not empty
    // Read only with a non-empty times, since Prepare makes no plan otherwise; {10, 5} with 2
    // rounds gives four runs, labelled 1/4 to 4/4.
    int rounds = 1;
};

struct Scenario {
    const char* what;
    Settings settings;
    std::vector<Step> steps;
};

// Does what the step names and turns its answer into text; Reset and SetRange answer nothing, so
// they give "-", which their rows expect.
std::string Take(CCountdown& countdown, const Step& step) {
    switch (step.op) {
    case Op::Start:
        return Name(countdown.Start(At(step.value)));
    case Op::Stop:
        return Name(countdown.Stop(At(step.value)));
    case Op::Tick:
        return Name(countdown.Tick(At(step.value)));
    case Op::Repeat:
        return Name(countdown.Repeat());
    case Op::Reset:
        countdown.Reset();
        return "-";
    case Op::SetRange:
        // The tables' seconds are small, so narrowing the long long to int keeps them whole.
        countdown.SetRange(static_cast<int>(step.value));
        return "-";
    case Op::Snooze3:
        // The snooze length is fixed at three seconds; the step's value is only the clock it
        // happens at.
        return Name(countdown.Snooze(3, At(step.value)));
    case Op::Restart:
        return Name(countdown.Restart(At(step.value)));
    }
    return "?";
}

// Made as the main window makes its countdown: settings first, then the full range shown.
void Prepare(CCountdown& countdown, const Settings& settings) {
    // Every setter comes before Rewind, which shows whatever range is in force at that moment.
    countdown.SetRange(settings.range);
    countdown.SetContinuous(settings.continuous);
    countdown.SetCountOn(settings.countOn);
    countdown.SetWarningSeconds(settings.warnSeconds);
    // A plan replaces the range with its first run's seconds, which is why plan scenarios give no
    // range: {10, 5} starts at 10000 ms.
    if (!settings.times.empty())
        countdown.SetPlan(CRoundPlan(settings.times, settings.rounds));
    // SetRange alone leaves the time left as it was, as the scenario of a new range while stopped
    // shows. So without Rewind the first Start would begin from the 0 ms a new countdown holds
    // instead of the full range.
    countdown.Rewind();
}

using enum Op;

// Each row's time left follows from the clock readings before it. In the first scenario, Start at
// 5000 ms and Tick at 6000 ms leave 10000 - 1000 = 9000 ms; a second tick at the same reading
// counts nothing; and Start while running answers none without going back to the full range. At
// zero, a countdown that alerts once shows the full range again, stopped. A continuous alert holds
// it at 0, counting on goes below 0, and a plan shows the next run's seconds at once.
const Scenario kScenarios[] = {
    {"start counts down by the time on the clock",
     {.range = 10},
     {{Start, 5000, "started", 10000, "running"},
      {Tick, 6000, "counting", 9000, "running"},
      {Tick, 6100, "counting", 8900, "running"},
      {Tick, 6100, "counting", 8900, "running"},
      {Start, 7000, "none", 8900, "running"},
      {Tick, 7000, "counting", 8000, "running"}}},
    {"stop keeps the time left and the time stopped is not counted",
     {.range = 10},
     {{Start, 0, "started", 10000, "running"},
      {Tick, 2500, "counting", 7500, "running"},
      {Stop, 2500, "paused", 7500, "stopped"},
      {Tick, 5000, "none", 7500, "stopped"},
      {Stop, 6000, "none", 7500, "stopped"},
      {Start, 60000, "started", 7500, "running"},
      {Tick, 60500, "counting", 7000, "running"}}},
    {"reset while running or stopped gives the full range, stopped",
     {.range = 60},
     {{Start, 0, "started", 60000, "running"},
      {Tick, 20000, "counting", 40000, "running"},
      {Reset, 0, "-", 60000, "stopped"},
      {Tick, 21000, "none", 60000, "stopped"},
      {Start, 30000, "started", 60000, "running"},
      {Tick, 31000, "counting", 59000, "running"},
      {Stop, 31000, "paused", 59000, "stopped"},
      {Reset, 0, "-", 60000, "stopped"}}},
    {"zero once: the first tick under 100 ms left stops at the full range",
     {.range = 10},
     {{Start, 0, "started", 10000, "running"},
      {Tick, 9900, "counting", 100, "running"},
      {Tick, 9901, "expired", 10000, "stopped"},
      {Tick, 11000, "none", 10000, "stopped"},
      {Repeat, 0, "none", 10000, "stopped"},
      {Start, 20000, "started", 10000, "running"},
      {Tick, 21000, "counting", 9000, "running"}}},
    {"a range of zero expires at the first tick",
     {.range = 0},
     {{Start, 0, "started", 0, "running"}, {Tick, 0, "expired", 0, "stopped"}}},
    {"zero repeating: held at zero, an alert due every second until Stop",
     {.range = 10, .continuous = true},
     {{Start, 0, "started", 10000, "running"},
      {Tick, 10000, "expired", 0, "alerting"},
      {Repeat, 0, "alert due", 0, "alerting"},
      {Tick, 10100, "none", 0, "alerting"},
      {Repeat, 0, "alert due", 0, "alerting"},
      {Stop, 12000, "ended", 10000, "stopped"},
      {Repeat, 0, "none", 10000, "stopped"},
      {Start, 13000, "started", 10000, "running"},
      {Tick, 14000, "counting", 9000, "running"}}},
    {"snooze while alerting: the alerts stop, three seconds run down, then zero alerts again",
     {.range = 10, .continuous = true},
     {{Start, 0, "started", 10000, "running"},
      {Tick, 10000, "expired", 0, "alerting"},
      {Snooze3, 11000, "started", 3000, "running"},
      {Repeat, 0, "none", 3000, "running"},
      {Tick, 12000, "counting", 2000, "running"},
      {Tick, 14000, "expired", 0, "alerting"},
      {Stop, 15000, "ended", 10000, "stopped"}}},
    {"snooze while counting on: it counts the snooze down, not the time since zero",
     {.range = 10, .countOn = true},
     {{Start, 0, "started", 10000, "running"},
      {Tick, 10000, "expired", 0, "counting on"},
      {Tick, 15000, "counting on", -5000, "counting on"},
      {Snooze3, 15000, "started", 3000, "running"},
      {Tick, 16000, "counting", 2000, "running"},
      {Tick, 18000, "expired", 0, "counting on"},
      {Reset, 0, "-", 10000, "stopped"}}},
    {"snooze after a zero that came once, and restart: the range stays",
     {.range = 10, .warnSeconds = 5},
     {{Start, 0, "started", 10000, "running"},
      {Tick, 10000, "expired", 10000, "stopped"},
      {Snooze3, 20000, "started", 3000, "running"},
      {Tick, 23000, "expired", 10000, "stopped"},
      {Restart, 30000, "started", 10000, "running"},
      {Tick, 35000, "warned", 5000, "running"},
      {Restart, 36000, "started", 10000, "running"},
      {Tick, 37000, "counting", 9000, "running"}}},
    {"restart while alerting in a plan runs the same run again",
     {.continuous = true, .times = {10, 5}},
     {{Start, 0, "started", 10000, "running 1/2"},
      {Tick, 10000, "expired", 0, "alerting 1/2"},
      {Restart, 11000, "started", 10000, "running 1/2"},
      {Repeat, 0, "none", 10000, "running 1/2"},
      {Tick, 21000, "expired", 0, "alerting 1/2"}}},
    {"reset during the repeats ends them",
     {.range = 10, .continuous = true},
     {{Start, 0, "started", 10000, "running"},
      {Tick, 10050, "expired", 0, "alerting"},
      {Reset, 0, "-", 10000, "stopped"},
      {Repeat, 0, "none", 10000, "stopped"}}},
    {"the warning comes once at its mark, across a stop, and again after a new start from full",
     {.range = 30, .warnSeconds = 10},
     {{Start, 0, "started", 30000, "running"},
      {Tick, 19900, "counting", 10100, "running"},
      {Tick, 20000, "warned", 10000, "running"},
      {Tick, 20100, "counting", 9900, "running"},
      {Stop, 20100, "paused", 9900, "stopped"},
      {Start, 25000, "started", 9900, "running"},
      {Tick, 25100, "counting", 9800, "running"},
      {Tick, 35000, "expired", 30000, "stopped"},
      {Start, 40000, "started", 30000, "running"},
      {Tick, 60000, "warned", 10000, "running"}}},
    {"no warning for a countdown no longer than the warning",
     {.range = 10, .warnSeconds = 10},
     {{Start, 0, "started", 10000, "running"},
      {Tick, 100, "counting", 9900, "running"},
      {Tick, 5000, "counting", 5000, "running"},
      {Tick, 10000, "expired", 10000, "stopped"}}},
    {"a tick after a sleep past zero expires at once, with no warning, and counts on from zero",
     {.range = 300, .countOn = true, .warnSeconds = 60},
     {{Start, 0, "started", 300000, "running"},
      {Tick, 100, "counting", 299900, "running"},
      {Tick, 3600100, "expired", -3300100, "counting on"},
      {Tick, 3601100, "counting on", -3301100, "counting on"}}},
    {"counting on after a zero that alerts once",
     {.range = 10, .countOn = true},
     {{Start, 0, "started", 10000, "running"},
      {Tick, 10000, "expired", 0, "counting on"},
      {Tick, 11500, "counting on", -1500, "counting on"},
      {Repeat, 0, "none", -1500, "counting on"},
      {Tick, 93000, "counting on", -83000, "counting on"},
      {Stop, 93000, "ended", 10000, "stopped"},
      {Start, 94000, "started", 10000, "running"},
      {Tick, 95000, "counting", 9000, "running"}}},
    {"counting on while the alert repeats until Stop; reset ends both",
     {.range = 10, .continuous = true, .countOn = true},
     {{Start, 0, "started", 10000, "running"},
      {Tick, 10000, "expired", 0, "counting on, alerting"},
      {Repeat, 0, "alert due", 0, "counting on, alerting"},
      {Tick, 12000, "counting on", -2000, "counting on, alerting"},
      {Reset, 0, "-", 10000, "stopped"},
      {Repeat, 0, "none", 10000, "stopped"}}},
    {"rounds: each zero starts the next run; after the last the plan is back at its first",
     {.times = {10, 5}, .rounds = 2},
     {{Start, 0, "started", 10000, "running 1/4"},
      {Tick, 10000, "expired", 5000, "running 2/4"},
      {Tick, 11000, "counting", 4000, "running 2/4"},
      {Tick, 15000, "expired", 10000, "running 3/4"},
      {Tick, 25000, "expired", 5000, "running 4/4"},
      {Tick, 30000, "expired", 10000, "stopped 1/4"},
      {Tick, 31000, "none", 10000, "stopped 1/4"}}},
    {"rounds with alerts until Stop: Stop after zero starts the next run",
     {.continuous = true, .times = {10, 5}},
     {{Start, 0, "started", 10000, "running 1/2"},
      {Tick, 10000, "expired", 0, "alerting 1/2"},
      {Repeat, 0, "alert due", 0, "alerting 1/2"},
      {Stop, 11000, "next round", 5000, "running 2/2"},
      {Tick, 12000, "counting", 4000, "running 2/2"},
      {Tick, 16000, "expired", 0, "alerting 2/2"},
      {Stop, 17000, "ended", 10000, "stopped 1/2"}}},
    {"rounds: Stop before zero pauses the run, Reset goes back to the first",
     {.times = {10, 5}, .rounds = 2},
     {{Start, 0, "started", 10000, "running 1/4"},
      {Tick, 10000, "expired", 5000, "running 2/4"},
      {Tick, 12000, "counting", 3000, "running 2/4"},
      {Stop, 12000, "paused", 3000, "stopped 2/4"},
      {Start, 20000, "started", 3000, "running 2/4"},
      {Tick, 21000, "counting", 2000, "running 2/4"},
      {Reset, 0, "-", 10000, "stopped 1/4"}}},
    {"a new range while running: the time left goes on, the new range comes at zero",
     {.range = 60},
     {{Start, 0, "started", 60000, "running"},
      {Tick, 1000, "counting", 59000, "running"},
      {SetRange, 10, "-", 59000, "running"},
      {Tick, 2000, "counting", 58000, "running"},
      {Tick, 60000, "expired", 10000, "stopped"}}},
    {"a new range while stopped shows at the next reset",
     {.range = 60},
     {{Start, 0, "started", 60000, "running"},
      {Tick, 1000, "counting", 59000, "running"},
      {Stop, 1000, "paused", 59000, "stopped"},
      {SetRange, 10, "-", 59000, "stopped"},
      {Reset, 0, "-", 10000, "stopped"}}},
    {"a new range ends a plan",
     {.times = {10, 5}, .rounds = 2},
     {{SetRange, 30, "-", 10000, "stopped"}, {Reset, 0, "-", 30000, "stopped"}}},
    {"a negative range counts as none",
     {.range = 10},
     {{SetRange, -5, "-", 10000, "stopped"}, {Reset, 0, "-", 0, "stopped"}}},
    {"a clock that jumps back counts no time, and counting goes on from its new reading",
     {.range = 60},
     {{Start, 100000, "started", 60000, "running"},
      {Tick, 101000, "counting", 59000, "running"},
      {Tick, 50000, "counting", 59000, "running"},
      {Tick, 51000, "counting", 58000, "running"},
      {Tick, 0, "counting", 58000, "running"},
      {Tick, 58000, "expired", 60000, "stopped"}}},
};

// Every scenario gets a fresh countdown, and its steps run in order because each acts on the state
// the last one left. The two traces name the scenario and the step counted from 1, so a failing
// check points at its row.
TEST(CountdownTest, EveryScenarioStepAnswersAndLeavesTheTimeAndStateItShould) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.what);
        CCountdown countdown;
        Prepare(countdown, scenario.settings);
        for (size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i + 1);
            // EXPECT rather than ASSERT lets the remaining checks and steps run after a mismatch;
            // comparing a const char* with the returned std::string compares text, not pointers.
            EXPECT_EQ(step.event, Take(countdown, step));
            EXPECT_EQ(step.leftMs, countdown.RemainingMs());
            EXPECT_EQ(step.state, StateOf(countdown));
        }
    }
}

TEST(CountdownTest, ItKeepsWhatItWasGiven) {
    CCountdown countdown;
    // A new countdown has no range and no time left, and it is not running, before any setter or
    // Rewind.
    EXPECT_EQ(0, countdown.GetRangeSeconds());
    EXPECT_EQ(0, countdown.RemainingMs());
    EXPECT_FALSE(countdown.IsRunning());
    countdown.SetRange(600);
    countdown.SetContinuous(true);
    // A negative warning is kept as 0, as the next check shows, not as given.
    countdown.SetWarningSeconds(-30);
    EXPECT_EQ(600, countdown.GetRangeSeconds());
    EXPECT_TRUE(countdown.IsContinuous());
    EXPECT_EQ(0, countdown.GetWarningSeconds());
    countdown.SetWarningSeconds(300);
    EXPECT_EQ(300, countdown.GetWarningSeconds());
    // The plan's first run, 90 seconds, becomes the range.
    countdown.SetPlan(CRoundPlan({90, 30}, 3));
    EXPECT_EQ(90, countdown.GetRangeSeconds());
    countdown.SetPlan(CRoundPlan());
    EXPECT_EQ(90, countdown.GetRangeSeconds()) << "an empty plan leaves the range";
    // Rewind sets the time left to the full 90000 ms, hence 1.0.
    countdown.Rewind();
    EXPECT_DOUBLE_EQ(1.0, countdown.PartLeft());
    countdown.Start(At(0));
    // 22500 ms counted leaves 67500 of 90000 ms, which is 0.75.
    countdown.Tick(At(22500));
    EXPECT_DOUBLE_EQ(0.75, countdown.PartLeft());
    // The time left goes on after a new range while running, so 67500 ms remain, yet the part left
    // is 0.0.
    countdown.SetRange(0);
    EXPECT_DOUBLE_EQ(0.0, countdown.PartLeft()) << "no range, nothing left of it";
}

TEST(CountdownTest, TheTimeSinceZeroIsToldWhileCountingOn) {
    CCountdown countdown;
    countdown.SetRange(10);
    countdown.SetCountOn(true);
    countdown.Rewind();
    countdown.Start(At(0));
    // Halfway down it still counts down, so nothing is overdue yet.
    countdown.Tick(At(5000));
    EXPECT_TRUE(countdown.IsCountingDown());
    EXPECT_EQ(0, countdown.OverdueMs());
    // ASSERT stops the test here if zero did not come at 10000 ms, since every check after it
    // rests on being past zero.
    ASSERT_EQ(Event::Expired, countdown.Tick(At(10000)));
    EXPECT_FALSE(countdown.IsCountingDown());
    EXPECT_TRUE(countdown.IsRunning());
    // 93000 ms on the clock is 83000 ms after the zero at 10000 ms.
    countdown.Tick(At(93000));
    EXPECT_EQ(83000, countdown.OverdueMs());
    // Reset clears both the overdue time and the counting on.
    countdown.Reset();
    EXPECT_EQ(0, countdown.OverdueMs());
    EXPECT_FALSE(countdown.IsCountingOn());
}
} // namespace

// The part left is measured against the range and capped at 1.0. A 3-second snooze on a 2-second
// range reads 1.0 rather than 1.5, and after 2000 ms of it the 1000 ms left read 1000 / 2000 =
// 0.5.
TEST(CountdownSnoozeTest, ASnoozeLongerThanTheRangeShowsAsTheFullRange) {
    CCountdown countdown;
    countdown.SetRange(2);
    countdown.Rewind();
    countdown.Start(At(0));
    ASSERT_EQ(Event::Expired, countdown.Tick(At(2000)));
    // Snoozing at the moment of expiry starts a 3000 ms run from 2000 ms on the clock.
    countdown.Snooze(3, At(2000));
    EXPECT_EQ(3000, countdown.RemainingMs());
    EXPECT_DOUBLE_EQ(1.0, countdown.PartLeft());
    countdown.Tick(At(4000));
    EXPECT_DOUBLE_EQ(0.5, countdown.PartLeft());
    // Less than a second is a second.
    countdown.Snooze(0, At(4000));
    EXPECT_EQ(1000, countdown.RemainingMs());
}
