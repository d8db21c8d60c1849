#include "app/VantoraDlg.h"

#include "app/AboutDlg.h"
#include "app/BuildSettings.h"
#include "display/OverdueReadout.h"
#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/CenterWindow.h"
#include "framework/CmdUI.h"
#include "framework/Menu.h"
#include "framework/ShellExecutor.h"
#include "framework/SoundPlayer.h"
#include "framework/WinApp.h"
#include "resource.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <vector>

namespace {
const wchar_t kTimerReady[] = L"Timer Ready!";
const wchar_t kTimerUp[] = L"Timer Up!";
const wchar_t kTipPrefix[] = L"Current Timer: ";
const wchar_t kSpanFormat[] = L"%H:%M:%S %s";
const wchar_t kDefaultMessage[] = L"Timer has expired!";
constexpr UINT WM_TRAY_NOTIFY = WM_APP + 10;
// Posted at the end of OnInitDialog: the first message the shown window takes.
constexpr UINT WM_FINISH_STARTUP = WM_APP + 11;
constexpr COLORREF kUnlitColor = RGB(0, 40, 0);
constexpr int kBalloonMaxChars = 255;
constexpr UINT kBalloonSeconds = 30;
constexpr LONGLONG kTicksPerMillisecond = 10000;
// Of a formatted span the readout shows hours, minutes and seconds; the milliseconds lie
// beyond its right edge.
constexpr int kShownChars = 8;
} // namespace

CVantoraDlg::CVantoraDlg(CWnd* pParent)
    : CNewDialog(IDD_VANTORA_DIALOG, pParent), m_TimerSettings(IDS_TIMER_SETTINGS, nullptr, 0) {
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    m_bAlwaysOnTop = TRUE;
    m_bRunning = FALSE;
    m_bContinuous = FALSE;
    m_bContinuousPlaying = FALSE;
    m_htLastTick = CHighTime();
    m_spanRemaining = CHighTimeSpan();
    m_TimerSettings.LoadSettings();
    ReadEventOptions();
    m_nRangeSeconds = GetRangeSeconds();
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
    // The window has no owner: it opens in the middle of the work area of its monitor.
    CenterWindow(*this);
    CTaskbarProgress::AcceptButtonCreated(m_hWnd);
    RegisterHotkeys(FALSE);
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
    m_bKeepHiddenAtStart = FALSE;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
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
    systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
}

// The shell draws the icon at the small-icon size of the system's DPI: given the icon's own image
// of that size, it shrinks nothing.
void CVantoraDlg::CreateTrayIcon() {
    HICON icon = m_hIcon;
    if (m_trayImage.Load(IDR_MAINFRAME, Dpi::SmallIconSize(Dpi::ForWindow(nullptr))))
        icon = m_trayImage;
    m_trayProgress.SetPlainIcon(icon);
    if (m_TrayIcon.Create(nullptr, WM_TRAY_NOTIFY, L"Vantora", icon, IDR_TRAYMENU, TRUE, L" ", L" ",
                          NIIF_INFO, 15))
        m_TrayIcon.SetNotifyTarget(this);
}

