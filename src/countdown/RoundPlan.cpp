/*
 * Walks one position through the time list repeated once per round; Next stops at the last run and
 * never wraps.
 */
#include "countdown/RoundPlan.h"

#include <utility>

CRoundPlan::CRoundPlan(std::vector<int> times, int rounds)
    : m_times(std::move(times)), m_nRounds(rounds < 1 ? 1 : rounds) {}

int CRoundPlan::Runs() const {
    return static_cast<int>(m_times.size()) * m_nRounds;
}

int CRoundPlan::CurrentSeconds() const {
    if (IsEmpty())
        return 0;
    // Times {25, 5} over 4 rounds: position 3 gives 3 % 2 = 1, so 5 seconds, and Label shows 4/8.
    return m_times[static_cast<size_t>(m_nPosition) % m_times.size()];
}

bool CRoundPlan::Next() {
    if (m_nPosition + 1 >= Runs())
        return false;
    ++m_nPosition;
    return true;
}

std::wstring CRoundPlan::Label() const {
    if (Runs() < 2)
        return std::wstring();
    return std::to_wstring(m_nPosition + 1) + L"/" + std::to_wstring(Runs());
}
