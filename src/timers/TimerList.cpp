/*
 * Keeps the named timers as uniquely owned objects in creation order and hands out plain pointers
 * to them. StartOrRestart and Adopt both apply the list's stored main settings, so a timer added
 * after Follow still takes them, while Follow also passes new settings to every timer already
 * there. Tick and Repeat walk all timers in creation order and report, by id, only those with
 * something to say. Ids come from FreeId, and Adopt refuses any id already taken, so no two timers
 * share one.
 */
#include "timers/TimerList.h"

#include "timers/TimerName.h"

#include <algorithm>

std::wstring CTimerList::LimitText() {
    return L"At most " + std::to_wstring(kMaxTimers) + L" timers can run at once.";
}

CTimerList::StartResult CTimerList::StartOrRestart(const std::wstring& name, int seconds,
                                                   const NamedTimerOptions& options,
                                                   const CHighTime& now) {
    StartResult result;
    // Find ignores case, so "TEA" restarts a timer named "tea", and that timer keeps its first
    // spelling.
    CNamedTimer* timer = Find(name);
    if (!timer) {
        // The limit holds only for a new timer; an existing one can be restarted even when the
        // list is full.
        if (m_timers.size() >= kMaxTimers) {
            result.error = LimitText();
            return result;
        }
        m_timers.push_back(std::make_unique<CNamedTimer>(FreeId(), name, seconds));
        timer = m_timers.back().get();
        result.created = true;
    }
    // Options must be set before Follow, because Follow takes the warning from the timer's own
    // options. Follow then replaces the settings that SetOptions applied again with the list's
    // settings.
    timer->SetOptions(options);
    timer->Follow(m_mainSettings);
    timer->StartFor(seconds, now);
    result.timer = timer;
    return result;
}

bool CTimerList::Adopt(std::unique_ptr<CNamedTimer> timer) {
    // Ids below 1 are refused, since FreeId never gives them. A refused timer is destroyed when
    // the parameter goes out of scope.
    if (!timer || timer->GetId() <= 0 || m_timers.size() >= kMaxTimers || FindId(timer->GetId()) ||
        Find(timer->GetName()))
        return false;
    timer->Follow(m_mainSettings);
    m_timers.push_back(std::move(timer));
    return true;
}

CNamedTimer* CTimerList::Find(const std::wstring& name) {
    for (const auto& timer : m_timers)
        if (TimerName::Same(timer->GetName(), name))
            return timer.get();
    return nullptr;
}

const CNamedTimer* CTimerList::Find(const std::wstring& name) const {
    return const_cast<CTimerList*>(this)->Find(name);
}

CNamedTimer* CTimerList::FindId(int id) {
    for (const auto& timer : m_timers)
        if (timer->GetId() == id)
            return timer.get();
    return nullptr;
}

const CNamedTimer* CTimerList::FindId(int id) const {
    return const_cast<CTimerList*>(this)->FindId(id);
}

bool CTimerList::Remove(int id) {
    const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                    [id](const auto& timer) { return timer->GetId() == id; });
    if (found == m_timers.end())
        return false;
    // Erasing destroys the timer, so pointers to it from Find or All no longer hold. The other
    // timers stay where they are, because only their owning pointers move.
    m_timers.erase(found);
    return true;
}

std::vector<const CNamedTimer*> CTimerList::All() const {
    std::vector<const CNamedTimer*> all;
    for (const auto& timer : m_timers)
        all.push_back(timer.get());
    return all;
}

// Every running timer reads the same clock, so the one with the least time left reaches zero
// first.
std::vector<const CNamedTimer*> CTimerList::SoonestFirst() const {
    std::vector<const CNamedTimer*> order = All();
    // Running timers come before stopped ones. Among running timers, less time left comes first,
    // so counting-on ones with negative time lead. Running A at 5000 ms, stopped B and running C
    // at -2000 ms give C, A, B.
    std::stable_sort(order.begin(), order.end(), [](const CNamedTimer* a, const CNamedTimer* b) {
        const bool aRuns = a->Countdown().IsRunning();
        const bool bRuns = b->Countdown().IsRunning();
        if (aRuns != bRuns)
            return aRuns;
        // Two stopped timers compare equal, so stable_sort leaves them in creation order.
        return aRuns && a->Countdown().RemainingMs() < b->Countdown().RemainingMs();
    });
    return order;
}

void CTimerList::Follow(const MainTimerSettings& settings) {
    m_mainSettings = settings;
    for (const auto& timer : m_timers)
        timer->Follow(settings);
}

std::vector<CTimerList::TimerEvent> CTimerList::Tick(const CHighTime& now) {
    std::vector<TimerEvent> events;
    for (const auto& timer : m_timers) {
        const CCountdown::Event event = timer->Countdown().Tick(now);
        if (event != CCountdown::Event::None)
            events.push_back({timer->GetId(), event});
    }
    return events;
}

std::vector<CTimerList::TimerEvent> CTimerList::Repeat() const {
    std::vector<TimerEvent> events;
    for (const auto& timer : m_timers)
        if (timer->Countdown().Repeat() == CCountdown::Event::AlertDue)
            events.push_back({timer->GetId(), CCountdown::Event::AlertDue});
    return events;
}

// The smallest id no timer has, so that the profile's subsections keep small numbers.
int CTimerList::FreeId() const {
    // With ids 1, 2 and 4 in use, this gives 3.
    for (int id = 1;; ++id)
        if (!FindId(id))
            return id;
}
