// What `Vantora list` writes: a line per countdown, the main one first, tab-separated.
#include "timers/TimerListText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
CHighTime At(long long milliseconds) {
    return CHighTime::FromTicks(milliseconds * 10000);
}

// LocalAt makes a local clock time on one fixed day; the end shown for a running countdown is this
// clock plus the time left.
SYSTEMTIME LocalAt(WORD hour, WORD minute, WORD second) {
    SYSTEMTIME time{};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDay = 13;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    return time;
}
} // namespace

TEST(TimerListTextTest, ALineTellsNameStateTimeLeftAndEnd) {
    const struct Case {
        const char* what;
        int seconds;
        bool continuous;
        bool countOn;
        std::function<void(CCountdown&)> steps;
        std::wstring line;
    } cases[] = {
        {"ready", 240, false, false, [](CCountdown&) {}, L"Tea\tready\t0:04:00\t\n"},
        {"running", 240, false, false,
         [](CCountdown& c) {
             c.Start(At(0));
             // 238.5 s are left, shown whole as 0:03:58; the end, 15:59:30 plus 238.5 s, is
             // 16:03:28.5, shown as 16:03 without seconds.
             c.Tick(At(1500));
         },
         L"Tea\trunning\t0:03:58\t16:03\n"},
        {"running past midnight and over an hour", 5 * 3600, false, false,
         [](CCountdown& c) { c.Start(At(0)); }, L"Tea\trunning\t5:00:00\t20:59\n"},
        {"stopped", 240, false, false,
         [](CCountdown& c) {
             c.Start(At(0));
             c.Tick(At(60000));
             c.Stop(At(60000));
         },
         L"Tea\tstopped\t0:03:00\t\n"},
        {"alerting", 2, true, false,
         [](CCountdown& c) {
             c.Start(At(0));
             c.Tick(At(2000));
         },
         L"Tea\talerting\t0:00:00\t\n"},
        {"counting on", 2, false, true,
         [](CCountdown& c) {
             c.Start(At(0));
             // Counting on past a 2 s time: 85 s after the start it is 83 s past zero, shown with
             // a minus as -0:01:23.
             c.Tick(At(85000));
         },
         L"Tea\tcounting on\t-0:01:23\t\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCountdown countdown;
        countdown.SetRange(c.seconds);
        countdown.Rewind();
        countdown.SetContinuous(c.continuous);
        countdown.SetCountOn(c.countOn);
        c.steps(countdown);
        // The fields are joined by tabs and the end is filled only while running; ready, stopped,
        // alerting and counting on leave it empty but keep its tab.
        EXPECT_EQ(c.line, TimerListText::LineOf(L"Tea", countdown, LocalAt(15, 59, 30)));
    }
    CCountdown late;
    late.SetRange(3600);
    late.Rewind();
    late.Start(At(0));
    // 23:29:59 plus an hour is 00:29:59, shown as 00:29 with two digits for the hour.
    EXPECT_EQ(L"00:29", TimerListText::EndsAt(late, LocalAt(23, 29, 59)))
        << "past midnight, the clock of the next day";
}

TEST(TimerListTextTest, TheMainCountdownFirstThenEveryTimerInTheOrderMade) {
    CCountdown mainCountdown;
    mainCountdown.SetRange(1500);
    mainCountdown.Rewind();
    CTimerList timers;
    // The main countdown, never started, is listed first as Countdown; Tea, started at 12:00 for
    // 240 s, ends at 12:04.
    timers.StartOrRestart(L"Tea", 240, {}, At(0));
    timers.StartOrRestart(L"Parking meter", 3600, {}, At(0));
    // Stopped before any time went: it stands ready at its time.
    timers.Find(L"Parking meter")->Countdown().Stop(At(0));
    EXPECT_EQ(L"Countdown\tready\t0:25:00\t\n"
              L"Tea\trunning\t0:04:00\t12:04\n"
              L"Parking meter\tready\t1:00:00\t\n",
              TimerListText::ListText(mainCountdown, timers, LocalAt(12, 0, 0)));
}
