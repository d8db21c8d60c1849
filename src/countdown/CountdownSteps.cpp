#include "countdown/CountdownSteps.h"

void CCountdownSteps::Rewind(long long rangeMs) {
    m_rangeMs = rangeMs;
    m_bWarned = false;
    m_bExpired = false;
    m_bCountingOn = false;
    m_overdueMs = 0;
}

CCountdownSteps::Step CCountdownSteps::Tick(long long remainingMs) {
    if (m_bExpired) {
        m_overdueMs = remainingMs < 0 ? -remainingMs : 0;
        return Step::CountingOn;
    }
    if (remainingMs < kExpiryMarginMs) {
        // A tick that comes late (after the computer slept) finds zero passed: the alert
        // comes at once and the warning, now pointless, never.
        m_bExpired = true;
        m_bCountingOn = m_bCountOn;
        m_bWarned = true;
        m_overdueMs = remainingMs < 0 ? -remainingMs : 0;
        return Step::Expired;
    }
    // The warning's mark is measured against the range the countdown began with, not against
    // the warning set now: a warning switched on inside its span comes at once, and only once.
    if (!m_bWarned && m_warnMs > 0 && m_rangeMs > m_warnMs && remainingMs <= m_warnMs) {
        m_bWarned = true;
        return Step::Warned;
    }
    return Step::Counting;
}

std::wstring CCountdownSteps::WarningText(long long warnSeconds) {
    const bool minutes = warnSeconds >= 60 && warnSeconds % 60 == 0;
    const long long amount = minutes ? warnSeconds / 60 : warnSeconds;
    const wchar_t* unit = minutes ? (amount == 1 ? L" minute left" : L" minutes left")
                                  : (amount == 1 ? L" second left" : L" seconds left");
    return std::to_wstring(amount) + unit;
}
