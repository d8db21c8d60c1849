#include "app/RequestHandler.h"

#include "app/VantoraDlg.h"

bool CRequestHandler::Take(const CommandLineRequest& request) {
    if (!::IsWindow(m_window.m_hWnd))
        return false;
    // Closing behind an open settings sheet or message box would lose what the user is doing
    // there: that window comes forward instead, and the request is refused.
    if (request.command == RequestCommand::Exit && m_window.BringOpenModalForward())
        return false;
    if (!request.name.empty())
        return m_window.m_namedTimers.Take(request).empty();
    if (!request.times.empty())
        TakeTimes(request);
    if (request.tray)
        HideInTray();
    TakeCommand(request);
    return true;
}

void CRequestHandler::KeepHiddenAtStart(WINDOWPOS* pos) const {
    if (m_bKeepHiddenAtStart && pos)
        pos->flags &= ~SWP_SHOWWINDOW;
}

// The times become the range of this run, not the stored settings: Reset comes back to the
// first of them, and a close stores what the sheet holds, as before.
void CRequestHandler::TakeTimes(const CommandLineRequest& request) {
    m_window.m_countdown.SetPlan(CRoundPlan(request.times, request.rounds));
    m_window.OnReset();
    if (!request.paused)
        m_window.OnStartStop();
}

void CRequestHandler::TakeCommand(const CommandLineRequest& request) {
    const bool running = m_window.m_countdown.IsRunning();
    switch (request.command) {
    case RequestCommand::Start:
        if (!running)
            m_window.OnStartStop();
        break;
    case RequestCommand::Stop:
        if (running)
            m_window.OnStartStop();
        break;
    case RequestCommand::Toggle:
        m_window.OnStartStop();
        break;
    case RequestCommand::Reset:
        m_window.OnReset();
        break;
    case RequestCommand::Show:
        ShowFromRequest();
        break;
    case RequestCommand::Exit:
        m_window.SendMessage(WM_CLOSE);
        break;
    case RequestCommand::Snooze:
        m_window.OnSnooze(request.snoozeSeconds);
        break;
    default:
        break;
    }
}

// Into the tray only when the icon really is there, as with the minimise box. Asked for at
// start, the window is not shown yet and must stay so when the dialog and its loop show it.
void CRequestHandler::HideInTray() {
    if (!m_window.m_TrayIcon.ShowIcon())
        return;
    if (!m_window.m_bStartupFinished)
        m_bKeepHiddenAtStart = TRUE;
    m_window.OnTrayMinimise();
}

// Forward from wherever the window is: the tray, the taskbar, behind other windows. A window of
// the program that waits for the user comes first.
void CRequestHandler::ShowFromRequest() {
    m_bKeepHiddenAtStart = FALSE;
    if (!m_window.IsWindowVisible() || m_window.IsIconic())
        m_window.OnTrayRestore();
    if (!m_window.BringOpenModalForward())
        ::SetForegroundWindow(m_window.m_hWnd);
}
