// The named timers kept as they change, never at a tick, forgotten at the user's own ending
// unless wanted, and taken back at the next start by the main countdown's rules.
#include "RegistryProbe.h"

#include "timers/KeptTimers.h"

#include <gtest/gtest.h>

namespace {
using State = CountdownRecord::State;

// 2026-12-13 14:00 UTC.
constexpr long long kStartUtc = 134416440000000000LL;
// Windows file-time ticks are 100 ns each, so one second is ten million ticks.
constexpr long long kTicksPerSecond = 10000000;

CHighTime At(long long milliseconds) {
    // The program clock counts milliseconds from 0. CHighTime takes 10000 ticks per millisecond.
    return CHighTime::FromTicks(milliseconds * 10000);
}

class KeptTimersTest : public testing::Test {
protected:
    void SetUp() override {
        RegistryProbe::Clear();
        // Kept records take their UTC from m_utcClock. Pointing it at utcNow lets Pass move the
        // wall clock in step with the program clock.
        kept.m_utcClock = [this] { return utcNow; };
    }
    void TearDown() override { RegistryProbe::Clear(); }

    // The program's clock and the wall clock go on together.
    void Pass(long long ms) {
        msNow += ms;
        utcNow += ms * kTicksPerMs;
        // Pass only ticks the timers and never calls Keep, so each test decides when the profile
        // may be written.
        timers.Tick(At(msNow));
    }

    // What a new copy of the program finds, started secondsLater after this one ended.
    CTimerList NextStart(long long secondsLater,
                         std::vector<CKeptTimers::RanOut>* ranOut = nullptr) {
        // A separate CKeptTimers with a fixed clock reads what this instance left. Its program
        // clock starts again at At(0), like a fresh process.
        CKeptTimers next;
        const long long utc = utcNow + secondsLater * kTicksPerSecond;
        next.m_utcClock = [utc] { return utc; };
        CTimerList list;
        std::vector<CKeptTimers::RanOut> told = next.TakeBack(list, At(0));
        if (ranOut)
            *ranOut = told;
        return list;
    }

    long long msNow = 0;
    long long utcNow = kStartUtc;
    CTimerList timers;
    CKeptTimers kept;
};
} // namespace

TEST_F(KeptTimersTest, WrittenWhenAStateChangesNeverAtATick) {
    CNamedTimer* tea = timers.StartOrRestart(L"Tea", 240, {}, At(0)).timer;
    kept.Keep(timers);
    // Each timer has its own subkey under "Timers", named by its id.
    const CString section = CString(L"Timers\\") + std::to_wstring(tea->GetId()).c_str();
    ASSERT_EQ(1u, RegistryProbe::Read(section, L"State").AsDword());
    // A mark only a write would overwrite.
    RegistryProbe::WriteDword(section, L"LeftMilliseconds", 4711);
    // 50 ticks of 100 ms pass 5 s with a Keep after each, and none of them may write.
    for (int tick = 0; tick < 50; ++tick) {
        Pass(100);
        kept.Keep(timers);
    }
    EXPECT_EQ(4711u, RegistryProbe::Read(section, L"LeftMilliseconds").AsDword());

    tea->Countdown().Stop(At(msNow));
    kept.Keep(timers);
    EXPECT_EQ(2u, RegistryProbe::Read(section, L"State").AsDword());
    // The stop is a state change and is written: 240 s minus the 5 s passed gives 235000 ms.
    EXPECT_EQ(235000u, RegistryProbe::Read(section, L"LeftMilliseconds").AsDword());

    // A new window place is also a change that Keep writes.
    tea->SetPlace({50, 60});
    kept.Keep(timers);
    EXPECT_EQ(50u, RegistryProbe::Read(section, L"WindowLeft").AsDword());
}

TEST_F(KeptTimersTest, AClosedTimerIsGoneFromTheProfile) {
    const int tea = timers.StartOrRestart(L"Tea", 240, {}, At(0)).timer->GetId();
    timers.StartOrRestart(L"Parking", 600, {}, At(0));
    kept.Keep(timers);
    ASSERT_EQ(2u, RegistryProbe::SubKeys(L"Timers").size());
    timers.Remove(tea);
    kept.Keep(timers);
    const CTimerList afterClose = NextStart(0);
    ASSERT_EQ(1u, afterClose.Count());
    EXPECT_NE(nullptr, afterClose.Find(L"Parking"));
    // Its id, used again by a new timer, holds only the new one's values.
    NamedTimerOptions own;
    own.message = L"Lunch!";
    timers.StartOrRestart(L"Lunch", 60, own, At(0));
    kept.Keep(timers);
    const CTimerList next = NextStart(0);
    ASSERT_NE(nullptr, next.Find(L"Lunch"));
    EXPECT_EQ(tea, next.Find(L"Lunch")->GetId());
    EXPECT_EQ(L"Lunch!", next.Find(L"Lunch")->AlertMessage());
}

