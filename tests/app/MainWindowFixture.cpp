/*
 * Builds the main window for tests with its outside effects caught. SetUp clears the test registry
 * key and the recorder vectors, then swaps the sound, tray and restart-registration hooks for
 * recorders. TearDown destroys the window before putting the real Windows calls back. The Store
 * helpers write settings into the test registry before Open reads them. Open builds the window
 * with the fixture's clocks in place, and Tick, Click and the readers drive and inspect it through
 * window messages and its members.
 */
#include "app/MainWindowFixture.h"

#include "framework/SoundPlayer.h"
#include "settings/CountdownRecordProfile.h"
#include "settings/TimerListProfile.h"
#include "resource.h"

// Filled by the recorders below and cleared by each SetUp, so a test sees only the calls of its
// own windows.
std::vector<std::wstring> MainWindowTest::s_sounds;
std::vector<RecordedBalloon> MainWindowTest::s_balloons;
std::vector<DWORD> MainWindowTest::s_trayMessages;
std::vector<UINT> MainWindowTest::s_trayFlags;
// What RecordNotify returns; SetUp sets it back to TRUE so one test's refusing shell does not
// carry into the next.
BOOL MainWindowTest::s_shellAnswer = TRUE;
std::vector<std::wstring> MainWindowTest::s_restarts;

namespace {
const wchar_t kRangeSection[] = L"TimerSettings\\TimerRangeOptions";
const wchar_t kEventSection[] = L"TimerSettings\\TimerEventOptions";
const wchar_t kAlertsSection[] = L"TimerSettings\\TimerAlertOptions";

// Builds the full value name the Alerts page stores under, e.g. "Warning_Amount" gives
// "TimerAlertOptions_Warning_Amount".
CString AlertValueName(const wchar_t* name) {
    return CString(L"TimerAlertOptions_") + name;
}
} // namespace

CommandLineRequest NamedRequest(const wchar_t* name, std::vector<int> times,
                                RequestCommand command) {
    CommandLineRequest request;
    request.name = name;
    request.times = std::move(times);
    request.command = command;
    return request;
}

BOOL WINAPI MainWindowTest::RecordSound(const wchar_t* sound, HMODULE, DWORD flags) {
    // Fails the test for any other way of playing than from a resource, asynchronously, with no
    // default sound and no waiting; a null name, which is how playing is stopped, is recorded as
    // "<stop>".
    EXPECT_EQ(static_cast<DWORD>(SND_RESOURCE | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT), flags);
    s_sounds.emplace_back(sound ? sound : L"<stop>");
    return TRUE;
}

BOOL WINAPI MainWindowTest::RecordNotify(DWORD message, NOTIFYICONDATAW* data) {
    s_trayMessages.push_back(message);
    // Every call is recorded with its flags, but only a call carrying NIF_INFO with a non-empty
    // text counts as a balloon.
    s_trayFlags.push_back(data->uFlags);
    if ((data->uFlags & NIF_INFO) && data->szInfo[0])
        s_balloons.push_back({data->szInfo, data->szInfoTitle, data->dwInfoFlags, data->uTimeout});
    return s_shellAnswer;
}

HRESULT WINAPI MainWindowTest::RecordRestart(PCWSTR commandLine, DWORD flags) {
    // Any other flags fail the test, though the call is still recorded.
    EXPECT_EQ(CRestartRegistration::kFlags, flags);
    s_restarts.emplace_back(commandLine);
    return S_OK;
}

HRESULT WINAPI MainWindowTest::RecordNoRestart() {
    s_restarts.emplace_back();
    return S_OK;
}

void MainWindowTest::SetUp() {
    App().DeleteTestRegistryKey();
    s_sounds.clear();
    s_balloons.clear();
    s_trayMessages.clear();
    s_trayFlags.clear();
    s_shellAnswer = TRUE;
    s_restarts.clear();
    // Hooks are swapped after the key is deleted and before any window exists, so nothing the test
    // builds reaches the real shell, sound or restart registration.
    CRestartRegistration::s_pfnRegister = RecordRestart;
    CRestartRegistration::s_pfnUnregister = RecordNoRestart;
    CSoundPlayer::s_pfnPlaySound = RecordSound;
    CSystemTray::s_pfnShellNotifyIcon = RecordNotify;
}

