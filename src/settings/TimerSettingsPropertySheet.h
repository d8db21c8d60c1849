// The "Timer Settings" sheet: the Timer Range, Timer Event, Alerts and Keys pages in that order. The main
// window owns one sheet for its whole life; the pages' values live in the page objects and
// outlast every showing, while the page windows exist only while the sheet is shown.
#pragma once

#include "framework/PropertySheet.h"
#include "settings/TimerSettingsTimerAlertsPropertyPage.h"
#include "settings/TimerSettingsKeysPropertyPage.h"
#include "settings/TimerSettingsTimerEventsPropertyPage.h"
#include "settings/TimerSettingsTimerRangeOptionsPropertyPage.h"

class CTimerSettingsPropertySheet : public CPropertySheet {
public:
    explicit CTimerSettingsPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr,
                                         UINT iSelectPage = 0);

    // Both pages from and to their sections of the registry profile.
    void LoadSettings();
    void SaveSettings();

    CTimerSettingsTimerRangeOptionsPropertyPage* GetTimerRangePage() { return &m_pageTimerRange; }
    CTimerSettingsTimerEventsPropertyPage* GetTimerEventPage() { return &m_pageTimerEvent; }
    CTimerSettingsTimerAlertsPropertyPage* GetTimerAlertsPage() { return &m_pageTimerAlerts; }
    CTimerSettingsKeysPropertyPage* GetKeysPage() { return &m_pageKeys; }

    BOOL OnInitDialog() override;

protected:
    CTimerSettingsTimerRangeOptionsPropertyPage m_pageTimerRange;
    CTimerSettingsTimerEventsPropertyPage m_pageTimerEvent;
    CTimerSettingsTimerAlertsPropertyPage m_pageTimerAlerts;
    CTimerSettingsKeysPropertyPage m_pageKeys;
};
