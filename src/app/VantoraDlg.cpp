#include "app/VantoraDlg.h"

#include "app/AboutDlg.h"
#include "app/ButtonRowLayout.h"
#include "app/FindOpenModal.h"
#include "countdown/CountdownTexts.h"
#include "app/BuildSettings.h"
#include "app/MainWindowPlace.h"
#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/CmdUI.h"
#include "framework/Menu.h"
#include "framework/ShellExecutor.h"
#include "framework/SoundPlayer.h"
#include "framework/WinApp.h"
#include "resource.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {
using CountdownTexts::kTimerReady;
const wchar_t kSpanFormat[] = L"%H:%M:%S %s";
const wchar_t kDefaultMessage[] = L"Timer has expired!";
constexpr UINT WM_TRAY_NOTIFY = WM_APP + 10;
// Posted at the end of OnInitDialog: the first message the shown window takes.
constexpr UINT WM_FINISH_STARTUP = WM_APP + 11;
constexpr COLORREF kUnlitColor = RGB(0, 40, 0);
constexpr LONGLONG kTicksPerMillisecond = 10000;
// Of a formatted span the readout shows hours, minutes and seconds; the milliseconds lie
// beyond its right edge.
constexpr int kShownChars = 8;
} // namespace

CVantoraDlg::CVantoraDlg(CWnd* pParent)
    : CNewDialog(IDD_VANTORA_DIALOG, pParent), m_TimerSettings(IDS_TIMER_SETTINGS, nullptr, 0) {
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    m_bAlwaysOnTop = TRUE;
    m_TimerSettings.LoadSettings();
    ReadEventOptions();
    m_countdown.SetRange(GetRangeSeconds());
    m_strHomePageURL = VANTORA_HOME_PAGE_URL;
    m_strDonateURL = VANTORA_DONATE_URL;
    m_Clock.m_timeSource = [this] { return m_wallClock(); };
}

void CVantoraDlg::DoDataExchange(CDataExchange* pDX) {
    CNewDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BTN_ALWAYS_ON_TOP, m_btnAlwaysOnTop);
    DDX_Control(pDX, IDC_BTN_HELP, m_btnHelp);
    DDX_Control(pDX, IDC_BTN_DONATE, m_btnDonate);
    DDX_Control(pDX, IDC_BTN_CLOCK_SETTINGS, m_btnClockSettings);
    DDX_Control(pDX, IDC_CLOCK_DISPLAY, m_Clock);
    DDX_Control(pDX, IDC_TIMER_DISPLAY, m_Timer);
    DDX_Control(pDX, IDC_BTN_START_STOP, m_btnStartStop);
    DDX_Control(pDX, IDC_BTN_RESET, m_btnReset);
    DDX_Control(pDX, IDC_BTN_TIMER_SETTINGS, m_btnTimerSettings);
}

BOOL CVantoraDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    SetupButtons();
    LayoutButtonRows();
    SetupTooltips();
    m_Clock.SetUnlitColor(kUnlitColor);
    SetTimer(IDT_CLOCK, 100);
    UpdateDateText();
    SetTimer(IDT_DATE, 6000);
    m_Timer.m_customUnlit = true;
    m_Timer.m_unlitColor = kUnlitColor;
    m_Timer.Invalidate(FALSE);
    ResetCountdown();
    AppendAboutToSystemMenu();
    SetCaptionIcons(Dpi::ForWindow(m_hWnd));
    SetTopMost(TRUE);
    CreateTrayIcon();
    m_nDpi = Dpi::ForWindow(m_hWnd);
    // Where the user left it, when that is still on a screen; else in the middle of the work area.
    OpenAtKeptPlace(*this);
    CTaskbarProgress::AcceptButtonCreated(m_hWnd);
    RegisterHotkeys(FALSE);
    TakeBackKeptCountdown();
    m_namedTimers.TakeBack();
    TakeRequest(m_initialRequest);
    PostMessage(WM_FINISH_STARTUP);
    return TRUE;
}

