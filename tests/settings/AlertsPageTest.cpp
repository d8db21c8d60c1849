// The Alerts page: which bytes count as a WAV sound and which files play, what the page says of a
// chosen file when it opens and when the file is chosen (checked away from the page's thread), its
// controls' enabling, its values committed by OK (the file as a full path) and thrown away by
// Cancel, kept in the profile, and Play and Browse at work; the program to run at zero, named at
// OK when it cannot run.
#include "SheetFixture.h"

#include "settings/AlertSound.h"
#include "support/FakeSoundDevice.h"
#include "support/SoundRecorder.h"
#include "support/StalledPipe.h"
#include "support/WaveFiles.h"

#include "resource.h"

#include <dlgs.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Registry key under which RegistryProbe reads and writes every value of the page; each value name
// in it carries the prefix that Name adds.
const wchar_t kAlertsSection[] = L"TimerSettings\\TimerAlertOptions";
// Index of the Alerts page in the sheet. Tab clicks, control lookups and the checks of the sheet's
// active page all use it, so it must match the page's place in the sheet.
constexpr int kAlertsPage = 2;
using AlertsPage = CTimerSettingsTimerAlertsPropertyPage;
using State = CAlertSound::FileState;

// Prefixes a bare value name, so Name(L"Sound_Source") gives L"TimerAlertOptions_Sound_Source",
// the name stored under kAlertsSection.
CString Name(const wchar_t* value) {
    return CString(L"TimerAlertOptions_") + value;
}

// Only BST_CHECKED counts as checked, so an indeterminate button reads as unchecked.
bool Checked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A step that waits until the page's line about the sound file says text.
CModalDriver::Step WaitForFileState(HWND line, const wchar_t* text) {
    // Captures the handle and the text pointer by value, so the text must outlive the driver's
    // run; callers pass literals or a case's text. It returns false until the text matches
    // exactly, so an empty text waits for the line to go blank.
    return [line, text] { return WindowText(line) == text; };
}

// The file's folder as the system's file dialog shows it.
std::wstring DialogFolder(HWND dialog) {
    // Stays empty if the dialog fills nothing, so a failed query makes the folder comparison fail
    // instead of reading garbage.
    wchar_t folder[MAX_PATH] = L"";
    SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    return folder;
}

// A step that waits for the file dialog of this title, notes the folder it opened in and chooses
// the file there.
CModalDriver::Step ChooseInFileDialog(const wchar_t* title, const std::wstring& file,
                                      std::wstring& openedIn) {
    // openedIn is captured by reference, so the caller's string must outlive the driver. The step
    // returns false while no dialog with this title exists on the thread, so it can be tried again
    // until the dialog appears.
    return [title, file, &openedIn] {
        HWND dialog = FindThreadWindow(L"#32770", title);
        if (!dialog)
            return false;
        openedIn = DialogFolder(dialog);
        // cmb13 is the file name field of the system's open dialog, as dlgs.h names it.
        SetDlgItemTextW(dialog, cmb13, file.c_str());
        // Posted rather than sent, so the step returns at once and the dialog closes through its
        // own message loop.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return true;
    };
}

// Read into a MAX_PATH buffer. Tests use it to build expected full paths and to check that Browse
// leaves the program's current folder unchanged.
std::wstring CurrentFolder() {
    wchar_t folder[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, folder);
    return folder;
}
} // namespace

TEST(AlertSoundTest, OnlyARiffWaveWithFormatThenDataInsideTheFileIsAWave) {
    const Bytes format = WaveChunk("fmt ", PcmFormat());
    const Bytes data = WaveChunk("data", Bytes(100, 0x80));
    // Dropping the last 10 bytes leaves the header's lengths claiming more than the file holds.
    Bytes cut = WaveFile({format, data});
    cut.resize(cut.size() - 10);
    Bytes notRiff = WaveFile({format, data});
    // Bytes 0 to 3 of a RIFF file are the "RIFF" tag, so changing byte 0 breaks that tag alone.
    notRiff[0] = 'X';
    Bytes notWave = WaveFile({format, data});
    // Bytes 8 to 11 hold the RIFF form type, so this keeps a RIFF header that is not of WAVE form.
    notWave[8] = 'A';
    // Seven data bytes leave the chunk odd. The case below expects it accepted even though no pad
    // byte follows.
    Bytes oddDataLength = WaveFile({format, WaveChunk("data", Bytes(7, 0x80))});
    const struct {
        const char* what;
        Bytes bytes;
        bool wave;
    } cases[] = {
        {"a short sound", ShortSound(), true},
        {"a list chunk of odd length before the format",
         WaveFile({WaveChunk("LIST", Bytes(5, 1)), format, data}), true},
        {"an odd number of samples, the pad byte left out at the end", oddDataLength, true},
        {"stereo", WaveFile({WaveChunk("fmt ", PcmFormat(2)), data}), true},
        {"nothing", Bytes(), false},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, false},
        {"not RIFF", notRiff, false},
        {"RIFF but not WAVE", notWave, false},
        {"the data cut short", cut, false},
        {"the header claims more than the file holds", WaveFile({format, data}, 5000), false},
        {"data before the format", WaveFile({data, format}), false},
        {"no data", WaveFile({format}), false},
        {"no format", WaveFile({data}), false},
        {"a format chunk too short", WaveFile({WaveChunk("fmt ", Bytes(10, 1)), data}), false},
        {"no channels", WaveFile({WaveChunk("fmt ", PcmFormat(0)), data}), false},
    };
    // c.what names the failing case in the message, since every case runs through one loop.
    for (const auto& c : cases)
        EXPECT_EQ(c.wave, CAlertSound::IsWave(c.bytes.data(), c.bytes.size())) << c.what;
}

