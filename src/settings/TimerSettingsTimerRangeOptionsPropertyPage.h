// The Timer Range page of the settings sheet: how long a countdown runs, one of twenty preset
// durations or a custom hours/minutes/seconds value. The page object holds the range values
// for the whole life of the main window, each twice: the committed copy, which the main window
// reads and which is saved, and the working copy, which the page's controls edit while the
// sheet is shown. OK commits the working copy, Cancel throws it away.
#pragma once

#include "framework/PropertyPage.h"

#include "resource.h"

class CTimerSettingsTimerRangeOptionsPropertyPage : public CPropertyPage {
public:
    enum { IDD = IDD_TIMER_RANGE };
    // Index of "Custom..." in the range list; 1 to 20 are the presets.
    static constexpr int kCustomIndex = 0;
    static constexpr int kPresetCount = 20;

    CTimerSettingsTimerRangeOptionsPropertyPage();

    // Persistence in the application's registry profile.
    void LoadSettings(LPCTSTR section, LPCTSTR prefix);
    void SaveSettings();

    // The committed values.
    int GetRangeIndex() const { return m_nRangeIndex; }
    int GetCustomHours() const { return m_nCustomHours; }
    int GetCustomMinutes() const { return m_nCustomMinutes; }
    int GetCustomSeconds() const { return m_nCustomSeconds; }
    // The parts of the committed duration, from the custom values or the preset table.
    int GetHours() const;
    int GetMinutes() const;
    int GetSeconds() const;
    // The whole committed duration in seconds, 0 to what an int holds: a hand-edited profile can
    // hold any number of hours, so the sum is taken in 64 bits rather than wrapping round to a
    // negative range, and a negative total counts as no time at all.
    int GetTotalSeconds() const;

    // The preset table; 0 for "Custom..." and for any index outside 1-20.
    static int PresetHours(int index);
    static int PresetMinutes(int index);
    static int PresetSeconds(int index);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void OnCancel() override;

    // Where the values were loaded from; empty until they are.
    CString m_strProfileSection;
    CString m_strValuePrefix;
    // Committed and working copies of each value.
    int m_nRangeIndex = 9;
    int m_nDlgRangeIndex = 9;
    int m_nCustomHours = 0;
    int m_nDlgCustomHours = 0;
    int m_nCustomMinutes = 0;
    int m_nDlgCustomMinutes = 0;
    int m_nCustomSeconds = 0;
    int m_nDlgCustomSeconds = 0;
    // Each value as this copy last read it from the profile or wrote it there. Saving writes
    // the range, whole, only when it differs from these or the profile lacks a part, so that a
    // second copy of the program running beside this one keeps the range its user accepted.
    int m_nStoredRangeIndex = 9;
    int m_nStoredCustomHours = 0;
    int m_nStoredCustomMinutes = 0;
    int m_nStoredCustomSeconds = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnSelEndOkTimerRange();
    void EnableCustomControls(int nIndex);
    void OnDeltaPosHours(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeltaPosMinutes(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeltaPosSeconds(NMHDR* pNMHDR, LRESULT* pResult);

    BOOL ValidateValues();
    BOOL Refuse(const wchar_t* text);
    void CommitValues();
    void RevertValues();

private:
    // One up-down step of a custom field: up adds one without limit, down stops at 0.
    void StepCustomField(int& field, const NMUPDOWN* pUpDown, LRESULT* pResult);
    CString ValueName(const wchar_t* format) const;
};
