// How the main window ends: closing stores the settings, Enter and Escape do not, and a session
// that ends with the window open keeps them too.
#include "app/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "resource.h"

namespace {
// Subkeys relative to the profile key: joined to ProfileKeyPath for raw registry reads, and passed
// as they are to GetProfileString.
const wchar_t kRangeKey[] = L"TimerSettings\\TimerRangeOptions";
const wchar_t kEventKey[] = L"TimerSettings\\TimerEventOptions";

// Absent counts as false whether the key can't be opened or the value is missing; the key is
// closed only on the path where it was opened.
bool ValueExists(const CString& keyPath, const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    bool exists = RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return exists;
}

// RRF_RT_ANY accepts any stored type, so callers check the type through `type` themselves. The
// start value of `value` matches no value the tests expect, so a missing value fails their
// comparisons.
DWORD ReadDword(const CString& keyPath, const wchar_t* name, DWORD* type) {
    DWORD value = 0xDEADBEEF, size = sizeof(value);
    RegGetValueW(HKEY_CURRENT_USER, keyPath, name, RRF_RT_ANY, type, &value, &size);
    return value;
}

// Runs the window modally and ends it the way `end` says once it is up.
void RunAndEnd(std::function<void(HWND)> end) {
    // The dialog becomes the app's main window only while DoModal runs; the pointer is cleared
    // before the local dialog is destroyed.
    CVantoraDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    CModalDriver driver;
    // Returns false while no dialog titled Vantora exists yet; once it does, ends it a single time
    // and returns true.
    driver.Then([&] {
        HWND window = FindThreadWindow(L"#32770", L"Vantora");
        if (!window)
            return false;
        end(window);
        return true;
    });
    dlg.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    // The end step ran, and DoModal returned through it rather than the driver giving up.
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.TimedOut());
}
} // namespace

class MainWindowEndTest : public MainWindowTest {
protected:
    CString RangeKey() const { return App().ProfileKeyPath() + L"\\" + kRangeKey; }
    CString EventKey() const { return App().ProfileKeyPath() + L"\\" + kEventKey; }
};

// With nothing stored beforehand, the values written are the defaults: range index 9, custom time
// 0:00:59, event type 0 and notify times 0.
TEST_F(MainWindowEndTest, CaptionCloseBoxStoresRangeAndEventValues) {
    RunAndEnd([](HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); });
    DWORD type = 0;
    EXPECT_EQ(9u, ReadDword(RangeKey(), L"TimerRangeOptions_TimerRange_ComboIndex", &type));
    // `type` comes from the first read; later reads overwrite it without being checked.
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(0u, ReadDword(RangeKey(), L"TimerRangeOptions_TimerRange_CustomHours", &type));
    EXPECT_EQ(0u, ReadDword(RangeKey(), L"TimerRangeOptions_TimerRange_CustomMinutes", &type));
    EXPECT_EQ(59u, ReadDword(RangeKey(), L"TimerRangeOptions_TimerRange_CustomSeconds", &type));
    EXPECT_EQ(0u,
              ReadDword(EventKey(), L"TimerEventOptions_TimerEvent_EventTypeComboIndex", &type));
    EXPECT_EQ(0u, ReadDword(EventKey(), L"TimerEventOptions_TimerEvent_EventNotifyTimesComboIndex",
                            &type));
    // The "absent" default tells a missing value apart from a stored empty string.
    CString message = App().GetProfileString(
        kEventKey, L"TimerEventOptions_TimerEvent_EventNotifyMessageContent", L"absent");
    EXPECT_STREQ(L"", message); // an empty message is stored as an empty string
}

TEST_F(MainWindowEndTest, EscapeAndEnterEndWithoutStoring) {
    const UINT keys[] = {VK_ESCAPE, VK_RETURN};
    for (UINT key : keys) {
        SCOPED_TRACE(key);
        // The key is wiped before each run, so a value left by the previous key can't pass the
        // check.
        App().DeleteTestRegistryKey();
        RunAndEnd([key](HWND window) {
            PostMessageW(window, WM_KEYDOWN, key, 0);
            PostMessageW(window, WM_KEYUP, key, 0);
        });
        EXPECT_FALSE(ValueExists(RangeKey(), L"TimerRangeOptions_TimerRange_ComboIndex"));
        EXPECT_FALSE(ValueExists(EventKey(), L"TimerEventOptions_TimerEvent_EventTypeComboIndex"));
    }
}

TEST_F(MainWindowEndTest, EndOfSessionStoresWhatWasAccepted) {
    StoreRange(4);
    Open();
    // Wiped after Open, so the range index 4 read below can only come from the end-of-session
    // write.
    App().DeleteTestRegistryKey();
    m_dlg->SendMessage(WM_ENDSESSION, TRUE, 0);
    DWORD type = 0;
    EXPECT_EQ(4u, ReadDword(RangeKey(), L"TimerRangeOptions_TimerRange_ComboIndex", &type));
}

TEST_F(MainWindowEndTest, ACancelledEndOfSessionStoresNothing) {
    Open();
    // FALSE in wParam means the session is not ending.
    m_dlg->SendMessage(WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(ValueExists(RangeKey(), L"TimerRangeOptions_TimerRange_ComboIndex"));
}

TEST_F(MainWindowEndTest, IsTopmostAtEveryStart) {
    for (int i = 0; i < 2; ++i) {
        Open();
        EXPECT_TRUE(m_dlg->GetExStyle() & WS_EX_TOPMOST);
        // Turning topmost off first shows that the next Open sets it again rather than keeping the
        // last state.
        m_dlg->OnAlwaysOnTop(); // turned off before the next start
        EXPECT_FALSE(m_dlg->GetExStyle() & WS_EX_TOPMOST);
        m_dlg.reset();
    }
}

TEST_F(MainWindowEndTest, ExitFromHelpMenuAndTrayMenuStoresTheSettings) {
    const UINT commands[] = {ID_MENU_EXIT, ID_TRAY_EXIT};
    for (UINT command : commands) {
        SCOPED_TRACE(command);
        App().DeleteTestRegistryKey();
        RunAndEnd([command](HWND window) { PostMessageW(window, WM_COMMAND, command, 0); });
        EXPECT_TRUE(ValueExists(RangeKey(), L"TimerRangeOptions_TimerRange_ComboIndex"));
        EXPECT_TRUE(
            ValueExists(EventKey(), L"TimerEventOptions_TimerEvent_EventNotifyMessageContent"));
    }
}
