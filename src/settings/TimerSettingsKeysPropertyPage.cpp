/*
 * Keeps one system-wide key combination for each of the four timer actions. LoadSettings fills the
 * committed, working and stored copies from the profile. DoDataExchange moves the working codes to
 * and from the hotkey controls. OnApply refuses two actions that share a nonzero key and otherwise
 * commits, while OnCancel brings the working copy back to the committed one. SaveSettings writes a
 * committed key only where it differs from its stored copy.
 */
#include "settings/TimerSettingsKeysPropertyPage.h"

#include "framework/PropertySheet.h"
#include "framework/WinApp.h"
#include "settings/ProfileValues.h"

#include <commctrl.h>

namespace {
using Page = CTimerSettingsKeysPropertyPage;

// Ties an action's hotkey control to its profile value name (the %s takes the page's prefix) and
// to the name the user sees; kActionKeys is indexed by KeyAction.
struct ActionKey {
    int controlId;
    const wchar_t* valueName;
    const wchar_t* actionName;
};

// In the order of the page's actions.
constexpr ActionKey kActionKeys[Page::KeyActionCount] = {
    {IDC_HOTKEY_START_STOP, L"%s_Keys_StartStopHotkey", L"Start/Stop"},
    {IDC_HOTKEY_RESET, L"%s_Keys_ResetHotkey", L"Reset"},
    {IDC_HOTKEY_SHOW_HIDE, L"%s_Keys_ShowHideHotkey", L"Show/Hide"},
    {IDC_HOTKEY_SNOOZE, L"%s_Keys_SnoozeHotkey", L"Snooze"},
};

// A plain key or Shift with a key would be taken from every program: the controls add Ctrl and
// Alt to it, as the keys that are stored must have one of them.
constexpr WPARAM kRefusedCombinations = HKCOMB_NONE | HKCOMB_S;
constexpr LPARAM kAddedModifiers = HOTKEYF_CONTROL | HOTKEYF_ALT;

// The first %s is the key's name from GetName, then the two action names in table order.
const wchar_t kSameKeysFormat[] = L"%s is set for both %s and %s.";

// Puts every code, whether read from the profile or from a control, through the same FromCode and
// GetCode pass, so that the two compare in one form.
int CodeOf(DWORD code) {
    return static_cast<int>(CKeyCombination::FromCode(code).GetCode());
}
} // namespace

CTimerSettingsKeysPropertyPage::CTimerSettingsKeysPropertyPage() : CPropertyPage(IDD) {}

const wchar_t* CTimerSettingsKeysPropertyPage::ActionName(int action) {
    // An index outside 0 to KeyActionCount-1 gets an empty name instead of reading past the table.
    return action >= 0 && action < KeyActionCount ? kActionKeys[action].actionName : L"";
}

// Has no range check; every caller passes a loop index below KeyActionCount. With the prefix
// "TimerKeyOptions", action 1 gives "TimerKeyOptions_Keys_ResetHotkey".
CString CTimerSettingsKeysPropertyPage::ValueName(int action) const {
    CString name;
    name.Format(kActionKeys[action].valueName, m_strValuePrefix.GetString());
    return name;
}

void CTimerSettingsKeysPropertyPage::LoadSettings(LPCTSTR section, LPCTSTR prefix) {
    // A null or empty section loads nothing and leaves m_strProfileSection as it was, so a page
    // never loaded also saves nothing; an empty prefix is accepted.
    if (!section || !prefix || !*section)
        return;
    m_strProfileSection = section;
    m_strValuePrefix = prefix;
    CWinApp* app = AfxGetApp();
    for (int action = 0; action < KeyActionCount; ++action) {
        // A value the profile lacks reads as 0, which is no key.
        const DWORD stored = app->GetProfileInt(section, ValueName(action), 0);
        m_nKeys[action] = m_nDlgKeys[action] = CodeOf(stored);
        // What the profile holds as it stands, so that a value that is no key is written over.
        m_nStoredKeys[action] = static_cast<int>(stored);
    }
}

