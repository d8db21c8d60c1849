// The Keys page in the real sheet, over the real registry: no key at first, keys typed into the
// hotkey controls kept and shown again, stored values that are no key taken as none, the same
// key for two actions refused.
#include "SheetFixture.h"

#include "resource.h"
#include "support/KeyPress.h"
#include "support/StoredKeys.h"

#include <functional>

namespace {
using namespace stored_keys;

// Hotkey-control values: the low byte is the virtual key and the high byte the HOTKEYF_ flags.
// This is the form HKM_GETHOTKEY returns and the saved DWORD holds, so one constant serves both
// checks.
constexpr DWORD kCtrlShiftF5 = MAKEWORD(VK_F5, HOTKEYF_CONTROL | HOTKEYF_SHIFT);
constexpr DWORD kAltF9 = MAKEWORD(VK_F9, HOTKEYF_ALT);

// Names longer than 63 characters are cut off; "msctls_hotkey32" fits.
CString ClassNameOf(HWND hWnd) {
    wchar_t name[64] = L"";
    GetClassNameW(hWnd, name, 64);
    return CString(name);
}

class KeysPageTest : public SheetFixture {
protected:
    // The index is asked of the sheet each time, so the tests follow wherever the Keys page sits,
    // and the first test can check that it comes after the event page.
    static int KeysIndex(CTimerSettingsPropertySheet& sheet) {
        return sheet.GetPageIndex(sheet.GetKeysPage());
    }
    // Reads the control's live value, not the page's committed key; 0 means the control holds no
    // key.
    static DWORD Shown(CTimerSettingsPropertySheet& sheet, int action) {
        return static_cast<DWORD>(SendMessageW(
            user::Control(sheet, KeysIndex(sheet), kControls[action]), HKM_GETHOTKEY, 0, 0));
    }
    // Opens the sheet, goes to the Keys tab, runs the action there and leaves with `button`.
    INT_PTR OnKeysTab(CTimerSettingsPropertySheet& sheet, std::function<void()> action,
                      int button = IDOK) {
        // The steps only queue here; they run inside the sheet's modal loop once ShowSheet starts
        // it. Waiting for each page before acting makes sure the tab switch has finished and the
        // page's controls exist.
        CModalDriver driver;
        driver.Then(WaitForPage(sheet, 0))
            .Then(Do([&] { user::ClickTab(sheet, KeysIndex(sheet)); }))
            .Then(WaitForPage(sheet, KeysIndex(sheet)))
            .Then(Do([&] {
                // The action runs while the page is still open, and the button then ends the modal
                // loop; ShowSheet returns that button's result.
                action();
                user::ClickButton(sheet, button);
            }));
        return ShowSheet(sheet, driver);
    }
};

TEST_F(KeysPageTest, NoKeyIsSetAtFirstAndTheTabComesAfterTheEventTab) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    KeysPage* keys = sheet.GetKeysPage();
    EXPECT_GT(KeysIndex(sheet), sheet.GetPageIndex(sheet.GetTimerEventPage()));
    for (int action = 0; action < KeysPage::KeyActionCount; ++action)
        EXPECT_FALSE(keys->GetKey(action).IsSet()) << action;
    // Set inside the step, so a step that never ran fails the test instead of passing with its
    // checks unseen.
    bool looked = false;
    EXPECT_EQ(IDOK, OnKeysTab(sheet, [&] {
                  // The tab label is read through the tab control itself, into a 64-character
                  // buffer.
                  HWND tab = PropSheet_GetTabControl(sheet.GetSafeHwnd());
                  wchar_t text[64] = L"";
                  TCITEMW item{};
                  item.mask = TCIF_TEXT;
                  item.pszText = text;
                  item.cchTextMax = 64;
                  TabCtrl_GetItem(tab, KeysIndex(sheet), &item);
                  EXPECT_STREQ(L"Keys", text);
                  for (int action = 0; action < KeysPage::KeyActionCount; ++action) {
                      HWND control = user::Control(sheet, KeysIndex(sheet), kControls[action]);
                      EXPECT_STREQ(L"msctls_hotkey32", ClassNameOf(control));
                      EXPECT_EQ(0u, Shown(sheet, action)) << action;
                  }
                  looked = true;
              }));
    EXPECT_TRUE(looked);
    // Saved, the three keys are DWORD values of none beside the other settings.
    sheet.SaveSettings();
    // After saving, each value exists, is REG_DWORD and holds 0, so "none" is written as 0 rather
    // than left out.
    for (const wchar_t* name : kValueNames) {
        StoredValue stored = RegistryProbe::Read(kKeysSection, name);
        ASSERT_TRUE(stored.exists) << name;
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), stored.type);
        EXPECT_EQ(0u, stored.AsDword());
    }
}

