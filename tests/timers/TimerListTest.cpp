// The named timers as a list: one timer per name, at most thirty, restarted rather than doubled,
// gone when closed, ordered soonest first, and all moved on by one reading of the clock.
#include "timers/TimerList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Event = CCountdown::Event;
using TimerEvent = CTimerList::TimerEvent;

// At turns milliseconds into a CHighTime at ten thousand ticks per millisecond, so At(1500) is 15
// 000 000 ticks; each clock here starts at At(0).
CHighTime At(long long milliseconds) {
    return CHighTime::FromTicks(milliseconds * 10000);
}

// Names keeps the order of the pointers it is given, so comparing it with an expected list checks
// the order from SoonestFirst and not only which timers are in it.
std::vector<std::wstring> Names(const std::vector<const CNamedTimer*>& timers) {
    std::vector<std::wstring> names;
    for (const CNamedTimer* timer : timers)
        names.push_back(timer->GetName());
    return names;
}

// Start gives the timer no options of its own and keeps only the timer from the result, so a
// refused start shows as null and its error text is dropped.
CNamedTimer* Start(CTimerList& list, const std::wstring& name, int seconds, long long atMs = 0) {
    return list.StartOrRestart(name, seconds, {}, At(atMs)).timer;
}
} // namespace

TEST(TimerListTest, ANameStartsOneTimerAndRestartsItWithTheNewTime) {
    CTimerList list;
    const CTimerList::StartResult first = list.StartOrRestart(L"Tea", 240, {}, At(0));
    ASSERT_NE(nullptr, first.timer);
    EXPECT_TRUE(first.created);
    EXPECT_TRUE(first.timer->Countdown().IsRunning());
    list.Tick(At(100000));
    EXPECT_EQ(140000, first.timer->Countdown().RemainingMs());

    // TEA matches Tea without regard to case, so the same timer is restarted rather than a second
    // one added: its time becomes 540 s, counted from 100 000 ms and not from the first start.
    const CTimerList::StartResult again = list.StartOrRestart(L"TEA", 540, {}, At(100000));
    EXPECT_FALSE(again.created);
    EXPECT_EQ(first.timer, again.timer);
    EXPECT_EQ(1u, list.Count());
    EXPECT_EQ(L"Tea", again.timer->GetName()) << "the name stays as it was first given";
    EXPECT_EQ(540, again.timer->GetSeconds());
    EXPECT_EQ(540000, again.timer->Countdown().RemainingMs());
    list.Tick(At(101000));
    EXPECT_EQ(539000, again.timer->Countdown().RemainingMs())
        << "a restart counts from the moment of the restart";
}

TEST(TimerListTest, ARestartEndsTheAlertOfATimerThatRanOut) {
    CTimerList list;
    // With continuous alerts a timer that runs out keeps alerting until something ends it; the
    // restart at 4000 ms must end it, leaving nothing for Repeat and the whole 5 s of the new
    // time.
    list.Follow({.continuous = true});
    CNamedTimer* tea = Start(list, L"Tea", 3);
    EXPECT_EQ((std::vector<TimerEvent>{{tea->GetId(), Event::Expired}}), list.Tick(At(3000)));
    ASSERT_TRUE(tea->Countdown().IsContinuousPlaying());
    Start(list, L"tea", 5, 4000);
    EXPECT_FALSE(tea->Countdown().IsContinuousPlaying());
    EXPECT_TRUE(list.Repeat().empty());
    EXPECT_EQ(5000, tea->Countdown().RemainingMs());
}

TEST(TimerListTest, TheThirtyFirstTimerIsRefusedWithTheLimitNamed) {
    CTimerList list;
    // The list is filled to exactly kMaxTimers, each with a different name, so the next new name
    // is the first one over the limit.
    for (size_t i = 0; i < CTimerList::kMaxTimers; ++i)
        ASSERT_NE(nullptr, Start(list, L"Timer " + std::to_wstring(i), 60)) << i;
    const CTimerList::StartResult refused = list.StartOrRestart(L"One more", 60, {}, At(0));
    EXPECT_EQ(nullptr, refused.timer);
    EXPECT_EQ(L"At most 30 timers can run at once.", refused.error);
    EXPECT_EQ(CTimerList::kMaxTimers, list.Count());
    EXPECT_EQ(nullptr, list.Find(L"One more"));
    EXPECT_NE(nullptr, list.StartOrRestart(L"timer 7", 90, {}, At(0)).timer)
        << "a timer that exists restarts even when the list is full";
    ASSERT_TRUE(list.Remove(list.Find(L"Timer 3")->GetId()));
    EXPECT_NE(nullptr, Start(list, L"One more", 60)) << "room again once one is closed";
}

