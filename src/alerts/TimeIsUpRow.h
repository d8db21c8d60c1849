// TimeIsUpRow: one countdown that is up, as the "Time is up" window lists it. The window keeps
// nothing else of a countdown: its owner says which are up and acts on them.
#pragma once

#include <string>

struct TimeIsUpRow {
    // The owner's own key of the countdown, handed back when the user acts on the row.
    int id = 0;
    // "Countdown" for the main countdown (or its own wording), else the named timer's name.
    std::wstring name;
    // The moment it ran out, UTC, as a FILETIME's 100-nanosecond ticks since 1601.
    unsigned long long ranOutUtc = 0;
    // It ran out while the program was not running: taken back at the next start, no sound.
    bool whileClosed = false;

    bool operator==(const TimeIsUpRow&) const = default;
};
