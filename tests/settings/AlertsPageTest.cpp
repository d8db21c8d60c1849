// The Alerts page: which bytes count as a WAV sound, what the page says of a chosen file when it
// opens and when the file is chosen, its controls' enabling, its values committed by OK and
// thrown away by Cancel, kept in the profile, and Play and Browse at work.
#include "SheetFixture.h"

#include "framework/SoundPlayer.h"
#include "settings/AlertSound.h"
#include "support/WaveFiles.h"

#include "resource.h"

#include <dlgs.h>

#include <string>
#include <vector>

namespace {
const wchar_t kAlertsSection[] = L"TimerSettings\\TimerAlertOptions";
constexpr int kAlertsPage = 2;
using AlertsPage = CTimerSettingsTimerAlertsPropertyPage;
using State = CAlertSound::FileState;

CString Name(const wchar_t* value) {
    return CString(L"TimerAlertOptions_") + value;
}

bool Checked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// What was handed to the sound seam: the resource's name, or "<memory>" and the bytes played.
struct PlayedSound {
    std::wstring name;
    DWORD flags;
    Bytes bytes;
};
std::vector<PlayedSound> s_played;

BOOL WINAPI RecordSound(const wchar_t* sound, HMODULE, DWORD flags) {
    PlayedSound played{L"<stop>", flags, {}};
    // A resource's flag holds the memory flag's bit too.
    if (sound && (flags & SND_RESOURCE) == SND_MEMORY) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(sound);
        const size_t length = 8 + (bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24);
        played = {L"<memory>", flags, Bytes(bytes, bytes + length)};
    } else if (sound) {
        played.name = sound;
    }
    s_played.push_back(played);
    return TRUE;
}
} // namespace

TEST(AlertSoundTest, OnlyARiffWaveWithFormatThenDataInsideTheFileIsAWave) {
    const Bytes format = WaveChunk("fmt ", PcmFormat());
    const Bytes data = WaveChunk("data", Bytes(100, 0x80));
    Bytes cut = WaveFile({format, data});
    cut.resize(cut.size() - 10);
    Bytes notRiff = WaveFile({format, data});
    notRiff[0] = 'X';
    Bytes notWave = WaveFile({format, data});
    notWave[8] = 'A';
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
    for (const auto& c : cases)
        EXPECT_EQ(c.wave, CAlertSound::IsWave(c.bytes.data(), c.bytes.size())) << c.what;
}

TEST(AlertSoundTest, ReadsMissingUnreadableNotWaveAndLongNonLatinPaths) {
    CScratchFolder folder(true);
    ASSERT_GT(folder.Path().size(), static_cast<size_t>(MAX_PATH));
    const std::wstring sound = folder.Write(L"Будильник 闹钟.wav", ShortSound());
    const struct {
        const char* what;
        std::wstring path;
        State state;
    } cases[] = {
        {"none chosen", L"", State::BuiltIn},
        {"missing", folder.Missing(L"нет такого.wav"), State::Missing},
        {"missing folder", folder.Path() + L"\\nowhere\\x.wav", State::Missing},
        {"a folder", folder.Path(), State::Unreadable},
        {"not a WAV", folder.Write(L"ноты.wav", Bytes(64, 'x')), State::NotWave},
        {"long path, non-Latin names", sound, State::Playable},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        EXPECT_EQ(c.state, CAlertSound::ReadFile(c.path.c_str(), bytes)) << c.what;
        EXPECT_EQ(c.state == State::Playable ? ShortSound() : Bytes(), bytes) << c.what;
    }
}

class AlertsPageTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        s_played.clear();
        CSoundPlayer::s_pfnPlaySound = RecordSound;
    }
    void TearDown() override {
        CSoundPlayer::s_pfnPlaySound = ::PlaySoundW;
        SheetFixture::TearDown();
    }
    static HWND Item(CTimerSettingsPropertySheet& sheet, int id) {
        return user::Control(sheet, kAlertsPage, id);
    }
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
};