TEST(AlertSoundTest, ReadsMissingUnreadableNotWaveAndLongNonLatinPaths) {
    // Passing true gives a folder whose path is longer than MAX_PATH, as the assertion below
    // checks. ReadFile must therefore cope with paths past that limit.
    CScratchFolder folder(true);
    ASSERT_GT(folder.Path().size(), static_cast<size_t>(MAX_PATH));
    const std::wstring sound = folder.Write(L"Будильник 闹钟.wav", ShortSound());
    const Bytes oddFormat =
        WaveFile({WaveChunk("fmt ", PcmFormat(1, 0x1234)), WaveChunk("data", Bytes(100, 0x80))});
    const std::wstring odd = folder.Write(L"странный.wav", oddFormat);
    // The two lengths differ by one step of SoundLasting, so the size limit falls between them:
    // the first is expected Playable and the second TooLarge.
    const Bytes largest = SoundLasting((CAlertSound::kMaxWaveBytes - 44) / 8);
    const Bytes tooLarge = SoundLasting((CAlertSound::kMaxWaveBytes - 44) / 8 + 1);
    const struct {
        const char* what;
        std::wstring path;
        bool device; // a sound device that plays all but format 0x1234
        State state;
        Bytes played;
    } cases[] = {
        {"none chosen", L"", false, State::BuiltIn, {}},
        {"missing", folder.Missing(L"нет такого.wav"), false, State::Missing, {}},
        {"missing folder", folder.Path() + L"\\nowhere\\x.wav", false, State::Missing, {}},
        {"a folder", folder.Path(), false, State::Unreadable, {}},
        {"not a WAV", folder.Write(L"ноты.wav", Bytes(64, 'x')), false, State::NotWave, {}},
        {"long path, non-Latin names", sound, false, State::Playable, ShortSound()},
        {"a device plays it", sound, true, State::Playable, ShortSound()},
        {"a format no device plays", odd, true, State::NotPlayable, {}},
        {"the same with no device to ask: its header is all", odd, false, State::Playable,
         oddFormat},
        {"as large as a sound may be", folder.Write(L"длинный.wav", largest), false,
         State::Playable, largest},
        {"a byte larger",
         folder.Write(L"слишком длинный.wav", tooLarge),
         false,
         State::TooLarge,
         {}},
    };
    // A fresh device is made per case and destroyed at the end of the iteration, so only the cases
    // marked device have one to ask.
    for (const auto& c : cases) {
        std::unique_ptr<CFakeSoundDevice> device;
        if (c.device)
            device = std::make_unique<CFakeSoundDevice>(std::vector<WORD>{0x1234});
        Bytes bytes;
        // ReadFile returns the state and fills bytes. Every non-playable case expects bytes left
        // empty, and every playable case expects exactly the file's contents.
        EXPECT_EQ(c.state, CAlertSound::ReadFile(c.path.c_str(), bytes)) << c.what;
        EXPECT_TRUE(c.played == bytes) << c.what;
        // When a device exists it must have been consulted, including for the file that plays, so
        // ReadFile asks the device rather than trusting the header.
        if (device) {
            EXPECT_FALSE(device->Asked().empty()) << c.what << ": the device was not asked";
        }
    }
}

// A path as the user types or pastes it, and the file it names wherever the program's current
// folder is when the file plays.
TEST(AlertSoundTest, APathIsTakenWithoutItsQuotesAndMadeFull) {
    // Taken once, before the cases. FullPath resolves a relative name against the current folder,
    // so "ring.wav" becomes here + "\\ring.wav".
    const std::wstring here = CurrentFolder();
    const struct {
        const wchar_t* typed;
        std::wstring full;
    } cases[] = {
        {L"", L""},
        {L"C:\\Sounds\\ring.wav", L"C:\\Sounds\\ring.wav"},
        {L"\"C:\\Sounds\\my ring.wav\"", L"C:\\Sounds\\my ring.wav"},
        {L"\"\"", L""},
        {L"ring.wav", here + L"\\ring.wav"},
        {L"\"ring.wav\"", here + L"\\ring.wav"},
        {L"C:\\Sounds\\..\\ring.wav", L"C:\\ring.wav"},
    };
    // The cases show the rules: quotes are stripped before resolving, "\"\"" gives empty rather
    // than the current folder, and ".." is folded, so C:\Sounds\..\ring.wav becomes C:\ring.wav.
    for (const auto& c : cases)
        EXPECT_EQ(c.full, CAlertSound::FullPath(c.typed).str()) << CString(c.typed).GetString();
}

