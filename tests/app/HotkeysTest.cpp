// The global keys of the main window: registered through the recorder in place of the system's
// call at start and when the settings sheet's OK accepts new keys, a key another program holds
// named in a message and left unset, and each key's action run by its WM_HOTKEY.
#include "app/Hotkeys.h"
#include "app/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "resource.h"
#include "support/StoredKeys.h"

#include <algorithm>

namespace {
using namespace stored_keys;

constexpr DWORD kCtrlAltR = MAKEWORD('R', HOTKEYF_CONTROL | HOTKEYF_ALT);
constexpr DWORD kCtrlAltS = MAKEWORD('S', HOTKEYF_CONTROL | HOTKEYF_ALT);
constexpr UINT kCtrlAlt = MOD_CONTROL | MOD_ALT | MOD_NOREPEAT;

struct Registration {
    HWND hWnd;
    int id;
    UINT modifiers;
    UINT key;
    bool operator==(const Registration&) const = default;
};

struct Unregistration {
    HWND hWnd;
    int id;
    bool operator==(const Unregistration&) const = default;
};

std::vector<Registration> s_registered;     // every call, refused ones too
std::vector<Unregistration> s_unregistered; // every call
std::vector<UINT> s_heldElsewhere;          // virtual keys another program holds

BOOL WINAPI RecordRegister(HWND hWnd, int id, UINT modifiers, UINT key) {
    s_registered.push_back({hWnd, id, modifiers, key});
    if (std::find(s_heldElsewhere.begin(), s_heldElsewhere.end(), key) != s_heldElsewhere.end()) {
        SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI RecordUnregister(HWND hWnd, int id) {
    s_unregistered.push_back({hWnd, id});
    return TRUE;
}

class HotkeysTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        s_registered.clear();
        s_unregistered.clear();
        s_heldElsewhere.clear();
        CHotkeys::s_pfnRegisterHotKey = RecordRegister;
        CHotkeys::s_pfnUnregisterHotKey = RecordUnregister;
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        CHotkeys::s_pfnRegisterHotKey = ::RegisterHotKey;
        CHotkeys::s_pfnUnregisterHotKey = ::UnregisterHotKey;
    }

    static void StoreKey(int action, DWORD code) {
        App().WriteProfileInt(kKeysSection, kValueNames[action], static_cast<int>(code));
    }
    KeysPage& Keys() { return *m_dlg->m_TimerSettings.GetKeysPage(); }
    void Press(int hotkeyId) { m_dlg->SendMessage(WM_HOTKEY, static_cast<WPARAM>(hotkeyId)); }

    // Sets the three keys on the Keys tab of the sheet the Settings button opens and presses
    // `button`; answers the texts of the message boxes the main window showed after it.
    std::vector<CString> SetKeysAndPress(const DWORD (&codes)[KeysPage::KeyActionCount],
                                         int button = IDOK) {
        std::vector<CString> boxes;
        const int keysIndex = m_dlg->m_TimerSettings.GetPageIndex(&Keys());
        CModalDriver driver;
        driver
            .Then([&] {
                HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
                if (!sheet)
                    return false;
                PropSheet_SetCurSel(sheet, nullptr, keysIndex);
                return true;
            })
            .Then([&] {
                HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
                HWND page = PropSheet_GetCurrentPageHwnd(sheet);
                if (!GetDlgItem(page, IDC_HOTKEY_START_STOP))
                    return false;
                for (int action = 0; action < KeysPage::KeyActionCount; ++action)
                    SendDlgItemMessageW(page, kControls[action], HKM_SETHOTKEY, codes[action], 0);
                PostMessageW(GetDlgItem(sheet, button), BM_CLICK, 0, 0);
                return true;
            });
        // A box the main window shows once the sheet has gone, closed with its OK. Its own
        // loop runs this driver; without a box the step is never done.
        CModalDriver boxDriver;
        boxDriver.Then([&] {
            HWND box = OwnedBox();
            if (FindThreadWindow(L"#32770", L"Timer Settings") || !box)
                return false;
            boxes.push_back(MessageBoxText(box));
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return true;
        });
        m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_TIMER_SETTINGS, BN_CLICKED), 0);
        EXPECT_TRUE(driver.Finished());
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_FALSE(boxDriver.TimedOut());
        return boxes;
    }

    // A message box of this thread owned by the main window.
    HWND OwnedBox() const {
        struct Search {
            HWND owner;
            HWND found;
        } search{m_dlg->m_hWnd, nullptr};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                auto* s = reinterpret_cast<Search*>(lParam);
                if (GetWindow(hWnd, GW_OWNER) != s->owner || !GetDlgItem(hWnd, 0xFFFF))
                    return TRUE;
                s->found = hWnd;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
};