TEST_F(KeysPageTest, TypedKeysAreCommittedStoredAndShownAgain) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    KeysPage* keys = sheet.GetKeysPage();
    EXPECT_EQ(
        IDOK, OnKeysTab(sheet, [&] {
            const int page = KeysIndex(sheet);
            PressKey(user::Control(sheet, page, IDC_HOTKEY_START_STOP), {VK_CONTROL, VK_MENU}, 'K');
            PressKey(user::Control(sheet, page, IDC_HOTKEY_RESET), {VK_CONTROL, VK_SHIFT}, VK_F5);
            // A plain key would be taken from every program: the control adds Ctrl+Alt.
            PressKey(user::Control(sheet, page, IDC_HOTKEY_SHOW_HIDE), {}, 'H');
            PressKey(user::Control(sheet, page, IDC_HOTKEY_SNOOZE), {VK_MENU}, VK_F9);
            // Before OK, the controls already hold the typed combinations in HKM_GETHOTKEY form.
            EXPECT_EQ(kCtrlAltK, Shown(sheet, KeysPage::StartStopKey));
            EXPECT_EQ(kCtrlShiftF5, Shown(sheet, KeysPage::ResetKey));
            EXPECT_EQ(static_cast<DWORD>(MAKEWORD('H', HOTKEYF_CONTROL | HOTKEYF_ALT)),
                      Shown(sheet, KeysPage::ShowHideKey));
            EXPECT_EQ(kAltF9, Shown(sheet, KeysPage::SnoozeKey));
        }));
    // Once OK returns, the page has taken each control's value into its keys.
    EXPECT_STREQ(L"Ctrl+Alt+K", keys->GetKey(KeysPage::StartStopKey).GetName());
    EXPECT_STREQ(L"Ctrl+Shift+F5", keys->GetKey(KeysPage::ResetKey).GetName());
    EXPECT_STREQ(L"Ctrl+Alt+H", keys->GetKey(KeysPage::ShowHideKey).GetName());
    EXPECT_STREQ(L"Alt+F9", keys->GetKey(KeysPage::SnoozeKey).GetName());
    // OK commits; the profile has them only when the settings are saved.
    EXPECT_FALSE(RegistryProbe::Read(kKeysSection, kValueNames[0]).exists);
    sheet.SaveSettings();
    // Saved values equal the control values exactly, so a DWORD read back compares with the same
    // constants.
    EXPECT_EQ(kCtrlAltK, RegistryProbe::Read(kKeysSection, kValueNames[0]).AsDword());
    EXPECT_EQ(kCtrlShiftF5, RegistryProbe::Read(kKeysSection, kValueNames[1]).AsDword());
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD),
              RegistryProbe::Read(kKeysSection, kValueNames[1]).type);
    // Snooze's key beside the others, in the same key of the profile.
    EXPECT_EQ(kAltF9,
              RegistryProbe::Read(kKeysSection, kValueNames[KeysPage::SnoozeKey]).AsDword());

    // A new start reads them back and shows them.
    CTimerSettingsPropertySheet again(IDS_TIMER_SETTINGS);
    // A second sheet loads from the profile alone, so its keys prove that the save round-trips.
    again.LoadSettings();
    EXPECT_STREQ(L"Ctrl+Alt+K", again.GetKeysPage()->GetKey(KeysPage::StartStopKey).GetName());
    // Cancel must leave both the page's keys and its stored dialog values as loaded, even after a
    // control was cleared.
    EXPECT_EQ(IDCANCEL,
              OnKeysTab(
                  again,
                  [&] {
                      EXPECT_EQ(kCtrlAltK, Shown(again, KeysPage::StartStopKey));
                      EXPECT_EQ(kCtrlShiftF5, Shown(again, KeysPage::ResetKey));
                      EXPECT_EQ(kAltF9, Shown(again, KeysPage::SnoozeKey));
                      // Cleared and then cancelled: nothing changes.
                      SendMessageW(user::Control(again, KeysIndex(again), IDC_HOTKEY_RESET),
                                   HKM_SETHOTKEY, 0, 0);
                  },
                  IDCANCEL));
    EXPECT_STREQ(L"Ctrl+Shift+F5", again.GetKeysPage()->GetKey(KeysPage::ResetKey).GetName());
    // m_nDlgKeys holds the control value as an int; it still carries Ctrl+Shift+F5 after the
    // cancel.
    EXPECT_EQ(static_cast<int>(kCtrlShiftF5), again.GetKeysPage()->m_nDlgKeys[KeysPage::ResetKey]);
}

