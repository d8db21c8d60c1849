#include "app/KeptCountdown.h"

#include "countdown/RanOutNotice.h"
#include "settings/CountdownRecordProfile.h"

#include <windows.h>

using State = CountdownRecord::State;

long long CKeptCountdown::NowUtc() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return static_cast<long long>((static_cast<ULONGLONG>(now.dwHighDateTime) << 32) |
                                  now.dwLowDateTime);
}

CountdownRecord CKeptCountdown::RecordOf(const CCountdown& countdown, long long nowUtc) {
    CountdownRecord record;
    record.rangeSeconds = countdown.GetRangeSeconds();
    const CRoundPlan& plan = countdown.GetPlan();
    record.roundTimes = plan.Times();
    record.rounds = plan.Rounds();
    record.roundPosition = plan.Position();
    // Below zero while counting on: the moment of zero then lies behind.
    const long long left = countdown.RemainingMs();
    if (countdown.IsCountingOn()) {
        record.state = State::CountingOn;
        record.zeroAtUtc = nowUtc + left * kTicksPerMs;
    } else if (countdown.IsContinuousPlaying()) {
        record.state = State::Alerting;
        record.zeroAtUtc = nowUtc;
    } else if (countdown.IsRunning()) {
        record.state = State::Running;
        record.zeroAtUtc = nowUtc + left * kTicksPerMs;
    } else if (left < record.rangeSeconds * 1000LL || plan.Position() > 0) {
        // A plan that stands at a later run is kept too, even with that run's whole time left.
        record.state = State::Stopped;
        record.leftMs = left;
    }
    return record;
}

CRoundPlan CKeptCountdown::PlanOf(const ResumedCountdown& resumed) {
    CRoundPlan plan(resumed.roundTimes, resumed.rounds);
    for (int run = 0; run < resumed.roundPosition && plan.Next(); ++run) {
    }
    return plan;
}

void CKeptCountdown::Keep(const CCountdown& countdown) {
    const CountdownRecord record = RecordOf(countdown, m_utcClock());
    if (!m_written || !IsSameCountdown(*m_written, record)) {
        // A write that failed leaves nothing whole behind: it is tried again at the next change.
        if (WriteCountdownRecord(kMainCountdownSection, record))
            m_written = record;
        else
            m_written.reset();
    }
    TellRestart();
}

void CKeptCountdown::SetInTray(bool inTray) {
    m_bInTray = inTray;
    TellRestart();
}

void CKeptCountdown::EndByUser(bool keepOnClose) {
    if (keepOnClose)
        return;
    ClearCountdownRecord(kMainCountdownSection);
    m_written = CountdownRecord{};
    TellRestart();
}

std::optional<ResumedCountdown> CKeptCountdown::TakeBack() {
    const std::optional<CountdownRecord> record = ReadCountdownRecord(kMainCountdownSection);
    // Nothing kept is what a ready countdown leaves: the first Keep of a ready one writes
    // nothing. Anything else is written again as the window then has it.
    if (!record)
        m_written = CountdownRecord{};
    else
        m_written.reset();
    return record ? TakeBackCountdown(*record, m_utcClock()) : std::nullopt;
}

std::optional<ResumedCountdown> CKeptCountdown::TakeBackInto(CCountdown& countdown,
                                                             const CHighTime& now) {
    std::optional<ResumedCountdown> kept = TakeBack();
    if (!kept)
        return kept;
    countdown.PutBack(kept->rangeSeconds, PlanOf(*kept), kept->leftMs);
    if (kept->how == ResumedCountdown::How::Running)
        countdown.Start(now);
    return kept;
}

std::wstring CKeptCountdown::RanOutNotice(const ResumedCountdown& resumed) const {
    if (!resumed.ranOutAtUtc)
        return std::wstring();
    return RanOutWhileClosedTextUtc(*resumed.ranOutAtUtc, m_utcClock());
}

// Only a countdown the profile keeps is worth a restart; one kept while hidden in the tray comes
// back there.
void CKeptCountdown::SetTimersKept(bool timersKept) {
    if (timersKept == m_bTimersKept)
        return;
    m_bTimersKept = timersKept;
    TellRestart();
}

void CKeptCountdown::TellRestart() {
    const bool kept = (m_written && m_written->state != State::Ready) || m_bTimersKept;
    if (!kept) {
        m_restart.Want(std::nullopt);
        return;
    }
    m_restart.Want(std::wstring(m_bInTray ? L"--resume --tray" : L"--resume"));
}