// Shrunk from the large image, the small icon came out blurred at every DPI above 96.
void CVantoraDlg::SetCaptionIcons(UINT dpi) {
    SetIcon(m_hIcon, TRUE);
    const BOOL loaded = m_captionSmallImage.Load(IDR_MAINFRAME, Dpi::SmallIconSize(dpi));
    SetIcon(loaded ? m_captionSmallImage.GetSafeHandle() : m_hIcon, FALSE);
}

// What nobody sees before a menu opens waits until the window has painted itself once: the
// menu icons take longer to build than the whole first picture. No menu can open before this:
// the message is queued ahead of any input.
void CVantoraDlg::OnFinishStartup() {
    if (m_bStartupFinished)
        return;
    m_bStartupFinished = TRUE;
    m_requests.StartupFinished();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_namedTimers.OpenTakenBackWindows();
    m_MenuBar.UseToolbarIcons(IDR_MAINFRAME, nullptr);
}

void CVantoraDlg::SetupButtons() {
    SetupButton(m_btnAlwaysOnTop, IDI_BTN_TOPMOST_ON, 1);
    SetupButton(m_btnHelp, IDI_BTN_HELP, 1);
    SetupButton(m_btnDonate, IDI_BTN_DONATE, 1);
    SetupButton(m_btnClockSettings, IDI_BTN_CLOCK, 1);
    SetupButton(m_btnStartStop, IDI_BTN_START, 1);
    SetupButton(m_btnReset, IDI_BTN_RESET, 1);
    SetupButton(m_btnTimerSettings, IDI_BTN_SETTINGS, 1);
}

void CVantoraDlg::SetupTooltips() {
    m_btnAlwaysOnTop.SetTooltipText(L"Always on top (Enabled)", TRUE);
    m_btnHelp.SetTooltipText(L"Get help (E)", TRUE);
    m_btnDonate.SetTooltipText(L"I want it to be more better", TRUE);
    m_btnClockSettings.SetTooltipText(L"Date/Time settings", TRUE);
    m_btnReset.SetTooltipText(L"Reset timer", TRUE);
    m_btnTimerSettings.SetTooltipText(L"Timer settings", TRUE);
}

void CVantoraDlg::AppendAboutToSystemMenu() {
    CString about;
    about.LoadString(IDS_ABOUTBOX);
    CMenu* systemMenu = GetSystemMenu(FALSE);
    if (about.IsEmpty() || !systemMenu)
        return;
    systemMenu->AppendMenu(MF_SEPARATOR);
    systemMenu->AppendMenu(MF_STRING, IDM_NEW_TIMER, L"New Timer...\tCtrl+N");
    systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
}

void CVantoraDlg::CreateTrayIcon() {
    HICON icon = m_progress.LoadTrayImage(IDR_MAINFRAME, m_hIcon);
    if (m_TrayIcon.Create(nullptr, WM_TRAY_NOTIFY, m_strTrayTip, icon, IDR_TRAYMENU, TRUE, L" ",
                          L" ", NIIF_INFO, 15))
        m_TrayIcon.SetNotifyTarget(this);
    m_TrayIcon.m_prepareMenu = [this](CMenu& menu) { m_trayMenu.Prepare(menu); };
    m_progress.m_soonestTimer = [this] { return m_namedTimers.Soonest(); };
}

