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
    // Window timers of the main window: the step of every running timer, and the second of the
    // alerts that repeat until Stop.
    static constexpr UINT_PTR IDT_TICK = 1240;
    static constexpr UINT_PTR IDT_REPEAT = 1241;

    explicit CNamedTimers(CVantoraDlg& main);
    ~CNamedTimers();
    CNamedTimers(const CNamedTimers&) = delete;
    CNamedTimers& operator=(const CNamedTimers&) = delete;

    CTimerList m_list;
    CKeptTimers m_kept;

    // At start: the timers an end the user did not choose left running or stopped come back,
    // each in its window where it was; one that ran out meanwhile is told once, with no alert.
    void TakeBack();
    // A request that names a timer: start or restart it, a command on it, or close it. Empty
    // when done, else what to tell the asker: no timer of that name, or the limit.
    std::wstring Take(const CommandLineRequest& request);
    // The main window's timer messages of the named timers; false for the main window's own.
    bool OnTimer(UINT_PTR id);
    // The main settings changed: the timers follow them from their next zero on.
    void FollowSettings();
    void SetTopMost(bool topMost);
    // The user ends the program: the timers are forgotten unless running countdowns are kept.
    void EndByUser(bool keepOnClose);
    // The session ends or the program closes: where the windows stand is kept.
    void KeepPlaces();

    // For the tray: a tip line for each running timer, soonest first; the running timer that
    // reaches zero first (nothing when none runs); an item for each timer in the menu, running
    // ones checked; and the timer an item of the menu brings forward.
    std::vector<std::wstring> TipLines() const;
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
    void Step(CNamedTimer& timer, CCountdown::Event event);
    void Alert(CNamedTimer& timer);
    void Warn(CNamedTimer& timer);
    void PlayTimerSound(const CNamedTimer& timer, Entry& entry);
    void OpenWindow(CNamedTimer& timer);
    void Show(const CNamedTimer& timer);
    CNamedTimer* TimerOf(const CTimerWnd& window);
    // After a change of any timer's state: kept, the window timers running as needed, and the
    // tray told.
    void Changed();
    void UpdateTicking();
    CHighTime Now() const;

    CVantoraDlg& m_main;
    std::map<int, Entry> m_entries; // by the timer's id
    // Windows of closed timers: a window closed by its own close box is still in its message
    // handler, so the object goes only at the next step from outside it.
    std::vector<std::unique_ptr<CTimerWnd>> m_closedWindows;
};