TEST(TimerListTest, AClosedTimerIsGoneAndItsIdIsFreeAgain) {
    CTimerList list;
    const int tea = Start(list, L"Tea", 60)->GetId();
    const int parking = Start(list, L"Parking", 60)->GetId();
    EXPECT_NE(tea, parking);
    EXPECT_TRUE(list.Remove(tea));
    EXPECT_FALSE(list.Remove(tea));
    EXPECT_EQ(nullptr, list.Find(L"Tea"));
    EXPECT_EQ(nullptr, list.FindId(tea));
    EXPECT_EQ(parking, list.Find(L"parking")->GetId());
    // Remove freed Tea's id, and the next timer made takes that id again rather than a new one.
    EXPECT_EQ(tea, Start(list, L"Meeting", 60)->GetId());
    EXPECT_EQ(2u, list.Tick(At(1000)).size()) << "both timers left are moved on";
}

TEST(TimerListTest, SoonestFirstOrdersRunningTimersByTheirZeroThenTheStoppedOnes) {
    const struct Case {
        const char* what;
        std::vector<std::pair<std::wstring, int>> started; // name, seconds
        std::vector<std::wstring> stopped;
        std::vector<std::wstring> order;
    } cases[] = {
        {"by time left", {{L"A", 300}, {L"B", 60}, {L"C", 120}}, {}, {L"B", L"C", L"A"}},
        {"stopped last, in the order made",
         {{L"A", 300}, {L"B", 60}, {L"C", 120}, {L"D", 30}},
         {L"D", L"B"},
         {L"C", L"A", L"B", L"D"}},
        {"none running", {{L"A", 300}, {L"B", 60}}, {L"A", L"B"}, {L"A", L"B"}},
        {"one", {{L"A", 5}}, {}, {L"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTimerList list;
        for (const auto& [name, seconds] : c.started)
            Start(list, name, seconds);
        // Timers are stopped at At(0), before any time passes, and the tick at 10 s moves only the
        // running ones on; in the second case C and A run and come first by time left, then B
        // before D as made, though D was stopped first.
        for (const std::wstring& name : c.stopped)
            list.Find(name)->Countdown().Stop(At(0));
        list.Tick(At(10000));
        EXPECT_EQ(c.order, Names(list.SoonestFirst()));
    }
}

TEST(TimerListTest, ATimerPastZeroComesFirst) {
    CTimerList list;
    list.Follow({.countOn = true});
    Start(list, L"Long", 600);
    Start(list, L"Short", 2);
    // With count-on set, Short runs out at 2 s and is 3 s past zero at this tick, yet it still
    // sorts ahead of Long, which is counting down.
    list.Tick(At(5000));
    ASSERT_TRUE(list.Find(L"Short")->Countdown().IsCountingOn());
    EXPECT_EQ((std::vector<std::wstring>{L"Short", L"Long"}), Names(list.SoonestFirst()));
}

TEST(TimerListTest, OneTickMovesEveryTimerOnAndTellsWhatHappenedToEach) {
    CTimerList list;
    // The main settings warn 2 s before zero; Parking's own warning of 0 replaces that, so only
    // Tea is ever Warned, and Meeting, stopped at once, gives no events.
    list.Follow({.warnSeconds = 2});
    const int tea = Start(list, L"Tea", 3)->GetId();
    NamedTimerOptions ownWarning;
    ownWarning.warnSeconds = 0;
    const int parking = list.StartOrRestart(L"Parking", 4, ownWarning, At(0)).timer->GetId();
    const int meeting = Start(list, L"Meeting", 10)->GetId();
    list.Find(L"Meeting")->Countdown().Stop(At(0));

    // Tea, 3 s long, has 2 s left at 1000 ms and is Warned once, then Counting again at 2000;
    // Parking runs out at 4000 ms; with neither continuous nor count-on set, an expired timer
    // gives nothing more, so 5000 ms gives no events.
    const struct Step {
        long long atMs;
        std::vector<TimerEvent> events;
    } steps[] = {
        {500, {{tea, Event::Counting}, {parking, Event::Counting}}},
        {1000, {{tea, Event::Warned}, {parking, Event::Counting}}},
        {2000, {{tea, Event::Counting}, {parking, Event::Counting}}},
        {3000, {{tea, Event::Expired}, {parking, Event::Counting}}},
        {4000, {{parking, Event::Expired}}},
        {5000, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.atMs);
        EXPECT_EQ(step.events, list.Tick(At(step.atMs)));
    }
    EXPECT_EQ(10000, list.FindId(meeting)->Countdown().RemainingMs());
}

TEST(TimerListTest, RepeatingAlertsAreDueForEachTimerUntilItsStop) {
    CTimerList list;
    list.Follow({.continuous = true});
    const int tea = Start(list, L"Tea", 1)->GetId();
    const int parking = Start(list, L"Parking", 2)->GetId();
    Start(list, L"Meeting", 60);
    // At 2000 ms Tea and Parking have both run out and keep alerting; Repeat gives an AlertDue for
    // each, Tea before Parking, and none for Meeting, which still runs.
    list.Tick(At(2000));
    EXPECT_EQ((std::vector<TimerEvent>{{tea, Event::AlertDue}, {parking, Event::AlertDue}}),
              list.Repeat());
    // Stopping Tea reports Ended and ends its alert, so only Parking is still due.
    EXPECT_EQ(Event::Ended, list.FindId(tea)->Countdown().Stop(At(2500)));
    EXPECT_EQ((std::vector<TimerEvent>{{parking, Event::AlertDue}}), list.Repeat());
}

TEST(TimerListTest, AKeptTimerIsAdoptedUnlessItsIdOrNameIsTakenOrTheListIsFull) {
    CTimerList list;
    Start(list, L"Tea", 60);
    // Adopt takes a timer made elsewhere with its own id; the taken id 7, the name PARKING, which
    // matches Parking without regard to case, an id of 0 and a null pointer are each refused,
    // leaving two timers.
    EXPECT_TRUE(list.Adopt(std::make_unique<CNamedTimer>(7, L"Parking", 60)));
    EXPECT_FALSE(list.Adopt(std::make_unique<CNamedTimer>(7, L"Meeting", 60)));
    EXPECT_FALSE(list.Adopt(std::make_unique<CNamedTimer>(8, L"PARKING", 60)));
    EXPECT_FALSE(list.Adopt(std::make_unique<CNamedTimer>(0, L"Meeting", 60)));
    EXPECT_FALSE(list.Adopt(nullptr));
    EXPECT_EQ(2u, list.Count());
    // Ids from 10 upward, named by their numbers, fill the list to kMaxTimers; after that even an
    // unused id and name are refused.
    for (int id = 10; list.Count() < CTimerList::kMaxTimers; ++id)
        ASSERT_TRUE(list.Adopt(std::make_unique<CNamedTimer>(id, std::to_wstring(id), 60)));
    EXPECT_FALSE(list.Adopt(std::make_unique<CNamedTimer>(99, L"Meeting", 60)));
}

TEST(NamedTimerTest, ItsOwnMessageSoundAndWarningOrTheMainSettings) {
    const struct Case {
        NamedTimerOptions own;
        MainTimerSettings main;
        std::wstring message;
        std::wstring sound;
        int warnSeconds;
    } cases[] = {
        {{}, {}, L"Tea: time is up.", L"", 0},
        {{}, {.warnSeconds = 30}, L"Tea: time is up.", L"", 30},
        {{L"Take the tea out.", L"C:\\Sounds\\bell.wav", 10},
         {.warnSeconds = 30},
         L"Take the tea out.",
         L"C:\\Sounds\\bell.wav",
         10},
        {{L"", L"", 0}, {.warnSeconds = 30}, L"Tea: time is up.", L"", 0},
    };
    for (const Case& c : cases) {
        // Options left at their defaults follow the main settings, so the message falls back to
        // the one naming the timer and the warning to the main 30 s; an own warning of 0 is kept
        // over the main 30 s, while an empty own message still falls back.
        CNamedTimer timer(1, L"Tea", 240, c.own);
        timer.Follow(c.main);
        EXPECT_EQ(c.message, timer.AlertMessage());
        EXPECT_EQ(c.sound, timer.SoundFile());
        EXPECT_EQ(c.warnSeconds, timer.Countdown().GetWarningSeconds());
    }
}

TEST(NamedTimerTest, ANewTimerIsReadyWithItsTimeAndRemembersWhereItsWindowWas) {
    // A new timer stands ready at its whole time, not running, and has no place until one is set;
    // a negative x is kept as given.
    CNamedTimer timer(3, L"Tea", 240);
    EXPECT_EQ(3, timer.GetId());
    EXPECT_FALSE(timer.Countdown().IsRunning());
    EXPECT_EQ(240000, timer.Countdown().RemainingMs());
    EXPECT_FALSE(timer.GetPlace());
    timer.SetPlace({-300, 120});
    ASSERT_TRUE(timer.GetPlace());
    EXPECT_EQ(-300, timer.GetPlace()->x);
    EXPECT_EQ(120, timer.GetPlace()->y);
}