BOOL CVantoraDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == CTaskbarProgress::s_nButtonCreatedMsg && message != 0) {
        m_progress.m_taskbar.OnButtonCreated(m_hWnd);
        *pResult = 0;
        return TRUE;
    }
    switch (message) {
    case WM_SYSCOMMAND:
        OnSysCommand(static_cast<UINT>(wParam), lParam);
        return TRUE;
    case WM_PAINT:
        OnPaint();
        return TRUE;
    case WM_QUERYDRAGICON:
        *pResult = reinterpret_cast<LRESULT>(OnQueryDragIcon());
        return TRUE;
    case WM_TIMER:
        if (wParam == IDT_HOTKEYS)
            m_Hotkeys.Retry(*this);
        else if (!m_namedTimers.OnTimer(wParam))
            OnTimer(wParam);
        return TRUE;
    case WM_CLOSE:
        OnClose();
        return TRUE;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_ENDSESSION:
        OnEndSession(static_cast<BOOL>(wParam));
        return TRUE;
    case WM_DESTROY:
        // Enter and Escape end the dialog without a close: the place is kept all the same.
        KeepWindowPlace(m_hWnd);
        m_timesUp.End();
        return CNewDialog::OnWndMsg(message, wParam, lParam, pResult);
    case WM_FINISH_STARTUP:
        OnFinishStartup();
        return TRUE;
    case WM_HOTKEY:
        OnHotKey(wParam);
        return TRUE;
    case WM_TRAY_NOTIFY:
        OnTrayBalloonGone();
        return TRUE;
    case WM_WINDOWPOSCHANGING:
        m_requests.KeepHiddenAtStart(reinterpret_cast<WINDOWPOS*>(lParam));
        return CNewDialog::OnWndMsg(message, wParam, lParam, pResult);
    case WM_DPICHANGED:
        if (const auto change = Dpi::ReadChange(wParam, lParam))
            OnDpiChanged(change->dpi, &change->suggested);
        *pResult = 0;
        return TRUE;
    default:
        return CNewDialog::OnWndMsg(message, wParam, lParam, pResult);
    }
}

BOOL CVantoraDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_trayMenu.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (nCode == CN_COMMAND) {
        switch (nID) {
        case IDC_BTN_START_STOP:
            return RunCommand(pHandlerInfo, [this] { OnStartStop(); });
        case IDC_BTN_RESET:
            return RunCommand(pHandlerInfo, [this] { OnReset(); });
        case IDC_BTN_TIMER_SETTINGS:
            return RunCommand(pHandlerInfo, [this] { OnTimerSettings(); });
        case IDC_BTN_HELP:
        case ID_MENU_HELP:
            return RunCommand(pHandlerInfo, [this] { OnHelp(); });
        case IDC_BTN_DONATE:
        case ID_MENU_DONATE:
            return RunCommand(pHandlerInfo, [this] { OnDonate(); });
        case ID_MENU_HOMEPAGE:
            return RunCommand(pHandlerInfo, [this] { OnHomePage(); });
        case ID_MENU_ABOUT:
            return RunCommand(pHandlerInfo, [this] { OnAbout(); });
        case ID_MENU_EXIT:
            return RunCommand(pHandlerInfo, [this] { OnExit(); });
        case IDC_BTN_CLOCK_SETTINGS:
            return RunCommand(pHandlerInfo, [this] { OnClockSettings(); });
        case IDC_BTN_ALWAYS_ON_TOP:
            return RunCommand(pHandlerInfo, [this] { OnAlwaysOnTop(); });
        default:
            break;
        }
    }
    return CNewDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Countdown --------------------------------------------------------------------------

CHighTime CVantoraDlg::CountdownNow() const {
    return CHighTime::FromTicks(static_cast<LONGLONG>(m_countdownClock()) * kTicksPerMillisecond);
}

void CVantoraDlg::OnTimer(UINT_PTR nIDEvent) {
    switch (nIDEvent) {
    case IDT_CLOCK:
        m_Clock.UpdateTime(L"%H:%M:%S");
        m_timesUp.OnClockTick();
        break;
    case IDT_DATE:
        UpdateDateText();
        break;
    case IDT_COUNTDOWN:
        // Zero is the last word of its tick: nothing else handles that tick.
        if (m_alerts.Tick() == CCountdown::Event::Expired)
            return;
        break;
    case IDT_CONTINUOUS:
        m_alerts.Repeat();
        break;
    default:
        break;
    }
    CNewDialog::OnTimer(nIDEvent);
}

CString CVantoraDlg::RemainingText() const {
    return m_countdown.GetRemaining().Format(kSpanFormat);
}

// Of ten ticks a second one changes the cells the readout shows; the other nine cost neither a
// repaint nor the call that would look for one.
void CVantoraDlg::ShowCountdown(const CString& text, const CString& name) {
    if (m_Timer.SetText(text))
        m_Timer.UpdateWindow();
    // The milliseconds follow a space, beyond the readout's right edge.
    const int shown = text.Find(L' ');
    if (!name.IsEmpty())
        m_Timer.SetAccessibleName(name);
    else
        m_Timer.SetAccessibleName(shown < 0 ? text : text.Left(std::min(shown, kShownChars)));
}