TEST_F(KeysPageTest, StoredValuesThatAreNoKeyCountAsNone) {
    // Each case writes one kind of bad value for Start/Stop; its label is shown by SCOPED_TRACE on
    // failure.
    const struct Case {
        const char* what;
        DWORD value;
    } cases[] = {
        {"a plain key", 'K'},
        {"Shift and a key", MAKEWORD('K', HOTKEYF_SHIFT)},
        {"modifiers without a key", MAKEWORD(0, HOTKEYF_CONTROL)},
        {"a modifier key as the key", MAKEWORD(VK_MENU, HOTKEYF_ALT)},
        {"an unknown modifier bit", MAKEWORD('K', HOTKEYF_ALT | 0x20)},
        {"more than a word", 0x00010000u | kCtrlAltK},
        {"minus one", 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty profile, so values from the previous case cannot leak in.
        RegistryProbe::Clear();
        RegistryProbe::WriteDword(kKeysSection, kValueNames[KeysPage::StartStopKey], c.value);
        // The same key as text is no DWORD either; a valid key beside them still counts.
        RegistryProbe::WriteString(kKeysSection, kValueNames[KeysPage::ResetKey], L"1611");
        RegistryProbe::WriteDword(kKeysSection, kValueNames[KeysPage::ShowHideKey], kAltHome);
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        KeysPage* keys = sheet.GetKeysPage();
        // Both the bad DWORD and the string count as unset, while the valid Show/Hide value beside
        // them loads.
        EXPECT_FALSE(keys->GetKey(KeysPage::StartStopKey).IsSet());
        EXPECT_FALSE(keys->GetKey(KeysPage::ResetKey).IsSet());
        EXPECT_STREQ(L"Alt+Home", keys->GetKey(KeysPage::ShowHideKey).GetName());
        // The controls show what loading decided: 0 for the two refused values.
        EXPECT_EQ(IDOK, OnKeysTab(sheet, [&] {
                      EXPECT_EQ(0u, Shown(sheet, KeysPage::StartStopKey));
                      EXPECT_EQ(0u, Shown(sheet, KeysPage::ResetKey));
                      EXPECT_EQ(kAltHome, Shown(sheet, KeysPage::ShowHideKey));
                  }));
        EXPECT_FALSE(keys->GetKey(KeysPage::StartStopKey).IsSet());
        // Saved, what was no key is stored as none.
        sheet.SaveSettings();
        // Saving replaces each refused value with a REG_DWORD 0, even the one stored as a string,
        // and leaves the valid one as it was.
        EXPECT_EQ(0u, RegistryProbe::Read(kKeysSection, kValueNames[0]).AsDword());
        StoredValue reset = RegistryProbe::Read(kKeysSection, kValueNames[1]);
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), reset.type);
        EXPECT_EQ(0u, reset.AsDword());
        EXPECT_EQ(kAltHome, RegistryProbe::Read(kKeysSection, kValueNames[2]).AsDword());
    }
}

