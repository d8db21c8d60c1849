/*
 * Implements the Timer Range page: it loads the four range values from the profile into both the
 * committed and the working copies, moves the working copies to and from the controls, and keeps
 * the custom duration's controls enabled only while "Custom..." is selected. OnApply validates the
 * working copies and then commits them, while OnCancel copies the committed values back over them.
 * The getters resolve the committed index through the preset table. SaveSettings does nothing
 * until LoadSettings has recorded a section.
 */
#include "settings/TimerSettingsTimerRangeOptionsPropertyPage.h"

#include "framework/PropertySheet.h"
#include "framework/WinApp.h"
#include "settings/ProfileValues.h"

#include <algorithm>
#include <climits>

namespace {
// One preset duration, already split into the parts that GetHours, GetMinutes and GetSeconds
// return.
struct RangePreset {
    int hours;
    int minutes;
    int seconds;
};

// Indices 1-20 of the range list, in the order of its texts ("10 seconds" ... "23 hours").
constexpr RangePreset kPresets[CTimerSettingsTimerRangeOptionsPropertyPage::kPresetCount] = {
    {0, 0, 10}, {0, 0, 30}, {0, 1, 0}, {0, 5, 0},  {0, 10, 0}, {0, 15, 0}, {0, 30, 0},
    {0, 45, 0}, {1, 0, 0},  {2, 0, 0}, {3, 0, 0},  {4, 0, 0},  {5, 0, 0},  {6, 0, 0},
    {7, 0, 0},  {8, 0, 0},  {9, 0, 0}, {10, 0, 0}, {15, 0, 0}, {23, 0, 0}};

// Maps a 1-based list index to the table: index 1 gives kPresets[0] (10 seconds), while 0
// ("Custom...") and 21 or more give null.
const RangePreset* FindPreset(int index) {
    if (index < 1 || index > CTimerSettingsTimerRangeOptionsPropertyPage::kPresetCount)
        return nullptr;
    return &kPresets[index - 1];
}

// Used when the profile has no index; kPresets[8] is {1, 0, 0}, and 9 also matches the members'
// initial values, so an unloaded page and a fresh profile agree.
constexpr int kDefaultRangeIndex = 9; // "1 hour"
// A fresh custom duration is 0:00:59, which passes the one-second check in ValidateValues.
constexpr int kDefaultCustomSeconds = 59;
// Upper bounds applied when the typed custom fields are read back from the controls.
constexpr int kMaxCustomHours = 23;
constexpr int kMaxCustomMinutes = 59;
constexpr int kMaxCustomSeconds = 59;

// The %s takes the value prefix, so the prefix "Main" gives the name "Main_TimerRange_ComboIndex".
const wchar_t kRangeIndexName[] = L"%s_TimerRange_ComboIndex";
const wchar_t kCustomHoursName[] = L"%s_TimerRange_CustomHours";
const wchar_t kCustomMinutesName[] = L"%s_TimerRange_CustomMinutes";
const wchar_t kCustomSecondsName[] = L"%s_TimerRange_CustomSeconds";

const wchar_t kInvalidRangeText[] = L"Timer range is invalid";
const wchar_t kTooShortText[] = L"The time must be at least 1 second";
const wchar_t kRangeOptionsCaption[] = L"Timer Range Options";

// The six controls of the custom duration, in the order they are enabled.
constexpr int kCustomControls[] = {IDC_EDIT_HOURS,   IDC_SPIN_HOURS,   IDC_EDIT_MINUTES,
                                   IDC_SPIN_MINUTES, IDC_EDIT_SECONDS, IDC_SPIN_SECONDS};
} // namespace

CTimerSettingsTimerRangeOptionsPropertyPage::CTimerSettingsTimerRangeOptionsPropertyPage()
    : CPropertyPage(IDD) {}

CString CTimerSettingsTimerRangeOptionsPropertyPage::ValueName(const wchar_t* format) const {
    CString name;
    name.Format(format, m_strValuePrefix.GetString());
    return name;
}

