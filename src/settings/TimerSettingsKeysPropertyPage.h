// The Keys page of the settings sheet: a key combination each for Start/Stop, Reset, Show/Hide
// and Snooze that works from every program while Vantora runs. None is set at first. Like the
// other pages it holds each key twice, committed (registered by the main window, saved) and
// working (edited by the hotkey controls); a key is the hotkey control's code, 0 for none.
#pragma once

#include "framework/PropertyPage.h"
#include "settings/KeyCombination.h"

#include "resource.h"

class CTimerSettingsKeysPropertyPage : public CPropertyPage {
public:
    enum { IDD = IDD_TIMER_KEYS };
    enum KeyAction { StartStopKey, ResetKey, ShowHideKey, SnoozeKey, KeyActionCount };

    CTimerSettingsKeysPropertyPage();

    // Persistence in the application's registry profile.
    void LoadSettings(LPCTSTR section, LPCTSTR prefix);
    void SaveSettings();

    // The caption of every message about these keys, the page's own and the main window's, in
    // the manner of the other pages' messages.
    static constexpr wchar_t kMessageCaption[] = L"Timer Key Options";

    // The committed key of an action.
    CKeyCombination GetKey(int action) const;
    // The action as the page's label and the user's messages name it.
    static const wchar_t* ActionName(int action);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void OnCancel() override;

    // Where the values were loaded from; empty until they are.
    CString m_strProfileSection;
    CString m_strValuePrefix;
    // Committed and working copies of each action's key code.
    int m_nKeys[KeyActionCount] = {};
    int m_nDlgKeys[KeyActionCount] = {};
    // Each key as this copy last read it from the profile or wrote it there, as for the other
    // pages: saving writes only what differs or what the profile lacks.
    int m_nStoredKeys[KeyActionCount] = {};

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL ValidateValues();
    void CommitValues();
    void RevertValues();

private:
    CString ValueName(int action) const;
};