TEST_F(KeysPageTest, TheSameKeyForTwoActionsIsRefusedUntilOneChanges) {
    // Each case puts the same key on two actions; told is the exact box text, which names the
    // actions in the order first, then second.
    const struct Case {
        int first;
        int second;
        const wchar_t* told;
    } cases[] = {
        {KeysPage::StartStopKey, KeysPage::ShowHideKey,
         L"Ctrl+Alt+K is set for both Start/Stop and Show/Hide."},
        {KeysPage::ResetKey, KeysPage::SnoozeKey, L"Ctrl+Alt+K is set for both Reset and Snooze."},
        {KeysPage::StartStopKey, KeysPage::SnoozeKey,
         L"Ctrl+Alt+K is set for both Start/Stop and Snooze."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " and " << c.second);
        RegistryProbe::Clear();
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        KeysPage* keys = sheet.GetKeysPage();
        // Created before the sheet is shown and alive through ShowSheet, so any box raised during
        // the modal loop is read and OKed.
        CMessageBoxCloser boxes;
        CModalDriver driver;
        driver.Then(WaitForPage(sheet, 0))
            .Then(Do([&] { user::ClickTab(sheet, KeysIndex(sheet)); }))
            .Then(WaitForPage(sheet, KeysIndex(sheet)))
            .Then(Do([&] {
                const int page = KeysIndex(sheet);
                // HKM_SETHOTKEY sets both controls directly to the same value, with no typing.
                SendMessageW(user::Control(sheet, page, kControls[c.first]), HKM_SETHOTKEY,
                             kCtrlAltK, 0);
                SendMessageW(user::Control(sheet, page, kControls[c.second]), HKM_SETHOTKEY,
                             kCtrlAltK, 0);
                // Leave the page for the first tab, so that OK has to come back to it.
                user::ClickTab(sheet, 0);
            }))
            .Then(WaitForPage(sheet, 0))
            .Then(Do([&] {
                // The closer shuts the refusal box while this click waits in the box's loop. On
                // return, exactly one box is recorded and the sheet has gone back to the Keys
                // page.
                user::ClickButton(sheet, IDOK);
                ASSERT_EQ(1u, boxes.Seen().size());
                EXPECT_STREQ(c.told, boxes.Seen()[0].text);
                EXPECT_STREQ(L"Timer Key Options", boxes.Seen()[0].caption);
                EXPECT_EQ(sheet.GetSafeHwnd(), boxes.Seen()[0].owner);
                EXPECT_EQ(KeysIndex(sheet), sheet.GetActiveIndex());
                EXPECT_FALSE(keys->GetKey(c.first).IsSet()); // nothing committed
                // Giving the second action a different key removes the clash, so the second OK
                // goes through.
                SendMessageW(user::Control(sheet, KeysIndex(sheet), kControls[c.second]),
                             HKM_SETHOTKEY, kAltHome, 0);
                user::ClickButton(sheet, IDOK);
            }));
        EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
        // Still one box: the second OK raised none.
        EXPECT_EQ(1u, boxes.Seen().size());
        // Both keys are committed, each with its own value.
        EXPECT_STREQ(L"Ctrl+Alt+K", keys->GetKey(c.first).GetName());
        EXPECT_STREQ(L"Alt+Home", keys->GetKey(c.second).GetName());
    }
}
} // namespace
