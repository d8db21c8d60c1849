// CKeptTimers: the named timers as the profile keeps them between runs of the program. The owner
// hands it the list after each change of a timer's state (started, stopped, reset, ran out,
// closed, its window moved; never at a tick): it writes what changed and deletes what is gone, so
// that a crash, a kill or the end of the session finds every timer already kept. At start it
// takes them back by the main countdown's rules. The user's own ending forgets them, unless the
// user wants running countdowns kept.
#pragma once

#include "settings/TimerListProfile.h"
#include "timers/TimerList.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CKeptTimers {
public:
    // A timer that ran out while the program was not running, to be told once.
    struct RanOut {
        int id = 0;
        std::wstring notice;     // "Tea ran out at 14:05 while Vantora was closed."
        long long ranOutUtc = 0; // when, a FILETIME as one number
    };

    // The present moment in UTC, a FILETIME as one number; tests put their own clock here.
    std::function<long long()> m_utcClock;

    CKeptTimers();

    // Writes each timer whose kept form differs from what was last written; deletes the
    // subsections of timers no longer in the list.
    void Keep(const CTimerList& timers);
    // The user ended the program: the timers are forgotten unless keepOnClose ("Keep a running
    // countdown when Vantora is closed").
    void EndByUser(bool keepOnClose);
    // Takes back what was kept into the list, now being the same moment as m_utcClock's: running
    // ones run on to the same moment, stopped ones keep their time left, and one whose zero passed
    // while the program was not running stands ready at its time, with a notice of when.
    std::vector<RanOut> TakeBack(CTimerList& timers, const CHighTime& now);
    // Whether the profile keeps any timer: a restart by Windows is worth asking for then.
    bool KeepsAny() const { return !m_written.empty(); }

    // The kept form of a timer as it stands at nowUtc.
    static KeptTimerRecord RecordOf(const CNamedTimer& timer, long long nowUtc);

private:
    // What the profile holds as far as this copy knows, by id.
    std::map<int, KeptTimerRecord> m_written;
};
