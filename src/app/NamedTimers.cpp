#include "app/NamedTimers.h"

#include "app/CommandLineAnswer.h"
#include "app/VantoraDlg.h"
#include "app/ZeroProgram.h"
#include "countdown/CountdownTexts.h"
#include "framework/Menu.h"
#include "resource.h"
#include "timers/NewTimerDlg.h"
#include "timers/TimerTexts.h"

#include <algorithm>

static_assert(CNamedTimers::IDT_TICK == CVantoraDlg::IDT_CLOCK);

namespace {
// The tray's tip and picture follow the named timers at most once a second: their seconds change
// at moments of their own, and each change would be a call to the shell.
constexpr ULONGLONG kTrayRefreshMs = 1000;
constexpr UINT kRepeatMs = 1000;
// Each window takes some milliseconds to make; two at a time leave the main window answering.
constexpr size_t kWindowsPerStep = 2;
constexpr LONGLONG kTicksPerMillisecond = 10000;

long long SecondsLeft(const CCountdown& countdown) {
    const long long ms = countdown.RemainingMs();
    // Up to the next whole second, as the readout shows it: 3:12 until 3:11 is reached.
    return ms >= 0 ? (ms + 999) / 1000 : ms / 1000;
}
} // namespace

CNamedTimers::CNamedTimers(CVantoraDlg& main) : m_main(main) {}

CNamedTimers::~CNamedTimers() {
    for (auto& [id, entry] : m_entries)
        if (entry.window && ::IsWindow(entry.window->m_hWnd))
            entry.window->DestroyWindow();
}

CHighTime CNamedTimers::Now() const {
    return CHighTime::FromTicks(static_cast<LONGLONG>(m_main.m_countdownClock()) *
                                kTicksPerMillisecond);
}

// ---- What the user and other programs ask ------------------------------------------------

std::wstring CNamedTimers::Take(const CommandLineRequest& request) {
    m_closedWindows.clear();
    if (!request.times.empty())
        return StartOrRestart(request);
    CNamedTimer* timer = m_list.Find(request.name);
    if (!timer)
        return CommandLineAnswer::NoSuchTimerText(request.name);
    return Command(*timer, request);
}

std::wstring CNamedTimers::StartOrRestart(const CommandLineRequest& request) {
    NamedTimerOptions options{request.message, request.sound, request.warnSeconds, request.run};
    const CTimerList::StartResult started =
        m_list.StartOrRestart(request.name, request.times.front(), options, Now());
    if (!started.timer)
        return started.error;
    Entry& entry = m_entries[started.timer->GetId()];
    entry.balloon.Forget();
    if (!entry.window)
        OpenWindow(*started.timer);
    if (request.paused)
        started.timer->Countdown().Stop(Now());
    Show(*started.timer);
    Changed();
    return {};
}

std::wstring CNamedTimers::Command(CNamedTimer& timer, const CommandLineRequest& request) {
    const bool running = timer.Countdown().IsRunning();
    switch (request.command) {
    case RequestCommand::Start:
        if (!running)
            StartStop(timer);
        break;
    case RequestCommand::Stop:
        if (running)
            StartStop(timer);
        break;
    case RequestCommand::Toggle:
        StartStop(timer);
        break;
    case RequestCommand::Reset:
        Reset(timer);
        break;
    case RequestCommand::Show:
        if (CTimerWnd* window = OpenedWindowOf(timer))
            window->ShowBack();
        break;
    case RequestCommand::Close:
        Close(timer.GetId());
        break;
    case RequestCommand::Snooze:
        Snooze(timer, request.snoozeSeconds);
        break;
    default:
        break;
    }
    return {};
}

namespace {
bool IsUp(const CCountdown& countdown) {
    return countdown.IsContinuousPlaying() || countdown.IsCountingOn();
}
} // namespace

// Only a timer that is up is put off: one counting down has nothing to put off.
void CNamedTimers::Snooze(CNamedTimer& timer, int seconds) {
    if (IsUp(timer.Countdown()))
        RunAgain(timer, seconds);
}