class AlertsPageTest : public SheetFixture {
protected:
    // The recorder is made after the base set-up and destroyed before the base tear-down, so its
    // lifetime nests inside the sheet fixture's.
    void SetUp() override {
        SheetFixture::SetUp();
        m_sounds = std::make_unique<CSoundRecorder>();
    }
    void TearDown() override {
        m_sounds.reset();
        SheetFixture::TearDown();
    }
    // Finds a control on the Alerts page, so that page's window must already exist; tests call it
    // only from driver steps run after the page is shown.
    static HWND Item(CTimerSettingsPropertySheet& sheet, int id) {
        return user::Control(sheet, kAlertsPage, id);
    }
    // Sent, not posted, so the button's handling has run when Click returns, and the checks that
    // follow see its effect on enabling and the status line.
    static void Click(CTimerSettingsPropertySheet& sheet, int id) {
        SendMessageW(Item(sheet, id), BM_CLICK, 0, 0);
    }
    // Shows the sheet at the Alerts page and runs the action there.
    INT_PTR OnAlertsPage(CTimerSettingsPropertySheet& sheet, std::function<void()> action) {
        CModalDriver driver;
        driver.Then(WaitForPage(sheet, 0))
            .Then(Do([&] { user::ClickTab(sheet, kAlertsPage); }))
            .Then(WaitForPage(sheet, kAlertsPage))
            .Then(Do(action));
        return ShowSheet(sheet, driver);
    }
    // Source 1 selects the file, against the 0 the defaults store for the built-in sound. Tests
    // call this before LoadSettings so the sheet reads it.
    static void StoreFile(const std::wstring& path) {
        RegistryProbe::WriteDword(kAlertsSection, Name(L"Sound_Source"), 1);
        RegistryProbe::WriteString(kAlertsSection, Name(L"Sound_FilePath"), path.c_str());
    }

    // Records what the code under test plays; tests clear it and count entries to see whether, and
    // what, a click played.
    std::unique_ptr<CSoundRecorder> m_sounds;
};

TEST_F(AlertsPageTest, DefaultsKeepTheOldBehaviourAndOkStoresThem) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    EXPECT_EQ(IDOK, OnAlertsPage(sheet, [&] {
                  // Reads the label of the third tab into a 32-character buffer to check the
                  // page's title.
                  HWND tab = PropSheet_GetTabControl(sheet.GetSafeHwnd());
                  wchar_t text[32] = L"";
                  TCITEMW item{};
                  item.mask = TCIF_TEXT;
                  item.pszText = text;
                  item.cchTextMax = 32;
                  TabCtrl_GetItem(tab, kAlertsPage, &item);
                  EXPECT_STREQ(L"Alerts", text);
                  EXPECT_FALSE(Checked(Item(sheet, IDC_CHECK_WARN)));
                  EXPECT_FALSE(IsWindowEnabled(Item(sheet, IDC_EDIT_WARN_AMOUNT)));
                  EXPECT_FALSE(IsWindowEnabled(Item(sheet, IDC_COMBO_WARN_UNIT)));
                  EXPECT_STREQ(L"1", WindowText(Item(sheet, IDC_EDIT_WARN_AMOUNT)));
                  EXPECT_STREQ(L"minutes", WindowText(Item(sheet, IDC_COMBO_WARN_UNIT)));
                  EXPECT_FALSE(Checked(Item(sheet, IDC_CHECK_COUNT_ON)));
                  EXPECT_TRUE(Checked(Item(sheet, IDC_RADIO_SOUND_BUILTIN)));
                  EXPECT_FALSE(Checked(Item(sheet, IDC_RADIO_SOUND_FILE)));
                  EXPECT_FALSE(IsWindowEnabled(Item(sheet, IDC_EDIT_SOUND_FILE)));
                  EXPECT_FALSE(IsWindowEnabled(Item(sheet, IDC_BTN_SOUND_BROWSE)));
                  EXPECT_TRUE(IsWindowEnabled(Item(sheet, IDC_BTN_SOUND_PLAY)));
                  EXPECT_STREQ(L"", WindowText(Item(sheet, IDC_SOUND_FILE_STATE)));
                  EXPECT_TRUE(Checked(Item(sheet, IDC_CHECK_KEEP_AWAKE)));
                  EXPECT_TRUE(Checked(Item(sheet, IDC_CHECK_TRAY_PROGRESS)));
                  EXPECT_FALSE(Checked(Item(sheet, IDC_CHECK_KEEP_COUNTDOWN)));
                  EXPECT_STREQ(L"Keep a &running countdown when Vantora is closed",
                               WindowText(Item(sheet, IDC_CHECK_KEEP_COUNTDOWN)));
                  EXPECT_FALSE(Checked(Item(sheet, IDC_CHECK_TIME_UP_WINDOW)));
                  EXPECT_STREQ(L"", WindowText(Item(sheet, IDC_EDIT_RUN_PATH)));
                  EXPECT_STREQ(L"", WindowText(Item(sheet, IDC_EDIT_RUN_ARGUMENTS)));
                  // OK clicked from inside the page, so the values below are the committed ones.
                  user::ClickButton(sheet, IDOK);
              }));
    AlertsPage* page = sheet.GetTimerAlertsPage();
    // The warning is off, so it counts as 0 seconds even though the page shows 1 minute.
    EXPECT_EQ(0, page->GetWarningSeconds());
    EXPECT_FALSE(page->GetCountOn());
    EXPECT_STREQ(L"", page->GetSoundFile());
    EXPECT_TRUE(page->GetKeepAwake());
    EXPECT_TRUE(page->GetTrayProgress());
    EXPECT_FALSE(page->GetKeepCountdown());
    EXPECT_FALSE(page->GetTimeUpWindow());
    EXPECT_STREQ(L"", page->GetRunPath());
    EXPECT_STREQ(L"", page->GetRunArguments());
    // With nothing changed, SaveSettings must still write every value out.
    sheet.SaveSettings();
    // Unit index 1 is the "minutes" the combo showed. Snooze_Minutes is stored at 5 although no
    // control of the page holds it.
    const struct {
        const wchar_t* name;
        DWORD value;
    } stored[] = {{L"Warning_Enabled", 0},        {L"Warning_Amount", 1},
                  {L"Warning_UnitComboIndex", 1}, {L"CountOn_Enabled", 0},
                  {L"Sound_Source", 0},           {L"KeepAwake_Enabled", 1},
                  {L"TrayProgress_Enabled", 1},   {L"KeepCountdown_Enabled", 0},
                  {L"TimeUpWindow_Enabled", 0},   {L"Snooze_Minutes", 5}};
    for (const auto& value : stored) {
        const StoredValue read = RegistryProbe::Read(kAlertsSection, Name(value.name));
        // Each value must be stored as REG_DWORD, not only read back as a number.
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), read.type) << value.name;
        EXPECT_EQ(value.value, read.AsDword()) << value.name;
    }
    // The three string values are expected empty rather than absent.
    for (const wchar_t* empty : {L"Sound_FilePath", L"RunAtZero_Path", L"RunAtZero_Arguments"})
        EXPECT_STREQ(L"", RegistryProbe::Read(kAlertsSection, Name(empty)).AsString()) << empty;
}

