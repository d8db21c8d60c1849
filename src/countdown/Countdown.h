// CCountdown: one countdown, with no window: its range and the time left, running or stopped,
// zero once or alerting every second until Stop, the warning before zero, counting on after it,
// and times that run one after another in rounds. Its owner moves it on with the time read from
// one clock and shows and sounds what each step answers; the countdown itself never touches a
// window, the registry or the shell.
#pragma once

#include "countdown/CountdownSteps.h"
#include "countdown/RoundPlan.h"
#include "time/hightime.h"

class CCountdown {
public:
    // What a step of the countdown brought, for its owner to show and sound.
    enum class Event {
        None,       // nothing changed: a tick while stopped, Start while running, ...
        Started,    // counting down from the time left
        Paused,     // stopped before zero: the time left is kept
        Counting,   // the time left went down
        Warned,     // the time left went down to the warning's mark
        Expired,    // zero came, the alert is due: see below for what the countdown does then
        CountingOn, // past zero and counting on: the time since zero went up
        AlertDue,   // alerting until Stop: the next alert is due
        Ended,      // stopped after zero: back to the full range
        NextRound,  // stopped after zero: the plan's next run began
    };

    CCountdown();

    // The range in seconds; a negative one counts as none. It is shown from the next rewind on
    // (Reset, a zero that comes once, Stop after zero): the time left now stays as it is. A
    // range of its own ends any plan of times.
    void SetRange(int seconds);
    // Times to run one after another, in rounds; the range becomes the plan's current run. An
    // empty plan leaves the range as it is.
    void SetPlan(CRoundPlan plan);
    // Whether zero alerts every second until Stop rather than once; taken at the next zero.
    void SetContinuous(bool continuous) { m_bContinuous = continuous; }
    // How long before zero the warning comes; 0 for none.
    void SetWarningSeconds(int seconds);
    // Whether the countdown goes on counting past zero; taken at the next zero.
    void SetCountOn(bool countOn) { m_steps.SetCountOn(countOn); }

    // Counts down from the time left, from now on. Started, or None while running.
    Event Start(const CHighTime& now);
    // Stops. Before zero it pauses (Paused). After zero it ends the alerts or counting on, back
    // to the full range (Ended); in a plan the next run begins at once (NextRound), and after
    // the last run the plan goes back to its first, stopped (Ended). None while stopped.
    Event Stop(const CHighTime& now);
    // Stopped with the full range, a plan back at its first run.
    void Reset();
    // Puts off the alert of a countdown that is up (or of any countdown): the alerts stop and it
    // runs the given seconds (at least one) from now, then reaches zero as before. The range
    // stays: Reset, and a zero that comes once, go back to it. Started.
    Event Snooze(int seconds, const CHighTime& now);
    // The same time again from now: the alerts stop and the current run starts from its full
    // range. Started.
    Event Restart(const CHighTime& now);
    // The full range again, running or not; a warning given may come again.
    void Rewind();
    // Stopped with leftMs to go (at most the range) of the plan's current run, or of the range
    // alone when the plan is empty: a countdown taken back as it was kept. A warning whose mark
    // already lies behind does not come.
    void PutBack(int rangeSeconds, CRoundPlan plan, long long leftMs);
    // The time read from the clock now: the time since the last step is counted. A clock that
    // went back counts as no time. At zero (Expired) the countdown, as set:
    //  - counts on past zero, still running, alerting every second until Stop or not;
    //  - alerts every second until Stop, still running, the time left held at zero;
    //  - stops with the full range; in a plan the next run begins at once, and after the last
    //    run the plan goes back to its first, stopped.
    // None while stopped, or while alerting at zero without counting on.
    Event Tick(const CHighTime& now);
    // The second of the alert that repeats has come: AlertDue while alerting until Stop, else
    // None.
    Event Repeat() const;

    bool IsRunning() const { return m_bRunning; }
    // Running before zero: the time left goes down.
    bool IsCountingDown() const { return m_bRunning && !m_steps.HasExpired(); }
    bool IsContinuous() const { return m_bContinuous; }
    // Alerting every second until Stop (and so running).
    bool IsContinuousPlaying() const { return m_bContinuousPlaying; }
    bool IsCountingOn() const { return m_steps.IsCountingOn(); }
    const CHighTimeSpan& GetRemaining() const { return m_spanRemaining; }
    // The time left in milliseconds; below zero while counting on.
    long long RemainingMs() const;
    // The part of the range left, from 1 at the full range down (a snooze longer than the range
    // counts as the full range); 0 without a range.
    double PartLeft() const;
    // How long ago zero was, while counting on; 0 otherwise.
    long long OverdueMs() const { return m_steps.OverdueMs(); }
    int GetRangeSeconds() const { return m_nRangeSeconds; }
    int GetWarningSeconds() const { return m_nWarnSeconds; }
    const CRoundPlan& GetPlan() const { return m_roundPlan; }

private:
    Event Expire(const CHighTime& now);
    // A run has ended after zero: the plan's next run begins. False, the plan back at its first
    // run and stopped, after the last run or without a plan.
    bool StartNextRound(const CHighTime& now);
    void TakeRangeOfPlan();

    CHighTime m_htLastTick;
    BOOL m_bRunning = FALSE;
    BOOL m_bContinuous = FALSE;
    BOOL m_bContinuousPlaying = FALSE;
    CHighTimeSpan m_spanRemaining;
    int m_nRangeSeconds = 0;
    int m_nWarnSeconds = 0;
    CCountdownSteps m_steps;
    CRoundPlan m_roundPlan;
};