void CNamedTimers::RunAgain(CNamedTimer& timer, std::optional<int> snoozeSeconds) {
    if (snoozeSeconds)
        timer.Countdown().Snooze(*snoozeSeconds, Now());
    else
        timer.Countdown().Restart(Now());
    m_entries[timer.GetId()].balloon.Forget();
    Show(timer);
    Changed();
}

void CNamedTimers::SnoozeTimer(int id, int seconds) {
    if (CNamedTimer* timer = m_list.FindId(id))
        RunAgain(*timer, seconds);
}

void CNamedTimers::RestartTimer(int id) {
    if (CNamedTimer* timer = m_list.FindId(id))
        RunAgain(*timer, std::nullopt);
}

void CNamedTimers::StopTimer(int id) {
    if (CNamedTimer* timer = m_list.FindId(id); timer && timer->Countdown().IsRunning())
        StartStop(*timer);
}

bool CNamedTimers::AnyUp() const {
    const std::vector<const CNamedTimer*> all = m_list.All();
    return std::any_of(all.begin(), all.end(),
                       [](const CNamedTimer* timer) { return IsUp(timer->Countdown()); });
}

void CNamedTimers::SnoozeAllUp(int seconds) {
    for (const CNamedTimer* up : m_list.All())
        if (CNamedTimer* timer = m_list.FindId(up->GetId()))
            Snooze(*timer, seconds);
}

void CNamedTimers::StartStop(CNamedTimer& timer) {
    CCountdown& countdown = timer.Countdown();
    if (countdown.IsRunning())
        countdown.Stop(Now());
    else
        countdown.Start(Now());
    Show(timer);
    Changed();
}

void CNamedTimers::OnTimerStartStop(CTimerWnd& window) {
    if (CNamedTimer* timer = TimerOf(window))
        StartStop(*timer);
}

void CNamedTimers::OnTimerReset(CTimerWnd& window) {
    if (CNamedTimer* timer = TimerOf(window))
        Reset(*timer);
}

void CNamedTimers::Reset(CNamedTimer& timer) {
    timer.Countdown().Reset();
    m_main.m_timesUp.Dismiss(timer.GetId());
    Show(timer);
    Changed();
}

void CNamedTimers::OnTimerClose(CTimerWnd& window) {
    if (const CNamedTimer* timer = TimerOf(window))
        Close(timer->GetId());
}

// A timer the user closed is gone, from the list, the screen and the profile.
void CNamedTimers::Close(int id) {
    std::erase(m_windowsWaiting, id);
    const auto found = m_entries.find(id);
    if (found != m_entries.end()) {
        // Out of the map first: the window's last messages find no timer to act on.
        std::unique_ptr<CTimerWnd> window = std::move(found->second.window);
        m_entries.erase(found);
        if (window && ::IsWindow(window->m_hWnd))
            window->DestroyWindow();
        m_closedWindows.push_back(std::move(window));
        // Let go as soon as the message loop is back, not at some later step: what a closed
        // window holds must not linger for as long as no timer runs.
        m_main.PostMessage(WM_TIMER, IDT_RELEASE_CLOSED);
    }
    m_list.Remove(id);
    Changed();
}

void CNamedTimers::AskForNew() {
    CNewTimerDlg dialog(&m_main);
    if (dialog.DoModal() != IDOK)
        return;
    if (const std::wstring refused = Take(dialog.GetRequest()); !refused.empty())
        ::MessageBoxW(m_main.m_hWnd, refused.c_str(), L"New Timer", MB_OK | MB_ICONWARNING);
}

bool CNamedTimers::IsNewTimerKey(const MSG& message, HWND window) {
    return message.message == WM_KEYDOWN && message.wParam == 'N' &&
           ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0 &&
           ::GetKeyState(VK_SHIFT) >= 0 &&
           (message.hwnd == window || ::IsChild(window, message.hwnd));
}

// ---- The clock ----------------------------------------------------------------------------

bool CNamedTimers::OnTimer(UINT_PTR id) {
    if (id == IDT_TICK || id == IDT_REPEAT || id == IDT_RELEASE_CLOSED)
        m_closedWindows.clear();
    if (id == IDT_RELEASE_CLOSED)
        return true;
    if (id == IDT_TICK) {
        Tick();
        return false; // the clock's own step follows
    }
    if (id == IDT_REPEAT) {
        for (const CTimerList::TimerEvent& due : m_list.Repeat())
            if (CNamedTimer* timer = m_list.FindId(due.id))
                Alert(*timer);
        UpdateTicking();
        return true;
    }
    if (id == IDT_OPEN_WINDOWS) {
        OpenWaitingWindows(kWindowsPerStep);
        return true;
    }
    return false;
}

