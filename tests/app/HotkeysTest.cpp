// The global keys of the main window: registered through the recorder in place of the system's
// call at start and when the settings sheet's OK accepts new keys, given back while the sheet is
// open, a key held elsewhere named once (as another copy's when another copy runs), kept and
// taken as soon as it is free, and each key's action run by its WM_HOTKEY.
#include "app/Hotkeys.h"
#include "app/MainWindowFixture.h"
#include "app/RequestWindow.h"
#include "support/KeyPress.h"
#include "support/ModalDriver.h"
#include "resource.h"
#include "support/StoredKeys.h"

#include <algorithm>
#include <functional>
#include <thread>

namespace {
using namespace stored_keys;

constexpr DWORD kCtrlAltR = MAKEWORD('R', HOTKEYF_CONTROL | HOTKEYF_ALT);
constexpr DWORD kCtrlAltS = MAKEWORD('S', HOTKEYF_CONTROL | HOTKEYF_ALT);
constexpr DWORD kCtrlAltZ = MAKEWORD('Z', HOTKEYF_CONTROL | HOTKEYF_ALT);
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

// A request window made and served by a thread of its own, as another running copy's is made by
// its own process: this copy's is made by the thread of its main window.
class COtherCopyWindow {
public:
    COtherCopyWindow() : m_ready(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        m_thread = std::thread([this] { Serve(); });
        WaitForSingleObject(m_ready, 5000);
    }
    ~COtherCopyWindow() {
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
        CloseHandle(m_ready);
    }
    COtherCopyWindow(const COtherCopyWindow&) = delete;
    COtherCopyWindow& operator=(const COtherCopyWindow&) = delete;
    HWND Window() const { return m_hWnd; }

private:
    void Serve() {
        m_threadId = GetCurrentThreadId();
        WNDCLASSEXW wc{sizeof(wc)};
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), CRequestWindow::kClassName, &wc)) {
            wc = WNDCLASSEXW{sizeof(wc)};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = CRequestWindow::kClassName;
            RegisterClassExW(&wc);
        }
        m_hWnd = CreateWindowExW(WS_EX_TOOLWINDOW, CRequestWindow::kClassName, L"", WS_POPUP, 0, 0,
                                 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue, for WM_QUIT
        SetEvent(m_ready);
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
        DestroyWindow(m_hWnd);
    }

    HANDLE m_ready;
    std::thread m_thread;
    DWORD m_threadId = 0;
    HWND m_hWnd = nullptr;
};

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

    static DWORD StoredKey(int action) {
        return App().GetProfileInt(kKeysSection, kValueNames[action], 0xBAD);
    }
    HWND Sheet() const { return FindThreadWindow(L"#32770", L"Timer Settings"); }
    HWND KeysPageWindow() const { return PropSheet_GetCurrentPageHwnd(Sheet()); }
    void OpenSheet() {
        m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_TIMER_SETTINGS, BN_CLICKED), 0);
    }

    // Sets the three keys on the Keys tab of the sheet the Settings button opens and presses
    // `button`; answers the texts of the message boxes the main window showed after it, and
    // runs `atBox` while the first of them is up.
    std::vector<CString> SetKeysAndPress(const DWORD (&codes)[KeysPage::KeyActionCount],
                                         int button = IDOK, std::function<void()> atBox = {}) {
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
            EXPECT_STREQ(L"Timer Key Options", WindowText(box));
            if (atBox)
                atBox();
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return true;
        });
        OpenSheet();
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
    // Nobody is told at start, and the key stays set: it is taken as soon as it is free.
    EXPECT_EQ(nullptr, OwnedBox());
    EXPECT_STREQ(L"Ctrl+Alt+K", Keys().GetKey(KeysPage::StartStopKey).GetName());
    m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_HOTKEYS);
    EXPECT_EQ(3u, s_registered.size()) << "tried again while still held";
    Press(1);
    EXPECT_FALSE(m_dlg->m_countdown.IsRunning());
    s_heldElsewhere.clear();
    m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_HOTKEYS);
    ASSERT_EQ(4u, s_registered.size());
    EXPECT_EQ((Registration{main, 1, kCtrlAlt, 'K'}), s_registered.back());
    Press(1);
    EXPECT_TRUE(m_dlg->m_countdown.IsRunning());
    // Nothing is left to try: a later tick registers nothing more.
    m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_HOTKEYS);
    EXPECT_EQ(4u, s_registered.size());
    m_dlg.reset();
    // The window gives back what it holds, and only that.
    EXPECT_EQ((std::vector<Unregistration>{{main, 3}, {main, 1}}), s_unregistered);
}

