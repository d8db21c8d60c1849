/*
 * Edits the alert options: warning, counting on, sound, keeping awake, tray progress, keeping the
 * countdown, the time-up window and a program to run at zero. LoadSettings reads each value, with
 * a Values default as fallback, brings it into range and sets all three copies. DoDataExchange
 * moves the working values, makes both paths full and checks the run path. OnApply and OnCancel
 * copy one whole Values over the other, and SaveSettings writes the committed values. The sound
 * file is checked away from the page's thread, and each answer comes back as WM_SOUND_FILE_CHECKED
 * carrying a ticket, so only the latest answer is shown.
 */
#include "settings/TimerSettingsTimerAlertsPropertyPage.h"

#include "alerts/ProgramAtZero.h"
#include "framework/WinApp.h"
#include "settings/ProgramFileChooser.h"
#include "settings/ProfileValues.h"
#include "settings/SoundFileChooser.h"

#include <algorithm>

namespace {
// Each format's %s takes the page's prefix through ValueName.
const wchar_t kWarnName[] = L"%s_Warning_Enabled";
const wchar_t kWarnAmountName[] = L"%s_Warning_Amount";
const wchar_t kWarnUnitName[] = L"%s_Warning_UnitComboIndex";
const wchar_t kCountOnName[] = L"%s_CountOn_Enabled";
const wchar_t kSoundSourceName[] = L"%s_Sound_Source";
const wchar_t kSoundFileName[] = L"%s_Sound_FilePath";
const wchar_t kKeepAwakeName[] = L"%s_KeepAwake_Enabled";
const wchar_t kTrayProgressName[] = L"%s_TrayProgress_Enabled";
const wchar_t kKeepCountdownName[] = L"%s_KeepCountdown_Enabled";
const wchar_t kTimeUpWindowName[] = L"%s_TimeUpWindow_Enabled";
const wchar_t kRunPathName[] = L"%s_RunAtZero_Path";
const wchar_t kRunArgumentsName[] = L"%s_RunAtZero_Arguments";
const wchar_t kSnoozeMinutesName[] = L"%s_Snooze_Minutes";

// The list order matches kUnitSeconds 0 and kUnitMinutes 1, so a combo index is the unit itself.
const wchar_t* const kUnits[] = {L"seconds", L"minutes"};
const wchar_t kNoFileText[] = L"No file chosen: the built-in sound plays.";
const wchar_t kCheckingText[] = L"Checking the file...";
// The longest text an edit field takes, as long as the longest path the system takes.
constexpr WPARAM kMaxPathChars = 32767;

// The answer of a file's check: wParam its ticket, lParam the file's state.
constexpr UINT WM_SOUND_FILE_CHECKED = WM_APP + 40;

// Each group is enabled only while its check box or its radio button is on; see EnableControls.
const int kWarnControls[] = {IDC_EDIT_WARN_AMOUNT, IDC_COMBO_WARN_UNIT};
const int kSoundFileControls[] = {IDC_EDIT_SOUND_FILE, IDC_BTN_SOUND_BROWSE};

// For example, a hand-edited 7 reads as 1, checked.
int AsCheck(UINT stored) {
    return stored != 0 ? 1 : 0;
}
} // namespace

CTimerSettingsTimerAlertsPropertyPage::CTimerSettingsTimerAlertsPropertyPage()
    : CPropertyPage(IDD) {}

CString CTimerSettingsTimerAlertsPropertyPage::ValueName(const wchar_t* format) const {
    return ProfileValueName(format, m_strValuePrefix);
}

