// The Timer Event page of the settings sheet: what happens when the countdown reaches zero
// (play the sound, show the notification message, or both; once or until Stop) and the text of
// the message, with a remembered history of texts. Like the range page, it holds each value
// twice: committed (read by the main window, saved) and working (edited by the controls).
#pragma once

#include "framework/PropertyPage.h"
#include "settings/HistoryComboWithToolTip.h"

#include "resource.h"

class CTimerSettingsTimerEventsPropertyPage : public CPropertyPage {
public:
    enum { IDD = IDD_TIMER_EVENT };

    CTimerSettingsTimerEventsPropertyPage();

    // Persistence in the application's registry profile.
    void LoadSettings(LPCTSTR section, LPCTSTR prefix);
    void SaveSettings();

    // The committed values.
    int GetEventType() const { return m_nEventType; }
    int GetNotifyTimes() const { return m_nNotifyTimes; }
    CString GetNotifyMessage() const { return m_strNotifyMessage; }

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void OnCancel() override;

    // Where the values were loaded from; empty until they are.
    CString m_strProfileSection;
    CString m_strValuePrefix;
    // Committed and working copies of each value.
    int m_nEventType = 0;
    int m_nDlgEventType = 0;
    int m_nNotifyTimes = 0;
    int m_nDlgNotifyTimes = 0;
    CString m_strNotifyMessage;
    CString m_strDlgNotifyMessage;
    // Each value as this copy last read it from the profile or wrote it there. Saving writes
    // only what differs from these or what the profile lacks, so that a second copy of the
    // program running beside this one keeps the values its user accepted.
    int m_nStoredEventType = 0;
    int m_nStoredNotifyTimes = 0;
    CString m_strStoredNotifyMessage;
    // The message content box, with its history of texts.
    CHistoryComboWithToolTip m_cbNotifyMessage;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void OnSelEndOkEventType();
    void EnableMessageControls(int nType);
    void LoadMessageHistory();
    void SaveMessageHistory();

    BOOL ValidateValues();
    void CommitValues();
    void RevertValues();

private:
    // Makes this page the active one and explains why its values are refused.
    void RejectValues(const wchar_t* text);
    CString ValueName(const wchar_t* format) const;
    // Write one value when this copy changed it or the profile lacks it.
    void SaveValue(const wchar_t* format, int value, int& stored);
    void SaveValue(const wchar_t* format, const CString& value, CString& stored);
};
