#include "settings/TimerSettingsTimerEventsPropertyPage.h"

#include "framework/WinApp.h"

namespace {
const wchar_t kEventTypeName[] = L"%s_TimerEvent_EventTypeComboIndex";
const wchar_t kNotifyTimesName[] = L"%s_TimerEvent_EventNotifyTimesComboIndex";
const wchar_t kNotifyMessageName[] = L"%s_TimerEvent_EventNotifyMessageContent";
} // namespace

CTimerSettingsTimerEventsPropertyPage::CTimerSettingsTimerEventsPropertyPage()
    : CPropertyPage(IDD) {}

CString CTimerSettingsTimerEventsPropertyPage::ValueName(const wchar_t* format) const {
    CString name;
    name.Format(format, m_strValuePrefix.GetString());
    return name;
}

void CTimerSettingsTimerEventsPropertyPage::LoadSettings(LPCTSTR section, LPCTSTR prefix) {
    if (!section || !prefix || !*section)
        return;
    m_strProfileSection = section;
    m_strValuePrefix = prefix;
    CWinApp* app = AfxGetApp();
    // Stored values are taken as they are: any type other than 0 and 1 means both alerts, any
    // notify-times value other than 0 means "until Stop".
    m_nEventType = m_nDlgEventType =
        static_cast<int>(app->GetProfileInt(section, ValueName(kEventTypeName), 0));
    m_nNotifyTimes = m_nDlgNotifyTimes =
        static_cast<int>(app->GetProfileInt(section, ValueName(kNotifyTimesName), 0));
    m_strNotifyMessage = m_strDlgNotifyMessage =
        app->GetProfileString(section, ValueName(kNotifyMessageName), L"");
}

void CTimerSettingsTimerEventsPropertyPage::SaveSettings() {
    if (m_strProfileSection.IsEmpty())
        return;
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt(m_strProfileSection, ValueName(kEventTypeName), m_nEventType);
    app->WriteProfileInt(m_strProfileSection, ValueName(kNotifyTimesName), m_nNotifyTimes);
    // An empty message is stored as an empty text, not removed.
    app->WriteProfileString(m_strProfileSection, ValueName(kNotifyMessageName),
                            m_strNotifyMessage.GetString());
}