TEST_F(AlertsPageTest, ChangedValuesAreCommittedByOkKeptAndReadBack) {
    // The sound goes in a folder deeper than MAX_PATH, so the stored path must keep its full
    // length.
    CScratchFolder folder(true);
    const std::wstring sound = folder.Write(L"Ding дзинь.wav", ShortSound());
    // A program's path is held to the system's length for one, which the deep folder passes.
    CScratchFolder programs(false);
    const std::wstring program = programs.Write(L"Lock экран.exe", Bytes{'M', 'Z'});
    const std::wstring arguments = L"--quiet \"after tea\"";
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    EXPECT_EQ(IDOK, OnAlertsPage(sheet, [&] {
                  Click(sheet, IDC_CHECK_WARN);
                  EXPECT_TRUE(IsWindowEnabled(Item(sheet, IDC_EDIT_WARN_AMOUNT)));
                  EXPECT_TRUE(IsWindowEnabled(Item(sheet, IDC_COMBO_WARN_UNIT)));
                  // With unit index 0 (seconds), the amount 45 gives GetWarningSeconds 45 below.
                  user::SetText(Item(sheet, IDC_EDIT_WARN_AMOUNT), L"45");
                  user::PickItem(Item(sheet, IDC_COMBO_WARN_UNIT), 0);
                  Click(sheet, IDC_CHECK_COUNT_ON);
                  Click(sheet, IDC_RADIO_SOUND_FILE);
                  EXPECT_TRUE(IsWindowEnabled(Item(sheet, IDC_EDIT_SOUND_FILE)));
                  EXPECT_TRUE(IsWindowEnabled(Item(sheet, IDC_BTN_SOUND_BROWSE)));
                  user::SetText(Item(sheet, IDC_EDIT_SOUND_FILE), sound.c_str());
                  Click(sheet, IDC_CHECK_KEEP_AWAKE);
                  Click(sheet, IDC_CHECK_TRAY_PROGRESS);
                  Click(sheet, IDC_CHECK_KEEP_COUNTDOWN);
                  Click(sheet, IDC_CHECK_TIME_UP_WINDOW);
                  // Spaces and quotes around the path are expected to be stripped: the committed
                  // path is the bare program.
                  user::SetText(Item(sheet, IDC_EDIT_RUN_PATH),
                                (L" \"" + program + L"\" ").c_str());
                  // Arguments are kept exactly as typed, inner quotes included.
                  user::SetText(Item(sheet, IDC_EDIT_RUN_ARGUMENTS), arguments.c_str());
                  user::ClickButton(sheet, IDOK);
              }));
    sheet.SaveSettings();
    // The stored path equals what was typed, since it was already full.
    EXPECT_EQ(sound, RegistryProbe::Read(kAlertsSection, Name(L"Sound_FilePath")).AsString().str());
    CTimerSettingsPropertySheet again(IDS_TIMER_SETTINGS);
    again.LoadSettings();
    // The same checks run on the committed sheet and on one newly loaded from the profile, so a
    // value kept only in memory would fail the second pass.
    for (CTimerSettingsPropertySheet* committed : {&sheet, &again}) {
        SCOPED_TRACE(committed == &sheet ? "committed" : "read back");
        const AlertsPage* page = committed->GetTimerAlertsPage();
        EXPECT_EQ(45, page->GetWarningSeconds());
        EXPECT_TRUE(page->GetCountOn());
        EXPECT_EQ(sound, page->GetSoundFile().str());
        EXPECT_FALSE(page->GetKeepAwake());
        EXPECT_FALSE(page->GetTrayProgress());
        EXPECT_TRUE(page->GetKeepCountdown());
        EXPECT_TRUE(page->GetTimeUpWindow());
        EXPECT_EQ(program, page->GetRunPath().str());
        EXPECT_EQ(arguments, page->GetRunArguments().str());
    }
}