TEST_F(AlertsPageTest, DefaultsKeepTheOldBehaviourAndOkStoresThem) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    EXPECT_EQ(IDOK, OnAlertsPage(sheet, [&] {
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
                  user::ClickButton(sheet, IDOK);
              }));
    AlertsPage* page = sheet.GetTimerAlertsPage();
    EXPECT_EQ(0, page->GetWarningSeconds());
    EXPECT_FALSE(page->GetCountOn());
    EXPECT_STREQ(L"", page->GetSoundFile());
    EXPECT_TRUE(page->GetKeepAwake());
    EXPECT_TRUE(page->GetTrayProgress());
    sheet.SaveSettings();
    const struct {
        const wchar_t* name;
        DWORD value;
    } stored[] = {{L"Warning_Enabled", 0},        {L"Warning_Amount", 1},
                  {L"Warning_UnitComboIndex", 1}, {L"CountOn_Enabled", 0},
                  {L"Sound_Source", 0},           {L"KeepAwake_Enabled", 1},
                  {L"TrayProgress_Enabled", 1}};
    for (const auto& value : stored) {
        const StoredValue read = RegistryProbe::Read(kAlertsSection, Name(value.name));
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), read.type) << value.name;
        EXPECT_EQ(value.value, read.AsDword()) << value.name;
    }
    EXPECT_STREQ(L"", RegistryProbe::Read(kAlertsSection, Name(L"Sound_FilePath")).AsString());
}

TEST_F(AlertsPageTest, ChangedValuesAreCommittedByOkKeptAndReadBack) {
    CScratchFolder folder(true);
    const std::wstring sound = folder.Write(L"Ding дзинь.wav", ShortSound());
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    EXPECT_EQ(IDOK, OnAlertsPage(sheet, [&] {
                  Click(sheet, IDC_CHECK_WARN);
                  EXPECT_TRUE(IsWindowEnabled(Item(sheet, IDC_EDIT_WARN_AMOUNT)));
                  EXPECT_TRUE(IsWindowEnabled(Item(sheet, IDC_COMBO_WARN_UNIT)));
                  user::SetText(Item(sheet, IDC_EDIT_WARN_AMOUNT), L"45");
                  user::PickItem(Item(sheet, IDC_COMBO_WARN_UNIT), 0);
                  Click(sheet, IDC_CHECK_COUNT_ON);
                  Click(sheet, IDC_RADIO_SOUND_FILE);
                  EXPECT_TRUE(IsWindowEnabled(Item(sheet, IDC_EDIT_SOUND_FILE)));
                  EXPECT_TRUE(IsWindowEnabled(Item(sheet, IDC_BTN_SOUND_BROWSE)));
                  user::SetText(Item(sheet, IDC_EDIT_SOUND_FILE), sound.c_str());
                  Click(sheet, IDC_CHECK_KEEP_AWAKE);
                  Click(sheet, IDC_CHECK_TRAY_PROGRESS);
                  user::ClickButton(sheet, IDOK);
              }));
    sheet.SaveSettings();
    EXPECT_EQ(sound, RegistryProbe::Read(kAlertsSection, Name(L"Sound_FilePath")).AsString().str());
    CTimerSettingsPropertySheet again(IDS_TIMER_SETTINGS);
    again.LoadSettings();
    for (CTimerSettingsPropertySheet* committed : {&sheet, &again}) {
        SCOPED_TRACE(committed == &sheet ? "committed" : "read back");
        const AlertsPage* page = committed->GetTimerAlertsPage();
        EXPECT_EQ(45, page->GetWarningSeconds());
        EXPECT_TRUE(page->GetCountOn());
        EXPECT_EQ(sound, page->GetSoundFile().str());
        EXPECT_FALSE(page->GetKeepAwake());
        EXPECT_FALSE(page->GetTrayProgress());
    }
}

TEST_F(AlertsPageTest, CancelThrowsTheChangesAway) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    EXPECT_EQ(IDCANCEL, OnAlertsPage(sheet, [&] {
                  Click(sheet, IDC_CHECK_WARN);
                  Click(sheet, IDC_CHECK_COUNT_ON);
                  Click(sheet, IDC_CHECK_KEEP_AWAKE);
                  user::ClickButton(sheet, IDCANCEL);
              }));
    AlertsPage* page = sheet.GetTimerAlertsPage();
    EXPECT_EQ(0, page->GetWarningSeconds());
    EXPECT_FALSE(page->GetCountOn());
    EXPECT_TRUE(page->GetKeepAwake());
    EXPECT_EQ(page->m_values.warn, page->m_dlgValues.warn);
}

