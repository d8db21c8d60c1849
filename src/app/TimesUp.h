// CTimesUp: the "Time is up" window at work, when the Alerts page asks for it. After each change
// of a countdown's state it lists every countdown that is up (the main countdown and the named
// timers alerting or counting on after zero, and those that ran out while the program was closed)
// and brings the window up, without the focus, when one more has run out. What the user asks
// there it does to the right countdown, through the main window and the named timers, as their
// own buttons would; the window then follows the countdowns, as it does for any other change.
#pragma once

#include "alerts/TimeIsUpWnd.h"

#include <map>
#include <memory>
#include <vector>

class CCountdown;
class CVantoraDlg;

class CTimesUp : public CTimeIsUpWnd::Owner {
public:
    // The main countdown's row; the named timers' ids are above it.
    static constexpr int kMainCountdownId = 0;

    explicit CTimesUp(CVantoraDlg& main);
    ~CTimesUp();
    CTimesUp(const CTimesUp&) = delete;
    CTimesUp& operator=(const CTimesUp&) = delete;

    // After any change of a countdown's state, and of the settings: the rows again; a countdown
    // newly up brings the window up on the monitor of its own window.
    void Follow();
    // The countdown reached zero. One that is not up after it (its alert came once, nothing
    // counts on) is listed all the same until the user acts on it, or starts, stops or resets it:
    // the window is there for the zero nobody saw.
    void ReachedZero(int id);
    // A countdown that ran out at ranOutUtc while the program was closed, taken back at start:
    // listed the same way, with no sound.
    void RanOutWhileClosed(int id, long long ranOutUtc);
    // The countdown was reset: a zero listed as above is done.
    void Dismiss(int id);
    // A tick of a timer that runs anyway: the "ago" moves on once a second while shown.
    void OnClockTick();
    // The main window ends: so does this one, its snooze choice kept.
    void End();

    // The window, once made; null before any countdown was up with the setting on.
    CTimeIsUpWnd* GetWindow() const { return m_window.get(); }

private:
    // CTimeIsUpWnd::Owner
    void OnSnooze(const std::vector<int>& ids, unsigned seconds) override;
    void OnRestart(const std::vector<int>& ids) override;
    void OnStop(const std::vector<int>& ids) override;
    void OnCloseAll(const std::vector<int>& ids) override;

    // A zero listed although its countdown is not up: when it was, whether the program was
    // closed then, and whether the countdown ran on (the next time of a plan) after it.
    struct Notice {
        long long ranOutUtc = 0;
        bool whileClosed = false;
        bool runningAfter = false;
    };

    bool IsOn() const;
    long long NowUtc() const;
    std::vector<TimeIsUpRow> RowsUpNow();
    void AddRow(std::vector<TimeIsUpRow>& rows, int id, const std::wstring& name,
                const CCountdown& countdown);
    void ForgetAllBut(const std::vector<int>& ids);
    HWND WindowOfCountdown(int id);
    CTimeIsUpWnd* Window();
    void KeepSnoozeChoice();
    // Whether the row is a notice only; it is taken off the list either way.
    bool TakeNotice(int id);
    void Act(const std::vector<int>& ids, void (CTimesUp::*action)(int id, bool notice));
    void Snooze(int id, bool notice);
    void Restart(int id, bool notice);
    void Stop(int id, bool notice);

    CVantoraDlg& m_main;
    std::unique_ptr<CTimeIsUpWnd> m_window;
    // When each countdown that is up ran out (UTC), from the step that saw it up first.
    std::map<int, long long> m_ranOut;
    std::map<int, Notice> m_notices;
    unsigned m_nSnoozeSeconds = 0; // of the snooze the user asked for last
    long long m_nShownSecond = -1; // the UTC second the "ago" was last moved on for
    bool m_bEnded = false;
};