void CVantoraDlg::OnStartStop() {
    if (!m_countdown.IsRunning()) {
        m_countdown.Start(CountdownNow());
        ShowStarted();
        KeepCountdown();
        return;
    }
    const CCountdown::Event stopped = m_countdown.Stop(CountdownNow());
    if (stopped == CCountdown::Event::Paused) {
        StopTimer();
        m_progress.ShowPaused(m_countdown);
        KeepCountdown();
        return;
    }
    // Stop after zero (alerts that repeat, or counting on) ended this run: the full range again,
    // or the next run of the plan, already counting.
    ResetCountdown();
    StopTimer();
    ShowRoundInCaption();
    if (m_countdown.IsRunning())
        ShowStarted();
    KeepCountdown();
}

void CVantoraDlg::ShowStarted() {
    SetupButton(m_btnStartStop, IDI_BTN_STOP, 1);
    m_btnStartStop.SetWindowText(L"Stop");
    SetTimer(IDT_COUNTDOWN, 100);
    m_progress.ShowCounting(m_countdown);
    m_progress.BringTrayIconOut(m_countdown);
    UpdateKeepAwake();
}

// The countdown has stopped: so do its timers, and the window shows it stopped. A sound that is
// playing plays to its end.
void CVantoraDlg::StopTimer() {
    KillTimer(IDT_COUNTDOWN);
    KillTimer(IDT_CONTINUOUS);
    m_alerts.ForgetBalloon(); // the next alert starts afresh, with its own balloon
    SetupButton(m_btnStartStop, IDI_BTN_START, 1);
    m_btnStartStop.SetWindowText(L"Start");
    UpdateTrayTip(kTimerReady);
    UpdateKeepAwake();
}

void CVantoraDlg::OnReset() {
    m_countdown.Reset();
    m_timesUp.Dismiss(CTimesUp::kMainCountdownId);
    StopTimer();
    ShowRoundInCaption();
    ResetCountdown();
    KeepCountdown();
}

void CVantoraDlg::ResetCountdown() {
    m_countdown.Rewind();
    ShowCountdown(RemainingText());
    m_progress.Clear(m_countdown);
}

void CVantoraDlg::OnTimerSettings() {
    m_TimerSettings.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_USEHICON;
    m_TimerSettings.m_psh.hIcon = m_hIcon;
    m_TimerSettings.EnableStackedTabs(TRUE);
    const int rangeBefore = GetRangeSeconds();
    m_Hotkeys.Unregister();
    const bool accepted = m_TimerSettings.DoModal() == IDOK;
    if (accepted) {
        ReadEventOptions();
        TakeRangeFromSettings(rangeBefore);
        // What the user accepts is kept at once, before any message about it: Enter, Escape,
        // a killed process or a power cut must not take it back.
        m_TimerSettings.SaveSettings();
    }
    RegisterHotkeys(accepted);
}

void CVantoraDlg::ReadEventOptions() {
    CTimerSettingsTimerEventsPropertyPage* events = m_TimerSettings.GetTimerEventPage();
    m_nEventType = events->GetEventType();
    m_nNotifyTimes = events->GetNotifyTimes();
    m_strNotifyMessage = events->GetNotifyMessage();
    if (m_strNotifyMessage.IsEmpty())
        m_strNotifyMessage = kDefaultMessage;
    m_countdown.SetContinuous(m_nNotifyTimes != 0);
    ReadAlertOptions();
    m_namedTimers.FollowSettings();
}

int CVantoraDlg::GetRangeSeconds() {
    return m_TimerSettings.GetTimerRangePage()->GetTotalSeconds();
}

// The main countdown's state first, then a line for each named timer that runs, soonest first.
void CVantoraDlg::UpdateTrayTip(const CString& state) {
    const CString tip = CountdownTexts::TrayTip(state, m_countdown.GetPlan().Label());
    if (tip != m_strTrayTip)
        m_namedTimers.MainTipChanged();
    m_strTrayTip = tip;
    ShowTimersInTray();
}