TEST_F(HotkeysTest, WithoutKeysNothingIsRegisteredAndAPostedHotkeyRunsNothing) {
    Open();
    m_dlg->ShowWindow(SW_SHOW);
    EXPECT_TRUE(s_registered.empty());
    // Any program can post the message: without the key held for this window it is no key.
    for (int id = 1; id <= KeysPage::KeyActionCount; ++id)
        Press(id);
    EXPECT_FALSE(m_dlg->m_countdown.IsRunning());
    EXPECT_TRUE(m_dlg->IsWindowVisible());
}

TEST_F(HotkeysTest, StoredKeysAreRegisteredAtStartAndAKeyHeldElsewhereIsNotLost) {
    StoreKey(KeysPage::StartStopKey, kCtrlAltK);
    StoreKey(KeysPage::ResetKey, 0x12345); // no key
    StoreKey(KeysPage::ShowHideKey, kAltHome);
    s_heldElsewhere = {'K'};
    Open();
    const HWND main = m_dlg->m_hWnd;
    EXPECT_EQ((std::vector<Registration>{{main, 1, kCtrlAlt, 'K'},
                                         {main, 3, MOD_ALT | MOD_NOREPEAT, VK_HOME}}),
              s_registered);
    // Nobody is told at start, and the key stays set: it may be free at the next start.
    EXPECT_EQ(nullptr, OwnedBox());
    EXPECT_STREQ(L"Ctrl+Alt+K", Keys().GetKey(KeysPage::StartStopKey).GetName());
    m_dlg.reset();
    // The window gives back what it holds, and only that.
    EXPECT_EQ((std::vector<Unregistration>{{main, 3}}), s_unregistered);
}

TEST_F(HotkeysTest, OkRegistersTheAcceptedKeysAfterGivingBackTheOldOnes) {
    StoreKey(KeysPage::StartStopKey, kCtrlAltK);
    Open();
    const HWND main = m_dlg->m_hWnd;
    s_registered.clear();
    EXPECT_TRUE(SetKeysAndPress({kCtrlAltS, kCtrlAltK, 0}, IDCANCEL).empty());
    EXPECT_TRUE(s_registered.empty()) << "Cancel registers nothing";
    EXPECT_TRUE(s_unregistered.empty());

    // Ctrl+Alt+K moves from Start/Stop to Reset: it is given back first, then taken again.
    EXPECT_TRUE(SetKeysAndPress({kCtrlAltS, kCtrlAltK, 0}).empty());
    EXPECT_EQ((std::vector<Unregistration>{{main, 1}}), s_unregistered);
    EXPECT_EQ((std::vector<Registration>{{main, 1, kCtrlAlt, 'S'}, {main, 2, kCtrlAlt, 'K'}}),
              s_registered);
    // Kept at once, as everything OK accepts.
    EXPECT_EQ(static_cast<UINT>(kCtrlAltS),
              App().GetProfileInt(kKeysSection, kValueNames[KeysPage::StartStopKey], -1));
    EXPECT_EQ(static_cast<UINT>(kCtrlAltK),
              App().GetProfileInt(kKeysSection, kValueNames[KeysPage::ResetKey], -1));
    EXPECT_EQ(0u, App().GetProfileInt(kKeysSection, kValueNames[KeysPage::ShowHideKey], -1));
}

