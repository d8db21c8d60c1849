/*
 * Builds the New Timer dialog's result. On OK, DoDataExchange reads the fields in screen order,
 * checks each one and turns them into a CommandLineRequest that starts the named timer; on loading
 * it only fills the fields. The time and warning fields go through ReadOneTime, which hands the
 * text to the command-line parser with the dialog's own clock, so both accept the same forms. Any
 * wrong field goes to Refuse, which shows the text and stops the exchange, so the request is
 * written only once every field has passed. OnCmdMsg routes the two Browse buttons to file
 * choosers that fill their edit fields.
 */
#include "timers/NewTimerDlg.h"

#include "alerts/ProgramAtZero.h"
#include "framework/WinApp.h"
#include "settings/AlertSound.h"
#include "settings/ProgramFileChooser.h"
#include "settings/SoundFileChooser.h"
#include "timers/TimerName.h"
#include "timers/TimerTexts.h"
#include "resource.h"

#include <string>

namespace {
const wchar_t kNameWrong[] = L"Name: give the timer a name of 1 to 64 characters on one line.";
const wchar_t kTimeMissing[] =
    L"Time: give the time the timer runs, such as 4m, 1:30 or until 17:30.";
const wchar_t kTimeNotOne[] = L"Time: give one time, such as 4m, 1:30 or until 17:30.";
const wchar_t kMessageWrong[] = L"Message: at most 200 characters on one line.";
const wchar_t kWarningNotOne[] =
    L"Warning: give how long before zero it comes, such as 30s or 1m, or leave it empty.";
const wchar_t kWarningTooLong[] =
    L"Warning: it must come before zero; give less than the timer's time, or leave it empty.";

// What is wrong with the program to run at zero, in the manner of the other fields.
CString RunFaultText(const CString& path, CProgramAtZero::PathFault fault) {
    // Every fault other than TooLong and Folder is reported as a missing program.
    switch (fault) {
    case CProgramAtZero::PathFault::TooLong:
        return L"Run at zero: the path is longer than " +
               CString(std::to_wstring(CProgramAtZero::kMaxPathChars).c_str()) + L" characters.";
    case CProgramAtZero::PathFault::Folder:
        return L"Run at zero: \"" + path + L"\" is a folder, not a program.";
    default:
        return L"Run at zero: there is no program \"" + path + L"\".";
    }
}

CString Trimmed(CString text) {
    text.Trim();
    return text;
}

// Exactly one time, and nothing else a command line could carry with it.
bool IsOneTimeAlone(const CommandLineRequest& request) {
    return request.times.size() == 1 && request.command == RequestCommand::None &&
           request.rounds == 1 && !request.paused && !request.tray && !request.newCopy &&
           !request.resume && !request.help && !request.version && request.name.empty() &&
           request.message.empty() && request.sound.empty() && request.warnSeconds < 0 &&
           request.run.empty();
}

// Only the start of the trimmed text is checked, and case is ignored: both " Until 17:30" and
// "@17:30" count as a time of day.
bool IsTimeOfDay(const CString& text) {
    CString lower = Trimmed(text);
    lower.MakeLower();
    return lower.Left(5) == L"until" || lower.Left(1) == L"@";
}

// False both when the path cannot be read and when it names a folder.
bool IsFile(const CString& path) {
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
} // namespace

CNewTimerDlg::CNewTimerDlg(CWnd* parent) : CDialog(IDD_NEW_TIMER, parent) {}

// Limits the name and message boxes to the lengths Clean accepts, so typing stops where the check
// would refuse. Blanks are trimmed only later, so they still count toward the limit here.
BOOL CNewTimerDlg::OnInitDialog() {
    ::SendDlgItemMessageW(m_hWnd, IDC_NEWTIMER_NAME, EM_SETLIMITTEXT, TimerName::kMaxChars, 0);
    ::SendDlgItemMessageW(m_hWnd, IDC_NEWTIMER_MESSAGE, EM_SETLIMITTEXT, kMaxMessageChars, 0);
    return CDialog::OnInitDialog();
}

// Declared noreturn, so nothing after a call to Refuse runs, and later lines may rely on every
// earlier check having passed.
void CNewTimerDlg::Refuse(CDataExchange* pDX, const CString& text) {
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Each field is checked as it is read, so that the first wrong one is the one named and focused.
void CNewTimerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEWTIMER_NAME, m_strName);
    std::optional<std::wstring> name;
    // name is filled only while saving and only when the cleaned name exists; the request at the
    // end reads it only then.
    if (pDX->m_bSaveAndValidate && !(name = TimerName::Clean(m_strName.str())))
        Refuse(pDX, kNameWrong);

    DDX_Text(pDX, IDC_NEWTIMER_TIME, m_strTime);
    // While loading, seconds stays 0 and nothing reads it.
    const int seconds = pDX->m_bSaveAndValidate ? ReadOneTime(pDX, m_strTime, L"Time", true) : 0;