void CTimerSettingsKeysPropertyPage::SaveSettings() {
    if (m_strProfileSection.IsEmpty())
        return;
    // Only committed keys are written; working edits that were never applied stay out of the
    // profile.
    for (int action = 0; action < KeyActionCount; ++action)
        SaveProfileIntIfChanged(m_strProfileSection, ValueName(action), m_nKeys[action],
                                m_nStoredKeys[action]);
}

CKeyCombination CTimerSettingsKeysPropertyPage::GetKey(int action) const {
    if (action < 0 || action >= KeyActionCount)
        return CKeyCombination();
    // Returns the committed key, so an edit the user has not applied yet is never what the main
    // window registers.
    return CKeyCombination::FromCode(static_cast<DWORD>(m_nKeys[action]));
}

void CTimerSettingsKeysPropertyPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    for (int action = 0; action < KeyActionCount; ++action) {
        HWND control = pDX->PrepareCtrl(kActionKeys[action].controlId);
        // The control's answer goes through CodeOf like a stored value, so a reading compares
        // equal to a loaded key with the same combination.
        if (pDX->m_bSaveAndValidate)
            m_nDlgKeys[action] =
                CodeOf(static_cast<DWORD>(::SendMessageW(control, HKM_GETHOTKEY, 0, 0)));
        else
            ::SendMessageW(control, HKM_SETHOTKEY, static_cast<WPARAM>(m_nDlgKeys[action]), 0);
    }
}

BOOL CTimerSettingsKeysPropertyPage::OnInitDialog() {
    // The rules go on before the base call, which fills the controls through the exchange, so each
    // control already has them when its key is set.
    for (const ActionKey& key : kActionKeys)
        ::SendDlgItemMessageW(m_hWnd, key.controlId, HKM_SETRULES, kRefusedCombinations,
                              kAddedModifiers);
    CPropertyPage::OnInitDialog();
    return TRUE;
}

BOOL CTimerSettingsKeysPropertyPage::OnApply() {
    // On a clash nothing is committed and FALSE is returned, so the committed keys stay as they
    // were.
    if (!ValidateValues())
        return FALSE;
    CommitValues();
    return CPropertyPage::OnApply();
}

void CTimerSettingsKeysPropertyPage::OnCancel() {
    // The page object outlasts its window, so without this the next showing would open on the
    // edits that were cancelled.
    RevertValues();
    CPropertyPage::OnCancel();
}

// One key can run one action: the system would give the second action's registration the same
// answer as a key another program holds.
BOOL CTimerSettingsKeysPropertyPage::ValidateValues() {
    // Each unordered pair is looked at once, which makes six pairs for four actions. A zero code
    // is no key, so two actions without keys do not clash. If Reset and Snooze share a code, first
    // is 1 and second is 3, and the message names Reset, then Snooze.
    for (int first = 0; first < KeyActionCount; ++first)
        for (int second = first + 1; second < KeyActionCount; ++second) {
            if (m_nDlgKeys[first] == 0 || m_nDlgKeys[first] != m_nDlgKeys[second])
                continue;
            // Brings this page to the front so the user sees the clashing controls along with the
            // message.
            if (CPropertySheet* sheet = GetParentSheet())
                sheet->SetActivePage(this);
            CString text;
            text.Format(kSameKeysFormat,
                        CKeyCombination::FromCode(static_cast<DWORD>(m_nDlgKeys[first]))
                            .GetName()
                            .GetString(),
                        ActionName(first), ActionName(second));
            ::MessageBoxW(m_hWnd, text, kMessageCaption, MB_OK | MB_ICONWARNING);
            // Stops at the first clash, so only one message shows per apply.
            return FALSE;
        }
    return TRUE;
}

void CTimerSettingsKeysPropertyPage::CommitValues() {
    // Runs only after ValidateValues has passed in OnApply.
    for (int action = 0; action < KeyActionCount; ++action)
        m_nKeys[action] = m_nDlgKeys[action];
}

void CTimerSettingsKeysPropertyPage::RevertValues() {
    for (int action = 0; action < KeyActionCount; ++action)
        m_nDlgKeys[action] = m_nKeys[action];
}
