/*
 * The time left is a span that each Tick shortens by the time since the last tick; the new time
 * left in milliseconds goes to the steps object, whose answer Tick turns into an Event. Rewind
 * sets the span and the steps from the range together, and every path that changes the range then
 * rewinds. A non-empty round plan supplies the range, and StartNextRound moves it on and starts
 * again from the same now.
 */
#include "countdown/Countdown.h"

#include <algorithm>
#include <utility>

namespace {
// Span ticks per millisecond, used both ways: FromTicks(ms * 10000) and GetTicks() / 10000.
constexpr LONGLONG kTicksPerMillisecond = 10000;
} // namespace

CCountdown::CCountdown() {
    Rewind();
}

void CCountdown::SetRange(int seconds) {
    // Clearing the plan keeps a later Reset or StartNextRound from replacing this range with a
    // plan's run.
    m_roundPlan = CRoundPlan();
    m_nRangeSeconds = seconds > 0 ? seconds : 0;
}

void CCountdown::SetPlan(CRoundPlan plan) {
    m_roundPlan = std::move(plan);
    TakeRangeOfPlan();
}

void CCountdown::SetWarningSeconds(int seconds) {
    m_nWarnSeconds = seconds > 0 ? seconds : 0;
    m_steps.SetWarning(m_nWarnSeconds * 1000LL);
}

CCountdown::Event CCountdown::Start(const CHighTime& now) {
    if (m_bRunning)
        return Event::None;
    m_bRunning = TRUE;
    m_htLastTick = now;
    return Event::Started;
}

CCountdown::Event CCountdown::Stop(const CHighTime& now) {
    if (!m_bRunning)
        return Event::None;
    m_bRunning = FALSE;
    // A stop before zero leaves the span and the steps as they are, so Start resumes there and a
    // warning given stays given.
    if (!m_bContinuousPlaying && !m_steps.HasExpired())
        return Event::Paused;
    m_bContinuousPlaying = FALSE;
    Rewind();
    return StartNextRound(now) ? Event::NextRound : Event::Ended;
}

void CCountdown::Reset() {
    m_bRunning = FALSE;
    m_bContinuousPlaying = FALSE;
    m_roundPlan.BackToFirst();
    TakeRangeOfPlan();
    Rewind();
}

CCountdown::Event CCountdown::Snooze(int seconds, const CHighTime& now) {
    // At least one second: Snooze(0) runs 1000 ms, Snooze(90) runs 90000 ms; the range itself is
    // left alone.
    const long long snoozeMs = std::max(seconds, 1) * 1000LL;
    m_bRunning = FALSE;
    m_bContinuousPlaying = FALSE;
    m_spanRemaining = CHighTimeSpan::FromTicks(snoozeMs * kTicksPerMillisecond);
    m_steps.Rewind(snoozeMs);
    // Running was cleared above, so Start always succeeds and takes now as the last tick.
    return Start(now);
}

CCountdown::Event CCountdown::Restart(const CHighTime& now) {
    m_bRunning = FALSE;
    m_bContinuousPlaying = FALSE;
    Rewind();
    return Start(now);
}

void CCountdown::Rewind() {
    m_spanRemaining.SetSpan(0, 0, 0, m_nRangeSeconds, 0, 0, 0);
    m_steps.Rewind(m_nRangeSeconds * 1000LL);
}

void CCountdown::PutBack(int rangeSeconds, CRoundPlan plan, long long leftMs) {
    SetRange(rangeSeconds);
    SetPlan(std::move(plan));
    m_bRunning = FALSE;
    m_bContinuousPlaying = FALSE;
    // Clamped to the run just taken from the plan: PutBack(60, a plan whose current run is 30,
    // 45000) keeps 30000 ms.
    const long long left = std::clamp(leftMs, 0LL, m_nRangeSeconds * 1000LL);
    m_spanRemaining = CHighTimeSpan::FromTicks(left * kTicksPerMillisecond);
    // Counted as a countdown of what is left, one that starts inside the warning's span has none.
    m_steps.Rewind(left);
}

CCountdown::Event CCountdown::Tick(const CHighTime& now) {
    // The window's timer may still deliver a tick it queued before the countdown stopped or
    // reached a zero that holds: such a tick counts nothing.
    if (!m_bRunning || (m_bContinuousPlaying && !m_steps.IsCountingOn()))
        return Event::None;
    CHighTimeSpan elapsed = now - m_htLastTick;
    // Moved to now even when nothing is subtracted, so a clock that went back is measured from its
    // new reading at the next tick.
    m_htLastTick = now;
    // The clock is one that never goes back; should it do so all the same, the countdown
    // waits rather than growing past the time it had.
    if (elapsed.GetTicks() > 0)
        m_spanRemaining -= elapsed;
    switch (m_steps.Tick(RemainingMs())) {
    case CCountdownSteps::Step::Warned:
        return Event::Warned;
    case CCountdownSteps::Step::Expired:
        return Expire(now);
    case CCountdownSteps::Step::CountingOn:
        return Event::CountingOn;
    case CCountdownSteps::Step::Counting:
    default:
        return Event::Counting;
    }
}

CCountdown::Event CCountdown::Repeat() const {
    return m_bContinuousPlaying ? Event::AlertDue : Event::None;
}

long long CCountdown::RemainingMs() const {
    return m_spanRemaining.GetTicks() / kTicksPerMillisecond;
}

double CCountdown::PartLeft() const {
    const double rangeMs = m_nRangeSeconds * 1000.0;
    // A zero range returns 0 rather than dividing by zero.
    return rangeMs > 0 ? std::min(1.0, static_cast<double>(RemainingMs()) / rangeMs) : 0;
}

CCountdown::Event CCountdown::Expire(const CHighTime& now) {
    // Counting on: still running, the span going on below zero; the alert repeats only when
    // continuous.
    if (m_steps.IsCountingOn()) {
        m_bContinuousPlaying = m_bContinuous;
        return Event::Expired;
    }
    // Held at zero and still running; later ticks return None through the guard at the top of
    // Tick.
    if (m_bContinuous) {
        m_bContinuousPlaying = TRUE;
        m_spanRemaining = CHighTimeSpan(0, 0, 0, 0, 0, 0, 0);
        return Event::Expired;
    }
    // Zero comes once: stopped at the full range, and with a plan the next run starts at once,
    // still reported as Expired.
    m_bRunning = FALSE;
    Rewind();
    StartNextRound(now);
    return Event::Expired;
}

bool CCountdown::StartNextRound(const CHighTime& now) {
    if (m_roundPlan.IsEmpty())
        return false;
    const bool next = m_roundPlan.Next();
    // After the last run the plan returns to its first run, and the countdown stays stopped at
    // that run's range.
    if (!next)
        m_roundPlan.BackToFirst();
    TakeRangeOfPlan();
    Rewind();
    if (next)
        Start(now);
    return next;
}

void CCountdown::TakeRangeOfPlan() {
    if (!m_roundPlan.IsEmpty())
        m_nRangeSeconds = std::max(0, m_roundPlan.CurrentSeconds());
}
