#include "app/ZeroProgram.h"

#include "alerts/ProgramAtZero.h"
#include "app/VantoraDlg.h"

void RunProgramAtZero(CVantoraDlg& main, const std::wstring& countdownName, CAlertBalloon& balloon,
                      const CString& balloonTitle) {
    const CTimerSettingsTimerAlertsPropertyPage* alerts = main.m_TimerSettings.GetTimerAlertsPage();
    const CString path = alerts->GetRunPath();
    if (path.IsEmpty())
        return;
    const CProgramAtZero::Outcome outcome =
        CProgramAtZero::Run(path.str(), alerts->GetRunArguments().str(), countdownName,
                            main.m_keptCountdown.m_utcClock());
    if (!outcome.started)
        balloon.Show(main.m_TrayIcon, outcome.failure.c_str(), false, main.m_countdownClock(),
                     balloonTitle);
}
