// CTimerList: the named timers that run beside the main countdown: at most kMaxTimers, never two
// of one name (names compared without regard to case). It starts a timer by name, creating it
// or restarting the one there is; finds and removes them; orders them soonest first for the
// tray; and moves every one of them on by one reading of the clock, so that one window timer
// drives them all.
#pragma once

#include "timers/NamedTimer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTimerList {
public:
    static constexpr size_t kMaxTimers = 30;

    // What happened to one timer at a step of the clock.
    struct TimerEvent {
        int id = 0;
        CCountdown::Event event = CCountdown::Event::None;

        bool operator==(const TimerEvent&) const = default;
    };

    // What StartOrRestart did.
    struct StartResult {
        CNamedTimer* timer = nullptr; // the timer started; null when refused
        bool created = false;         // a new timer rather than one restarted
        std::wstring error;           // why it was refused
    };

    // "At most 30 timers can run at once.": why a timer beyond the limit is refused.
    static std::wstring LimitText();

    // Starts the timer of that name for the given seconds from now, with these options: the one
    // there is restarts with the new time, else a new one is made, unless kMaxTimers run
    // already. The name must be clean (TimerName::Clean).
    StartResult StartOrRestart(const std::wstring& name, int seconds,
                               const NamedTimerOptions& options, const CHighTime& now);
    // Takes in a timer as it was kept; false (and it is dropped) when its id or its name is
    // taken already or the list is full.
    bool Adopt(std::unique_ptr<CNamedTimer> timer);

    CNamedTimer* Find(const std::wstring& name);
    const CNamedTimer* Find(const std::wstring& name) const;
    CNamedTimer* FindId(int id);
    const CNamedTimer* FindId(int id) const;
    // The user closed it: it is gone. False when there is no timer of that id.
    bool Remove(int id);
    void Clear() { m_timers.clear(); }

    size_t Count() const { return m_timers.size(); }
    bool IsEmpty() const { return m_timers.empty(); }
    // In the order they were made.
    std::vector<const CNamedTimer*> All() const;
    // Soonest first: running ones by the moment they reach zero (those past it first), then the
    // stopped ones in the order they were made.
    std::vector<const CNamedTimer*> SoonestFirst() const;

    // Every timer's settings where it has none of its own; from their next zero on.
    void Follow(const MainTimerSettings& settings);
    // Moves every running timer on to this reading of the clock; answers what happened to each
    // one for which anything did.
    std::vector<TimerEvent> Tick(const CHighTime& now);
    // The second of the repeating alert: the timers alerting until Stop (AlertDue each).
    std::vector<TimerEvent> Repeat() const;

private:
    int FreeId() const;

    std::vector<std::unique_ptr<CNamedTimer>> m_timers;
    MainTimerSettings m_mainSettings;
};
