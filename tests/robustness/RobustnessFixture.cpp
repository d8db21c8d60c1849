/*
 * Shared fixture for the robustness tests. SetUp swaps the sound and tray-icon functions for
 * recorders that fill static lists, and TearDown puts the real functions back; both delete the
 * test registry key. Helpers write and read raw values under the profile key, and create the main
 * dialog against the fixture's clock. Time advances only when a test calls Tick, which dispatches
 * a countdown timer message. Other helpers click buttons, drive the settings sheet and run the
 * dialog modally, each through a modal driver that acts from inside the dialog's own loop.
 */
#include "robustness/RobustnessFixture.h"

#include "framework/SoundPlayer.h"
#include "resource.h"
#include "support/ModalDriver.h"

#include <commctrl.h>

std::vector<std::wstring> RobustnessTest::s_sounds;
std::vector<TrayCall> RobustnessTest::s_trayCalls;

// Only a value of exactly four bytes is read as a number; any other size gives 0.
DWORD RawValue::Number() const {
    DWORD value = 0;
    if (data.size() == sizeof(value))
        memcpy(&value, data.data(), sizeof(value));
    return value;
}

// A stored "Tea" is 8 bytes, so 4 characters are copied and the trailing zero is dropped, leaving
// "Tea". An odd trailing byte is ignored.
std::wstring RawValue::Text() const {
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    // The stored length counts the terminating zero.
    if (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

BOOL WINAPI RobustnessTest::RecordSound(const wchar_t* sound, HMODULE, DWORD) {
    s_sounds.emplace_back(sound);
    return TRUE;
}

// The balloon text is copied only when NIF_INFO is set; otherwise the field holds an empty string.
BOOL WINAPI RobustnessTest::RecordNotify(DWORD message, NOTIFYICONDATAW* data) {
    s_trayCalls.push_back({message, data->uFlags, data->hWnd, data->uID, data->uCallbackMessage,
                           data->szTip, (data->uFlags & NIF_INFO) ? data->szInfo : L""});
    return TRUE;
}

// Only calls that set NIF_INFO with non-empty text count as balloons, so calls that clear a
// balloon are left out.
std::vector<std::wstring> RobustnessTest::Balloons() {
    std::vector<std::wstring> balloons;
    for (const TrayCall& call : s_trayCalls) {
        if ((call.flags & NIF_INFO) && !call.balloon.empty())
            balloons.push_back(call.balloon);
    }
    return balloons;
}

void RobustnessTest::SetUp() {
    App().DeleteTestRegistryKey();
    s_sounds.clear();
    s_trayCalls.clear();
    // From here on, sounds and tray calls go to the recorders instead of the system.
    CSoundPlayer::s_pfnPlaySound = RecordSound;
    CSystemTray::s_pfnShellNotifyIcon = RecordNotify;
}

void RobustnessTest::TearDown() {
    // The dialog is destroyed before the real functions return, so any sound or tray call it makes
    // while ending still goes to the recorders.
    m_dlg.reset();
    CSoundPlayer::s_pfnPlaySound = ::PlaySoundW;
    CSystemTray::s_pfnShellNotifyIcon = ::Shell_NotifyIconW;
    App().DeleteTestRegistryKey();
}

CString RobustnessTest::SectionPath(const wchar_t* section) {
    return App().ProfileKeyPath() + L"\\" + section;
}

void RobustnessTest::StoreRaw(const wchar_t* section, const wchar_t* name, DWORD type,
                              const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(section), 0, nullptr, 0,
                                             KEY_SET_VALUE, nullptr, &key, nullptr));
    EXPECT_EQ(ERROR_SUCCESS,
              RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size));
    RegCloseKey(key);
}

void RobustnessTest::StoreNumber(const wchar_t* section, const wchar_t* name, DWORD value) {
    StoreRaw(section, name, REG_DWORD, &value, sizeof(value));
}

void RobustnessTest::StoreText(const wchar_t* section, const wchar_t* name,
                               const std::wstring& text) {
    // The size includes the terminating zero, so "Tea" is written as 8 bytes.
    StoreRaw(section, name, REG_SZ, text.c_str(),
             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// The value is queried twice, first for its size and then for its data. exists is set only if the
// second query succeeds.
RawValue RobustnessTest::Stored(const wchar_t* section, const wchar_t* name) {
    RawValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(section), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return value;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.data.resize(size);
        value.exists = RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(),
                                        &size) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return value;
}

void RobustnessTest::Open() {
    m_dlg = std::make_unique<CVantoraDlg>();
    // Installed before Create, so every reading of the countdown clock returns the fixture's
    // m_now.
    m_dlg->m_countdownClock = [this] { return m_now; };
    ASSERT_TRUE(m_dlg->Create(IDD_VANTORA_DIALOG));
}

void RobustnessTest::Tick(ULONGLONG milliseconds) {
    // The clock moves before the message is dispatched, so the handler already sees the new time.
    m_now += milliseconds;
    // Dispatched as the message loop dispatches a timer message; a sent message would also go
    // through the menu subsystem's hook on sent messages, which a real tick never does.
    MSG tick{m_dlg->m_hWnd, WM_TIMER, CVantoraDlg::IDT_COUNTDOWN, 0, 0, {}};
    DispatchMessageW(&tick);
}

void RobustnessTest::Click(UINT id) {
    // The lParam carries the button's window, as a real click notification does.
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(m_dlg->m_hWnd, static_cast<int>(id))));
}

void RobustnessTest::Close() {
    m_dlg->SendMessage(WM_CLOSE);
    PumpMessages(); // the dialog ends through the cancel command it posts itself
    EXPECT_FALSE(m_dlg->IsWindowVisible()) << "the window did not end";
}

void RobustnessTest::AcceptSettings(const std::function<void(HWND sheet)>& act) {
    // The first step waits for the settings sheet and the second acts on it. Both run inside the
    // modal sheet that the click below opens.
    CModalDriver driver(20000);
    HWND sheet = nullptr;
    driver
        .Then([&] {
            sheet = FindThreadWindow(L"#32770", L"Timer Settings");
            return sheet != nullptr;
        })
        .Then([&] {
            act(sheet);
            ::PostMessageW(::GetDlgItem(sheet, IDOK), BM_CLICK, 0, 0);
            return true;
        });
    Click(IDC_BTN_TIMER_SETTINGS);
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.TimedOut());
}

HWND RobustnessTest::ShowPage(HWND sheet, int index) {
    ::SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return reinterpret_cast<HWND>(::SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

void RobustnessTest::PickRange(HWND sheet, int index) {
    HWND page = ShowPage(sheet, 0);
    HWND list = ::GetDlgItem(page, IDC_COMBO_TIMER_RANGE);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_COMBO_TIMER_RANGE, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(list));
}

INT_PTR RobustnessTest::RunModalAndClose() {
    CVantoraDlg dlg;
    dlg.m_countdownClock = [this] { return m_now; };
    // The local dialog becomes the main window only while it runs, and the pointer is cleared
    // before the dialog goes out of scope.
    AfxGetApp()->m_pMainWnd = &dlg;
    CModalDriver driver;
    driver.Then([] {
        HWND window = FindThreadWindow(L"#32770", L"Vantora");
        if (!window)
            return false;
        ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    });
    INT_PTR result = dlg.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.TimedOut());
    return result;
}