TEST_F(HotkeysTest, AKeyAnotherProgramHoldsIsNamedAtOkAndLeftUnsetWhileTheOthersWork) {
    Open();
    const HWND main = m_dlg->m_hWnd;
    s_heldElsewhere = {'R'};
    const std::vector<CString> boxes = SetKeysAndPress({kCtrlAltK, kCtrlAltR, kAltHome});
    ASSERT_EQ(1u, boxes.size());
    EXPECT_STREQ(L"Ctrl+Alt+R is in use by another program: Reset has no key now.", boxes[0]);
    EXPECT_EQ((std::vector<Registration>{{main, 1, kCtrlAlt, 'K'},
                                         {main, 2, kCtrlAlt, 'R'},
                                         {main, 3, MOD_ALT | MOD_NOREPEAT, VK_HOME}}),
              s_registered);
    EXPECT_FALSE(Keys().GetKey(KeysPage::ResetKey).IsSet());
    EXPECT_EQ(0, Keys().m_nDlgKeys[KeysPage::ResetKey]);
    EXPECT_EQ(0u, App().GetProfileInt(kKeysSection, kValueNames[KeysPage::ResetKey], -1));
    EXPECT_EQ(static_cast<UINT>(kCtrlAltK),
              App().GetProfileInt(kKeysSection, kValueNames[KeysPage::StartStopKey], -1));
    // The others work.
    Press(1);
    EXPECT_TRUE(m_dlg->m_countdown.IsRunning());

    // Two refused keys are named in one message, a line each.
    s_heldElsewhere = {'K', VK_HOME};
    const std::vector<CString> both = SetKeysAndPress({kCtrlAltK, 0, kAltHome});
    ASSERT_EQ(1u, both.size());
    EXPECT_STREQ(L"Ctrl+Alt+K is in use by another program: Start/Stop has no key now.\n"
                 L"Alt+Home is in use by another program: Show/Hide has no key now.",
                 both[0]);
}

TEST_F(HotkeysTest, EachKeyRunsItsAction) {
    StoreRange(3); // "1 minute"
    StoreKey(KeysPage::StartStopKey, kCtrlAltK);
    StoreKey(KeysPage::ResetKey, kCtrlAltR);
    StoreKey(KeysPage::ShowHideKey, kAltHome);
    Open();
    m_dlg->ShowWindow(SW_SHOW);
    // Start/Stop.
    Press(1);
    EXPECT_TRUE(m_dlg->m_countdown.IsRunning());
    EXPECT_STREQ(L"Stop", ButtonText(IDC_BTN_START_STOP));
    Tick(5000);
    EXPECT_STREQ(L"00:00:55 000", Shown());
    Press(1);
    EXPECT_FALSE(m_dlg->m_countdown.IsRunning());
    EXPECT_STREQ(L"Start", ButtonText(IDC_BTN_START_STOP));
    // Reset, also while running.
    Press(1);
    Tick(2000);
    Press(2);
    EXPECT_FALSE(m_dlg->m_countdown.IsRunning());
    EXPECT_STREQ(L"00:01:00 000", Shown());
    // Show/Hide: into the tray and out of it again, at its place and active.
    CRect before;
    m_dlg->GetWindowRect(&before);
    Press(3);
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    EXPECT_FALSE(m_dlg->m_TrayIcon.m_bHidden);
    EXPECT_EQ(static_cast<UINT>(ID_TRAY_RESTORE), m_dlg->m_TrayIcon.m_nDefaultItem);
    Press(3);
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    EXPECT_FALSE(m_dlg->IsIconic());
    CRect after;
    m_dlg->GetWindowRect(&after);
    EXPECT_TRUE(::EqualRect(&before, &after));
    EXPECT_EQ(m_dlg->m_hWnd, ::GetActiveWindow());
    // And again into the tray: it goes back and forth.
    Press(3);
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    // An id that is not one of the keys runs nothing.
    for (int id : {0, 4, 0xBFFF, -1}) {
        Press(id);
        EXPECT_FALSE(m_dlg->IsWindowVisible()) << id;
        EXPECT_FALSE(m_dlg->m_countdown.IsRunning()) << id;
    }
}
} // namespace
