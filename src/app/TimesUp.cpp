#include "app/TimesUp.h"

#include "app/VantoraDlg.h"
#include "timers/TimerListText.h"

#include <algorithm>

namespace {
bool IsUp(const CCountdown& countdown) {
    return countdown.IsContinuousPlaying() || countdown.IsCountingOn();
}

template <typename Map> void EraseAllBut(Map& map, const std::vector<int>& ids) {
    std::erase_if(map, [&ids](const auto& entry) {
        return std::find(ids.begin(), ids.end(), entry.first) == ids.end();
    });
}
} // namespace

CTimesUp::CTimesUp(CVantoraDlg& main) : m_main(main) {}

CTimesUp::~CTimesUp() = default;

bool CTimesUp::IsOn() const {
    return m_main.m_TimerSettings.GetTimerAlertsPage()->GetTimeUpWindow();
}

long long CTimesUp::NowUtc() const {
    return m_main.m_keptCountdown.m_utcClock();
}

// ---- What the countdowns tell -----------------------------------------------------------

void CTimesUp::ReachedZero(int id) {
    const CCountdown* countdown =
        id == kMainCountdownId ? &m_main.m_countdown : m_main.m_namedTimers.CountdownOf(id);
    if (!countdown || !IsOn())
        return;
    const long long now = NowUtc();
    m_ranOut[id] = now - countdown->OverdueMs() * kTicksPerMs;
    if (IsUp(*countdown))
        m_notices.erase(id);
    else
        m_notices[id] = Notice{now, false, countdown->IsRunning()};
}

void CTimesUp::RanOutWhileClosed(int id, long long ranOutUtc) {
    if (IsOn())
        m_notices[id] = Notice{ranOutUtc, true, false};
}

void CTimesUp::Dismiss(int id) {
    m_notices.erase(id);
}

void CTimesUp::Follow() {
    if (m_bEnded || !m_main.m_hWnd)
        return;
    if (!IsOn())
        m_notices.clear();
    const std::vector<TimeIsUpRow> rows = IsOn() ? RowsUpNow() : std::vector<TimeIsUpRow>();
    if (rows.empty() && !m_window)
        return;
    CTimeIsUpWnd* window = Window();
    if (!window)
        return;
    // Most changes (a timer started, a countdown paused) leave the rows as they were: the window
    // is not bothered then.
    const std::vector<TimeIsUpRow> before = window->GetRows();
    if (rows == before)
        return;
    if (!rows.empty())
        window->Refresh(static_cast<unsigned long long>(NowUtc()));
    window->SetRows(rows);
    for (const TimeIsUpRow& row : rows)
        if (std::none_of(before.begin(), before.end(),
                         [&row](const TimeIsUpRow& old) { return old.id == row.id; })) {
            window->ShowOn(WindowOfCountdown(row.id));
            break;
        }
}

// The main countdown first, then the named timers in the order they were made.
std::vector<TimeIsUpRow> CTimesUp::RowsUpNow() {
    std::vector<TimeIsUpRow> rows;
    std::vector<int> ids{kMainCountdownId};
    AddRow(rows, kMainCountdownId, TimerListText::kMainCountdownName, m_main.m_countdown);
    for (const CNamedTimer* timer : m_main.m_namedTimers.m_list.All()) {
        ids.push_back(timer->GetId());
        AddRow(rows, timer->GetId(), timer->GetName(), timer->Countdown());
    }
    // A timer closed meanwhile is gone, and its id may come back with another.
    EraseAllBut(m_ranOut, ids);
    EraseAllBut(m_notices, ids);
    return rows;
}

// A notice is done once the countdown was started or stopped since its zero.
void CTimesUp::AddRow(std::vector<TimeIsUpRow>& rows, int id, const std::wstring& name,
                      const CCountdown& countdown) {
    if (IsUp(countdown)) {
        const auto ranOut = m_ranOut.try_emplace(id, NowUtc()).first;
        m_notices.erase(id);
        rows.push_back({id, name, static_cast<unsigned long long>(ranOut->second), false});
        return;
    }
    m_ranOut.erase(id);
    const auto notice = m_notices.find(id);
    if (notice == m_notices.end())
        return;
    if (countdown.IsRunning() != notice->second.runningAfter) {
        m_notices.erase(notice);
        return;
    }
    rows.push_back({id, name, static_cast<unsigned long long>(notice->second.ranOutUtc),
                    notice->second.whileClosed});
}