BOOL CVantoraDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == CTaskbarProgress::s_nButtonCreatedMsg && message != 0) {
        m_TaskbarProgress.OnButtonCreated(m_hWnd);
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
            RetryHotkeys();
        else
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
        KeepHiddenAtStart(reinterpret_cast<WINDOWPOS*>(lParam));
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
        case ID_TRAY_MINIMISE:
            return RunCommand(pHandlerInfo, [this] { OnTrayMinimise(); });
        case ID_TRAY_RESTORE:
            return RunCommand(pHandlerInfo, [this] { OnTrayRestore(); });
        case ID_TRAY_ABOUT:
            return RunCommand(pHandlerInfo, [this] { OnTrayAbout(); });
        case ID_TRAY_EXIT:
            return RunCommand(pHandlerInfo, [this] { OnTrayExit(); });
        default:
            break;
        }
    } else if (nCode == CN_UPDATE_COMMAND_UI) {
        switch (nID) {
        case ID_TRAY_MINIMISE:
            return RunUpdate(pExtra, pHandlerInfo,
                             [this](CCmdUI* ui) { OnUpdateTrayMinimise(ui); });
        case ID_TRAY_RESTORE:
            return RunUpdate(pExtra, pHandlerInfo, [this](CCmdUI* ui) { OnUpdateTrayRestore(ui); });
        case ID_TRAY_ABOUT:
        case ID_TRAY_EXIT:
            // These two stay as the menu has them.
            return RunUpdate(pExtra, pHandlerInfo, [](CCmdUI*) {});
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
        break;
    case IDT_DATE:
        UpdateDateText();
        break;
    case IDT_COUNTDOWN: {
        CHighTime now = CountdownNow();
        CHighTimeSpan elapsed = now - m_htLastTick;
        m_spanRemaining -= elapsed;
        const CCountdownSteps::Step step =
            m_countdownSteps.Tick(m_spanRemaining.GetTicks() / kTicksPerMillisecond);
        if (step == CCountdownSteps::Step::CountingOn) {
            m_htLastTick = now;
            ShowCountingOn();
            break;
        }
        CString text = m_spanRemaining.Format(kSpanFormat);
        if (step == CCountdownSteps::Step::Expired) {
            m_htLastTick = now;
            if (m_countdownSteps.IsCountingOn())
                StartCountingOn();
            else if (m_bContinuous)
                StartContinuousAlert();
            else {
                StopTimer();
                ResetCountdown();
                DeliverAlert();
                if (!StartNextRound())
                    UpdateTrayTip(kTimerReady);
            }
            return;
        }
        if (step == CCountdownSteps::Step::Warned)
            GiveWarning();
        m_htLastTick = now;
        ShowCountdown(text);
        UpdateTrayTip(text);
        m_TaskbarProgress.ShowCounting(ShownSeconds());
        UpdateTrayProgress();
        break;
    }
    case IDT_CONTINUOUS:
        DeliverAlert();
        if (!m_countdownSteps.IsCountingOn())
            UpdateTrayTip(kTimerUp);
        break;
    default:
        break;
    }
    CNewDialog::OnTimer(nIDEvent);
}

void CVantoraDlg::StartContinuousAlert() {
    KillTimer(IDT_COUNTDOWN);
    SetTimer(IDT_CONTINUOUS, 1000);
    m_bContinuousPlaying = TRUE;
    m_spanRemaining = CHighTimeSpan(0, 0, 0, 0, 0, 0, 0);
    ShowCountdown(m_spanRemaining.Format(kSpanFormat));
    DeliverAlert();
    UpdateTrayTip(kTimerUp);
    m_TaskbarProgress.ShowAlerting();
    UpdateTrayProgress();
    UpdateKeepAwake();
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
    if (m_bRunning) {
        // Stop after zero (alerts that repeat, or counting on) ends this run of the plan.
        const BOOL endsAlerts = m_bContinuousPlaying || m_countdownSteps.HasExpired();
        StopTimer();
        if (endsAlerts && StartNextRound())
            return;
        m_TaskbarProgress.ShowPaused();
        UpdateTrayProgress();
        return;
    }
    m_bRunning = TRUE;
    SetupButton(m_btnStartStop, IDI_BTN_STOP, 1);
    m_btnStartStop.SetWindowText(L"Stop");
    m_htLastTick = CountdownNow();
    SetTimer(IDT_COUNTDOWN, 100);
    m_TaskbarProgress.ShowCounting(ShownSeconds());
    UpdateTrayProgress();
    ShowTrayIconForProgress();
    UpdateKeepAwake();
}

// The picture in the tray icon is there to be seen: while it is on, a countdown that runs brings
// the icon into the notification area, where it stays, as after a balloon. Asked once: a shell
// that is not up yet gets the icon when its taskbar comes.
void CVantoraDlg::ShowTrayIconForProgress() {
    if (m_bTrayProgress && m_bRunning && !m_TrayIcon.m_bShowWanted)
        m_TrayIcon.ShowIcon();
}