TEST_F(AlertsPageTest, AWarningOutsideItsRangeIsRefused) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    CMessageBoxCloser boxes;
    EXPECT_EQ(IDOK, OnAlertsPage(sheet, [&] {
                  Click(sheet, IDC_CHECK_WARN);
                  for (const wchar_t* refused : {L"0", L"1000"}) {
                      user::SetText(Item(sheet, IDC_EDIT_WARN_AMOUNT), refused);
                      user::ClickButton(sheet, IDOK);
                  }
                  ASSERT_EQ(2u, boxes.Seen().size());
                  EXPECT_STREQ(L"Please enter an integer between 1 and 999.", boxes.Seen()[0].text);
                  EXPECT_EQ(kAlertsPage, sheet.GetActiveIndex());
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
        RegistryProbe::Clear();
        RegistryProbe::WriteDword(kAlertsSection, Name(L"Warning_Enabled"), 1);
        RegistryProbe::WriteDword(kAlertsSection, Name(L"Warning_UnitComboIndex"), 0); // seconds
        RegistryProbe::WriteDword(kAlertsSection, Name(L"Warning_Amount"), c.stored);
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        AlertsPage* page = sheet.GetTimerAlertsPage();
        EXPECT_EQ(c.taken, page->GetWarningSeconds());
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
        {"a WAV", folder.Write(L"звук.wav", ShortSound()), L""},
        {"none", L"", L"No file chosen: the built-in sound plays."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegistryProbe::WriteDword(kAlertsSection, Name(L"Sound_Source"), 1);
        RegistryProbe::WriteString(kAlertsSection, Name(L"Sound_FilePath"), c.path.c_str());
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        EXPECT_EQ(IDCANCEL, OnAlertsPage(sheet, [&] {
                      EXPECT_STREQ(c.said, WindowText(Item(sheet, IDC_SOUND_FILE_STATE)));
                      EXPECT_STREQ(c.path.c_str(), WindowText(Item(sheet, IDC_EDIT_SOUND_FILE)));
                      user::ClickButton(sheet, IDCANCEL);
                  }));
    }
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
    driver.Then(WaitForPage(sheet, 0))
        .Then(Do([&] { user::ClickTab(sheet, kAlertsPage); }))
        .Then(WaitForPage(sheet, kAlertsPage))
        .Then(Do([&] {
            Click(sheet, IDC_BTN_SOUND_PLAY);
            ASSERT_EQ(1u, s_played.size());
            EXPECT_EQ(L"IDR_DEFAULTSOUND", s_played[0].name);
            Click(sheet, IDC_RADIO_SOUND_FILE);
            EXPECT_STREQ(L"No file chosen: the built-in sound plays.",
                         WindowText(Item(sheet, IDC_SOUND_FILE_STATE)));
            // Typed, then the field left.
            SetFocus(Item(sheet, IDC_EDIT_SOUND_FILE));
            user::SetText(Item(sheet, IDC_EDIT_SOUND_FILE), noSound.c_str());
            SetFocus(Item(sheet, IDC_CHECK_COUNT_ON));
            EXPECT_STREQ(L"Not a WAV sound: the built-in sound plays instead.",
                         WindowText(Item(sheet, IDC_SOUND_FILE_STATE)));
            s_played.clear();
            Click(sheet, IDC_BTN_SOUND_PLAY);
            ASSERT_FALSE(s_played.empty());
            EXPECT_EQ(L"IDR_DEFAULTSOUND", s_played.back().name);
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
            return FindThreadWindow(L"#32770", L"Choose the Alert Sound") == nullptr &&
                   std::wstring(WindowText(Item(sheet, IDC_EDIT_SOUND_FILE)).GetString()) == sound;
        })
        .Then(Do([&] {
            EXPECT_STREQ(L"", WindowText(Item(sheet, IDC_SOUND_FILE_STATE)));
            s_played.clear();
            Click(sheet, IDC_BTN_SOUND_PLAY);
            ASSERT_FALSE(s_played.empty());
            EXPECT_EQ(L"<memory>", s_played.back().name);
            EXPECT_EQ(ShortSound(), s_played.back().bytes);
            EXPECT_EQ(static_cast<DWORD>(SND_MEMORY | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT),
                      s_played.back().flags);
            user::ClickButton(sheet, IDOK);
        }));
    EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
    EXPECT_TRUE(browsed);
    EXPECT_EQ(sound, sheet.GetTimerAlertsPage()->GetSoundFile().str());
}
