// CNamedTimers: the named timers at work beside the main countdown: their list, a compact window
// for each, their alerts at the program's one tray icon, and their keeping in the profile. One
// window timer of the main window moves them all on; the main window hands it what the user and
// other programs ask of them, and asks it for the lines of the tray's tip and menu.
#pragma once

#include "commandline/CommandLineRequest.h"
#include "settings/AlertSound.h"
#include "timers/KeptTimers.h"
#include "timers/TimerList.h"
#include "timers/TimerWnd.h"
#include "tray/AlertBalloon.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMenu;
class CVantoraDlg;

class CNamedTimers : public CTimerWnd::Owner {
public:
    // The step of every running timer is the main window's clock tick: one wake-up ten times a
    // second moves the clock and all the timers on, rather than one more timer of their own.
    static constexpr UINT_PTR IDT_TICK = 1218;
    // Window timer of the main window: the second of the alerts that repeat until Stop.
    static constexpr UINT_PTR IDT_REPEAT = 1241;
    // Opens the windows of the timers taken back at start, a few at a time, once the main window
    // has painted itself.
    static constexpr UINT_PTR IDT_OPEN_WINDOWS = 1242;
    // Posted, never set: the objects of windows closed by their own close box go once the
    // window's last message has been handled.
    static constexpr UINT_PTR IDT_RELEASE_CLOSED = 1243;

    explicit CNamedTimers(CVantoraDlg& main);
    ~CNamedTimers();
    CNamedTimers(const CNamedTimers&) = delete;
    CNamedTimers& operator=(const CNamedTimers&) = delete;

    CTimerList m_list;
    CKeptTimers m_kept;

    // At start: the timers an end the user did not choose left running or stopped come back
    // into the list, so that their names are known to the first request; one that ran out
    // meanwhile is told once, with no alert. Their windows wait for OpenTakenBackWindows.
    void TakeBack();
    // After the main window's first picture: the windows of the timers taken back open where
    // they were, a few at each timer message, so that the main window answers in between. A
    // timer asked for before its turn gets its window at once.
    void OpenTakenBackWindows();
    bool AnyWindowWaiting() const { return !m_windowsWaiting.empty(); }
    // A request that names a timer: start or restart it, a command on it, or close it. Empty
    // when done, else what to tell the asker: no timer of that name, or the limit.
    std::wstring Take(const CommandLineRequest& request);
    // The main window's timer messages of the named timers; false for the main window's own,
    // the clock's tick among them, which moves the timers on before the clock.
    bool OnTimer(UINT_PTR id);
    // The main settings changed: the timers follow them from their next zero on.
    void FollowSettings();
    void SetTopMost(bool topMost);
    // The user ends the program: the timers are forgotten unless running countdowns are kept.
    void EndByUser(bool keepOnClose);
    // The session ends or the program closes: where the windows stand is kept.
    void KeepPlaces();

    // For the tray: a tip line for each running timer, soonest first, as they were when the tray
    // last followed the timers (at most once a second while only their seconds change); the
    // running timer that reaches zero first (nothing when none runs); an item for each timer in the
    // menu, running ones checked; and the timer an item of the menu brings forward.
    const std::vector<std::wstring>& TipLines() const { return m_tipLines; }
    // The main countdown's own line of the tip changed: the timers' lines are made now, so that
    // the shell gets both in one call. While that line changes every second, the timers leave
    // the tip to it.
    void MainTipChanged();
    const CCountdown* Soonest() const;
    void AddToTrayMenu(CMenu& menu) const;
    bool BringForward(UINT menuId);
    // Whether a timer is up (alerting until Stop, or counting on); the tray's Snooze puts off
    // every one that is.
    bool AnyUp() const;
    void SnoozeAllUp(int seconds);
    static bool IsTimerItem(UINT menuId);

    CTimerWnd* WindowOf(int id);
    const CCountdown* CountdownOf(int id) const;

    // What the "Time is up" window asks of a timer by its id. Its row may be a zero that came
    // once, or one while the program was closed: Snooze and Restart run the timer again whether it
    // is up or not; Stop ends an alert or counting on as the Stop button does after zero.
    void SnoozeTimer(int id, int seconds);
    void RestartTimer(int id);
    void StopTimer(int id);

    // "New Timer...": the dialog checks what the user typed; the limit of timers is told here.
    void AskForNew();
    // Ctrl+N, wherever the focus is in the window.
    static bool IsNewTimerKey(const MSG& message, HWND window);

private:
    struct Entry {
        std::unique_ptr<CTimerWnd> window;
        CAlertSound sound;
        CAlertBalloon balloon;
    };

    // CTimerWnd::Owner
    void OnTimerStartStop(CTimerWnd& window) override;
    void OnTimerReset(CTimerWnd& window) override;
    void OnTimerClose(CTimerWnd& window) override;
    void OnTimerMinimised(CTimerWnd&) override {}

    std::wstring StartOrRestart(const CommandLineRequest& request);
    std::wstring Command(CNamedTimer& timer, const CommandLineRequest& request);
    void Snooze(CNamedTimer& timer, int seconds);
    // Snoozed for the seconds given, else restarted: the alerts end and it runs from now.
    void RunAgain(CNamedTimer& timer, std::optional<int> snoozeSeconds);
    void StartStop(CNamedTimer& timer);
    void Close(int id);
    void Tick();
    void Step(CNamedTimer& timer, CCountdown::Event event);
    void ShowInTray();
    void MakeTipLines();
    bool TrayIsDue() const;
    std::vector<std::wstring> CurrentTipLines() const;
    void Alert(CNamedTimer& timer);
    void Warn(CNamedTimer& timer);
    void PlayTimerSound(const CNamedTimer& timer, Entry& entry);
    void OpenWindow(CNamedTimer& timer);
    void OpenWaitingWindows(size_t count);
    // The timer's window, opened now if it was waiting for its turn after start.
    CTimerWnd* OpenedWindowOf(CNamedTimer& timer);
    void Reset(CNamedTimer& timer);
    void Show(const CNamedTimer& timer);
    CNamedTimer* TimerOf(const CTimerWnd& window);
    // After a change of any timer's state: kept, the window timers running as needed, and the
    // tray told.
    void Changed();
    void UpdateTicking();
    CHighTime Now() const;

    CVantoraDlg& m_main;
    bool m_bTicking = false;       // a timer runs down or counts on
    ULONGLONG m_nTrayShownAt = 0;  // by the countdown clock
    bool m_bMainShowedTip = false; // the last lines were made for the main countdown's change
    std::vector<std::wstring> m_tipLines;
    std::map<int, Entry> m_entries; // by the timer's id
    // Windows of closed timers: a window closed by its own close box is still in its message
    // handler, so the object goes only at the next step from outside it.
    std::vector<std::unique_ptr<CTimerWnd>> m_closedWindows;
    // Ids of the timers taken back whose windows are not open yet, in the list's order.
    std::vector<int> m_windowsWaiting;
};
