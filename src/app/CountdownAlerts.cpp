#include "app/CountdownAlerts.h"

#include "app/VantoraDlg.h"
#include "app/ZeroProgram.h"
#include "countdown/CountdownTexts.h"
#include "display/OverdueReadout.h"
#include "timers/TimerListText.h"

CCountdown::Event CCountdownAlerts::Tick() {
    CCountdown& countdown = m_main.m_countdown;
    const CCountdown::Event event = countdown.Tick(m_main.CountdownNow());
    switch (event) {
    case CCountdown::Event::Warned:
        GiveWarning();
        ShowTimeLeft();
        break;
    case CCountdown::Event::Counting:
        ShowTimeLeft();
        break;
    case CCountdown::Event::CountingOn:
        ShowCountingOn();
        break;
    case CCountdown::Event::Expired:
        ReachZero();
        m_main.m_timesUp.ReachedZero(CTimesUp::kMainCountdownId);
        m_main.KeepCountdown();
        RunProgramAtZero(m_main, TimerListText::kMainCountdownName, m_balloon);
        break;
    default:
        break;
    }
    return event;
}

void CCountdownAlerts::Repeat() {
    if (m_main.m_countdown.Repeat() != CCountdown::Event::AlertDue)
        return;
    Deliver();
    if (!m_main.m_countdown.IsCountingOn())
        m_main.UpdateTrayTip(CountdownTexts::kTimerUp);
}

void CCountdownAlerts::ShowTimeLeft() {
    const CString text = m_main.RemainingText();
    m_main.ShowCountdown(text);
    m_main.UpdateTrayTip(text);
    m_main.m_progress.ShowCounting(m_main.m_countdown);
}

// Zero came: the alert, and what the countdown went on to do. A zero that comes once leaves it
// stopped at its full range, or, in a plan of times, already running the next.
void CCountdownAlerts::ReachZero() {
    if (m_main.m_countdown.IsCountingOn()) {
        StartCountingOn();
        return;
    }
    if (m_main.m_countdown.IsContinuousPlaying()) {
        StartContinuousAlert();
        return;
    }
    m_main.ResetCountdown();
    m_main.StopTimer();
    Deliver();
    m_main.ShowRoundInCaption();
    if (m_main.m_countdown.IsRunning())
        m_main.ShowStarted();
}

void CCountdownAlerts::StartContinuousAlert() {
    m_main.KillTimer(CVantoraDlg::IDT_COUNTDOWN);
    m_main.SetTimer(CVantoraDlg::IDT_CONTINUOUS, 1000);
    m_main.ShowCountdown(m_main.RemainingText());
    Deliver();
    m_main.UpdateTrayTip(CountdownTexts::kTimerUp);
    m_main.m_progress.ShowAlerting(m_main.m_countdown);
    m_main.UpdateKeepAwake();
}

// Zero came with counting on: the alert as set, once or every second until Stop, while the
// readout counts the time since zero.
void CCountdownAlerts::StartCountingOn() {
    if (m_main.m_countdown.IsContinuousPlaying())
        m_main.SetTimer(CVantoraDlg::IDT_CONTINUOUS, 1000);
    Deliver();
    ShowCountingOn();
    m_main.m_progress.ShowAlerting(m_main.m_countdown);
    m_main.UpdateKeepAwake();
}

// The readout holds the eight cells of a time: with the minus sign before it, the hours show
// without their leading zero, and from ten hours on without the seconds, or the last digit would
// run past the right edge. Its name and the tip tell the whole time.
void CCountdownAlerts::ShowCountingOn() {
    const long long seconds = m_main.m_countdown.OverdueMs() / 1000;
    m_main.ShowCountdown(OverdueReadout::Text(seconds).c_str(),
                         OverdueReadout::FullText(seconds).c_str());
    m_main.UpdateTrayTip(CountdownTexts::UpSince(seconds));
}

// The warning is the alert's sound once and a balloon, whatever the alert itself gives: it comes
// when nobody may be looking.
void CCountdownAlerts::GiveWarning() {
    m_sound.Play();
    ShowBalloon(CCountdownSteps::WarningText(m_main.m_countdown.GetWarningSeconds()).c_str());
}

// Event type 0 is the sound alone, 1 the balloon alone; 2, or any other value a hand-edited
// profile may hold, both.
void CCountdownAlerts::Deliver() {
    if (m_main.m_nEventType != 1)
        m_sound.Play();
    if (m_main.m_nEventType != 0)
        ShowBalloon(m_main.m_strNotifyMessage);
}

void CCountdownAlerts::ShowBalloon(const CString& text) {
    m_balloon.Show(m_main.m_TrayIcon, text, m_main.m_countdown.IsContinuousPlaying(),
                   m_main.m_countdownClock());
}