// Hand-edited values are brought into what the controls can show: any check other than 0 is on,
// an amount outside 1-999 the nearest end, any unit other than seconds minutes, any source other
// than the file the built-in sound.
void CTimerSettingsTimerAlertsPropertyPage::LoadSettings(LPCTSTR section, LPCTSTR prefix) {
    // A null or empty section loads nothing and leaves the page unbound, so SaveSettings and
    // KeepSnoozeMinutes write nothing.
    if (!section || !prefix || !*section)
        return;
    m_strProfileSection = section;
    m_strValuePrefix = prefix;
    CWinApp* app = AfxGetApp();
    // The member initializers of Values are the fallbacks for missing values; a profile without
    // the keep-awake value, for example, reads 1.
    const Values defaults;
    auto read = [&](const wchar_t* format, int fallback) {
        return static_cast<int>(app->GetProfileInt(section, ValueName(format), fallback));
    };
    Values values;
    values.warn = AsCheck(read(kWarnName, defaults.warn));
    // For example, a stored 0 becomes 1 and a stored 5000 becomes 999.
    values.warnAmount =
        std::clamp(read(kWarnAmountName, defaults.warnAmount), 1, kMaxWarningAmount);
    // For example, a stored 7 becomes minutes, and only an exact 0 stays seconds.
    values.warnUnit =
        read(kWarnUnitName, defaults.warnUnit) == kUnitSeconds ? kUnitSeconds : kUnitMinutes;
    values.countOn = AsCheck(read(kCountOnName, defaults.countOn));
    values.soundSource =
        read(kSoundSourceName, defaults.soundSource) == kSoundFile ? kSoundFile : kSoundBuiltIn;
    values.soundFile = app->GetProfileString(section, ValueName(kSoundFileName), L"");
    values.keepAwake = AsCheck(read(kKeepAwakeName, defaults.keepAwake));
    values.trayProgress = AsCheck(read(kTrayProgressName, defaults.trayProgress));
    values.keepCountdown = AsCheck(read(kKeepCountdownName, defaults.keepCountdown));
    values.timeUpWindow = AsCheck(read(kTimeUpWindowName, defaults.timeUpWindow));
    values.runPath = app->GetProfileString(section, ValueName(kRunPathName), L"");
    values.runArguments = app->GetProfileString(section, ValueName(kRunArgumentsName), L"");
    // Taken without a range check; the time-up window takes only the times it offers.
    values.snoozeMinutes = read(kSnoozeMinutesName, defaults.snoozeMinutes);
    // All three copies start equal, so a save straight after loading finds no committed value that
    // differs from its stored copy.
    m_values = m_dlgValues = m_storedValues = values;
}

void CTimerSettingsTimerAlertsPropertyPage::SaveSettings() {
    if (m_strProfileSection.IsEmpty())
        return;
    SaveValue(kWarnName, m_values.warn, m_storedValues.warn);
    SaveValue(kWarnAmountName, m_values.warnAmount, m_storedValues.warnAmount);
    SaveValue(kWarnUnitName, m_values.warnUnit, m_storedValues.warnUnit);
    SaveValue(kCountOnName, m_values.countOn, m_storedValues.countOn);
    SaveValue(kSoundSourceName, m_values.soundSource, m_storedValues.soundSource);
    SaveProfileStringIfChanged(m_strProfileSection, ValueName(kSoundFileName), m_values.soundFile,
                               m_storedValues.soundFile);
    SaveValue(kKeepAwakeName, m_values.keepAwake, m_storedValues.keepAwake);
    SaveValue(kTrayProgressName, m_values.trayProgress, m_storedValues.trayProgress);
    SaveValue(kKeepCountdownName, m_values.keepCountdown, m_storedValues.keepCountdown);
    SaveValue(kTimeUpWindowName, m_values.timeUpWindow, m_storedValues.timeUpWindow);
    SaveProfileStringIfChanged(m_strProfileSection, ValueName(kRunPathName), m_values.runPath,
                               m_storedValues.runPath);
    SaveProfileStringIfChanged(m_strProfileSection, ValueName(kRunArgumentsName),
                               m_values.runArguments, m_storedValues.runArguments);
    SaveValue(kSnoozeMinutesName, m_values.snoozeMinutes, m_storedValues.snoozeMinutes);
}

