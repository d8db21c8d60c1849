/*
 * Picks the program to start, either a named timer's own or else the Alerts page's with its
 * arguments, and runs it with the countdown's name and the kept countdown's UTC time. A start that
 * fails is shown in a balloon.
 */
#include "app/ZeroProgram.h"

#include "alerts/ProgramAtZero.h"
#include "app/VantoraDlg.h"

void RunProgramAtZero(CVantoraDlg& main, const std::wstring& countdownName, CAlertBalloon& balloon,
                      const CString& balloonTitle, const std::wstring& ownProgram) {
    const CTimerSettingsTimerAlertsPropertyPage* alerts = main.m_TimerSettings.GetTimerAlertsPage();
    const bool own = !ownProgram.empty();
    const std::wstring path = own ? ownProgram : alerts->GetRunPath().str();
    // With no program from either source, nothing runs and no balloon shows.
    if (path.empty())
        return;
    const std::wstring arguments = own ? std::wstring() : alerts->GetRunArguments().str();
    const CProgramAtZero::Outcome outcome =
        CProgramAtZero::Run(path, arguments, countdownName, main.m_keptCountdown.m_utcClock());
    if (!outcome.started)
        balloon.Show(main.m_TrayIcon, outcome.failure.c_str(), false, main.m_countdownClock(),
                     balloonTitle);
}