TEST_F(HotkeysTest, OkRegistersTheAcceptedKeysAfterGivingBackTheOldOnes) {
    StoreKey(KeysPage::StartStopKey, kCtrlAltK);
    Open();
    const HWND main = m_dlg->m_hWnd;
    s_registered.clear();
    // The sheet has the keys given back while it is open; Cancel takes the same ones again.
    EXPECT_TRUE(SetKeysAndPress({kCtrlAltS, kCtrlAltK, 0}, IDCANCEL).empty());
    EXPECT_EQ((std::vector<Unregistration>{{main, 1}}), s_unregistered);
    EXPECT_EQ((std::vector<Registration>{{main, 1, kCtrlAlt, 'K'}}), s_registered);

    // Ctrl+Alt+K moves from Start/Stop to Reset: it is given back first, then taken again.
    s_registered.clear();
    s_unregistered.clear();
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

    // With no key left, the ids the system held before run nothing.
    EXPECT_TRUE(SetKeysAndPress({0, 0, 0}).empty());
    for (int id = 1; id <= KeysPage::KeyActionCount; ++id)
        Press(id);
    EXPECT_FALSE(m_dlg->m_countdown.IsRunning());
    EXPECT_TRUE(m_dlg->IsWindowVisible());
}

TEST_F(HotkeysTest, AKeyAnotherProgramHoldsIsNamedOnceKeptAndTakenWhenFree) {
    Open();
    const HWND main = m_dlg->m_hWnd;
    s_heldElsewhere = {'R'};
    // What OK accepted is kept before the user is told anything.
    DWORD storedAtBox = 0;
    const std::vector<CString> boxes = SetKeysAndPress({kCtrlAltK, kCtrlAltR, kAltHome}, IDOK, [&] {
        storedAtBox = StoredKey(KeysPage::ResetKey);
    });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_STREQ(L"Ctrl+Alt+R is in use by another program: Reset gets it when that program lets "
                 L"it go.",
                 boxes[0]);
    EXPECT_EQ(kCtrlAltR, storedAtBox);
    EXPECT_EQ((std::vector<Registration>{{main, 1, kCtrlAlt, 'K'},
                                         {main, 2, kCtrlAlt, 'R'},
                                         {main, 3, MOD_ALT | MOD_NOREPEAT, VK_HOME}}),
              s_registered);
    // The refused key stays the user's, on the page and in the profile.
    EXPECT_STREQ(L"Ctrl+Alt+R", Keys().GetKey(KeysPage::ResetKey).GetName());
    EXPECT_EQ(static_cast<int>(kCtrlAltR), Keys().m_nDlgKeys[KeysPage::ResetKey]);
    EXPECT_EQ(kCtrlAltR, StoredKey(KeysPage::ResetKey));
    EXPECT_EQ(kCtrlAltK, StoredKey(KeysPage::StartStopKey));
    // The others work; the refused one does not act.
    Press(1);
    EXPECT_TRUE(m_dlg->m_countdown.IsRunning());
    Press(2);
    EXPECT_TRUE(m_dlg->m_countdown.IsRunning());

    // Told once: OK again with the key still held says nothing, and still keeps it.
    EXPECT_TRUE(SetKeysAndPress({kCtrlAltK, kCtrlAltR, kAltHome}).empty());
    EXPECT_EQ(kCtrlAltR, StoredKey(KeysPage::ResetKey));

    // The holder lets it go: the next try takes it, and it acts.
    s_heldElsewhere.clear();
    s_registered.clear();
    m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_HOTKEYS);
    EXPECT_EQ((std::vector<Registration>{{main, 2, kCtrlAlt, 'R'}}), s_registered);
    Press(2);
    EXPECT_FALSE(m_dlg->m_countdown.IsRunning());

    // Taken by someone again while it was ours, it is news again; two refused keys are named
    // in one message, a line each.
    s_heldElsewhere = {'R', VK_HOME};
    const std::vector<CString> both = SetKeysAndPress({kCtrlAltK, kCtrlAltR, kAltHome});
    ASSERT_EQ(1u, both.size());
    EXPECT_STREQ(L"Ctrl+Alt+R is in use by another program: Reset gets it when that program lets "
                 L"it go.\n"
                 L"Alt+Home is in use by another program: Show/Hide gets it when that program "
                 L"lets it go.",
                 both[0]);
    EXPECT_EQ(kAltHome, StoredKey(KeysPage::ShowHideKey));
}