void CVantoraDlg::ShowTimersInTray() {
    m_TrayIcon.SetTooltipText(CountdownTexts::WithTimerLines(m_strTrayTip, m_namedTimers.TipLines(),
                                                             CSystemTray::s_nMaxTipLength - 1));
    m_progress.ShowInTray(m_countdown);
}

void CVantoraDlg::UpdateDateText() {
    m_timeNow = m_wallClock();
    CString date = m_timeNow.Format(L"%B %d, %Y - %A");
    // The line changes once a day; setting it is a sent message and a repaint.
    if (date == m_strDate)
        return;
    m_strDate = date;
    SetDlgItemText(IDC_DATE_TEXT, m_strDate);
}

// ---- Alerts -----------------------------------------------------------------------------

// The tray icon passes on only the shell's word that the balloon is gone (closed, timed out,
// clicked, or taken down with the icon).
void CVantoraDlg::OnTrayBalloonGone() {
    m_alerts.ForgetBalloon();
}

void CVantoraDlg::ReadAlertOptions() {
    CTimerSettingsTimerAlertsPropertyPage* alerts = m_TimerSettings.GetTimerAlertsPage();
    m_countdown.SetWarningSeconds(alerts->GetWarningSeconds());
    m_countdown.SetCountOn(alerts->GetCountOn());
    m_bKeepAwake = alerts->GetKeepAwake();
    m_alerts.UseSound(alerts->GetSoundFile());
    m_progress.m_bTrayProgress = alerts->GetTrayProgress();
    if (m_hWnd) {
        UpdateKeepAwake();
        m_progress.ShowInTray(m_countdown);
        m_progress.BringTrayIconOut(m_countdown);
        m_timesUp.Follow(); // the window may have been turned on or off
    }
}

// The computer stays awake while the countdown runs down or the alert repeats, when the user
// wants it so; counting on after zero needs nothing of it.
void CVantoraDlg::UpdateKeepAwake() {
    m_keepAwake.Want(m_bKeepAwake &&
                     (m_countdown.IsCountingDown() || m_countdown.IsContinuousPlaying()));
}

// ---- Window ------------------------------------------------------------------------------

void CVantoraDlg::OnPaint() {
    if (!IsIconic()) {
        CNewDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    GetClientRect(&client);
    int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CVantoraDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

// At each change of the countdown's state, never at a tick: whatever ends the program later
// finds the countdown already kept, and the "Time is up" window lists it as it now stands.
void CVantoraDlg::KeepCountdown() {
    m_keptCountdown.Keep(m_countdown);
    m_timesUp.Follow();
}

// A countdown kept by an end the user did not choose goes on as it was; one that ran out while
// the program was not running is told once, with no alert.
void CVantoraDlg::TakeBackKeptCountdown() {
    if (const auto kept = m_keptCountdown.TakeBackInto(m_countdown, CountdownNow())) {
        ShowRoundInCaption();
        ShowCountdown(RemainingText());
        m_progress.Clear(m_countdown);
        if (m_countdown.IsRunning())
            ShowStarted();
        else if (kept->how == ResumedCountdown::How::Stopped)
            m_progress.ShowPaused(m_countdown);
        if (const std::wstring notice = m_keptCountdown.RanOutNotice(*kept); !notice.empty()) {
            m_alerts.ShowBalloon(notice.c_str());
            m_timesUp.RanOutWhileClosed(CTimesUp::kMainCountdownId, *kept->ranOutAtUtc);
            m_strTrayTip = notice.c_str(); // whole, until the next start
            ShowTimersInTray();
        }
    }
    KeepCountdown();
}

// The close box, Exit, Escape, Enter and the exit command: the user's own ending, which forgets
// the countdown unless the user wants it kept.
void CVantoraDlg::EndByUser() {
    const bool keep = m_TimerSettings.GetTimerAlertsPage()->GetKeepCountdown();
    m_keptCountdown.EndByUser(keep);
    m_namedTimers.EndByUser(keep);
}

void CVantoraDlg::OnOK() {
    EndByUser();
    CNewDialog::OnOK();
}

void CVantoraDlg::OnCancel() {
    EndByUser();
    CNewDialog::OnCancel();
}

void CVantoraDlg::OnClose() {
    EndByUser();
    m_TimerSettings.SaveSettings();
    KeepWindowPlace(m_hWnd);
    m_keepAwake.Want(false);
    CNewDialog::OnClose();
}

// Windows may end the session without closing the window: keep what the user accepted.
void CVantoraDlg::OnEndSession(BOOL ending) {
    if (!ending)
        return;
    m_TimerSettings.SaveSettings();
    KeepWindowPlace(m_hWnd);
    m_namedTimers.KeepPlaces();
}

void CVantoraDlg::OnExit() {
    m_TimerSettings.SaveSettings();
    SendMessage(WM_CLOSE);
}

void CVantoraDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        OnAbout();
        return;
    }
    if ((nID & 0xFFF0) == IDM_NEW_TIMER) {
        OnNewTimer();
        return;
    }
    CNewDialog::OnSysCommand(nID, lParam);
}

