// CCountdownProgress: how far the countdown has come, on the window's taskbar button where the
// shell offers it and, when the user wants it, as a picture in the tray icon. The tray icon shows
// what the button shows, with the part of the range left to the millisecond; the icon is remade
// only when that changes what it shows.
#pragma once

#include "countdown/Countdown.h"
#include "framework/Icon.h"
#include "tray/SystemTray.h"
#include "tray/TaskbarProgress.h"
#include "tray/TrayProgressIcon.h"

#include <functional>

class CCountdownProgress {
public:
    explicit CCountdownProgress(CSystemTray& trayIcon) : m_trayIcon(trayIcon) {}

    // The progress on the window's taskbar button.
    CTaskbarProgress m_taskbar;
    // The notification area's small icon; it outlives the tray icon that shows it.
    CIcon m_trayImage;
    // The tray icon's picture of the countdown, drawn over m_trayImage; it outlives the tray
    // icon too. Shown when m_bTrayProgress is set; otherwise the tray icon stays plain.
    CTrayProgressIcon m_trayProgress;
    BOOL m_bTrayProgress = TRUE;
    // The named timer that reaches zero first, while one runs: the tray icon's picture follows
    // whichever of it and the main countdown ends sooner.
    std::function<const CCountdown*()> m_soonestTimer;

    // The plain picture of the tray icon: the icon's own image at the small-icon size of the
    // system's DPI (the shell shrinks nothing then), else the fallback.
    HICON LoadTrayImage(UINT iconId, HICON fallback);

    // Back at the full range, running or not.
    void Clear(const CCountdown& countdown);
    void ShowCounting(const CCountdown& countdown);
    void ShowPaused(const CCountdown& countdown);
    // Zero has come: alerting, or counting on.
    void ShowAlerting(const CCountdown& countdown);
    // The tray icon's picture again, after the user turned it on or off.
    void ShowInTray(const CCountdown& countdown);
    // The picture is there to be seen: while it is on, a countdown that runs brings the icon into
    // the notification area, where it stays, as after a balloon. Asked once: a shell that is not
    // up yet gets the icon when its taskbar comes.
    void BringTrayIconOut(const CCountdown& countdown);

private:
    CSystemTray& m_trayIcon;
};
