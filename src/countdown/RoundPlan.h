// CRoundPlan: times that run one after another, the whole list a number of rounds over (work and
// break: 25, 5, 25, 5, ...). It knows which run is current and what comes next; the main window
// asks it at each expiry and shows its position ("2/8"). No window code.
#pragma once

#include <string>
#include <vector>

class CRoundPlan {
public:
    CRoundPlan() = default; // no plan: the window runs its stored range
    // Times in seconds; rounds below 1 count as 1.
    CRoundPlan(std::vector<int> times, int rounds);

    bool IsEmpty() const { return m_times.empty(); }
    // How many runs the plan holds in all: every time of every round.
    int Runs() const;
    // The current run, counted from 0.
    int Position() const { return m_nPosition; }
    // The seconds of the current run; 0 without a plan.
    int CurrentSeconds() const;
    // Moves on to the next run; false, and no move, when the current run is the last.
    bool Next();
    void BackToFirst() { m_nPosition = 0; }
    const std::vector<int>& Times() const { return m_times; }
    int Rounds() const { return m_nRounds; }
    // "2/8" while a plan of more than one run is on; empty otherwise.
    std::wstring Label() const;

private:
    std::vector<int> m_times;
    int m_nRounds = 1;
    int m_nPosition = 0;
};
