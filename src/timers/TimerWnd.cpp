#include "timers/TimerWnd.h"

#include "app/ButtonRowLayout.h"
#include "display/OverdueReadout.h"
#include "display/ReadoutWindowClass.h"
#include "framework/Dpi.h"
#include "timers/TimerWindowPlace.h"
#include "resource.h"

#include <algorithm>

namespace {
// Hours, minutes and seconds: a readout wider than the eight cells of a time would show the
// main window's milliseconds at its right edge.
const wchar_t kSpanFormat[] = L"%H:%M:%S";
constexpr LONGLONG kTicksPerSecond = 10000000;
// The unlit segments as the main window's readouts show them.
constexpr COLORREF kUnlitColor = RGB(0, 40, 0);

RECT WorkAreaOf(const RECT& mainWindow) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(::MonitorFromRect(&mainWindow, MONITOR_DEFAULTTONEAREST), &info))
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return info.rcWork;
}
} // namespace

CTimerWnd::CTimerWnd(Owner& owner) : CDialog(IDD_TIMER_WINDOW, nullptr), m_owner(owner) {}

// The buttons and the readout go before the window: destroyed while they are still bound, the
// window's last messages reach whole objects.
CTimerWnd::~CTimerWnd() {
    if (m_hWnd)
        DestroyWindow();
}

BOOL CTimerWnd::Create(const CString& name, CWnd* ownerWindow) {
    m_strName = name;
    // The readout draws once a second between paint passes; its class is the template's.
    if (!ReadoutWindowClass::Register())
        return FALSE;
    return CDialog::Create(IDD_TIMER_WINDOW, ownerWindow);
}

void CTimerWnd::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIMERWND_DISPLAY, m_Timer);
    DDX_Control(pDX, IDC_TIMERWND_START_STOP, m_btnStartStop);
    DDX_Control(pDX, IDC_TIMERWND_RESET, m_btnReset);
}

// The focus is not placed here: a hidden window that took it would become the active window, and
// the one the user types into would lose it. The dialog manager gives the first button the focus
// when the user activates the window.
BOOL CTimerWnd::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_strName);
    m_Timer.m_customUnlit = true;
    m_Timer.m_unlitColor = kUnlitColor;
    SetupButton(m_btnReset, IDI_BTN_RESET, 1);
    m_btnReset.SetTooltipText(L"Reset timer", TRUE);
    ShowRunning(false);
    LayoutButtonRow();
    m_nDpi = Dpi::ForWindow(m_hWnd);
    return FALSE;
}

void CTimerWnd::SetName(const CString& name) {
    m_strName = name;
    if (m_hWnd && GetWindowText() != name)
        SetWindowText(name);
}

void CTimerWnd::Show(const CCountdown& countdown) {
    if (!m_hWnd)
        return;
    // Ten ticks a second come here; nine of them change nothing the window shows.
    const Shown shown{countdown.IsCountingOn(),
                      countdown.IsCountingOn()
                          ? countdown.OverdueMs() / 1000
                          : countdown.GetRemaining().GetTicks() / kTicksPerSecond,
                      countdown.IsRunning()};
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (countdown.IsCountingOn()) {
        const long long seconds = countdown.OverdueMs() / 1000;
        ShowReadout(OverdueReadout::Text(seconds).c_str(),
                    OverdueReadout::FullText(seconds).c_str());
    } else {
        const CString text = countdown.GetRemaining().Format(kSpanFormat);
        ShowReadout(text, text);
    }
    ShowRunning(countdown.IsRunning());
}

// Drawn at once, without a paint pass: with many timer windows open, one pass each per second
// would be most of what the program does.
void CTimerWnd::ShowReadout(const CString& text, const CString& accessibleName) {
    m_Timer.ShowTextNow(text);
    m_Timer.SetAccessibleName(accessibleName);
}

// Start and Stop share their access key, so that one key works the button whatever it shows.
void CTimerWnd::ShowRunning(bool running) {
    if (m_nRunningShown == static_cast<int>(running))
        return;
    m_nRunningShown = running;
    SetupButton(m_btnStartStop, running ? IDI_BTN_STOP : IDI_BTN_START, 1);
    m_btnStartStop.SetWindowText(running ? L"&Stop" : L"&Start");
    m_btnStartStop.SetTooltipText(running ? L"Stop timer" : L"Start timer", TRUE);
    LayoutButtonRow();
}

void CTimerWnd::PlaceBeside(const RECT& mainWindow, const std::vector<RECT>& otherTimerWindows) {
    CRect window;
    GetWindowRect(&window);
    const POINT corner = TimerWindowPlace::Place(
        mainWindow, WorkAreaOf(mainWindow), otherTimerWindows,
        SIZE{window.Width(), window.Height()}, Dpi::Scale(m_hWnd, kGapAt96));
    SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTimerWnd::ShowWithoutFocus() {
    ShowWindow(IsIconic() ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
}

void CTimerWnd::ShowBack() {
    ShowWindow(IsIconic() ? SW_RESTORE : SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
}

// Only the place in the z-order changes: the window the user types into keeps the focus.
void CTimerWnd::SetTopMost(bool topMost) {
    SetWindowPos(topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Hidden rather than minimised: a timer window has no place on the taskbar once it is out of
// the way; the owner offers it back (in the tray's menu).
void CTimerWnd::Minimise() {
    if (IsIconic())
        ShowWindow(SW_RESTORE);
    ShowWindow(SW_HIDE);
    m_owner.OnTimerMinimised(*this);
}

BOOL CTimerWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            Minimise();
            *pResult = 0;
            return TRUE;
        }
        break;
    case WM_SIZE:
        // Minimised by other means than its own box (the system's "show the desktop").
        if (wParam == SIZE_MINIMIZED && IsWindowVisible()) {
            Minimise();
            *pResult = 0;
            return TRUE;
        }
        break;
    case WM_CLOSE:
        m_owner.OnTimerClose(*this);
        *pResult = 0;
        return TRUE;
    case WM_DPICHANGED:
        if (const auto change = Dpi::ReadChange(wParam, lParam))
            OnDpiChanged(change->dpi, &change->suggested);
        *pResult = 0;
        return TRUE;
    default:
        break;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CTimerWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode == CN_COMMAND) {
        switch (nID) {
        case IDC_TIMERWND_START_STOP:
            return RunCommand(pHandlerInfo, [this] { m_owner.OnTimerStartStop(*this); });
        case IDC_TIMERWND_RESET:
            return RunCommand(pHandlerInfo, [this] { m_owner.OnTimerReset(*this); });
        default:
            break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// As the main window does it: the window takes the suggested rectangle, its fonts and places are
// made anew for the new DPI, the readout's cells keep their proportion to it.
void CTimerWnd::OnDpiChanged(UINT dpi, const RECT* suggested) {
    if (const UINT from = m_dpiRescaler.Follow(m_hWnd, m_nDpi, dpi)) {
        m_btnStartStop.SetDpi(dpi);
        m_btnReset.SetDpi(dpi);
        m_Timer.ScaleCells(from, dpi);
    }
    CDpiRescaler::TakeSuggested(m_hWnd, suggested);
    LayoutButtonRow();
    Invalidate(TRUE);
}

void CTimerWnd::LayoutButtonRow() {
    CButtonRowLayout(m_hWnd, {&m_btnStartStop, &m_btnReset}).Apply();
}
