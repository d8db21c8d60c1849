// CVantoraDlg: the main timer window. It owns every run-time object of the program (tray icon,
// readouts, link buttons, settings sheet), drives its countdown on window timers and shows what
// the countdown answers; its alerts and the "Time is up" window are steps of their own.
#pragma once

#include "app/CountdownAlerts.h"
#include "app/GlobalKeys.h"
#include "app/KeepAwake.h"
#include "app/KeptCountdown.h"
#include "app/NamedTimers.h"
#include "app/RequestHandler.h"
#include "app/TimesUp.h"
#include "app/TrayMenu.h"
#include "commandline/CommandLineRequest.h"
#include "controls/HyperLinkButton.h"
#include "countdown/Countdown.h"
#include "display/VTRClock.h"
#include "display/VTRTimer.h"
#include "framework/DpiRescaler.h"
#include "framework/Icon.h"
#include "framework/Time.h"
#include "menu/NewDialog.h"
#include "settings/AlertSound.h"
#include "settings/TimerSettingsPropertySheet.h"
#include "time/hightime.h"
#include "tray/AlertBalloon.h"
#include "tray/SystemTray.h"
#include "tray/CountdownProgress.h"

#include <functional>
#include <optional>

class CVantoraDlg : public CNewDialog {
public:
    explicit CVantoraDlg(CWnd* pParent = nullptr);

    // Window timers of the main window.
    static constexpr UINT_PTR IDT_CLOCK = 1218;
    static constexpr UINT_PTR IDT_DATE = 1222;
    static constexpr UINT_PTR IDT_COUNTDOWN = 1220;
    static constexpr UINT_PTR IDT_CONTINUOUS = 1134;
    // Runs while a global key is held elsewhere: the key is tried again at each tick.
    static constexpr UINT_PTR IDT_HOTKEYS = CGlobalKeys::IDT_RETRY;

    // The countdown measures elapsed time on a clock that never jumps with the wall clock and
    // keeps counting through sleep, in milliseconds; tests put their own clock here.
    std::function<ULONGLONG()> m_countdownClock = [] { return GetTickCount64(); };
    // The clock readout and the date line show the local time read from here; tests put their
    // own clock here.
    std::function<CTime()> m_wallClock = [] { return CTime::GetCurrentTime(); };

    CIcon m_captionSmallImage; // the caption's small icon, the icon's own image at the window's DPI
    // The countdown's progress on the window's taskbar button, where the shell offers it, and
    // in the tray icon's picture, whose icons outlive the tray icon that shows them.
    CCountdownProgress m_progress{m_TrayIcon};
    CSystemTray m_TrayIcon;
    CString m_strHomePageURL;
    CString m_strDonateURL;
    BOOL m_bAlwaysOnTop;
    BOOL m_bStartupFinished = FALSE;
    CHyperLinkButton m_btnAlwaysOnTop;
    CHyperLinkButton m_btnHelp;
    CHyperLinkButton m_btnDonate;
    CHyperLinkButton m_btnClockSettings;
    CHyperLinkButton m_btnStartStop;
    CHyperLinkButton m_btnReset;
    CHyperLinkButton m_btnTimerSettings;
    CVTRClock m_Clock;
    CTime m_timeNow;
    CString m_strDate;
    CVTRTimer m_Timer;
    // The countdown the window shows: its range, time left and state, the warning, counting on
    // and the times a command line gave, run one after another.
    CCountdown m_countdown;
    CTimerSettingsPropertySheet m_TimerSettings;
    int m_nEventType;
    int m_nNotifyTimes;
    CString m_strNotifyMessage;
    HICON m_hIcon;
    // The Keys page's keys, held for this window while it lives.
    CGlobalKeys m_Hotkeys;
    // What this copy's own command line asked for; the window takes it as it opens.
    CommandLineRequest m_initialRequest;
    // Does what a command line asks of the window, this copy's or a later launch's.
    CRequestHandler m_requests{*this};
    // The request that keeps the computer from sleeping while the countdown needs it.
    CKeepAwake m_keepAwake;
    bool m_bKeepAwake = true;
    // The countdown as the profile keeps it, written at each change of its state.
    CKeptCountdown m_keptCountdown;
    // The named timers beside the main countdown, each in a window of its own.
    CNamedTimers m_namedTimers{*this};
    // The tray icon's popup menu and its commands.
    CTrayMenu m_trayMenu{*this};
    // What the countdown shows and sounds as it runs down and at zero.
    CCountdownAlerts m_alerts{*this};
    // The "Time is up" window, listing the countdowns that are up.
    CTimesUp m_timesUp{*this};

