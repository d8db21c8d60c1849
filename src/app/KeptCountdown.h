// CKeptCountdown: the main window's countdown as the profile keeps it between runs of the
// program. The window hands it the countdown at each change of its state (never at a tick), so
// that a crash, a kill or the end of the session finds it already kept; the user's own ending
// forgets it, unless the user wants it kept. At start it gives back what was kept. While a
// countdown is kept, Windows is asked to start the program again after restarting for updates.
#pragma once

#include "app/RestartRegistration.h"
#include "countdown/Countdown.h"
#include "countdown/CountdownRecord.h"

#include <functional>
#include <optional>
#include <string>

class CKeptCountdown {
public:
    // The present moment in UTC, a FILETIME as one number; tests put their own clock here.
    std::function<long long()> m_utcClock = NowUtc;
    CRestartRegistration m_restart;

    // Writes the countdown's state when it differs from what was last written.
    void Keep(const CCountdown& countdown);
    // Whether the window is hidden in the tray: a restart by Windows starts it there again.
    void SetInTray(bool inTray);
    // Whether the profile keeps named timers too: a restart by Windows is asked for while it
    // keeps any countdown.
    void SetTimersKept(bool timersKept);
    // The user ended the program: the countdown is forgotten unless keepOnClose.
    void EndByUser(bool keepOnClose);
    // What was kept, taken back now; nothing when no sound countdown was kept.
    std::optional<ResumedCountdown> TakeBack();
    // What was kept, put back into the countdown, which runs on from now when it was running.
    std::optional<ResumedCountdown> TakeBackInto(CCountdown& countdown, const CHighTime& now);
    // "The countdown ran out at 14:05 while Vantora was closed." for a countdown that ran out
    // while the program was not running; empty otherwise.
    std::wstring RanOutNotice(const ResumedCountdown& resumed) const;

    // The record of the countdown as it stands at nowUtc.
    static CountdownRecord RecordOf(const CCountdown& countdown, long long nowUtc);
    // The plan of times a countdown taken back runs, at its position.
    static CRoundPlan PlanOf(const ResumedCountdown& resumed);
    static long long NowUtc();

private:
    void TellRestart();

    // What the profile holds as far as this window knows; nothing before the first write.
    std::optional<CountdownRecord> m_written;
    bool m_bInTray = false;
    bool m_bTimersKept = false;
};