// The snooze time chosen in the "Time is up" window is no control of the page: it is kept at once
// beside the page's values, and neither the sheet's Cancel nor its OK takes it back.
TEST_F(AlertsPageTest, TheSnoozeTimeChosenElsewhereIsKeptAtOnce) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    AlertsPage* page = sheet.GetTimerAlertsPage();
    EXPECT_EQ(5, page->GetSnoozeMinutes());
    // KeepSnoozeMinutes writes at once: the profile holds 15 before any SaveSettings.
    page->KeepSnoozeMinutes(15);
    EXPECT_EQ(15u, RegistryProbe::Read(kAlertsSection, Name(L"Snooze_Minutes")).AsDword());
    // The same sheet is shown twice, cancelled once and confirmed once, and neither button
    // restores the earlier 5.
    for (UINT button : {IDCANCEL, IDOK}) {
        EXPECT_EQ(static_cast<INT_PTR>(button),
                  OnAlertsPage(sheet, [&] { user::ClickButton(sheet, button); }));
        EXPECT_EQ(15, page->GetSnoozeMinutes());
    }
    sheet.SaveSettings();
    CTimerSettingsPropertySheet again(IDS_TIMER_SETTINGS);
    again.LoadSettings();
    // A fresh sheet reads 15, so SaveSettings did not write back an older snooze time.
    EXPECT_EQ(15, again.GetTimerAlertsPage()->GetSnoozeMinutes());
}

TEST_F(AlertsPageTest, CancelThrowsTheChangesAway) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    EXPECT_EQ(IDCANCEL, OnAlertsPage(sheet, [&] {
                  Click(sheet, IDC_CHECK_WARN);
                  Click(sheet, IDC_CHECK_COUNT_ON);
                  Click(sheet, IDC_CHECK_KEEP_AWAKE);
                  Click(sheet, IDC_CHECK_KEEP_COUNTDOWN);
                  Click(sheet, IDC_CHECK_TIME_UP_WINDOW);
                  user::SetText(Item(sheet, IDC_EDIT_RUN_PATH), L"C:\\nowhere\\lock.exe");
                  user::ClickButton(sheet, IDCANCEL);
              }));
    AlertsPage* page = sheet.GetTimerAlertsPage();
    EXPECT_EQ(0, page->GetWarningSeconds());
    EXPECT_FALSE(page->GetCountOn());
    EXPECT_TRUE(page->GetKeepAwake());
    EXPECT_FALSE(page->GetKeepCountdown());
    EXPECT_FALSE(page->GetTimeUpWindow());
    EXPECT_STREQ(L"", page->GetRunPath());
    // After Cancel, the page's edited copy of the warning equals the committed one instead of
    // holding the discarded click.
    EXPECT_EQ(page->m_values.warn, page->m_dlgValues.warn);
}

TEST_F(AlertsPageTest, AWarningOutsideItsRangeIsRefused) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    CMessageBoxCloser boxes;
    EXPECT_EQ(IDOK, OnAlertsPage(sheet, [&] {
                  Click(sheet, IDC_CHECK_WARN);
                  // Each refused amount raises one message box and keeps the sheet open, so OK can
                  // be clicked again in the same action.
                  for (const wchar_t* refused : {L"0", L"1000"}) {
                      user::SetText(Item(sheet, IDC_EDIT_WARN_AMOUNT), refused);
                      user::ClickButton(sheet, IDOK);
                  }
                  ASSERT_EQ(2u, boxes.Seen().size());
                  EXPECT_STREQ(L"Please enter an integer between 1 and 999.", boxes.Seen()[0].text);
                  // After a refusal the sheet stays on the Alerts page.
                  EXPECT_EQ(kAlertsPage, sheet.GetActiveIndex());
                  // 999 is the top of the range and is accepted; in the default unit of minutes it
                  // gives 999 * 60 = 59940 seconds.
                  user::SetText(Item(sheet, IDC_EDIT_WARN_AMOUNT), L"999");
                  user::ClickButton(sheet, IDOK);
              }));
    EXPECT_EQ(2u, boxes.Seen().size());
    EXPECT_EQ(999 * 60, sheet.GetTimerAlertsPage()->GetWarningSeconds());
}

// A hand-edited amount is brought to the nearest end of 1-999, on the page and in what the
// countdown is given, so that OK takes it as it is shown.
TEST_F(AlertsPageTest, AStoredWarningAmountOutsideItsRangeIsClamped) {
    const struct {
        DWORD stored;
        int taken;
    } cases[] = {{0, 1}, {static_cast<DWORD>(-5), 1}, {1, 1}, {999, 999}, {1000, 999}, {5000, 999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stored));
        // Each case starts from an empty profile so that no earlier case's values leak in.
        RegistryProbe::Clear();
        RegistryProbe::WriteDword(kAlertsSection, Name(L"Warning_Enabled"), 1);
        RegistryProbe::WriteDword(kAlertsSection, Name(L"Warning_UnitComboIndex"), 0); // seconds
        RegistryProbe::WriteDword(kAlertsSection, Name(L"Warning_Amount"), c.stored);
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        AlertsPage* page = sheet.GetTimerAlertsPage();
        EXPECT_EQ(c.taken, page->GetWarningSeconds());
        // A fresh closer per case; no box may appear, because the clamped value passes OK's range
        // check.
        CMessageBoxCloser boxes;
        EXPECT_EQ(IDOK, OnAlertsPage(sheet, [&] {
                      EXPECT_EQ(std::to_wstring(c.taken),
                                WindowText(Item(sheet, IDC_EDIT_WARN_AMOUNT)).str());
                      user::ClickButton(sheet, IDOK);
                  }));
        EXPECT_TRUE(boxes.Seen().empty());
        EXPECT_EQ(c.taken, page->GetWarningSeconds());
    }
}

