/*
 * Edits the timer event: its type, how often it notifies, and a message with a history of earlier
 * texts. LoadSettings reads the three values as stored into the committed, working and stored
 * copies. DoDataExchange carries the two list indices and only binds the message combo; the text
 * is put there in OnInitDialog and read back in CommitValues. OnApply checks the indices, commits
 * them and writes the message history; OnCancel reverts.
 */
#include "settings/TimerSettingsTimerEventsPropertyPage.h"

#include "framework/PropertySheet.h"
#include "framework/WinApp.h"
#include "settings/ProfileValues.h"

namespace {
// Each format's %s takes the page's prefix through ValueName.
const wchar_t kEventTypeName[] = L"%s_TimerEvent_EventTypeComboIndex";
const wchar_t kNotifyTimesName[] = L"%s_TimerEvent_EventNotifyTimesComboIndex";
const wchar_t kNotifyMessageName[] = L"%s_TimerEvent_EventNotifyMessageContent";

// The history has a place of its own, whatever the page was loaded from.
const wchar_t kHistorySection[] = L"TimerSettings\\TimerEventOptions";
// Formatted in LoadMessageHistory, this gives "TimerEventOptions_NotifyMessageContentMRU".
const wchar_t kHistoryPrefixFormat[] = L"%s_NotifyMessageContentMRU";
const wchar_t kHistoryPrefixWord[] = L"TimerEventOptions";

// The event types 1 and 2 show the message.
constexpr int kShowMessageType = 1;
constexpr int kSoundAndMessageType = 2;
// The accepted indices at apply are 0 to kMaxEventType for the type and 0 to kMaxNotifyTimes for
// the notify times.
constexpr int kMaxEventType = 10;
constexpr int kMaxNotifyTimes = 1;

const wchar_t kInvalidEventTypeText[] = L"Timer event type is invalid";
const wchar_t kInvalidNotifyTimesText[] = L"Timer event notify times is invalid";
const wchar_t kEventOptionsCaption[] = L"Timer Event Options";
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
    // The stored copies start equal to what was read, so SaveSettings writes only values that
    // changed after loading.
    m_nStoredEventType = m_nEventType;
    m_nStoredNotifyTimes = m_nNotifyTimes;
    m_strStoredNotifyMessage = m_strNotifyMessage;
}

void CTimerSettingsTimerEventsPropertyPage::SaveSettings() {
    if (m_strProfileSection.IsEmpty())
        return;
    SaveValue(kEventTypeName, m_nEventType, m_nStoredEventType);
    SaveValue(kNotifyTimesName, m_nNotifyTimes, m_nStoredNotifyTimes);
    SaveValue(kNotifyMessageName, m_strNotifyMessage, m_strStoredNotifyMessage);
}

void CTimerSettingsTimerEventsPropertyPage::SaveValue(const wchar_t* format, int value,
                                                      int& stored) {
    SaveProfileIntIfChanged(m_strProfileSection, ValueName(format), value, stored);
}

void CTimerSettingsTimerEventsPropertyPage::SaveValue(const wchar_t* format, const CString& value,
                                                      CString& stored) {
    SaveProfileStringIfChanged(m_strProfileSection, ValueName(format), value, stored);
}

void CTimerSettingsTimerEventsPropertyPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_COMBO_EVENT_TYPE, m_nDlgEventType);
    DDX_CBIndex(pDX, IDC_COMBO_NOTIFY_TIMES, m_nDlgNotifyTimes);
    // Binds the control only; its text is not exchanged here.
    DDX_Control(pDX, IDC_COMBO_NOTIFY_MESSAGE, m_cbNotifyMessage);
}