void CTimerSettingsTimerRangeOptionsPropertyPage::LoadSettings(LPCTSTR section, LPCTSTR prefix) {
    // A null or empty section leaves the defaults in place and m_strProfileSection empty, so
    // SaveSettings later writes nothing; an empty prefix is accepted.
    if (!section || !prefix || !*section)
        return;
    m_strProfileSection = section;
    m_strValuePrefix = prefix;
    CWinApp* app = AfxGetApp();
    // Stored values are taken as they are: the page's validation reports what is out of range.
    m_nRangeIndex = m_nDlgRangeIndex = static_cast<int>(
        app->GetProfileInt(section, ValueName(kRangeIndexName), kDefaultRangeIndex));
    m_nCustomHours = m_nDlgCustomHours =
        static_cast<int>(app->GetProfileInt(section, ValueName(kCustomHoursName), 0));
    m_nCustomMinutes = m_nDlgCustomMinutes =
        static_cast<int>(app->GetProfileInt(section, ValueName(kCustomMinutesName), 0));
    m_nCustomSeconds = m_nDlgCustomSeconds = static_cast<int>(
        app->GetProfileInt(section, ValueName(kCustomSecondsName), kDefaultCustomSeconds));
    // The values just read, or their defaults, become the baseline that saving compares against.
    m_nStoredRangeIndex = m_nRangeIndex;
    m_nStoredCustomHours = m_nCustomHours;
    m_nStoredCustomMinutes = m_nCustomMinutes;
    m_nStoredCustomSeconds = m_nCustomSeconds;
}

// The range goes as one group: index, hours, minutes and seconds of one copy, never a mix of
// two copies' values.
void CTimerSettingsTimerRangeOptionsPropertyPage::SaveSettings() {
    // Nothing has been loaded, so there is no section to write to.
    if (m_strProfileSection.IsEmpty())
        return;
    ProfileIntPart parts[] = {
        {ValueName(kRangeIndexName), m_nRangeIndex, m_nStoredRangeIndex},
        {ValueName(kCustomHoursName), m_nCustomHours, m_nStoredCustomHours},
        {ValueName(kCustomMinutesName), m_nCustomMinutes, m_nStoredCustomMinutes},
        {ValueName(kCustomSecondsName), m_nCustomSeconds, m_nStoredCustomSeconds},
    };
    SaveProfileIntGroup(m_strProfileSection, parts);
}

int CTimerSettingsTimerRangeOptionsPropertyPage::GetHours() const {
    // For example, index 10 gives kPresets[9] = {2, 0, 0}, so 2 hours, and index 0 gives the
    // custom hours.
    return m_nRangeIndex == kCustomIndex ? m_nCustomHours : PresetHours(m_nRangeIndex);
}

int CTimerSettingsTimerRangeOptionsPropertyPage::GetMinutes() const {
    return m_nRangeIndex == kCustomIndex ? m_nCustomMinutes : PresetMinutes(m_nRangeIndex);
}

int CTimerSettingsTimerRangeOptionsPropertyPage::GetSeconds() const {
    return m_nRangeIndex == kCustomIndex ? m_nCustomSeconds : PresetSeconds(m_nRangeIndex);
}

int CTimerSettingsTimerRangeOptionsPropertyPage::GetTotalSeconds() const {
    // With 1000000 hours from a hand-edited profile, the sum is 3600000000; this exceeds INT_MAX,
    // so the result is clamped to 2147483647.
    const long long seconds = GetHours() * 3600LL + GetMinutes() * 60LL + GetSeconds();
    return static_cast<int>(std::clamp<long long>(seconds, 0, INT_MAX));
}

int CTimerSettingsTimerRangeOptionsPropertyPage::PresetHours(int index) {
    const RangePreset* preset = FindPreset(index);
    return preset ? preset->hours : 0;
}