    DDX_Text(pDX, IDC_NEWTIMER_MESSAGE, m_strMessage);
    // Cleaned in both directions, but the result is checked and used only while saving.
    const std::optional<std::wstring> message = TimerMessage::Clean(m_strMessage.str());
    if (pDX->m_bSaveAndValidate && !message)
        Refuse(pDX, kMessageWrong);

    DDX_Text(pDX, IDC_NEWTIMER_SOUND, m_strSound);
    // Kept as the file it names now: played later, a relative path would be taken from
    // whatever folder is current then.
    const CString sound = CAlertSound::FullPath(Trimmed(m_strSound));
    if (pDX->m_bSaveAndValidate && !sound.IsEmpty() && !IsFile(sound))
        Refuse(pDX, L"Sound: there is no file \"" + sound + L"\".");

    DDX_Text(pDX, IDC_NEWTIMER_WARNING, m_strWarning);
    // -1 keeps the main setting's warning; it changes only when the field holds text.
    int warnSeconds = -1;
    if (pDX->m_bSaveAndValidate && !Trimmed(m_strWarning).IsEmpty()) {
        warnSeconds = ReadOneTime(pDX, m_strWarning, L"Warning", false);
        // The warning must come strictly before zero: with a time of 60 seconds, "1m" (60) is
        // refused and "30s" is accepted.
        if (warnSeconds >= seconds)
            Refuse(pDX, kWarningTooLong);
    }

    DDX_Text(pDX, IDC_NEWTIMER_RUN, m_strRun);
    // Kept as the program it names now, as the sound file is.
    const CString run = CAlertSound::FullPath(Trimmed(m_strRun));
    if (pDX->m_bSaveAndValidate && !run.IsEmpty())
        if (const std::optional<CProgramAtZero::PathFault> fault =
                CProgramAtZero::FaultOf(run.str()))
            Refuse(pDX, RunFaultText(run, *fault));

    if (!pDX->m_bSaveAndValidate)
        return;
    // Starts from a fresh request, so nothing from an earlier OK stays in it.
    m_request = CommandLineRequest();
    m_request.command = RequestCommand::Start;
    m_request.times = {seconds};
    m_request.name = *name;
    m_request.message = *message;
    m_request.sound = sound.str();
    m_request.warnSeconds = warnSeconds;
    m_request.run = run.str();
}

int CNewTimerDlg::ReadOneTime(CDataExchange* pDX, const CString& text, const wchar_t* field,
                              bool untilToo) {
    const bool warning = !untilToo;
    if (Trimmed(text).IsEmpty())
        Refuse(pDX, warning ? kWarningNotOne : kTimeMissing);
    // A warning counts back from zero, so an "until" or "@" time of day is refused before parsing.
    if (!untilToo && IsTimeOfDay(text))
        Refuse(pDX, kWarningNotOne);
    // The text goes to the parser as a single argument, with the dialog's clock and time
    // conversion, so an "until" time is resolved against m_now.
    const CommandLineParseResult parsed = ParseCommandLine({text.str()}, m_now(), m_toUtc);
    if (!parsed.ok)
        Refuse(pDX, CString(field) + L": " + parsed.error.c_str());
    // Refuses text that parses but carries more than one time or anything besides the time, such
    // as a name or an option.
    if (!IsOneTimeAlone(parsed.request))
        Refuse(pDX, warning ? kWarningNotOne : kTimeNotOne);
    // times holds exactly one entry here, because IsOneTimeAlone passed.
    return parsed.request.times.front();
}

// Only clicks on the two Browse buttons are handled here; every other command goes on to the
// dialog's own routing.
BOOL CNewTimerDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode == BN_CLICKED && nID == IDC_NEWTIMER_BROWSE)
        return RunCommand(pHandlerInfo, [this] { OnBrowse(); });
    if (nCode == BN_CLICKED && nID == IDC_NEWTIMER_RUN_BROWSE)
        return RunCommand(pHandlerInfo, [this] { OnRunBrowse(); });
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CNewTimerDlg::OnBrowse() {
    // The chooser starts from what the field holds; an empty result leaves the field as it was.
    const CString chosen = SoundFileChooser::Choose(this, GetDlgItemText(IDC_NEWTIMER_SOUND));
    if (!chosen.IsEmpty())
        SetDlgItemText(IDC_NEWTIMER_SOUND, chosen);
}

void CNewTimerDlg::OnRunBrowse() {
    const CString chosen = ProgramFileChooser::Choose(this, GetDlgItemText(IDC_NEWTIMER_RUN));
    if (!chosen.IsEmpty())
        SetDlgItemText(IDC_NEWTIMER_RUN, chosen);
}