void CTimerSettingsTimerAlertsPropertyPage::KeepSnoozeMinutes(int minutes) {
    // Both copies are set, because OnApply and OnCancel copy one whole Values over the other; with
    // only one copy set, either would undo the choice.
    m_values.snoozeMinutes = m_dlgValues.snoozeMinutes = minutes;
    // Written at once when the page is bound to a section; otherwise it is only kept in memory.
    if (!m_strProfileSection.IsEmpty())
        SaveValue(kSnoozeMinutesName, minutes, m_storedValues.snoozeMinutes);
}

void CTimerSettingsTimerAlertsPropertyPage::SaveValue(const wchar_t* format, int value,
                                                      int& stored) {
    SaveProfileIntIfChanged(m_strProfileSection, ValueName(format), value, stored);
}

// For example, 2 minutes gives 120 and 30 seconds gives 30; the amount is not read while the
// warning is off.
int CTimerSettingsTimerAlertsPropertyPage::GetWarningSeconds() const {
    if (!m_values.warn)
        return 0;
    return m_values.warnAmount * (m_values.warnUnit == kUnitMinutes ? 60 : 1);
}

// The path is kept while the built-in sound is chosen, so switching back to the file finds it
// again; only the getter hides it.
CString CTimerSettingsTimerAlertsPropertyPage::GetSoundFile() const {
    return m_values.soundSource == kSoundFile ? m_values.soundFile : CString();
}

void CTimerSettingsTimerAlertsPropertyPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_CHECK_WARN, m_dlgValues.warn);
    DDX_Text(pDX, IDC_EDIT_WARN_AMOUNT, m_dlgValues.warnAmount);
    // Switched off, the warning keeps its amount as it is; only a warning that comes needs one.
    if (m_dlgValues.warn)
        DDV_MinMaxInt(pDX, m_dlgValues.warnAmount, 1, kMaxWarningAmount);
    DDX_CBIndex(pDX, IDC_COMBO_WARN_UNIT, m_dlgValues.warnUnit);
    DDX_Check(pDX, IDC_CHECK_COUNT_ON, m_dlgValues.countOn);
    // The source is carried through two check ints. Reading back, a checked file radio wins, and
    // with neither checked the built-in sound is used.
    int builtIn = m_dlgValues.soundSource == kSoundBuiltIn;
    int file = m_dlgValues.soundSource == kSoundFile;
    DDX_Check(pDX, IDC_RADIO_SOUND_BUILTIN, builtIn);
    DDX_Check(pDX, IDC_RADIO_SOUND_FILE, file);
    m_dlgValues.soundSource = file ? kSoundFile : kSoundBuiltIn;
    DDX_Text(pDX, IDC_EDIT_SOUND_FILE, m_dlgValues.soundFile);
    // Stored as the file it names now: played later, a relative path would be taken from
    // whatever folder is current then.
    if (pDX->m_bSaveAndValidate)
        m_dlgValues.soundFile = CAlertSound::FullPath(m_dlgValues.soundFile);
    DDX_Check(pDX, IDC_CHECK_KEEP_AWAKE, m_dlgValues.keepAwake);
    DDX_Check(pDX, IDC_CHECK_TRAY_PROGRESS, m_dlgValues.trayProgress);
    DDX_Check(pDX, IDC_CHECK_KEEP_COUNTDOWN, m_dlgValues.keepCountdown);
    DDX_Check(pDX, IDC_CHECK_TIME_UP_WINDOW, m_dlgValues.timeUpWindow);
    DDX_Text(pDX, IDC_EDIT_RUN_PATH, m_dlgValues.runPath);
    // Checked only when reading; a failure stops the exchange after the message.
    if (pDX->m_bSaveAndValidate)
        ValidateRunPath(pDX, m_dlgValues.runPath);
    DDX_Text(pDX, IDC_EDIT_RUN_ARGUMENTS, m_dlgValues.runArguments);
}