void CNamedTimers::Tick() {
    if (!m_bTicking)
        return;
    bool changed = false;
    for (const CTimerList::TimerEvent& step : m_list.Tick(Now()))
        if (CNamedTimer* timer = m_list.FindId(step.id)) {
            Step(*timer, step.event);
            changed = changed || step.event == CCountdown::Event::Expired ||
                      step.event == CCountdown::Event::Warned;
        }
    if (changed)
        Changed();
    else if (TrayIsDue())
        ShowInTray();
}

// Once a second, unless the main countdown's own line changed within about as long: then its
// next change makes the lines, and the tip goes to the shell once a second, not twice. Should its
// line stop changing, the timers take over again half a second later.
bool CNamedTimers::TrayIsDue() const {
    const ULONGLONG wait = m_bMainShowedTip ? kTrayRefreshMs + kTrayRefreshMs / 2 : kTrayRefreshMs;
    return m_main.m_countdownClock() - m_nTrayShownAt >= wait;
}

// The main countdown's own steps show the tip too, ten times a second while it runs: they take
// the timers' lines as they were last made, here or at the main countdown's own last change.
void CNamedTimers::ShowInTray() {
    MakeTipLines();
    m_bMainShowedTip = false;
    m_main.ShowTimersInTray();
}

void CNamedTimers::MainTipChanged() {
    MakeTipLines();
    m_bMainShowedTip = true;
}

void CNamedTimers::MakeTipLines() {
    m_nTrayShownAt = m_main.m_countdownClock();
    m_tipLines = CurrentTipLines();
}

void CNamedTimers::Step(CNamedTimer& timer, CCountdown::Event event) {
    if (event == CCountdown::Event::Warned) {
        Warn(timer);
    } else if (event == CCountdown::Event::Expired) {
        m_main.m_timesUp.ReachedZero(timer.GetId());
        Alert(timer);
        RunProgramAtZero(m_main, timer.GetName(), m_entries[timer.GetId()].balloon,
                         timer.GetName().c_str(), timer.ProgramAtZero());
    }
    Show(timer);
}

// Its own sound file when it has one, else the main setting's.
void CNamedTimers::PlayTimerSound(const CNamedTimer& timer, Entry& entry) {
    entry.sound.Use(timer.SoundFile().empty()
                        ? m_main.m_TimerSettings.GetTimerAlertsPage()->GetSoundFile()
                        : CString(timer.SoundFile().c_str()));
    entry.sound.Play();
}

// The alert as the main settings give it (sound, balloon or both), under the timer's name, with
// its own message and its own sound when it has one.
void CNamedTimers::Alert(CNamedTimer& timer) {
    Entry& entry = m_entries[timer.GetId()];
    if (m_main.m_nEventType != 1)
        PlayTimerSound(timer, entry);
    if (m_main.m_nEventType != 0)
        entry.balloon.Show(m_main.m_TrayIcon, timer.AlertMessage().c_str(),
                           timer.Countdown().IsContinuousPlaying(), m_main.m_countdownClock(),
                           timer.GetName().c_str());
}

// The warning is the sound once and a balloon, whatever the alert itself gives.
void CNamedTimers::Warn(CNamedTimer& timer) {
    Entry& entry = m_entries[timer.GetId()];
    PlayTimerSound(timer, entry);
    entry.balloon.Show(m_main.m_TrayIcon,
                       CCountdownSteps::WarningText(timer.Countdown().GetWarningSeconds()).c_str(),
                       false, m_main.m_countdownClock(), timer.GetName().c_str());
}

void CNamedTimers::Changed() {
    KeepPlaces();
    m_main.m_keptCountdown.SetTimersKept(m_kept.KeepsAny());
    UpdateTicking();
    ShowInTray();
    m_main.m_timesUp.Follow();
}