    // Countdown.
    void OnStartStop();
    void StopTimer();
    void OnReset();
    void OnTimerSettings();
    void ReadEventOptions();
    int GetRangeSeconds();
    void UpdateTrayTip(const CString& state);
    // The tip and the picture of the tray icon again, after a named timer changed.
    void ShowTimersInTray();
    // "New Timer...": a named timer started from a small dialog.
    void OnNewTimer();
    // Puts off the alert of the countdown while it is up: the snooze time counts down, then zero
    // alerts again.
    void OnSnooze(int seconds);
    // Snoozed for the seconds given, else restarted with the same time: the alerts end and the
    // countdown runs again from now, whether it was up or not.
    void RunAgain(std::optional<int> snoozeSeconds);
    void UpdateDateText();
    void OnTimer(UINT_PTR nIDEvent);
    void KeepCountdown();

    void OnTrayBalloonGone();

    // Requests from a command line (this copy's own, or a later launch's): times, options and
    // commands. False when the window cannot take it now.
    bool TakeRequest(const CommandLineRequest& request);
    void ReadAlertOptions();
    void UpdateKeepAwake();

    // Window commands.
    void OnAlwaysOnTop();
    void SetTopMost(BOOL topMost);
    void OnHomePage();
    void OnDonate();
    void OnAbout();
    void OnHelp();
    void OnClockSettings();
    void OnExit();
    void OnTrayMinimise();
    void OnTrayRestore();
    // While a dialog of the program holds the window disabled, that dialog comes forward in
    // place of anything that would act behind its back: TRUE then.
    BOOL BringOpenModalForward();

    // Global keys.
    void RegisterHotkeys(BOOL bTellRefused);
    void OnHotKey(WPARAM nHotKeyId);
    void OnShowHide();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnClose();
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT nType, int cx, int cy);
    void OnEndSession(BOOL ending);
    // The window went to a monitor of another DPI: it takes the suggested rectangle and lays
    // itself out again at the new DPI.
    void OnDpiChanged(UINT dpi, const RECT* suggested);
    void OnFinishStartup();
    // The small icon of the caption (and of the taskbar button) is the icon's own image of the
    // small-icon size of the window's DPI; the large one is the icon as loaded.
    void SetCaptionIcons(UINT dpi);

public:
    // The main countdown's readout, caption and buttons, as its alerts show them.
    CHighTime CountdownNow() const;
    void ShowStarted();
    void ResetCountdown();
    void ShowRoundInCaption();
    // The time left as the readout shows it, the milliseconds beyond its right edge.
    CString RemainingText() const;
    // The readout's text, and what tools that read it are told when that is more (by default
    // the text as far as the readout shows it).
    void ShowCountdown(const CString& text, const CString& name = CString());

private:
    void SetupButtons();
    void SetupTooltips();
    void AppendAboutToSystemMenu();
    void CreateTrayIcon();
    // The link buttons' rows, laid out for the buttons' size at the window's DPI.
    void LayoutButtonRows();
    void TakeRangeFromSettings(int rangeBefore);
    void TakeBackKeptCountdown();
    void EndByUser();

    CString m_strTrayTip = L"Vantora"; // the main countdown's part of the tray tip
    UINT m_nDpi = 0;                   // the DPI the window is laid out for
    CDpiRescaler m_dpiRescaler; // owns the fonts made for m_nDpi, once that differs from the start
};