// The page says, as it opens, when the chosen file will not play.
TEST_F(AlertsPageTest, OpeningThePageSaysWhenTheChosenFileWillNotPlay) {
    CScratchFolder folder(true);
    // The fake device refuses this one format, which gives the "Format not playable" line.
    CFakeSoundDevice device({0x1234});
    const std::wstring sound = folder.Write(L"звук.wav", ShortSound());
    const struct {
        const char* what;
        std::wstring path;
        const wchar_t* said;
    } cases[] = {
        {"missing", folder.Missing(L"пропал.wav"),
         L"File not found: the built-in sound plays instead."},
        {"not a WAV", folder.Write(L"текст.wav", Bytes(100, 'a')),
         L"Not a WAV sound: the built-in sound plays instead."},
        {"a folder", folder.Path(), L"File cannot be read: the built-in sound plays instead."},
        {"a format no device plays",
         folder.Write(L"странный.wav", WaveFile({WaveChunk("fmt ", PcmFormat(1, 0x1234)),
                                                 WaveChunk("data", Bytes(100, 0x80))})),
         L"Format not playable: the built-in sound plays instead."},
        {"too large for a sound",
         folder.Write(L"длинный.wav", SoundLasting(CAlertSound::kMaxWaveBytes / 8)),
         L"File over 6 MB: the built-in sound plays instead."},
        {"a WAV", sound, L""},
        {"a WAV in quotes, as a copied path comes", L"\"" + sound + L"\"", L""},
        {"none", L"", L"No file chosen: the built-in sound plays."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the sheet is built, so LoadSettings reads this case's path.
        StoreFile(c.path);
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        CModalDriver driver;
        driver.Then(WaitForPage(sheet, 0))
            .Then(Do([&] { user::ClickTab(sheet, kAlertsPage); }))
            .Then(WaitForPage(sheet, kAlertsPage))
            .Then([&] { return WaitForFileState(Item(sheet, IDC_SOUND_FILE_STATE), c.said)(); })
            .Then(Do([&] {
                // The box shows the path as stored, quotes included; only the check strips them.
                EXPECT_STREQ(c.path.c_str(), WindowText(Item(sheet, IDC_EDIT_SOUND_FILE)));
                user::ClickButton(sheet, IDCANCEL);
            }));
        EXPECT_EQ(IDCANCEL, ShowSheet(sheet, driver));
    }
}

// A file on a server that does not answer is checked away from the page: the page says it is
// being checked, and the sheet (on the thread of the program's windows) goes on answering.
TEST_F(AlertsPageTest, AFileThatDoesNotAnswerDelaysNothing) {
    // The pipe expects two readers: the page's opening check and Play's attempt to read the sound.
    CStalledPipe stalled(2); // the page's check and Play's sound
    ASSERT_TRUE(stalled.Made());
    StoreFile(stalled.Path());
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    EXPECT_EQ(IDCANCEL, OnAlertsPage(sheet, [&] {
                  // Read right after the page opens: with the check still waiting on the pipe, the
                  // line already says it is checking, and this step was not held up.
                  EXPECT_STREQ(L"Checking the file...",
                               WindowText(Item(sheet, IDC_SOUND_FILE_STATE)));
                  // Play does not wait for the file either.
                  Click(sheet, IDC_BTN_SOUND_PLAY);
                  user::ClickButton(sheet, IDCANCEL);
              }));
    // Both the check and Play must have opened the pipe before release, or the later sound could
    // come from something else.
    EXPECT_TRUE(stalled.WaitForReaders(2)) << "the file was never asked for";
    EXPECT_EQ(0u, m_sounds->Count()) << "something played before the file ended";
    // The server gives up: what came is no sound, and the built-in sound plays in its place.
    stalled.Release();
    ASSERT_TRUE(m_sounds->WaitFor(1));
    EXPECT_EQ(L"IDR_DEFAULTSOUND", m_sounds->Played()[0].name);
}

// Typed, or picked with Browse in the system's own dialog: the page says so once the file is
// chosen, and Play plays what the alert would.
TEST_F(AlertsPageTest, ChoosingAFileSaysWhetherItPlaysAndPlayPlaysIt) {
    CScratchFolder folder(false);
    const std::wstring noSound = folder.Write(L"not-a-sound.wav", Bytes(100, 'a'));
    const std::wstring sound = folder.Write(L"sound.wav", ShortSound());
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    bool browsed = false;
    CModalDriver driver(20000);
    // A lambda, so the handle is found each time a later step runs.
    auto stateLine = [&] { return Item(sheet, IDC_SOUND_FILE_STATE); };
    driver.Then(WaitForPage(sheet, 0))
        .Then(Do([&] { user::ClickTab(sheet, kAlertsPage); }))
        .Then(WaitForPage(sheet, kAlertsPage))
        .Then(Do([&] {
            // With the built-in sound selected, playing is recorded before Click returns, since
            // Count is checked at once.
            Click(sheet, IDC_BTN_SOUND_PLAY);
            ASSERT_EQ(1u, m_sounds->Count());
            EXPECT_EQ(L"IDR_DEFAULTSOUND", m_sounds->Played()[0].name);
            Click(sheet, IDC_RADIO_SOUND_FILE);
            // Switching to the file source with an empty box says no file is chosen.
            EXPECT_STREQ(L"No file chosen: the built-in sound plays.",
                         WindowText(Item(sheet, IDC_SOUND_FILE_STATE)));
            // Typed, then the field left.
            SetFocus(Item(sheet, IDC_EDIT_SOUND_FILE));
            user::SetText(Item(sheet, IDC_EDIT_SOUND_FILE), noSound.c_str());
            SetFocus(Item(sheet, IDC_CHECK_COUNT_ON));
        }))
        .Then([&] {
            return WaitForFileState(stateLine(),
                                    L"Not a WAV sound: the built-in sound plays instead.")();
        })
        .Then(Do([&] {
            m_sounds->Clear();
            // Playing a chosen file is not awaited here; the next step polls the recorder until
            // something arrives.
            Click(sheet, IDC_BTN_SOUND_PLAY);
        }))
        .Then([&] { return m_sounds->Count() > 0; })
        .Then(Do([&] {
            EXPECT_EQ(L"IDR_DEFAULTSOUND", m_sounds->Played().back().name);
            // Posted, because Browse opens a modal dialog and a sent click would block this step
            // until the dialog closed.
            PostMessageW(Item(sheet, IDC_BTN_SOUND_BROWSE), BM_CLICK, 0, 0);
        }))
        .Then([&] {
            HWND dialog = FindThreadWindow(L"#32770", L"Choose the Alert Sound");
            if (!dialog)
                return false;
            // The file name field of the system's dialog, then its Open button.
            SetDlgItemTextW(dialog, cmb13, sound.c_str());
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
            browsed = true;
            return true;
        })
        .Then([&] {
            // Waits until the dialog is gone and the box holds the chosen path, so the page has
            // taken the choice.
            return FindThreadWindow(L"#32770", L"Choose the Alert Sound") == nullptr &&
                   std::wstring(WindowText(Item(sheet, IDC_EDIT_SOUND_FILE)).GetString()) == sound;
        })
        .Then([&] { return WaitForFileState(stateLine(), L"")(); })
        .Then(Do([&] {
            m_sounds->Clear();
            Click(sheet, IDC_BTN_SOUND_PLAY);
        }))
        .Then([&] { return m_sounds->Count() > 0; })
        .Then(Do([&] {
            // A file plays from memory: the recorder sees "<memory>", the file's bytes and
            // kFileSoundFlags.
            const RecordedSound played = m_sounds->Played().back();
            EXPECT_EQ(L"<memory>", played.name);
            EXPECT_EQ(ShortSound(), played.bytes);
            EXPECT_EQ(CAlertSound::kFileSoundFlags, played.flags);
            user::ClickButton(sheet, IDOK);
        }));
    EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
    EXPECT_TRUE(browsed);
    EXPECT_EQ(sound, sheet.GetTimerAlertsPage()->GetSoundFile().str());
}

// What OK stores is the file the box names now, whatever the current folder is when it plays.
TEST_F(AlertsPageTest, OkStoresTheFullPathOfWhatWasTyped) {
    CScratchFolder folder(false);
    const std::wstring sound = folder.Write(L"ring.wav", ShortSound());
    const std::wstring before = CurrentFolder();
    // The scratch folder becomes the current folder, so every relative case resolves to the
    // written file.
    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path().c_str()));
    const struct {
        const char* what;
        std::wstring typed;
    } cases[] = {
        {"full", sound},
        {"full, in quotes", L"\"" + sound + L"\""},
        {"relative", L"ring.wav"},
        {"relative, in quotes", L"\"ring.wav\""},
        {"relative, through a parent",
         L"..\\" + folder.Path().substr(folder.Path().rfind(L'\\') + 1) + L"\\ring.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty profile.
        RegistryProbe::Clear();
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        EXPECT_EQ(IDOK, OnAlertsPage(sheet, [&] {
                      Click(sheet, IDC_RADIO_SOUND_FILE);
                      user::SetText(Item(sheet, IDC_EDIT_SOUND_FILE), c.typed.c_str());
                      user::ClickButton(sheet, IDOK);
                  }));
        EXPECT_EQ(sound, sheet.GetTimerAlertsPage()->GetSoundFile().str());
        sheet.SaveSettings();
        EXPECT_EQ(sound,
                  RegistryProbe::Read(kAlertsSection, Name(L"Sound_FilePath")).AsString().str());
    }
    // Restores the current folder so later tests resolve paths as before.
    SetCurrentDirectoryW(before.c_str());
}

