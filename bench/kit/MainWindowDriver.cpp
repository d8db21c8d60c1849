/*
 * Opens the real dialog modeless with a countdown clock that reads m_now, so that clock moves only
 * when Tick adds to it.
 */
#include "kit/MainWindowDriver.h"

#include "framework/WinApp.h"
#include "resource.h"
#include "support/TestApp.h"

CMainWindowDriver::CMainWindowDriver(int rangeIndex) {
    // Written first, so the preset is in place before the dialog is created.
    AfxGetApp()->WriteProfileInt(L"TimerSettings\\TimerRangeOptions",
                                 L"TimerRangeOptions_TimerRange_ComboIndex", rangeIndex);
    m_dlg = std::make_unique<CVantoraDlg>();
    m_dlg->m_countdownClock = [this] { return m_now; };
    // On failure the window stays uncreated and IsOpen answers false.
    if (!m_dlg->Create(IDD_VANTORA_DIALOG))
        return;
    m_dlg->ShowWindow(SW_SHOWNOACTIVATE);
    m_dlg->UpdateWindow();
    PumpMessages();
}

CMainWindowDriver::~CMainWindowDriver() {
    if (IsOpen())
        m_dlg->DestroyWindow();
    PumpMessages();
}

void CMainWindowDriver::ClickStartStop() {
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_START_STOP, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(m_dlg->m_hWnd, IDC_BTN_START_STOP)));
}

void CMainWindowDriver::Tick(ULONGLONG milliseconds) {
    m_now += milliseconds;
    // The timer id goes as wParam, as a real WM_TIMER carries it.
    m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_COUNTDOWN);
}