void CVantoraDlg::OnSize(UINT nType, int cx, int cy) {
    CNewDialog::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        return;
    // Into the tray only when the icon really is there: without it nothing could bring the
    // window back, so it stays minimised on the taskbar like any other window.
    if (m_TrayIcon.ShowIcon())
        SendMessage(WM_COMMAND, ID_TRAY_MINIMISE);
}

// ---- Window commands --------------------------------------------------------------------

void CVantoraDlg::OnAlwaysOnTop() {
    m_bAlwaysOnTop = !m_bAlwaysOnTop;
    SetupButton(m_btnAlwaysOnTop, m_bAlwaysOnTop ? IDI_BTN_TOPMOST_ON : IDI_BTN_TOPMOST_OFF, 1);
    m_btnAlwaysOnTop.SetWindowText(L"Always on top");
    m_btnAlwaysOnTop.SetTooltipText(
        m_bAlwaysOnTop ? L"Always on top (Enabled)" : L"Always on top (Disabled)", TRUE);
    SetTopMost(m_bAlwaysOnTop);
}

// Only the place in the z-order changes: activating here would make the window at start active
// while still hidden, a round of messages to every window of the program, done again when it shows.
void CVantoraDlg::SetTopMost(BOOL topMost) {
    SetWindowPos(topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_namedTimers.SetTopMost(topMost != FALSE);
}

void CVantoraDlg::OnHomePage() {
    CShellExecutor::Execute(nullptr, nullptr, m_strHomePageURL, nullptr, nullptr, SW_HIDE);
}

void CVantoraDlg::OnDonate() {
    CShellExecutor::Execute(nullptr, nullptr, m_strDonateURL, nullptr, nullptr, SW_HIDE);
}

void CVantoraDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CVantoraDlg::OnHelp() {
    AfxMessageBox(L"Show Help Dialog", MB_OK);
}

void CVantoraDlg::OnClockSettings() {
    AfxMessageBox(L"Show Clock Settings Dialog", MB_OK);
}

void CVantoraDlg::OnTrayMinimise() {
    CSystemTray::MinimiseToTray(this, FALSE);
    m_TrayIcon.SetDefaultMenuItem(ID_TRAY_RESTORE, FALSE);
    m_keptCountdown.SetInTray(true);
}

void CVantoraDlg::OnTrayRestore() {
    CSystemTray::RestoreFromTray(this, FALSE);
    // The caption's minimise box sent the window into the tray iconic; shown as it is, it would
    // be "visible" far off the screen. Restore gives it back at its place, active.
    if (IsIconic())
        ShowWindow(SW_RESTORE);
    m_TrayIcon.SetDefaultMenuItem(ID_TRAY_MINIMISE, FALSE);
    m_keptCountdown.SetInTray(false);
}

BOOL CVantoraDlg::BringOpenModalForward() {
    return ::BringOpenModalForward(m_hWnd);
}

void CVantoraDlg::OnSnooze(int seconds) {
    if (m_countdown.IsContinuousPlaying() || m_countdown.IsCountingOn())
        RunAgain(seconds);
}

void CVantoraDlg::RunAgain(std::optional<int> snoozeSeconds) {
    KillTimer(IDT_CONTINUOUS);
    m_alerts.ForgetBalloon();
    if (snoozeSeconds)
        m_countdown.Snooze(*snoozeSeconds, CountdownNow());
    else
        m_countdown.Restart(CountdownNow());
    ShowStarted();
    m_alerts.ShowTimeLeft();
    KeepCountdown();
}

void CVantoraDlg::OnNewTimer() {
    if (!BringOpenModalForward())
        m_namedTimers.AskForNew();
}

BOOL CVantoraDlg::PreTranslateMessage(MSG* pMsg) {
    if (!CNamedTimers::IsNewTimerKey(*pMsg, m_hWnd))
        return CNewDialog::PreTranslateMessage(pMsg);
    OnNewTimer();
    return TRUE;
}

// ---- Global keys ------------------------------------------------------------------------

void CVantoraDlg::RegisterHotkeys(BOOL bTellRefused) {
    m_Hotkeys.Register(*this, *m_TimerSettings.GetKeysPage(), bTellRefused);
}

void CVantoraDlg::OnHotKey(WPARAM nHotKeyId) {
    switch (m_Hotkeys.ActionOf(nHotKeyId)) {
    case CTimerSettingsKeysPropertyPage::StartStopKey:
        OnStartStop();
        break;
    case CTimerSettingsKeysPropertyPage::ResetKey:
        OnReset();
        break;
    case CTimerSettingsKeysPropertyPage::ShowHideKey:
        OnShowHide();
        break;
    case CTimerSettingsKeysPropertyPage::SnoozeKey:
        m_trayMenu.SnoozeAllUp();
        break;
    }
}

// ---- Requests from a command line --------------------------------------------------------

bool CVantoraDlg::TakeRequest(const CommandLineRequest& request) {
    return m_requests.Take(request);
}

// Hidden the way the caption's minimise box hides it (into the tray when the icon is there),
// brought back the way the tray's Restore does.
void CVantoraDlg::OnShowHide() {
    if (IsWindowVisible() && !IsIconic())
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    else
        OnTrayRestore();
}

// The sheet's OK takes over the range only when the user picked another one there: accepting a
// new alert message keeps the times the command line gave this run.
void CVantoraDlg::TakeRangeFromSettings(int rangeBefore) {
    if (!m_countdown.GetPlan().IsEmpty() && GetRangeSeconds() == rangeBefore)
        return;
    m_countdown.SetRange(GetRangeSeconds());
    ShowRoundInCaption();
    KeepCountdown();
}

void CVantoraDlg::ShowRoundInCaption() {
    const CString caption = CountdownTexts::Caption(m_countdown.GetPlan().Label());
    if (caption != GetWindowText())
        SetWindowText(caption);
}

void CVantoraDlg::OnDpiChanged(UINT dpi, const RECT* suggested) {
    if (const UINT from = m_dpiRescaler.Follow(m_hWnd, m_nDpi, dpi)) {
        for (CHyperLinkButton* button :
             {&m_btnAlwaysOnTop, &m_btnHelp, &m_btnDonate, &m_btnClockSettings, &m_btnStartStop,
              &m_btnReset, &m_btnTimerSettings})
            button->SetDpi(dpi);
        m_Timer.ScaleCells(from, dpi);
        m_Clock.ScaleCells(from, dpi);
        SetCaptionIcons(dpi);
    }
    CDpiRescaler::TakeSuggested(m_hWnd, suggested);
    LayoutButtonRows();
    Invalidate(TRUE);
}

void CVantoraDlg::LayoutButtonRows() {
    CButtonRowLayout(m_hWnd, {&m_btnStartStop, &m_btnReset, &m_btnTimerSettings}).Apply();
    CButtonRowLayout(m_hWnd, {&m_btnAlwaysOnTop, &m_btnDonate}).Apply();
}