// The whole seconds the readout shows of the remaining time.
long long CVantoraDlg::ShownSeconds() const {
    return m_spanRemaining.GetTicks() / (kTicksPerMillisecond * 1000);
}

void CVantoraDlg::StopTimer() {
    KillTimer(IDT_COUNTDOWN);
    KillTimer(IDT_CONTINUOUS);
    m_bRunning = FALSE;
    m_strBalloonShowing.Empty(); // the next alert starts afresh, with its own balloon
    if (m_bContinuousPlaying || m_countdownSteps.HasExpired()) {
        ResetCountdown();
        m_bContinuousPlaying = FALSE;
    }
    SetupButton(m_btnStartStop, IDI_BTN_START, 1);
    m_btnStartStop.SetWindowText(L"Start");
    UpdateTrayTip(kTimerReady);
    UpdateKeepAwake();
}

void CVantoraDlg::OnReset() {
    StopTimer();
    BackToFirstRound();
    ResetCountdown();
}

void CVantoraDlg::ResetCountdown() {
    m_spanRemaining.SetSpan(0, 0, 0, m_nRangeSeconds, 0, 0, 0);
    m_countdownSteps.Rewind(m_nRangeSeconds * 1000LL);
    ShowCountdown(m_spanRemaining.Format(kSpanFormat));
    m_TaskbarProgress.Clear(m_nRangeSeconds);
    UpdateTrayProgress();
}

void CVantoraDlg::OnTimerSettings() {
    m_TimerSettings.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_USEHICON;
    m_TimerSettings.m_psh.hIcon = m_hIcon;
    m_TimerSettings.EnableStackedTabs(TRUE);
    const int rangeBefore = GetRangeSeconds();
    // While the sheet is open no key acts for us: a key typed into a box of the Keys page is
    // that box's new key, not the action it runs today.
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
    m_bContinuous = m_nNotifyTimes != 0;
    ReadAlertOptions();
}

// A hand-edited profile can hold any number of hours; the sum is taken in 64 bits and kept
// within what an int holds rather than wrapping round to a negative range. A negative total
// counts as no time at all, so the readout shows what the countdown then does.
int CVantoraDlg::GetRangeSeconds() {
    CTimerSettingsTimerRangeOptionsPropertyPage* range = m_TimerSettings.GetTimerRangePage();
    long long seconds =
        range->GetHours() * 3600LL + range->GetMinutes() * 60LL + range->GetSeconds();
    return static_cast<int>(std::clamp<long long>(seconds, 0, INT_MAX));
}

void CVantoraDlg::UpdateTrayTip(const CString& state) {
    CString tip;
    if (state.Find(kTimerUp) == 0 || state == kTimerReady)
        tip = kTipPrefix + state;
    else
        tip = kTipPrefix + state.Left(8);
    if (const std::wstring round = m_roundPlan.Label(); !round.empty())
        tip += CString(L" (") + round.c_str() + L")";
    m_TrayIcon.SetTooltipText(tip);
}