// Stored as the file it names now, as the sound file is; a path that names no program is
// named at OK rather than found out at zero.
void CTimerSettingsTimerAlertsPropertyPage::ValidateRunPath(CDataExchange* pDX, CString& path) {
    // Trimmed in place first, so a path of spaces alone becomes empty and means that nothing runs.
    path = CAlertSound::FullPath(path.Trim());
    if (path.IsEmpty())
        return;
    if (const std::optional<CProgramAtZero::PathFault> fault =
            CProgramAtZero::FaultOf(path.str())) {
        AfxMessageBox(CProgramAtZero::FaultText(path.str(), *fault).c_str());
        pDX->Fail();
    }
}

BOOL CTimerSettingsTimerAlertsPropertyPage::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                                     AFX_CMDHANDLERINFO* pHandlerInfo) {
    // Only the clicks of these five buttons are handled here; every other command goes to the base
    // class below.
    if (nCode == BN_CLICKED) {
        switch (nID) {
        case IDC_CHECK_WARN:
            return RunCommand(pHandlerInfo, [this] { OnWarnClicked(); });
        case IDC_RADIO_SOUND_BUILTIN:
        case IDC_RADIO_SOUND_FILE:
            return RunCommand(pHandlerInfo, [this] { OnSoundSourceClicked(); });
        case IDC_BTN_SOUND_BROWSE:
            return RunCommand(pHandlerInfo, [this] { OnBrowse(); });
        case IDC_BTN_SOUND_PLAY:
            return RunCommand(pHandlerInfo, [this] { OnPlay(); });
        case IDC_BTN_RUN_BROWSE:
            return RunCommand(pHandlerInfo, [this] { OnRunBrowse(); });
        default:
            break;
        }
    }
    // Leaving the path field checks the file the user has typed.
    if (nID == IDC_EDIT_SOUND_FILE && nCode == EN_KILLFOCUS)
        return RunCommand(pHandlerInfo, [this] { OnSoundFileLeft(); });
    return CPropertyPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTimerSettingsTimerAlertsPropertyPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam,
                                                     LRESULT* pResult) {
    if (message == WM_SOUND_FILE_CHECKED) {
        OnSoundFileChecked(wParam, static_cast<CAlertSound::FileState>(lParam));
        *pResult = 0;
        return TRUE;
    }
    return CPropertyPage::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CTimerSettingsTimerAlertsPropertyPage::OnInitDialog() {
    // The unit list is there before the exchange selects its item.
    for (const wchar_t* unit : kUnits)
        ::SendDlgItemMessageW(m_hWnd, IDC_COMBO_WARN_UNIT, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(unit));
    ::SendDlgItemMessageW(m_hWnd, IDC_EDIT_SOUND_FILE, EM_SETLIMITTEXT, kMaxPathChars, 0);
    // A path longer than a program can have is taken, so that OK can say what is wrong with it.
    ::SendDlgItemMessageW(m_hWnd, IDC_EDIT_RUN_PATH, EM_SETLIMITTEXT, kMaxPathChars, 0);
    ::SendDlgItemMessageW(m_hWnd, IDC_EDIT_RUN_ARGUMENTS, EM_SETLIMITTEXT, kMaxRunArgumentsChars,
                          0);
    // A new page window asks anew: the file may have changed since the last showing.
    m_strCheckedFile.Empty();
    CPropertyPage::OnInitDialog();
    // Both read the states of the controls, so they run after the base call has filled them.
    EnableControls();
    ShowSoundFileState();
    return TRUE;
}

void CTimerSettingsTimerAlertsPropertyPage::OnWarnClicked() {
    EnableControls();
}

void CTimerSettingsTimerAlertsPropertyPage::OnSoundSourceClicked() {
    EnableControls();
    ShowSoundFileState();
}

void CTimerSettingsTimerAlertsPropertyPage::OnSoundFileLeft() {
    ShowSoundFileState();
}

void CTimerSettingsTimerAlertsPropertyPage::EnableControls() {
    // Reads the controls rather than m_dlgValues, which changes only at an exchange, so a click
    // takes effect at once.
    const BOOL warn = ::IsDlgButtonChecked(m_hWnd, IDC_CHECK_WARN) == BST_CHECKED;
    for (int id : kWarnControls)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), warn);
    const BOOL file = ::IsDlgButtonChecked(m_hWnd, IDC_RADIO_SOUND_FILE) == BST_CHECKED;
    for (int id : kSoundFileControls)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), file);
}

