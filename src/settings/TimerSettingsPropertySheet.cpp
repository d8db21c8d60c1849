/*
 * Builds the settings sheet from its four page objects, hands each page its own profile section
 * and value prefix, and saves through each page in turn. A page saves nothing until LoadSettings
 * has given it a section, so loading has to come before saving. Centring happens each time the
 * sheet's window is created.
 */
#include "settings/TimerSettingsPropertySheet.h"

#include "framework/CenterWindow.h"

namespace {
// Each page gets its own section under TimerSettings. The events page also keeps its message
// history under a section of the same text as kEventSection.
const wchar_t kRangeSection[] = L"TimerSettings\\TimerRangeOptions";
const wchar_t kRangePrefix[] = L"TimerRangeOptions";
const wchar_t kEventSection[] = L"TimerSettings\\TimerEventOptions";
const wchar_t kEventPrefix[] = L"TimerEventOptions";
const wchar_t kAlertsSection[] = L"TimerSettings\\TimerAlertOptions";
const wchar_t kAlertsPrefix[] = L"TimerAlertOptions";
const wchar_t kKeysSection[] = L"TimerSettings\\TimerKeyOptions";
const wchar_t kKeysPrefix[] = L"TimerKeyOptions";
} // namespace

CTimerSettingsPropertySheet::CTimerSettingsPropertySheet(UINT nIDCaption, CWnd* pParentWnd,
                                                         UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {
    // The order of AddPage is the order of the tabs.
    AddPage(&m_pageTimerRange);
    AddPage(&m_pageTimerEvent);
    AddPage(&m_pageTimerAlerts);
    AddPage(&m_pageKeys);
}

void CTimerSettingsPropertySheet::LoadSettings() {
    m_pageTimerRange.LoadSettings(kRangeSection, kRangePrefix);
    m_pageTimerEvent.LoadSettings(kEventSection, kEventPrefix);
    m_pageTimerAlerts.LoadSettings(kAlertsSection, kAlertsPrefix);
    m_pageKeys.LoadSettings(kKeysSection, kKeysPrefix);
}

void CTimerSettingsPropertySheet::SaveSettings() {
    m_pageTimerRange.SaveSettings();
    m_pageTimerEvent.SaveSettings();
    m_pageTimerAlerts.SaveSettings();
    m_pageKeys.SaveSettings();
}

BOOL CTimerSettingsPropertySheet::OnInitDialog() {
    // The base call comes first so that the window exists, and has its size, before it is moved.
    BOOL result = CPropertySheet::OnInitDialog();
    // Over the main window, not over its countdown at the corner where the system puts it.
    CenterWindow(*this);
    return result;
}