int CTimerSettingsTimerRangeOptionsPropertyPage::PresetMinutes(int index) {
    const RangePreset* preset = FindPreset(index);
    return preset ? preset->minutes : 0;
}

int CTimerSettingsTimerRangeOptionsPropertyPage::PresetSeconds(int index) {
    const RangePreset* preset = FindPreset(index);
    return preset ? preset->seconds : 0;
}

void CTimerSettingsTimerRangeOptionsPropertyPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    // The working index is the combo's zero-based selection, so it lines up with kCustomIndex and
    // the preset indices.
    DDX_CBIndex(pDX, IDC_COMBO_TIMER_RANGE, m_nDlgRangeIndex);
    DDX_Text(pDX, IDC_EDIT_HOURS, m_nDlgCustomHours);
    // Each DDV check runs right after its field is read, so the typed texts are bounded at 0-23
    // hours and 0-59 minutes and seconds.
    DDV_MinMaxInt(pDX, m_nDlgCustomHours, 0, kMaxCustomHours);
    DDX_Text(pDX, IDC_EDIT_MINUTES, m_nDlgCustomMinutes);
    DDV_MinMaxInt(pDX, m_nDlgCustomMinutes, 0, kMaxCustomMinutes);
    DDX_Text(pDX, IDC_EDIT_SECONDS, m_nDlgCustomSeconds);
    DDV_MinMaxInt(pDX, m_nDlgCustomSeconds, 0, kMaxCustomSeconds);
}