void CTimerSettingsTimerAlertsPropertyPage::ShowSoundFileState() {
    const bool file = ::IsDlgButtonChecked(m_hWnd, IDC_RADIO_SOUND_FILE) == BST_CHECKED;
    const CString path =
        file ? CAlertSound::FullPath(GetDlgItemText(IDC_EDIT_SOUND_FILE)) : CString();
    // With no file to check, the ticket still advances, so an answer still on its way is dropped
    // and cannot overwrite this text.
    if (!file || path.IsEmpty()) {
        m_strCheckedFile.Empty();
        ++m_nCheckTicket;
        ShowSoundFileText(file ? kNoFileText : L"");
        return;
    }
    // Asked again only when the path changes: every focus change would start a read.
    if (path == m_strCheckedFile)
        return;
    // For example, the user checks A, then types B, then A again: A is asked anew because
    // m_strCheckedFile holds B, and B's answer carries an older ticket.
    m_strCheckedFile = path;
    ShowSoundFileText(kCheckingText);
    CAlertSound::CheckLater(path, m_hWnd, WM_SOUND_FILE_CHECKED, ++m_nCheckTicket);
}

void CTimerSettingsTimerAlertsPropertyPage::OnSoundFileChecked(WPARAM ticket,
                                                               CAlertSound::FileState state) {
    // An answer carrying any ticket but the latest is out of date and ignored.
    if (ticket == m_nCheckTicket)
        ShowSoundFileText(CAlertSound::Explain(state));
}

void CTimerSettingsTimerAlertsPropertyPage::ShowSoundFileText(const wchar_t* text) {
    // Set only when it changes: the line would flicker at every focus change.
    if (GetDlgItemText(IDC_SOUND_FILE_STATE) != text)
        SetDlgItemText(IDC_SOUND_FILE_STATE, text);
}

void CTimerSettingsTimerAlertsPropertyPage::OnBrowse() {
    // An empty result means nothing was chosen, and the field keeps its text.
    const CString chosen = SoundFileChooser::Choose(this, GetDlgItemText(IDC_EDIT_SOUND_FILE));
    if (chosen.IsEmpty())
        return;
    SetDlgItemText(IDC_EDIT_SOUND_FILE, chosen);
    ShowSoundFileState();
}

void CTimerSettingsTimerAlertsPropertyPage::OnRunBrowse() {
    // The chosen program is not checked here; ValidateRunPath checks it at OK.
    const CString chosen = ProgramFileChooser::Choose(this, GetDlgItemText(IDC_EDIT_RUN_PATH));
    if (!chosen.IsEmpty())
        SetDlgItemText(IDC_EDIT_RUN_PATH, chosen);
}

void CTimerSettingsTimerAlertsPropertyPage::OnPlay() {
    // Brings the state line up to date first, so it speaks of the file that is about to play.
    ShowSoundFileState();
    const bool file = ::IsDlgButtonChecked(m_hWnd, IDC_RADIO_SOUND_FILE) == BST_CHECKED;
    // An empty path is used for the built-in sound.
    m_preview.Use(file ? CAlertSound::FullPath(GetDlgItemText(IDC_EDIT_SOUND_FILE)) : CString());
    m_preview.Play();
}

BOOL CTimerSettingsTimerAlertsPropertyPage::OnApply() {
    // Every field is copied, including snoozeMinutes, which KeepSnoozeMinutes keeps equal in both
    // copies.
    m_values = m_dlgValues;
    return CPropertyPage::OnApply();
}

void CTimerSettingsTimerAlertsPropertyPage::OnCancel() {
    m_dlgValues = m_values;
    CPropertyPage::OnCancel();
}