void CNamedTimers::UpdateTicking() {
    const std::vector<const CNamedTimer*> all = m_list.All();
    m_bTicking = std::any_of(all.begin(), all.end(), [](const CNamedTimer* timer) {
        return timer->Countdown().IsRunning() && !timer->Countdown().IsContinuousPlaying();
    });
    const bool repeating = std::any_of(all.begin(), all.end(), [](const CNamedTimer* timer) {
        return timer->Countdown().IsContinuousPlaying();
    });
    if (repeating)
        m_main.SetTimer(IDT_REPEAT, kRepeatMs);
    else
        m_main.KillTimer(IDT_REPEAT);
    for (auto& [id, entry] : m_entries)
        if (const CNamedTimer* timer = m_list.FindId(id); timer && !timer->Countdown().IsRunning())
            entry.balloon.Forget();
}

void CNamedTimers::FollowSettings() {
    const CTimerSettingsTimerAlertsPropertyPage* alerts =
        m_main.m_TimerSettings.GetTimerAlertsPage();
    m_list.Follow({m_main.m_nNotifyTimes != 0, alerts->GetWarningSeconds(), alerts->GetCountOn()});
}

// ---- Windows ------------------------------------------------------------------------------

void CNamedTimers::OpenWindow(CNamedTimer& timer) {
    std::erase(m_windowsWaiting, timer.GetId());
    auto window = std::make_unique<CTimerWnd>(*this);
    if (!window->Create(timer.GetName().c_str()))
        return;
    std::vector<RECT> others;
    for (auto& [id, entry] : m_entries)
        if (entry.window && ::IsWindow(entry.window->m_hWnd)) {
            RECT rect{};
            ::GetWindowRect(entry.window->m_hWnd, &rect);
            others.push_back(rect);
        }
    RECT mainRect{};
    ::GetWindowRect(m_main.m_hWnd, &mainRect);
    window->PlaceBeside(mainRect, others);
    if (const std::optional<POINT>& place = timer.GetPlace())
        if (::MonitorFromPoint(*place, MONITOR_DEFAULTTONULL))
            window->SetWindowPos(nullptr, place->x, place->y, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    window->SetTopMost(m_main.m_bAlwaysOnTop != FALSE);
    window->ShowWithoutFocus();
    m_entries[timer.GetId()].window = std::move(window);
}

void CNamedTimers::OpenWaitingWindows(size_t count) {
    while (count-- > 0 && !m_windowsWaiting.empty()) {
        const int id = m_windowsWaiting.front();
        m_windowsWaiting.erase(m_windowsWaiting.begin());
        if (CNamedTimer* timer = m_list.FindId(id); timer && !WindowOf(id)) {
            OpenWindow(*timer);
            Show(*timer);
        }
    }
    if (m_windowsWaiting.empty())
        m_main.KillTimer(IDT_OPEN_WINDOWS);
}

void CNamedTimers::OpenTakenBackWindows() {
    if (!m_windowsWaiting.empty())
        m_main.SetTimer(IDT_OPEN_WINDOWS, USER_TIMER_MINIMUM);
}

CTimerWnd* CNamedTimers::OpenedWindowOf(CNamedTimer& timer) {
    if (std::find(m_windowsWaiting.begin(), m_windowsWaiting.end(), timer.GetId()) !=
        m_windowsWaiting.end()) {
        OpenWindow(timer);
        Show(timer);
    }
    return WindowOf(timer.GetId());
}

void CNamedTimers::Show(const CNamedTimer& timer) {
    if (CTimerWnd* window = WindowOf(timer.GetId()))
        window->Show(timer.Countdown());
}

CTimerWnd* CNamedTimers::WindowOf(int id) {
    const auto found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : found->second.window.get();
}

const CCountdown* CNamedTimers::CountdownOf(int id) const {
    const CNamedTimer* timer = m_list.FindId(id);
    return timer ? &timer->Countdown() : nullptr;
}

CNamedTimer* CNamedTimers::TimerOf(const CTimerWnd& window) {
    for (auto& [id, entry] : m_entries)
        if (entry.window.get() == &window)
            return m_list.FindId(id);
    return nullptr;
}

void CNamedTimers::SetTopMost(bool topMost) {
    for (auto& [id, entry] : m_entries)
        if (entry.window)
            entry.window->SetTopMost(topMost);
}

// ---- Keeping ------------------------------------------------------------------------------

void CNamedTimers::TakeBack() {
    const std::vector<CKeptTimers::RanOut> ranOut = m_kept.TakeBack(m_list, Now());
    FollowSettings();
    for (const CNamedTimer* kept : m_list.All()) {
        m_entries[kept->GetId()];
        m_windowsWaiting.push_back(kept->GetId());
    }
    for (const CKeptTimers::RanOut& told : ranOut)
        if (const CNamedTimer* timer = m_list.FindId(told.id)) {
            m_entries[told.id].balloon.Show(m_main.m_TrayIcon, told.notice.c_str(), false,
                                            m_main.m_countdownClock(), timer->GetName().c_str());
            m_main.m_timesUp.RanOutWhileClosed(told.id, told.ranOutUtc);
        }
    Changed();
}

// Where each window stands goes with its timer, then whatever changed is kept.
void CNamedTimers::KeepPlaces() {
    for (auto& [id, entry] : m_entries) {
        CNamedTimer* timer = m_list.FindId(id);
        if (!timer || !entry.window || !::IsWindow(entry.window->m_hWnd) ||
            entry.window->IsIconic())
            continue;
        RECT rect{};
        ::GetWindowRect(entry.window->m_hWnd, &rect);
        timer->SetPlace({rect.left, rect.top});
    }
    m_kept.Keep(m_list);
}

void CNamedTimers::EndByUser(bool keepOnClose) {
    KeepPlaces();
    m_kept.EndByUser(keepOnClose);
    m_main.m_keptCountdown.SetTimersKept(m_kept.KeepsAny());
}

// ---- The tray -----------------------------------------------------------------------------

std::vector<std::wstring> CNamedTimers::CurrentTipLines() const {
    std::vector<std::wstring> lines;
    for (const CNamedTimer* timer : m_list.SoonestFirst())
        if (timer->Countdown().IsRunning())
            lines.push_back(
                CountdownTexts::TimerTipLine(timer->GetName(), SecondsLeft(timer->Countdown())));
    return lines;
}

const CCountdown* CNamedTimers::Soonest() const {
    for (const CNamedTimer* timer : m_list.SoonestFirst())
        if (timer->Countdown().IsRunning())
            return &timer->Countdown();
    return nullptr;
}

bool CNamedTimers::IsTimerItem(UINT menuId) {
    return menuId >= ID_TRAY_TIMER_FIRST && menuId < ID_TRAY_TIMER_FIRST + CTimerList::kMaxTimers;
}

// Above the menu's own items: each timer by its name and time left, checked while it runs, then
// a line between them and the rest.
void CNamedTimers::AddToTrayMenu(CMenu& menu) const {
    const std::vector<const CNamedTimer*> all = m_list.All();
    UINT position = 0;
    for (size_t index = 0; index < all.size(); ++index) {
        const CNamedTimer& timer = *all[index];
        std::wstring text;
        // An ampersand of the name is shown, not taken for an access key.
        for (wchar_t c :
             CountdownTexts::TimerTipLine(timer.GetName(), SecondsLeft(timer.Countdown())))
            text += c == L'&' ? L"&&" : std::wstring(1, c);
        const UINT checked = timer.Countdown().IsRunning() ? MF_CHECKED : MF_UNCHECKED;
        menu.InsertMenu(position++, MF_BYPOSITION | MF_STRING | checked,
                        ID_TRAY_TIMER_FIRST + index, text.c_str());
    }
    if (position > 0)
        menu.InsertMenu(position, MF_BYPOSITION | MF_SEPARATOR);
}

bool CNamedTimers::BringForward(UINT menuId) {
    if (!IsTimerItem(menuId))
        return false;
    const std::vector<const CNamedTimer*> all = m_list.All();
    const size_t index = menuId - ID_TRAY_TIMER_FIRST;
    if (index < all.size())
        if (CNamedTimer* timer = m_list.FindId(all[index]->GetId()))
            if (CTimerWnd* window = OpenedWindowOf(*timer))
                window->ShowBack();
    return true;
}
