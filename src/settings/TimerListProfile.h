// The named timers in the profile: each in a subsection of its own below "Timers", named by the
// timer's id ("Timers\3"), with its name, its time, its own message, sound, warning and program
// run at zero, where its window was, and its countdown kept as the main countdown is (the same
// values; none while it stands ready at its time). Read back at the next start as outside input:
// a subsection that does not hold together, a name used before, or more than the list takes is
// left out and deleted, one by one, never the others with it.
#pragma once

#include "countdown/CountdownRecord.h"
#include "timers/NamedTimer.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

inline constexpr wchar_t kTimersSection[] = L"Timers";

// A named timer as the profile keeps it.
struct KeptTimerRecord {
    int id = 0;
    std::wstring name;
    int seconds = 0; // the time it counts down from
    NamedTimerOptions options;
    std::optional<POINT> place;
    CountdownRecord countdown; // Ready: it stands at its time

    // Whether the values hold together as a timer this program can have made.
    bool IsSound() const;
    bool operator==(const KeptTimerRecord& other) const;
};

// "Timers\3".
std::wstring TimerSection(int id);

// Every kept timer that holds together, by id, no two of one name (the first by id stays), at
// most maxTimers; the rest are deleted from the profile.
std::vector<KeptTimerRecord> ReadKeptTimers(size_t maxTimers);
// Writes the whole subsection of the timer. False when a value could not be written.
bool WriteKeptTimer(const KeptTimerRecord& timer);
// Writes only the timer's countdown and the place of its window: what changes as it runs.
bool WriteKeptTimerState(const KeptTimerRecord& timer);
void DeleteKeptTimer(int id);
void DeleteAllKeptTimers();