// Browse opens where the current file lies, else in the system's sounds, and leaves the
// program's current folder as it was whatever folder the file is picked from.
TEST_F(AlertsPageTest, BrowseOpensInTheFilesFolderAndLeavesTheCurrentFolderAlone) {
    CScratchFolder folder(false);
    const std::wstring sound = folder.Write(L"ring.wav", ShortSound());
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring media = std::wstring(windows) + L"\\Media";
    // The system's sounds folder, as a Windows installation has it.
    const bool madeMedia = CreateDirectoryW(media.c_str(), nullptr) != FALSE;
    const std::wstring before = CurrentFolder();
    // The scratch folder must differ from the current folder, or a Browse that changed the current
    // folder would go unseen.
    ASSERT_NE(folder.Path(), before);
    const struct {
        const char* what;
        std::wstring current;
        std::wstring opensIn;
    } cases[] = {
        {"a file chosen", sound, folder.Path()},
        {"a file chosen, in quotes", L"\"" + sound + L"\"", folder.Path()},
        {"a file whose folder is gone", folder.Path() + L"\\gone\\ring.wav", media},
        {"no file", L"", media},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFile(c.current);
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        std::wstring opened;
        CModalDriver driver(20000);
        driver.Then(WaitForPage(sheet, 0))
            .Then(Do([&] { user::ClickTab(sheet, kAlertsPage); }))
            .Then(WaitForPage(sheet, kAlertsPage))
            .Then(Do([&] { PostMessageW(Item(sheet, IDC_BTN_SOUND_BROWSE), BM_CLICK, 0, 0); }))
            .Then(ChooseInFileDialog(L"Choose the Alert Sound", sound, opened))
            .Then([&] { return FindThreadWindow(L"#32770", L"Choose the Alert Sound") == nullptr; })
            .Then(Do([&] {
                EXPECT_STREQ(sound.c_str(), WindowText(Item(sheet, IDC_EDIT_SOUND_FILE)));
                user::ClickButton(sheet, IDCANCEL);
            }));
        EXPECT_EQ(IDCANCEL, ShowSheet(sheet, driver));
        // Compared without regard to case, since Windows paths ignore case.
        EXPECT_EQ(0, _wcsicmp(c.opensIn.c_str(), opened.c_str()))
            << "opened in " << CString(opened).GetString();
        // Picking from another folder must not change the program's current folder.
        EXPECT_EQ(before, CurrentFolder());
    }
    if (madeMedia)
        RemoveDirectoryW(media.c_str());
}