BOOL CTimerSettingsTimerRangeOptionsPropertyPage::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                                           AFX_CMDHANDLERINFO* pHandlerInfo) {
    // Only the range combo's accepted selection is handled here, through RunCommand; every other
    // command goes to the base class.
    if (nID == IDC_COMBO_TIMER_RANGE && nCode == CBN_SELENDOK)
        return RunCommand(pHandlerInfo, [this] { OnSelEndOkTimerRange(); });
    return CPropertyPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTimerSettingsTimerRangeOptionsPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam,
                                                           LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Spin notifications from the three up-downs are consumed here and return TRUE without
    // reaching the base class.
    if (header->code == UDN_DELTAPOS) {
        switch (header->idFrom) {
        case IDC_SPIN_HOURS:
            OnDeltaPosHours(header, pResult);
            return TRUE;
        case IDC_SPIN_MINUTES:
            OnDeltaPosMinutes(header, pResult);
            return TRUE;
        case IDC_SPIN_SECONDS:
            OnDeltaPosSeconds(header, pResult);
            return TRUE;
        default:
            break;
        }
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

BOOL CTimerSettingsTimerRangeOptionsPropertyPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    EnableCustomControls(m_nDlgRangeIndex);
    // The working index is re-read from the combo itself. If the loaded index matched no list
    // item, CB_GETCURSEL yields -1, and ValidateValues then refuses it.
    OnSelEndOkTimerRange();
    return TRUE;
}

void CTimerSettingsTimerRangeOptionsPropertyPage::OnSelEndOkTimerRange() {
    m_nDlgRangeIndex =
        static_cast<int>(::SendDlgItemMessageW(m_hWnd, IDC_COMBO_TIMER_RANGE, CB_GETCURSEL, 0, 0));
    EnableCustomControls(m_nDlgRangeIndex);
}

void CTimerSettingsTimerRangeOptionsPropertyPage::EnableCustomControls(int nIndex) {
    BOOL enable = nIndex == kCustomIndex;
    for (int id : kCustomControls) {
        // Controls missing from the dialog template are skipped rather than dereferenced.
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
    }
}

void CTimerSettingsTimerRangeOptionsPropertyPage::OnDeltaPosHours(NMHDR* pNMHDR, LRESULT* pResult) {
    // Each up-down steps only its own working field; StepCustomField does the shared work.
    StepCustomField(m_nDlgCustomHours, reinterpret_cast<NMUPDOWN*>(pNMHDR), pResult);
}

void CTimerSettingsTimerRangeOptionsPropertyPage::OnDeltaPosMinutes(NMHDR* pNMHDR,
                                                                    LRESULT* pResult) {
    StepCustomField(m_nDlgCustomMinutes, reinterpret_cast<NMUPDOWN*>(pNMHDR), pResult);
}

void CTimerSettingsTimerRangeOptionsPropertyPage::OnDeltaPosSeconds(NMHDR* pNMHDR,
                                                                    LRESULT* pResult) {
    StepCustomField(m_nDlgCustomSeconds, reinterpret_cast<NMUPDOWN*>(pNMHDR), pResult);
}

void CTimerSettingsTimerRangeOptionsPropertyPage::StepCustomField(int& field,
                                                                  const NMUPDOWN* pUpDown,
                                                                  LRESULT* pResult) {
    // The typed texts count first; a field that does not validate has said so in its box,
    // and the step goes on from what the fields then hold.
    UpdateData(TRUE);
    // The up-downs keep their default range (maximum below minimum), so the up arrow steps
    // by a negative delta.
    if (pUpDown->iDelta < 0)
        ++field;
    else if (field > 0)
        --field;
    // Writes every working value back into the controls, so the stepped field shows its new
    // number.
    UpdateData(FALSE);
    *pResult = 0;
}

BOOL CTimerSettingsTimerRangeOptionsPropertyPage::OnApply() {
    // A refusal returns before the commit, so the committed values and what the main window reads
    // stay unchanged.
    if (!ValidateValues())
        return FALSE;
    CommitValues();
    return CPropertyPage::OnApply();
}

void CTimerSettingsTimerRangeOptionsPropertyPage::OnCancel() {
    // Putting the committed values back means the next showing of the page starts from what was
    // last accepted.
    RevertValues();
    CPropertyPage::OnCancel();
}

BOOL CTimerSettingsTimerRangeOptionsPropertyPage::ValidateValues() {
    // Accepts 0 ("Custom...") through 20; -1 from an empty selection and any index past the
    // presets fail here.
    if (m_nDlgRangeIndex < kCustomIndex || m_nDlgRangeIndex > kPresetCount)
        return Refuse(kInvalidRangeText);
    // A countdown of no time would end before it starts: Start would seem to do nothing.
    if (m_nDlgRangeIndex == kCustomIndex &&
        m_nDlgCustomHours * 3600LL + m_nDlgCustomMinutes * 60LL + m_nDlgCustomSeconds < 1)
        return Refuse(kTooShortText);
    return TRUE;
}

// The page comes forward with the message, whichever page OK was pressed on.
BOOL CTimerSettingsTimerRangeOptionsPropertyPage::Refuse(const wchar_t* text) {
    // Without a parent sheet, only the message box is shown. Returning FALSE lets callers write
    // "return Refuse(...)".
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetActivePage(this);
    ::MessageBoxW(m_hWnd, text, kRangeOptionsCaption, MB_OK | MB_ICONWARNING);
    return FALSE;
}

void CTimerSettingsTimerRangeOptionsPropertyPage::CommitValues() {
    // The custom fields are committed even when a preset is chosen, so switching back to
    // "Custom..." later restores them.
    m_nRangeIndex = m_nDlgRangeIndex;
    m_nCustomHours = m_nDlgCustomHours;
    m_nCustomMinutes = m_nDlgCustomMinutes;
    m_nCustomSeconds = m_nDlgCustomSeconds;
}

void CTimerSettingsTimerRangeOptionsPropertyPage::RevertValues() {
    // The exact mirror of CommitValues; every working value takes its committed counterpart.
    m_nDlgRangeIndex = m_nRangeIndex;
    m_nDlgCustomHours = m_nCustomHours;
    m_nDlgCustomMinutes = m_nCustomMinutes;
    m_nDlgCustomSeconds = m_nCustomSeconds;
}