BOOL CTimerSettingsTimerEventsPropertyPage::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                                     AFX_CMDHANDLERINFO* pHandlerInfo) {
    // CBN_SELENDOK comes when a choice in the list is accepted, not while the user only moves
    // through the list.
    if (nID == IDC_COMBO_EVENT_TYPE && nCode == CBN_SELENDOK)
        return RunCommand(pHandlerInfo, [this] { OnSelEndOkEventType(); });
    return CPropertyPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTimerSettingsTimerEventsPropertyPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_cbNotifyMessage.SetWindowText(m_strDlgNotifyMessage);
    EnableMessageControls(m_nDlgEventType);
    // The history brings back the text that was current when it was last stored.
    LoadMessageHistory();
    return TRUE;
}

void CTimerSettingsTimerEventsPropertyPage::OnSelEndOkEventType() {
    // Read from the control, because the working value otherwise changes only at an exchange. With
    // no selection CB_GETCURSEL gives -1, which turns the message off.
    m_nDlgEventType =
        static_cast<int>(::SendDlgItemMessageW(m_hWnd, IDC_COMBO_EVENT_TYPE, CB_GETCURSEL, 0, 0));
    EnableMessageControls(m_nDlgEventType);
}

void CTimerSettingsTimerEventsPropertyPage::EnableMessageControls(int nType) {
    // Types 1 and 2 enable the message; 0 and 3 to 10 disable it.
    BOOL showsMessage = nType == kShowMessageType || nType == kSoundAndMessageType;
    if (CWnd* content = GetDlgItem(IDC_COMBO_NOTIFY_MESSAGE))
        content->EnableWindow(showsMessage);
}

void CTimerSettingsTimerEventsPropertyPage::LoadMessageHistory() {
    CString prefix;
    prefix.Format(kHistoryPrefixFormat, kHistoryPrefixWord);
    m_cbNotifyMessage.ReadHistory(kHistorySection, prefix, TRUE, nullptr);
}

void CTimerSettingsTimerEventsPropertyPage::SaveMessageHistory() {
    m_cbNotifyMessage.WriteHistory(TRUE);
}

BOOL CTimerSettingsTimerEventsPropertyPage::OnApply() {
    if (!ValidateValues())
        return FALSE;
    CommitValues();
    return CPropertyPage::OnApply();
}

void CTimerSettingsTimerEventsPropertyPage::OnCancel() {
    RevertValues();
    CPropertyPage::OnCancel();
}

BOOL CTimerSettingsTimerEventsPropertyPage::ValidateValues() {
    // For example, -1, no selection, or 11 is refused, and the page stays uncommitted.
    if (m_nDlgEventType < 0 || m_nDlgEventType > kMaxEventType) {
        RejectValues(kInvalidEventTypeText);
        return FALSE;
    }
    if (m_nDlgNotifyTimes < 0 || m_nDlgNotifyTimes > kMaxNotifyTimes) {
        RejectValues(kInvalidNotifyTimesText);
        return FALSE;
    }
    return TRUE;
}

void CTimerSettingsTimerEventsPropertyPage::RejectValues(const wchar_t* text) {
    // Brings this page to the front so the message is seen next to the value it concerns.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetActivePage(this);
    ::MessageBoxW(m_hWnd, text, kEventOptionsCaption, MB_OK | MB_ICONWARNING);
}

void CTimerSettingsTimerEventsPropertyPage::CommitValues() {
    m_nNotifyTimes = m_nDlgNotifyTimes;
    m_nEventType = m_nDlgEventType;
    // The text as the user left it, spaces and all; the history keeps it trimmed.
    m_strDlgNotifyMessage = m_cbNotifyMessage.GetWindowText();
    m_strNotifyMessage = m_strDlgNotifyMessage;
    // The history is written at every commit, not only when the text changes.
    SaveMessageHistory();
}

void CTimerSettingsTimerEventsPropertyPage::RevertValues() {
    m_nDlgEventType = m_nEventType;
    m_nDlgNotifyTimes = m_nNotifyTimes;
    // The control gets this text again in the next OnInitDialog.
    m_strDlgNotifyMessage = m_strNotifyMessage;
}