void MainWindowTest::TearDown() {
    // The window goes first, while the recorders are still hooked, so whatever it sends while
    // being destroyed is recorded rather than reaching the real shell.
    m_dlg.reset();
    CSoundPlayer::s_pfnPlaySound = ::PlaySoundW;
    CSystemTray::s_pfnShellNotifyIcon = ::Shell_NotifyIconW;
    CRestartRegistration::s_pfnRegister = ::RegisterApplicationRestart;
    CRestartRegistration::s_pfnUnregister = ::UnregisterApplicationRestart;
    App().DeleteTestRegistryKey();
}

void MainWindowTest::StoreRange(int index, int hours, int minutes, int seconds) {
    App().WriteProfileInt(kRangeSection, L"TimerRangeOptions_TimerRange_ComboIndex", index);
    App().WriteProfileInt(kRangeSection, L"TimerRangeOptions_TimerRange_CustomHours", hours);
    App().WriteProfileInt(kRangeSection, L"TimerRangeOptions_TimerRange_CustomMinutes", minutes);
    App().WriteProfileInt(kRangeSection, L"TimerRangeOptions_TimerRange_CustomSeconds", seconds);
}

void MainWindowTest::StoreEvent(int type, int times, const wchar_t* message) {
    App().WriteProfileInt(kEventSection, L"TimerEventOptions_TimerEvent_EventTypeComboIndex", type);
    App().WriteProfileInt(kEventSection, L"TimerEventOptions_TimerEvent_EventNotifyTimesComboIndex",
                          times);
    // A null message writes nothing, leaving the value absent since SetUp deleted the key.
    if (message)
        App().WriteProfileString(
            kEventSection, L"TimerEventOptions_TimerEvent_EventNotifyMessageContent", message);
}

void MainWindowTest::StoreAlert(const wchar_t* name, int value) {
    App().WriteProfileInt(kAlertsSection, AlertValueName(name), value);
}

void MainWindowTest::StoreAlert(const wchar_t* name, const wchar_t* text) {
    App().WriteProfileString(kAlertsSection, AlertValueName(name), text);
}

void MainWindowTest::StoreWarning(int amount, int unit) {
    StoreAlert(L"Warning_Enabled", 1);
    StoreAlert(L"Warning_Amount", amount);
    StoreAlert(L"Warning_UnitComboIndex", unit);
}

void MainWindowTest::Open() {
    m_dlg.reset();
    // Without m_takeBackKept, the countdown and named timers kept by an earlier window in this
    // test are erased, so each Open starts empty.
    if (!m_takeBackKept) {
        ClearCountdownRecord(kMainCountdownSection);
        DeleteAllKeptTimers();
    }
    m_dlg = std::make_unique<CVantoraDlg>();
    // The clocks capture this and read the fixture's fields at every call, so later Tick calls
    // move what the window sees; they are set before Create so even its start-up reads them.
    m_dlg->m_countdownClock = [this] { return m_now; };
    m_dlg->m_keptCountdown.m_utcClock = [this] { return m_utcNow; };
    m_dlg->m_namedTimers.m_kept.m_utcClock = [this] { return m_utcNow; };
    if (m_wallClock)
        m_dlg->m_wallClock = m_wallClock;
    m_dlg->m_initialRequest = m_initialRequest;
    // ASSERT_TRUE returns from Open on failure, leaving m_dlg set but without a window.
    ASSERT_TRUE(m_dlg->Create(IDD_VANTORA_DIALOG));
}

void MainWindowTest::Tick(ULONGLONG milliseconds) {
    m_now += milliseconds;
    // The UTC clock counts 100-nanosecond units, so 1 ms is 10,000: Tick(1500) adds 1500 to m_now
    // and 15,000,000 to m_utcNow.
    m_utcNow += static_cast<long long>(milliseconds) * 10000;
    m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_COUNTDOWN);
}

void MainWindowTest::Click(UINT id) {
    // Mimics a button's own notification: the command carries BN_CLICKED and the control's handle,
    // as the dialog gets from a real click.
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(m_dlg->m_hWnd, static_cast<int>(id))));
}

CString MainWindowTest::Shown() const {
    return m_dlg->m_Timer.m_text;
}

CString MainWindowTest::TrayTip() const {
    return CString(m_dlg->m_TrayIcon.m_nid.szTip);
}

CString MainWindowTest::ButtonText(UINT id) const {
    return m_dlg->GetDlgItemText(static_cast<int>(id));
}