// Another running copy holds the keys of the same profile: the message says so, rather than
// blaming another program. This copy's own request window is no other copy.
TEST_F(HotkeysTest, AKeyHeldWhileAnotherCopyRunsIsSaidToBeThatCopys) {
    StoreKey(KeysPage::StartStopKey, kCtrlAltS);
    s_heldElsewhere = {'S'};
    Open();
    CRequestWindow own(m_dlg.get());
    ASSERT_TRUE(own.Create());
    const std::vector<CString> alone = SetKeysAndPress({kCtrlAltS, 0, 0});
    ASSERT_EQ(1u, alone.size());
    EXPECT_STREQ(L"Ctrl+Alt+S is in use by another program: Start/Stop gets it when that program "
                 L"lets it go.",
                 alone[0]);

    COtherCopyWindow other;
    ASSERT_NE(nullptr, other.Window());
    // The held key moved to another action is news again.
    const std::vector<CString> boxes = SetKeysAndPress({kCtrlAltR, kCtrlAltS, 0});
    ASSERT_EQ(1u, boxes.size());
    EXPECT_STREQ(L"Ctrl+Alt+S is in use by another copy of Vantora: Reset gets it when that copy "
                 L"ends.",
                 boxes[0]);
    EXPECT_EQ(kCtrlAltR, StoredKey(KeysPage::StartStopKey));
    EXPECT_EQ(kCtrlAltS, StoredKey(KeysPage::ResetKey));
}

// While the sheet is open none of the keys acts, so a key typed into a box reaches that box: it
// becomes the box's key, and the same key still set for another action is named at OK on the
// page, whichever of the two is new.
TEST_F(HotkeysTest, WhileTheSheetIsOpenNoKeyActsAndATypedKeyIsThatBoxsNewKey) {
    StoreRange(3); // "1 minute"
    StoreKey(KeysPage::StartStopKey, kCtrlAltS);
    StoreKey(KeysPage::ResetKey, kCtrlAltR);
    StoreKey(KeysPage::ShowHideKey, kAltHome);
    Open();
    m_dlg->ShowWindow(SW_SHOW);
    const HWND main = m_dlg->m_hWnd;
    s_registered.clear();
    const int keysIndex = m_dlg->m_TimerSettings.GetPageIndex(&Keys());
    std::vector<CString> pageBoxes;
    CModalDriver driver;
    driver
        .Then([&] {
            if (!Sheet())
                return false;
            PropSheet_SetCurSel(Sheet(), nullptr, keysIndex);
            return true;
        })
        .Then([&] {
            if (!GetDlgItem(KeysPageWindow(), IDC_HOTKEY_RESET))
                return false;
            EXPECT_EQ((std::vector<Unregistration>{{main, 1}, {main, 2}, {main, 3}}),
                      s_unregistered);
            Press(1);
            EXPECT_FALSE(m_dlg->m_countdown.IsRunning()) << "Start/Stop acted behind the sheet";
            Press(3);
            EXPECT_TRUE(m_dlg->IsWindowVisible()) << "Show/Hide acted behind the sheet";
            HWND reset = GetDlgItem(KeysPageWindow(), IDC_HOTKEY_RESET);
            PressKey(reset, {VK_CONTROL, VK_MENU}, 'S');
            EXPECT_EQ(kCtrlAltS, static_cast<DWORD>(SendMessageW(reset, HKM_GETHOTKEY, 0, 0)));
            PostMessageW(GetDlgItem(Sheet(), IDOK), BM_CLICK, 0, 0);
            return true;
        })
        .Then([&] {
            HWND box = FindThreadWindow(L"#32770", L"Timer Key Options");
            if (!box)
                return false;
            pageBoxes.push_back(MessageBoxText(box));
            EXPECT_EQ(Sheet(), GetWindow(box, GW_OWNER));
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return true;
        })
        .Then([&] {
            if (FindThreadWindow(L"#32770", L"Timer Key Options"))
                return false;
            EXPECT_EQ(keysIndex, m_dlg->m_TimerSettings.GetActiveIndex());
            EXPECT_TRUE(s_registered.empty()) << "nothing is taken before the sheet closes";
            PressKey(GetDlgItem(KeysPageWindow(), IDC_HOTKEY_START_STOP), {VK_CONTROL, VK_MENU},
                     'K');
            PostMessageW(GetDlgItem(Sheet(), IDOK), BM_CLICK, 0, 0);
            return true;
        });
    OpenSheet();
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.TimedOut());
    ASSERT_EQ(1u, pageBoxes.size());
    EXPECT_STREQ(L"Ctrl+Alt+S is set for both Start/Stop and Reset.", pageBoxes[0]);
    EXPECT_EQ((std::vector<Registration>{{main, 1, kCtrlAlt, 'K'},
                                         {main, 2, kCtrlAlt, 'S'},
                                         {main, 3, MOD_ALT | MOD_NOREPEAT, VK_HOME}}),
              s_registered);
    EXPECT_EQ(kCtrlAltK, StoredKey(KeysPage::StartStopKey));
    EXPECT_EQ(kCtrlAltS, StoredKey(KeysPage::ResetKey));
    // Cancel gives the keys back to the window as they were.
    s_registered.clear();
    CModalDriver cancel;
    cancel.Then([&] {
        if (!Sheet())
            return false;
        PostMessageW(GetDlgItem(Sheet(), IDCANCEL), BM_CLICK, 0, 0);
        return true;
    });
    OpenSheet();
    EXPECT_TRUE(cancel.Finished());
    EXPECT_EQ((std::vector<Registration>{{main, 1, kCtrlAlt, 'K'},
                                         {main, 2, kCtrlAlt, 'S'},
                                         {main, 3, MOD_ALT | MOD_NOREPEAT, VK_HOME}}),
              s_registered);
    Press(1);
    EXPECT_TRUE(m_dlg->m_countdown.IsRunning());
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
    for (int id : {0, 4, 5, 0xBFFF, -1}) {
        Press(id);
        EXPECT_FALSE(m_dlg->IsWindowVisible()) << id;
        EXPECT_FALSE(m_dlg->m_countdown.IsRunning()) << id;
    }
}

