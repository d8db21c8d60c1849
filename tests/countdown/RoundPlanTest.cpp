// The round plan: the order of the runs over the rounds, its end, going back to the first and the
// position it tells.
#include "countdown/RoundPlan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Every run's seconds and label, from the first until Next says the plan is over.
void Walk(CRoundPlan& plan, std::vector<int>& seconds, std::vector<std::wstring>& labels) {
    do {
        seconds.push_back(plan.CurrentSeconds());
        labels.push_back(plan.Label());
    } while (plan.Next());
}
} // namespace

TEST(RoundPlan, WorkAndBreakRunInTurnForEveryRound) {
    CRoundPlan plan({1500, 300}, 4);
    EXPECT_EQ(8, plan.Runs());
    std::vector<int> seconds;
    std::vector<std::wstring> labels;
    Walk(plan, seconds, labels);
    EXPECT_EQ((std::vector<int>{1500, 300, 1500, 300, 1500, 300, 1500, 300}), seconds);
    EXPECT_EQ(
        (std::vector<std::wstring>{L"1/8", L"2/8", L"3/8", L"4/8", L"5/8", L"6/8", L"7/8", L"8/8"}),
        labels);
    // At the end it stays on the last run until told to go back.
    EXPECT_FALSE(plan.Next());
    EXPECT_EQ(7, plan.Position());
    plan.BackToFirst();
    EXPECT_EQ(0, plan.Position());
    EXPECT_EQ(1500, plan.CurrentSeconds());
    EXPECT_EQ(L"1/8", plan.Label());
}

TEST(RoundPlan, PlansOfOneRunNeedNoLabel) {
    struct Case {
        std::vector<int> times;
        int rounds;
        int runs;
        std::wstring label;
    };
    for (const Case& c :
         {Case{{600}, 1, 1, L""}, Case{{600}, 0, 1, L""}, Case{{600}, -3, 1, L""},
          Case{{600}, 3, 3, L"1/3"}, Case{{60, 30, 10}, 1, 3, L"1/3"}, Case{{}, 5, 0, L""}}) {
        CRoundPlan plan(c.times, c.rounds);
        EXPECT_EQ(c.runs, plan.Runs());
        EXPECT_EQ(c.label, plan.Label());
        EXPECT_EQ(c.times.empty(), plan.IsEmpty());
        EXPECT_EQ(c.times.empty() ? 0 : c.times[0], plan.CurrentSeconds());
    }
}

TEST(RoundPlan, NoPlanHasNothingToRun) {
    CRoundPlan plan;
    EXPECT_TRUE(plan.IsEmpty());
    EXPECT_EQ(0, plan.Runs());
    EXPECT_EQ(0, plan.CurrentSeconds());
    EXPECT_FALSE(plan.Next());
    EXPECT_EQ(0, plan.Position());
}