// A program that cannot run is named on the page at OK, as a wrong number is, and the sheet stays
// open with the path ready to mend; emptied, the path runs nothing and OK closes.
TEST_F(AlertsPageTest, AProgramThatCannotRunIsNamedAtOk) {
    CScratchFolder folder(false);
    const std::wstring missing = folder.Missing(L"lock.exe");
    // "C:\\" plus 260 characters plus ".exe" makes 267 characters, past the 259 the message names.
    const std::wstring tooLong = L"C:\\" + std::wstring(MAX_PATH, L'p') + L".exe";
    const struct {
        std::wstring typed;
        std::wstring text;
    } cases[] = {
        {missing, L"The program to run at zero, \"" + missing + L"\", cannot be found."},
        {folder.Path(),
         L"The program to run at zero, \"" + folder.Path() + L"\", is a folder, not a program."},
        {tooLong, L"The program to run at zero has a path longer than 259 characters."},
    };
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    CMessageBoxCloser boxes;
    EXPECT_EQ(IDOK, OnAlertsPage(sheet, [&] {
                  HWND path = Item(sheet, IDC_EDIT_RUN_PATH);
                  for (const auto& c : cases) {
                      SCOPED_TRACE(testing::PrintToString(c.typed.size()) + " characters");
                      // Clears the boxes seen before, so each case expects exactly its own
                      // message.
                      boxes.Forget();
                      user::SetText(path, c.typed.c_str());
                      user::ClickButton(sheet, IDOK);
                      ASSERT_EQ(1u, boxes.Seen().size());
                      EXPECT_EQ(c.text, boxes.Seen()[0].text.str());
                      EXPECT_TRUE(IsWindow(sheet.GetSafeHwnd()));
                      EXPECT_EQ(kAlertsPage, sheet.GetActiveIndex());
                      // After the message, focus returns to the path box, ready for the path to be
                      // mended.
                      EXPECT_EQ(path, GetFocus());
                  }
                  boxes.Forget();
                  // A path of spaces only counts as empty: no message appears and nothing is set
                  // to run.
                  user::SetText(path, L"  ");
                  user::ClickButton(sheet, IDOK);
              }));
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_STREQ(L"", sheet.GetTimerAlertsPage()->GetRunPath());
}

// Browse for the program opens where the current one lies and puts the chosen one in its place.
TEST_F(AlertsPageTest, BrowseForTheProgramOpensInItsFolderAndTakesTheChoice) {
    CScratchFolder folder(false);
    const std::wstring current = folder.Write(L"old tool.exe", Bytes{'M', 'Z'});
    const std::wstring chosen = folder.Write(L"lock screen.exe", Bytes{'M', 'Z'});
    // Written directly so the page opens with a current program whose folder Browse should start
    // in.
    RegistryProbe::WriteString(kAlertsSection, Name(L"RunAtZero_Path"), current.c_str());
    const std::wstring before = CurrentFolder();
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    const wchar_t title[] = L"Choose the Program to Run at Zero";
    std::wstring opened;
    CModalDriver driver(20000);
    driver.Then(WaitForPage(sheet, 0))
        .Then(Do([&] { user::ClickTab(sheet, kAlertsPage); }))
        .Then(WaitForPage(sheet, kAlertsPage))
        .Then(Do([&] {
            EXPECT_EQ(current, WindowText(Item(sheet, IDC_EDIT_RUN_PATH)).str());
            PostMessageW(Item(sheet, IDC_BTN_RUN_BROWSE), BM_CLICK, 0, 0);
        }))
        .Then(ChooseInFileDialog(title, chosen, opened))
        .Then([&] { return FindThreadWindow(L"#32770", title) == nullptr; })
        .Then(Do([&] {
            EXPECT_EQ(chosen, WindowText(Item(sheet, IDC_EDIT_RUN_PATH)).str());
            user::ClickButton(sheet, IDOK);
        }));
    EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
    // The dialog opened in the current program's folder, compared without regard to case.
    EXPECT_EQ(0, _wcsicmp(folder.Path().c_str(), opened.c_str()))
        << "opened in " << CString(opened).GetString();
    EXPECT_EQ(chosen, sheet.GetTimerAlertsPage()->GetRunPath().str());
    // Choosing the program leaves the current folder as it was.
    EXPECT_EQ(before, CurrentFolder());
}
