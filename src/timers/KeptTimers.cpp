/*
 * Keeps the profile's copy of the timer list in step with the list. Keep turns each timer into a
 * record taken at one UTC moment, skips records unchanged since the last write, writes only the
 * state when nothing but the countdown or place changed, and deletes ids no longer listed.
 * m_written is the shared memory of what the profile holds: TakeBack rebuilds it from what it
 * reads, EndByUser clears it, and a failed write drops the id so the next change writes that timer
 * whole.
 */
#include "timers/KeptTimers.h"

#include "app/KeptCountdown.h"
#include "countdown/RanOutNotice.h"

#include <memory>
#include <set>

namespace {
// The same timer, its countdown within the moment's reading error: nothing to write.
bool IsSameTimer(const KeptTimerRecord& a, const KeptTimerRecord& b) {
    // Copies b with a's countdown so that == weighs every other field, place included; the
    // countdowns are then compared on their own by IsSameCountdown.
    KeptTimerRecord moved = b;
    moved.countdown = a.countdown;
    return a == moved && IsSameCountdown(a.countdown, b.countdown);
}

// Only the countdown and the window's place changed: the timer's own values stay as written.
bool IsSameTimerElsewhere(const KeptTimerRecord& a, const KeptTimerRecord& b) {
    // Place and countdown are left out, so a moved window or a changed countdown alone still
    // counts as the same timer.
    return a.id == b.id && a.name == b.name && a.seconds == b.seconds && a.options == b.options;
}

std::unique_ptr<CNamedTimer> TimerOf(const KeptTimerRecord& kept) {
    auto timer = std::make_unique<CNamedTimer>(kept.id, kept.name, kept.seconds, kept.options);
    if (kept.place)
        timer->SetPlace(*kept.place);
    return timer;
}
} // namespace

CKeptTimers::CKeptTimers() : m_utcClock(CKeptCountdown::NowUtc) {}

KeptTimerRecord CKeptTimers::RecordOf(const CNamedTimer& timer, long long nowUtc) {
    KeptTimerRecord record;
    record.id = timer.GetId();
    record.name = timer.GetName();
    record.seconds = timer.GetSeconds();
    record.options = timer.GetOptions();
    record.place = timer.GetPlace();
    record.countdown = CKeptCountdown::RecordOf(timer.Countdown(), nowUtc);
    return record;
}

void CKeptTimers::Keep(const CTimerList& timers) {
    // One clock reading serves every record, so all countdowns in this pass are taken at the same
    // moment.
    const long long now = m_utcClock();
    std::set<int> present;
    for (const CNamedTimer* timer : timers.All()) {
        const KeptTimerRecord record = RecordOf(*timer, now);
        present.insert(record.id);
        const auto written = m_written.find(record.id);
        if (written != m_written.end() && IsSameTimer(written->second, record))
            continue;
        const bool stateOnly =
            written != m_written.end() && IsSameTimerElsewhere(written->second, record);
        // A write that failed leaves the timer to be written whole at the next change.
        if (stateOnly ? WriteKeptTimerState(record) : WriteKeptTimer(record))
            m_written[record.id] = record;
        else
            m_written.erase(record.id);
    }
    // Any id written before but absent from the list now loses its subsection and its entry; erase
    // hands back the next iterator.
    for (auto it = m_written.begin(); it != m_written.end();) {
        if (present.contains(it->first)) {
            ++it;
            continue;
        }
        DeleteKeptTimer(it->first);
        it = m_written.erase(it);
    }
}

// With keepOnClose nothing is touched, so the profile keeps what the last Keep wrote.
void CKeptTimers::EndByUser(bool keepOnClose) {
    if (keepOnClose)
        return;
    DeleteAllKeptTimers();
    m_written.clear();
}

std::vector<CKeptTimers::RanOut> CKeptTimers::TakeBack(CTimerList& timers, const CHighTime& now) {
    std::vector<RanOut> ranOut;
    const long long nowUtc = m_utcClock();
    // Cleared first: only timers the list adopts are entered again, each exactly as read.
    m_written.clear();
    for (const KeptTimerRecord& kept : ReadKeptTimers(CTimerList::kMaxTimers)) {
        std::unique_ptr<CNamedTimer> timer = TimerOf(kept);
        if (const std::optional<ResumedCountdown> resumed =
                TakeBackCountdown(kept.countdown, nowUtc)) {
            if (resumed->ranOutAtUtc)
                ranOut.push_back(
                    {kept.id, RanOutWhileClosedTextUtc(*resumed->ranOutAtUtc, nowUtc, kept.name),
                     *resumed->ranOutAtUtc});
            // A Ready countdown keeps the fresh state the timer was built with; the others get
            // their range and time left back, and running ones are started at now.
            if (resumed->how != ResumedCountdown::How::Ready)
                timer->Countdown().PutBack(resumed->rangeSeconds, CRoundPlan(), resumed->leftMs);
            if (resumed->how == ResumedCountdown::How::Running)
                timer->Countdown().Start(now);
        }
        // A timer the list refuses loses its kept subsection, so the profile stops keeping it.
        if (timers.Adopt(std::move(timer)))
            m_written[kept.id] = kept;
        else
            DeleteKeptTimer(kept.id);
    }
    // A timer that ran out while closed stands ready now: kept so from here on.
    Keep(timers);
    return ranOut;
}
