// CVantoraDlg: the main timer window. It owns every run-time object of the program (tray icon,
// readouts, link buttons, settings sheet), runs the countdown on window timers and raises the
// alert when the countdown reaches zero.
#pragma once

#include <initializer_list>

#include "app/Hotkeys.h"
#include "app/KeepAwake.h"
#include "commandline/CommandLineRequest.h"
#include "controls/HyperLinkButton.h"
#include "countdown/CountdownSteps.h"
#include "countdown/RoundPlan.h"
#include "display/VTRClock.h"
#include "display/VTRTimer.h"
#include "framework/DpiRescaler.h"
#include "framework/Icon.h"
#include "framework/Time.h"
#include "menu/NewDialog.h"
#include "settings/AlertSound.h"
#include "settings/TimerSettingsPropertySheet.h"
#include "time/hightime.h"
#include "tray/SystemTray.h"
#include "tray/TaskbarProgress.h"
#include "tray/TrayProgressIcon.h"

#include <functional>

class CVantoraDlg : public CNewDialog {
public:
    explicit CVantoraDlg(CWnd* pParent = nullptr);

    // Window timers of the main window.
    static constexpr UINT_PTR IDT_CLOCK = 1218;
    static constexpr UINT_PTR IDT_DATE = 1222;
    static constexpr UINT_PTR IDT_COUNTDOWN = 1220;
    static constexpr UINT_PTR IDT_CONTINUOUS = 1134;
    // Runs while a global key is held elsewhere: the key is tried again at each tick.
    static constexpr UINT_PTR IDT_HOTKEYS = 1235;
    static constexpr UINT kHotkeyRetryMs = 5000;

    // The countdown measures elapsed time on a clock that never jumps with the wall clock and
    // keeps counting through sleep, in milliseconds; tests put their own clock here.
    std::function<ULONGLONG()> m_countdownClock = [] { return GetTickCount64(); };
    // The clock readout and the date line show the local time read from here; tests put their
    // own clock here.
    std::function<CTime()> m_wallClock = [] { return CTime::GetCurrentTime(); };

    // The notification area's small icon; it outlives the tray icon that shows it.
    CIcon m_trayImage;
    // The tray icon's picture of the countdown, drawn over m_trayImage; it outlives the tray
    // icon too. Shown when m_bTrayProgress is set; otherwise the tray icon stays plain.
    CTrayProgressIcon m_trayProgress;
    BOOL m_bTrayProgress = TRUE;
    CIcon m_captionSmallImage; // the caption's small icon, the icon's own image at the window's DPI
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
    CHighTime m_htLastTick;
    BOOL m_bRunning;
    BOOL m_bContinuous;
    BOOL m_bContinuousPlaying;
    CHighTimeSpan m_spanRemaining;
    int m_nRangeSeconds;
    CTimerSettingsPropertySheet m_TimerSettings;
    int m_nEventType;
    int m_nNotifyTimes;
    CString m_strNotifyMessage;
    HICON m_hIcon;
    // The alert balloon the shell was last given and when (on the countdown's clock), while
    // it may still be showing: emptied when the shell says it is gone, and by Stop and Reset.
    CString m_strBalloonShowing;
    ULONGLONG m_nBalloonSentAt = 0;
    // The countdown's progress on the window's taskbar button, where the shell offers it.
    CTaskbarProgress m_TaskbarProgress;
    // The Keys page's keys, held for this window while it lives.
    CHotkeys m_Hotkeys;
    // What this copy's own command line asked for; the window takes it as it opens.
    CommandLineRequest m_initialRequest;
    // The times a command line gave, run one after another; empty, the stored range runs.
    CRoundPlan m_roundPlan;
    // The warning before zero and counting on after it; the alert's sound; the request that
    // keeps the computer from sleeping while the countdown needs it.
    CCountdownSteps m_countdownSteps;
    CAlertSound m_alertSound;
    CKeepAwake m_keepAwake;
    int m_nWarnSeconds = 0;
    bool m_bKeepAwake = true;

    // Countdown.
    void OnStartStop();
    void StopTimer();
    void OnReset();
    void ResetCountdown();
    void OnTimerSettings();
    void ReadEventOptions();
    int GetRangeSeconds();
    void UpdateTrayTip(const CString& state);
    void UpdateDateText();
    void OnTimer(UINT_PTR nIDEvent);

    // Alerts.
    void DeliverAlert();
    void PlayAlertSound();
    void ShowAlertBalloon(const CString& text);
    void OnTrayBalloonGone();

    // Requests from a command line (this copy's own, or a later launch's): times, options and
    // commands. False when the window cannot take it now.
    bool TakeRequest(const CommandLineRequest& request);
    void ReadAlertOptions();
    void GiveWarning();
    void StartCountingOn();
    void ShowCountingOn();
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
    void OnTrayAbout();
    void OnTrayExit();
    void OnUpdateTrayMinimise(CCmdUI* pCmdUI);
    void OnUpdateTrayRestore(CCmdUI* pCmdUI);

    // Global keys.
    void RegisterHotkeys(BOOL bTellRefused);
    void RetryHotkeys();
    void OnHotKey(WPARAM nHotKeyId);
    void OnShowHide();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnEndSession(BOOL ending);
    // The window went to a monitor of another DPI: it takes the suggested rectangle and lays
    // itself out again at the new DPI.
    void OnDpiChanged(UINT dpi, const RECT* suggested);
    void OnFinishStartup();
    // The small icon of the caption (and of the taskbar button) is the icon's own image of the
    // small-icon size of the window's DPI; the large one is the icon as loaded.
    void SetCaptionIcons(UINT dpi);

private:
    CHighTime CountdownNow() const;
    void SetupButtons();
    void SetupTooltips();
    void AppendAboutToSystemMenu();
    void CreateTrayIcon();
    void UpdateTrayProgress();
    void ShowTrayIconForProgress();
    // The readout's text, and what tools that read it are told when that is more (by default
    // the text as far as the readout shows it).
    void ShowCountdown(const CString& text, const CString& name = CString());
    long long ShownSeconds() const;
    void StartContinuousAlert();
    BOOL BringOpenModalForward();
    HWND FindOpenModal() const;
    void LayoutButtonRows();
    void LayoutButtonRow(std::initializer_list<CHyperLinkButton*> buttons);
    void TakeTimes(const CommandLineRequest& request);
    void TakeCommand(RequestCommand command);
    bool StartNextRound();
    void BackToFirstRound();
    void TakeRangeFromSettings(int rangeBefore);
    void ShowRoundInCaption();
    void HideInTray();
    void ShowFromRequest();
    void KeepHiddenAtStart(WINDOWPOS* pos) const;

    UINT m_nDpi = 0;            // the DPI the window is laid out for
    CDpiRescaler m_dpiRescaler; // owns the fonts made for m_nDpi, once that differs from the start
    BOOL m_bKeepHiddenAtStart = FALSE; // asked to start in the tray: no showing until started
};