// The tray icon shows what the taskbar button shows, with the part of the range left to the
// millisecond; the icon is remade only when that changes what it shows.
void CVantoraDlg::UpdateTrayProgress() {
    const TBPFLAG state = m_bTrayProgress ? m_TaskbarProgress.GetState() : TBPF_NOPROGRESS;
    const double range = m_nRangeSeconds * 1000.0 * kTicksPerMillisecond;
    const double partLeft = range > 0 ? static_cast<double>(m_spanRemaining.GetTicks()) / range : 0;
    if (HICON icon = m_trayProgress.IconFor(CTrayProgressIcon::StateFor(state), partLeft))
        m_TrayIcon.SetIcon(icon);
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

void CVantoraDlg::DeliverAlert() {
    switch (m_nEventType) {
    case 0:
        PlayAlertSound();
        break;
    case 1:
        ShowAlertBalloon(m_strNotifyMessage);
        break;
    default:
        PlayAlertSound();
        ShowAlertBalloon(m_strNotifyMessage);
        break;
    }
}

void CVantoraDlg::PlayAlertSound() {
    m_alertSound.Play();
}

// A balloon sent again while it shows is taken down and put up anew after the shell's delay,
// so repeated every second it would never be seen while the alerts repeat. While they repeat,
// the same text is sent again only when its time has run out or the shell has taken it down; a
// new text goes at once, and so does every alert that comes once.
void CVantoraDlg::ShowAlertBalloon(const CString& text) {
    if (m_TrayIcon.m_bHidden)
        m_TrayIcon.ShowIcon();
    const CString balloon = text.Left(kBalloonMaxChars);
    const ULONGLONG now = m_countdownClock();
    if (m_bContinuousPlaying && balloon == m_strBalloonShowing &&
        now - m_nBalloonSentAt < kBalloonSeconds * 1000ULL)
        return;
    m_strBalloonShowing.Empty();
    if (m_TrayIcon.ShowBalloon(balloon, L"Vantora", NIIF_WARNING, kBalloonSeconds)) {
        m_strBalloonShowing = balloon;
        m_nBalloonSentAt = now;
    }
}

// The tray icon passes on only the shell's word that the balloon is gone (closed, timed out,
// clicked, or taken down with the icon).
void CVantoraDlg::OnTrayBalloonGone() {
    m_strBalloonShowing.Empty();
}

void CVantoraDlg::ReadAlertOptions() {
    CTimerSettingsTimerAlertsPropertyPage* alerts = m_TimerSettings.GetTimerAlertsPage();
    m_nWarnSeconds = alerts->GetWarningSeconds();
    m_countdownSteps.SetWarning(m_nWarnSeconds * 1000LL);
    m_countdownSteps.SetCountOn(alerts->GetCountOn());
    m_bKeepAwake = alerts->GetKeepAwake();
    m_alertSound.Use(alerts->GetSoundFile());
    m_bTrayProgress = alerts->GetTrayProgress();
    if (m_hWnd) {
        UpdateKeepAwake();
        UpdateTrayProgress();
        ShowTrayIconForProgress();
    }
}

// The warning is the alert's sound once and a balloon, whatever the alert itself gives: it comes
// when nobody may be looking.
void CVantoraDlg::GiveWarning() {
    PlayAlertSound();
    ShowAlertBalloon(CCountdownSteps::WarningText(m_nWarnSeconds).c_str());
}

// Zero came with counting on: the alert as set, once or every second until Stop, while the
// readout counts the time since zero.
void CVantoraDlg::StartCountingOn() {
    if (m_bContinuous) {
        SetTimer(IDT_CONTINUOUS, 1000);
        m_bContinuousPlaying = TRUE;
    }
    DeliverAlert();
    ShowCountingOn();
    m_TaskbarProgress.ShowAlerting();
    UpdateTrayProgress();
    UpdateKeepAwake();
}

// The readout holds the eight cells of a time: with the minus sign before it, the hours show
// without their leading zero, and from ten hours on without the seconds, or the last digit would
// run past the right edge. Its name and the tip tell the whole time.
void CVantoraDlg::ShowCountingOn() {
    const long long seconds = m_countdownSteps.OverdueMs() / 1000;
    CString since;
    since.Format(L"%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    ShowCountdown(OverdueReadout::Text(seconds).c_str(), OverdueReadout::FullText(seconds).c_str());
    UpdateTrayTip(CString(kTimerUp) + L" " + since + L" ago");
}

// The computer stays awake while the countdown runs down or the alert repeats, when the user
// wants it so; counting on after zero needs nothing of it.
void CVantoraDlg::UpdateKeepAwake() {
    const bool countingDown = m_bRunning && !m_countdownSteps.HasExpired();
    m_keepAwake.Want(m_bKeepAwake && (countingDown || m_bContinuousPlaying));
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

void CVantoraDlg::OnClose() {
    m_TimerSettings.SaveSettings();
    m_keepAwake.Want(false);
    CNewDialog::OnClose();
}

// Windows may end the session without closing the window: keep what the user accepted.
void CVantoraDlg::OnEndSession(BOOL ending) {
    if (ending)
        m_TimerSettings.SaveSettings();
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
}

void CVantoraDlg::OnTrayRestore() {
    CSystemTray::RestoreFromTray(this, FALSE);
    // The caption's minimise box sent the window into the tray iconic; shown as it is, it would
    // be "visible" far off the screen. Restore gives it back at its place, active.
    if (IsIconic())
        ShowWindow(SW_RESTORE);
    m_TrayIcon.SetDefaultMenuItem(ID_TRAY_MINIMISE, FALSE);
}

void CVantoraDlg::OnTrayAbout() {
    if (BringOpenModalForward())
        return;
    SendMessage(WM_COMMAND, ID_MENU_ABOUT);
}

void CVantoraDlg::OnTrayExit() {
    if (BringOpenModalForward())
        return;
    SendMessage(WM_COMMAND, ID_APP_EXIT);
}

// The tray icon answers while the settings sheet, the About box or a message box holds the
// main window disabled. Another About box stacked on it, or an exit behind it that comes true
// only when it closes (and loses what the user then accepts), is no answer: the window that
// waits for the user comes forward instead.
BOOL CVantoraDlg::BringOpenModalForward() {
    if (IsWindowEnabled())
        return FALSE;
    if (HWND modal = FindOpenModal())
        ::SetForegroundWindow(modal);
    return TRUE;
}

// The innermost dialog of this thread that is open: its owners are disabled while it runs.
HWND CVantoraDlg::FindOpenModal() const {
    struct Search {
        HWND main;
        HWND found;
    } search{m_hWnd, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t className[16] = L"";
            ::GetClassNameW(hWnd, className, 16);
            if (hWnd == s->main || wcscmp(className, L"#32770") != 0 || !::IsWindowVisible(hWnd) ||
                !::IsWindowEnabled(hWnd))
                return TRUE;
            s->found = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CVantoraDlg::OnUpdateTrayMinimise(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsWindowVisible());
}

void CVantoraDlg::OnUpdateTrayRestore(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!IsWindowVisible());
}

// ---- Global keys ------------------------------------------------------------------------

// A key another program holds stays the user's key: it is tried again until it is free. At start
// nobody is told; after OK the user hears once of each key that does not work now.
void CVantoraDlg::RegisterHotkeys(BOOL bTellRefused) {
    if (!::IsWindow(m_hWnd))
        return;
    CTimerSettingsKeysPropertyPage* keys = m_TimerSettings.GetKeysPage();
    m_Hotkeys.Register(m_hWnd, *keys);
    if (m_Hotkeys.HasRefused())
        SetTimer(IDT_HOTKEYS, kHotkeyRetryMs);
    if (!bTellRefused)
        return;
    const std::vector<int> untold = m_Hotkeys.TakeUntoldRefusals();
    if (untold.empty())
        return;
    const CString text = CHotkeys::DescribeRefused(*keys, untold, CHotkeys::AnotherCopyRuns());
    ::MessageBoxW(m_hWnd, text, CTimerSettingsKeysPropertyPage::kMessageCaption,
                  MB_OK | MB_ICONWARNING);
}

void CVantoraDlg::RetryHotkeys() {
    if (!m_Hotkeys.RetryRefused())
        KillTimer(IDT_HOTKEYS);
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
    default:
        break;
    }
}

// ---- Requests from a command line --------------------------------------------------------

bool CVantoraDlg::TakeRequest(const CommandLineRequest& request) {
    if (!::IsWindow(m_hWnd))
        return false;
    // Closing behind an open settings sheet or message box would lose what the user is doing
    // there: that window comes forward instead, and the request is refused.
    if (request.command == RequestCommand::Exit && BringOpenModalForward())
        return false;
    if (!request.times.empty())
        TakeTimes(request);
    if (request.tray)
        HideInTray();
    TakeCommand(request.command);
    return true;
}

// The times become the range of this run, not the stored settings: Reset comes back to the
// first of them, and a close stores what the sheet holds, as before.
void CVantoraDlg::TakeTimes(const CommandLineRequest& request) {
    m_roundPlan = CRoundPlan(request.times, request.rounds);
    OnReset();
    if (!request.paused)
        OnStartStop();
}

void CVantoraDlg::TakeCommand(RequestCommand command) {
    switch (command) {
    case RequestCommand::Start:
        if (!m_bRunning)
            OnStartStop();
        break;
    case RequestCommand::Stop:
        if (m_bRunning)
            OnStartStop();
        break;
    case RequestCommand::Toggle:
        OnStartStop();
        break;
    case RequestCommand::Reset:
        OnReset();
        break;
    case RequestCommand::Show:
        ShowFromRequest();
        break;
    case RequestCommand::Exit:
        SendMessage(WM_CLOSE);
        break;
    default:
        break;
    }
}

// Hidden the way the caption's minimise box hides it (into the tray when the icon is there),
// brought back the way the tray's Restore does.
void CVantoraDlg::OnShowHide() {
    if (IsWindowVisible() && !IsIconic())
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    else
        OnTrayRestore();
}

// A run of the plan has ended: the next one starts at once. After the last run the plan goes
// back to its first, stopped, as a single countdown shows its full range again.
bool CVantoraDlg::StartNextRound() {
    if (m_roundPlan.IsEmpty())
        return false;
    const bool next = m_roundPlan.Next();
    if (!next)
        m_roundPlan.BackToFirst();
    m_nRangeSeconds = m_roundPlan.CurrentSeconds();
    ResetCountdown();
    ShowRoundInCaption();
    if (next)
        OnStartStop();
    return next;
}

void CVantoraDlg::BackToFirstRound() {
    if (m_roundPlan.IsEmpty())
        return;
    m_roundPlan.BackToFirst();
    m_nRangeSeconds = m_roundPlan.CurrentSeconds();
    ShowRoundInCaption();
}

// The sheet's OK takes over the range only when the user picked another one there: accepting a
// new alert message keeps the times the command line gave this run.
void CVantoraDlg::TakeRangeFromSettings(int rangeBefore) {
    if (!m_roundPlan.IsEmpty() && GetRangeSeconds() == rangeBefore)
        return;
    m_roundPlan = CRoundPlan();
    m_nRangeSeconds = GetRangeSeconds();
    ShowRoundInCaption();
}

void CVantoraDlg::ShowRoundInCaption() {
    CString caption = L"Vantora";
    if (const std::wstring round = m_roundPlan.Label(); !round.empty())
        caption += CString(L" (") + round.c_str() + L")";
    if (caption != GetWindowText())
        SetWindowText(caption);
}

// Into the tray only when the icon really is there, as with the minimise box. Asked for at
// start, the window is not shown yet and must stay so when the dialog and its loop show it.
void CVantoraDlg::HideInTray() {
    if (!m_TrayIcon.ShowIcon())
        return;
    if (!m_bStartupFinished)
        m_bKeepHiddenAtStart = TRUE;
    OnTrayMinimise();
}

// Forward from wherever the window is: the tray, the taskbar, behind other windows. A window of
// the program that waits for the user comes first.
void CVantoraDlg::ShowFromRequest() {
    m_bKeepHiddenAtStart = FALSE;
    if (!IsWindowVisible() || IsIconic())
        OnTrayRestore();
    if (!BringOpenModalForward())
        ::SetForegroundWindow(m_hWnd);
}

void CVantoraDlg::KeepHiddenAtStart(WINDOWPOS* pos) const {
    if (m_bKeepHiddenAtStart && pos)
        pos->flags &= ~SWP_SHOWWINDOW;
}

void CVantoraDlg::OnDpiChanged(UINT dpi, const RECT* suggested) {
    UINT from = m_nDpi ? m_nDpi : Dpi::ForWindow(m_hWnd);
    if (dpi && dpi != from) {
        m_dpiRescaler.Rescale(m_hWnd, from, dpi);
        for (CHyperLinkButton* button :
             {&m_btnAlwaysOnTop, &m_btnHelp, &m_btnDonate, &m_btnClockSettings, &m_btnStartStop,
              &m_btnReset, &m_btnTimerSettings})
            button->SetDpi(dpi);
        m_Timer.ScaleCells(from, dpi);
        m_Clock.ScaleCells(from, dpi);
        SetCaptionIcons(dpi);
        m_nDpi = dpi;
    }
    if (suggested)
        SetWindowPos(nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutButtonRows();
    Invalidate(TRUE);
}

// The link buttons are laid out in dialog units, but their icons grow with the DPI alone and
// their captions with the font: at some DPIs a button would grow over the etched separator beside
// it or past the window's edge. Each row keeps its order, its separators and its gaps instead.
void CVantoraDlg::LayoutButtonRows() {
    LayoutButtonRow({&m_btnStartStop, &m_btnReset, &m_btnTimerSettings});
    LayoutButtonRow({&m_btnAlwaysOnTop, &m_btnDonate});
}

namespace {
struct RowItem {
    HWND hWnd;
    CRect rect; // in the dialog's client coordinates
};

CRect ChildRect(HWND child) {
    CRect rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool IsVerticalSeparator(HWND child) {
    wchar_t className[16] = L"";
    ::GetClassNameW(child, className, 16);
    return lstrcmpiW(className, L"Static") == 0 &&
           (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ETCHEDVERT;
}

// The room of the row: inside the group box around it, else inside the window.
CRect RowRoom(HWND dialog, const CRect& row, int margin) {
    CRect room;
    ::GetClientRect(dialog, &room);
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = L"";
        ::GetClassNameW(child, className, 16);
        CRect box = ChildRect(child);
        if (lstrcmpiW(className, L"Button") == 0 &&
            (::GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
            box.PtInRect(row.CenterPoint())) {
            room = box;
            break;
        }
    }
    return CRect(room.left + margin, room.top, room.right - margin, room.bottom);
}
} // namespace

// The buttons take their settled size around their centres; where one would reach its
// neighbour, the rest of the row moves right; a row that then runs past its end moves left.
void CVantoraDlg::LayoutButtonRow(std::initializer_list<CHyperLinkButton*> buttons) {
    std::vector<RowItem> row;
    CRect span;
    for (CHyperLinkButton* button : buttons) {
        CRect rect = ChildRect(button->m_hWnd);
        CSize size = button->GetFittedSize();
        CPoint centre = rect.CenterPoint();
        rect = CRect(centre.x - size.cx / 2, centre.y - size.cy / 2,
                     centre.x - size.cx / 2 + size.cx, centre.y - size.cy / 2 + size.cy);
        row.push_back({button->m_hWnd, rect});
        ::UnionRect(&span, &span, &rect);
    }
    if (row.empty())
        return;
    const LONG firstLeft = row.front().rect.left;
    const LONG lastRight = row.back().rect.right;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect rect = ChildRect(child);
        CPoint centre = rect.CenterPoint();
        if (IsVerticalSeparator(child) && centre.y >= span.top && centre.y < span.bottom &&
            centre.x > firstLeft && centre.x < lastRight)
            row.push_back({child, rect});
    }
    std::sort(row.begin(), row.end(), [](const RowItem& a, const RowItem& b) {
        return a.rect.CenterPoint().x < b.rect.CenterPoint().x;
    });

    const int gap = Dpi::Scale(m_hWnd, 4);
    for (size_t i = 1; i < row.size(); ++i) {
        const LONG earliest = row[i - 1].rect.right + gap;
        if (row[i].rect.left < earliest)
            row[i].rect.OffsetRect(earliest - row[i].rect.left, 0);
    }
    // Moved left no further than the row's room allows: a row wider than its room keeps its
    // start rather than losing its first button past the border.
    const CRect room = RowRoom(m_hWnd, span, gap);
    const LONG overrun = std::min(row.back().rect.right - room.right,
                                  std::max(0L, row.front().rect.left - room.left));
    for (RowItem& item : row) {
        if (overrun > 0)
            item.rect.OffsetRect(-overrun, 0);
        ::SetWindowPos(item.hWnd, nullptr, item.rect.left, item.rect.top, item.rect.Width(),
                       item.rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
