// CCountdownAlerts: what the main countdown shows and sounds as it runs: the time left at each
// step, the warning before zero, and at zero the alert as set (the sound, the balloon or both;
// once, or every second until Stop) and counting on after it. It owns the alert's sound and
// balloon; the main window moves the countdown on through it and shows the rest itself.
#pragma once

#include "countdown/Countdown.h"
#include "framework/String.h"
#include "settings/AlertSound.h"
#include "tray/AlertBalloon.h"

class CVantoraDlg;

class CCountdownAlerts {
public:
    explicit CCountdownAlerts(CVantoraDlg& main) : m_main(main) {}
    CCountdownAlerts(const CCountdownAlerts&) = delete;
    CCountdownAlerts& operator=(const CCountdownAlerts&) = delete;

    // One step of the countdown at the clock's reading now, shown and sounded; what it brought.
    CCountdown::Event Tick();
    // The second of the alert that repeats until Stop.
    void Repeat();
    void ShowTimeLeft();
    // A balloon at the tray icon under the program's name.
    void ShowBalloon(const CString& text);
    // The shell took the balloon down, or the alerts ended: the next one goes at once.
    void ForgetBalloon() { m_balloon.Forget(); }
    // The WAV file the alert plays; empty for the program's own sound.
    void UseSound(const CString& file) { m_sound.Use(file); }

private:
    void ReachZero();
    void StartContinuousAlert();
    void StartCountingOn();
    void ShowCountingOn();
    void GiveWarning();
    void Deliver();

    CVantoraDlg& m_main;
    CAlertSound m_sound;
    // Not sent again while it shows.
    CAlertBalloon m_balloon;
};