HWND CTimesUp::WindowOfCountdown(int id) {
    if (id != kMainCountdownId)
        if (const CTimerWnd* timerWindow = m_main.m_namedTimers.WindowOf(id))
            return timerWindow->m_hWnd;
    return m_main.m_hWnd;
}

// Made when first needed: most runs never see a countdown up with the window asked for.
CTimeIsUpWnd* CTimesUp::Window() {
    if (!m_window) {
        auto window = std::make_unique<CTimeIsUpWnd>(*this);
        if (!window->Create())
            return nullptr;
        window->SetSnoozeMinutes(
            static_cast<unsigned>(m_main.m_TimerSettings.GetTimerAlertsPage()->GetSnoozeMinutes()));
        m_window = std::move(window);
    }
    return m_window.get();
}

// Texts are set only when they change; the window is asked once a second at most.
void CTimesUp::OnClockTick() {
    if (!m_window || !m_window->IsWindowVisible())
        return;
    const long long now = NowUtc();
    const long long second = now / static_cast<long long>(TimeIsUpText::kTicksPerSecond);
    if (second == m_nShownSecond)
        return;
    m_nShownSecond = second;
    m_window->Refresh(static_cast<unsigned long long>(now));
}

void CTimesUp::End() {
    KeepSnoozeChoice();
    m_bEnded = true;
    m_window.reset();
}

void CTimesUp::KeepSnoozeChoice() {
    if (!m_window)
        return;
    const int minutes = static_cast<int>(m_window->GetSnoozeMinutes());
    CTimerSettingsTimerAlertsPropertyPage* alerts = m_main.m_TimerSettings.GetTimerAlertsPage();
    if (minutes != alerts->GetSnoozeMinutes())
        alerts->KeepSnoozeMinutes(minutes);
}

// ---- What the user asks in the window ---------------------------------------------------

void CTimesUp::OnSnooze(const std::vector<int>& ids, unsigned seconds) {
    m_nSnoozeSeconds = seconds;
    Act(ids, &CTimesUp::Snooze);
}

void CTimesUp::OnRestart(const std::vector<int>& ids) {
    Act(ids, &CTimesUp::Restart);
}

void CTimesUp::OnStop(const std::vector<int>& ids) {
    Act(ids, &CTimesUp::Stop);
}

void CTimesUp::OnCloseAll(const std::vector<int>& ids) {
    Act(ids, &CTimesUp::Stop);
}

// Each action changes a countdown, and each change has the window follow: it may hide before the
// last id is done.
void CTimesUp::Act(const std::vector<int>& ids, void (CTimesUp::*action)(int id, bool notice)) {
    KeepSnoozeChoice();
    for (int id : ids)
        (this->*action)(id, TakeNotice(id));
    Follow();
}

bool CTimesUp::TakeNotice(int id) {
    return m_notices.erase(id) > 0;
}

// A zero listed as a notice is snoozed the same way: the countdown runs the snooze time from now
// and alerts again, as if it had been up.
void CTimesUp::Snooze(int id, bool) {
    const int seconds = static_cast<int>(m_nSnoozeSeconds);
    if (id == kMainCountdownId)
        m_main.RunAgain(seconds);
    else
        m_main.m_namedTimers.SnoozeTimer(id, seconds);
}

void CTimesUp::Restart(int id, bool) {
    if (id == kMainCountdownId)
        m_main.RunAgain(std::nullopt);
    else
        m_main.m_namedTimers.RestartTimer(id);
}

// A notice has nothing to stop: taking it off the list was all.
void CTimesUp::Stop(int id, bool notice) {
    if (notice)
        return;
    if (id != kMainCountdownId)
        m_main.m_namedTimers.StopTimer(id);
    else if (m_main.m_countdown.IsRunning())
        m_main.OnStartStop();
}