TEST_F(KeptTimersTest, TheUsersOwnEndingForgetsThemUnlessTheyAreToBeKept) {
    for (const bool keepOnClose : {false, true}) {
        SCOPED_TRACE(keepOnClose);
        // Each round clears the profile itself, since the fixture clears only once around the
        // whole test.
        RegistryProbe::Clear();
        CKeptTimers keeper;
        keeper.m_utcClock = [this] { return utcNow; };
        CTimerList list;
        list.StartOrRestart(L"Tea", 240, {}, At(0));
        keeper.Keep(list);
        keeper.EndByUser(keepOnClose);
        // With keepOnClose false, EndByUser removes what Keep wrote, and the next start finds no
        // timer.
        EXPECT_EQ(keepOnClose, keeper.KeepsAny());
        EXPECT_EQ(keepOnClose ? 1u : 0u, NextStart(10).Count());
    }
}

TEST_F(KeptTimersTest, TakenBackByTheMainCountdownsRules) {
    NamedTimerOptions own{L"Feed the meter.", L"C:\\bell.wav", 30};
    timers.StartOrRestart(L"Tea", 240, {}, At(0));       // runs on
    timers.StartOrRestart(L"Parking", 3600, own, At(0)); // stopped
    timers.StartOrRestart(L"Eggs", 30, {}, At(0));       // runs out while closed
    timers.StartOrRestart(L"Meeting", 1800, {}, At(0));  // reset: ready
    timers.Find(L"Tea")->SetPlace({-800, 300});
    // All four have run 10 s when they are kept, and the next start comes 60 s after that.
    Pass(10000);
    timers.Find(L"Parking")->Countdown().Stop(At(msNow));
    timers.Find(L"Meeting")->Countdown().Reset();
    kept.Keep(timers);

    std::vector<CKeptTimers::RanOut> ranOut;
    CTimerList next = NextStart(60, &ranOut);
    ASSERT_EQ(4u, next.Count());

    const CNamedTimer* tea = next.Find(L"Tea");
    EXPECT_TRUE(tea->Countdown().IsRunning());
    // 240 s minus 10 s run minus 60 s closed gives 170000 ms.
    EXPECT_EQ(170000, tea->Countdown().RemainingMs()) << "the time closed is counted";
    ASSERT_TRUE(tea->GetPlace());
    EXPECT_EQ(-800, tea->GetPlace()->x);
    EXPECT_EQ(300, tea->GetPlace()->y);

    const CNamedTimer* parking = next.Find(L"Parking");
    EXPECT_FALSE(parking->Countdown().IsRunning());
    // A stopped timer does not count the closed time: 3600 s minus the 10 s it ran gives 3590000
    // ms.
    EXPECT_EQ(3590000, parking->Countdown().RemainingMs());
    EXPECT_EQ(own, parking->GetOptions());
    EXPECT_EQ(L"Feed the meter.", parking->AlertMessage());

    const CNamedTimer* eggs = next.Find(L"Eggs");
    EXPECT_FALSE(eggs->Countdown().IsRunning());
    // Eggs, with 30 s and 20 s left, runs out during the 60 s closed. It comes back reset to its
    // full 30 s and is reported once in ranOut instead of alerting.
    EXPECT_EQ(30000, eggs->Countdown().RemainingMs()) << "ready at its time, no alert";
    ASSERT_EQ(1u, ranOut.size());
    EXPECT_EQ(eggs->GetId(), ranOut[0].id);
    EXPECT_TRUE(ranOut[0].notice.starts_with(L"Eggs ran out at "));
    EXPECT_TRUE(ranOut[0].notice.ends_with(L" while Vantora was closed."));

    const CNamedTimer* meeting = next.Find(L"Meeting");
    EXPECT_FALSE(meeting->Countdown().IsRunning());
    EXPECT_EQ(1800000, meeting->Countdown().RemainingMs());

    // Told once: the profile now keeps the timer that ran out as ready.
    std::vector<CKeptTimers::RanOut> again;
    // The first take-back stored Eggs as ready, so a later start has nothing to report.
    NextStart(60, &again);
    EXPECT_TRUE(again.empty());
}