// The Snooze key does what the tray's Snooze does: every countdown that is up, the main one and
// each named timer, counts five minutes down and then alerts again; one still counting down is
// left as it is, and with none up the key does nothing.
TEST_F(HotkeysTest, TheSnoozeKeyPutsOffEveryCountdownThatIsUp) {
    StoreRange(1);    // "10 seconds"
    StoreEvent(0, 1); // the sound, every second until Stop
    StoreKey(KeysPage::SnoozeKey, kCtrlAltZ);
    Open();
    EXPECT_EQ((std::vector<Registration>{{m_dlg->m_hWnd, 4, kCtrlAlt, 'Z'}}), s_registered);
    const auto startTimer = [this](const wchar_t* name, int seconds) {
        CommandLineRequest request;
        request.name = name;
        request.times = {seconds};
        ASSERT_TRUE(m_dlg->TakeRequest(request));
    };
    startTimer(L"Tea", 2);
    startTimer(L"Eggs", 60);
    Click(IDC_BTN_START_STOP);
    const CNamedTimer* tea = m_dlg->m_namedTimers.m_list.Find(L"Tea");
    const CNamedTimer* eggs = m_dlg->m_namedTimers.m_list.Find(L"Eggs");
    ASSERT_TRUE(tea && eggs);

    // Nothing is up yet: nothing to put off.
    Press(4);
    EXPECT_EQ(10000, m_dlg->m_countdown.RemainingMs());
    EXPECT_EQ(2000, tea->Countdown().RemainingMs());

    m_now += 2000;
    m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_TICK);
    Tick(8000);
    ASSERT_TRUE(tea->Countdown().IsContinuousPlaying());
    ASSERT_TRUE(m_dlg->m_countdown.IsContinuousPlaying());
    const long long eggsLeft = eggs->Countdown().RemainingMs();
    Press(4);
    EXPECT_FALSE(m_dlg->m_countdown.IsContinuousPlaying());
    EXPECT_TRUE(m_dlg->m_countdown.IsRunning());
    EXPECT_EQ(300000, m_dlg->m_countdown.RemainingMs());
    EXPECT_EQ(CString(L"00:05:00"), Shown().Left(8));
    EXPECT_FALSE(tea->Countdown().IsContinuousPlaying());
    EXPECT_EQ(300000, tea->Countdown().RemainingMs());
    EXPECT_EQ(eggsLeft, eggs->Countdown().RemainingMs()) << "a timer counting down was put off";

    // Snoozed, nothing is up any more: the key puts nothing off a second time.
    Tick(1000);
    Press(4);
    EXPECT_EQ(299000, m_dlg->m_countdown.RemainingMs());
}

// The Snooze key held by another program is named at OK as the other keys are, kept, and taken
// when it is free.
TEST_F(HotkeysTest, ASnoozeKeyAnotherProgramHoldsIsNamedLikeTheOthers) {
    Open();
    const HWND main = m_dlg->m_hWnd;
    s_heldElsewhere = {'Z'};
    const std::vector<CString> boxes = SetKeysAndPress({kCtrlAltK, 0, 0, kCtrlAltZ});
    ASSERT_EQ(1u, boxes.size());
    EXPECT_STREQ(L"Ctrl+Alt+Z is in use by another program: Snooze gets it when that program lets "
                 L"it go.",
                 boxes[0]);
    EXPECT_EQ(kCtrlAltZ, StoredKey(KeysPage::SnoozeKey));
    s_heldElsewhere.clear();
    s_registered.clear();
    m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_HOTKEYS);
    EXPECT_EQ((std::vector<Registration>{{main, 4, kCtrlAlt, 'Z'}}), s_registered);
}
} // namespace
