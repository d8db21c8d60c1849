#include "timers/NamedTimer.h"

#include "timers/TimerTexts.h"

#include <utility>

CNamedTimer::CNamedTimer(int id, std::wstring name, int seconds, NamedTimerOptions options)
    : m_nId(id), m_strName(std::move(name)) {
    m_countdown.SetRange(seconds);
    m_countdown.Rewind();
    SetOptions(std::move(options));
}

void CNamedTimer::SetOptions(NamedTimerOptions options) {
    m_options = std::move(options);
    Follow(m_mainSettings);
}

std::wstring CNamedTimer::AlertMessage() const {
    return m_options.message.empty() ? TimerMessage::DefaultFor(m_strName) : m_options.message;
}

void CNamedTimer::Follow(const MainTimerSettings& settings) {
    m_mainSettings = settings;
    m_countdown.SetContinuous(settings.continuous);
    m_countdown.SetCountOn(settings.countOn);
    m_countdown.SetWarningSeconds(m_options.warnSeconds >= 0 ? m_options.warnSeconds
                                                             : settings.warnSeconds);
}

// Reset first: a timer that was alerting or counting on starts afresh, and a running one counts
// from this moment rather than from its last tick.
CCountdown::Event CNamedTimer::StartFor(int seconds, const CHighTime& now) {
    m_countdown.Reset();
    m_countdown.SetRange(seconds);
    m_countdown.Rewind();
    return m_countdown.Start(now);
}
