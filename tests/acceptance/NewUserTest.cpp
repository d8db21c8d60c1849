// Vantora as a new user meets it: the built program started as its own process on a profile
// that has never seen it, driven only from outside through the messages its windows get from
// the mouse, the keyboard, the caption and the shell, with what it shows read back from the
// screen and what it keeps read back from the registry after it has ended.
#include "acceptance/MainWindowReadouts.h"
#include "acceptance/OneProgramTest.h"
#include "acceptance/OutsideWindows.h"
#include "acceptance/ProgramProcess.h"
#include "acceptance/ScreenCapture.h"
#include "acceptance/SevenSegmentReader.h"
#include "acceptance/TestPrefix.h"
#include "support/AccessibleProbe.h"

#include <gtest/gtest.h>

#include <ctime>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace {
const wchar_t kRangeKey[] = L"Software\\Brisko Inc.\\Vantora\\TimerSettings\\TimerRangeOptions";
const wchar_t kEventKey[] = L"Software\\Brisko Inc.\\Vantora\\TimerSettings\\TimerEventOptions";

// Control ids of the main window and of the settings sheet's first page.
constexpr int kStartStop = 1108, kReset = 1109, kSettings = 1010, kAlwaysOnTop = 1112;
constexpr int kDonate = 1000, kCountdown = 1111, kClock = 1215, kDateLine = 1217;
constexpr int kRangeCombo = 1021, kCustomHours = 1014;
// The Alerts page: its place among the pages and its controls.
constexpr int kAlertsPageIndex = 2, kWarnCheck = 1361, kWarnAmount = 1362, kWarnUnit = 1363;
constexpr int kCountOnCheck = 1364;

// What the shell sends the tray icon's window: the icon's callback message, with its id.
constexpr UINT kTrayCallback = WM_APP + 10;
constexpr WPARAM kTrayIconId = 1252;

// A fresh Wine process can take a while on a busy machine; nothing else should come near.
constexpr DWORD kStartLimitMs = 30000;
constexpr DWORD kStepLimitMs = 10000;

struct StoredValue {
    bool exists = false;
    DWORD type = REG_NONE;
    DWORD number = 0;
    std::wstring text;
};

StoredValue ReadStored(const wchar_t* keyPath, const wchar_t* name) {
    StoredValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return value;
    BYTE data[1024] = {};
    DWORD size = sizeof(data) - sizeof(wchar_t);
    if (RegQueryValueExW(key, name, nullptr, &value.type, data, &size) == ERROR_SUCCESS) {
        value.exists = true;
        if (value.type == REG_DWORD && size == sizeof(DWORD))
            value.number = *reinterpret_cast<DWORD*>(data);
        if (value.type == REG_SZ)
            value.text = reinterpret_cast<const wchar_t*>(data);
    }
    RegCloseKey(key);
    return value;
}

void ExpectStoredNumber(const wchar_t* keyPath, const wchar_t* name, DWORD expected) {
    SCOPED_TRACE(testing::Message() << "value " << testing::PrintToString(std::wstring(name)));
    StoredValue value = ReadStored(keyPath, name);
    ASSERT_TRUE(value.exists);
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), value.type);
    EXPECT_EQ(expected, value.number);
}

void ExpectStoredSettings(DWORD rangeIndex) {
    ExpectStoredNumber(kRangeKey, L"TimerRangeOptions_TimerRange_ComboIndex", rangeIndex);
    ExpectStoredNumber(kRangeKey, L"TimerRangeOptions_TimerRange_CustomHours", 0);
    ExpectStoredNumber(kRangeKey, L"TimerRangeOptions_TimerRange_CustomMinutes", 0);
    ExpectStoredNumber(kRangeKey, L"TimerRangeOptions_TimerRange_CustomSeconds", 59);
    ExpectStoredNumber(kEventKey, L"TimerEventOptions_TimerEvent_EventTypeComboIndex", 0);
    ExpectStoredNumber(kEventKey, L"TimerEventOptions_TimerEvent_EventNotifyTimesComboIndex", 0);
    StoredValue message =
        ReadStored(kEventKey, L"TimerEventOptions_TimerEvent_EventNotifyMessageContent");
    ASSERT_TRUE(message.exists);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), message.type);
    EXPECT_EQ(L"", message.text);
    // The message history is only written when the event page accepts OK.
    EXPECT_FALSE(ReadStored(kEventKey, L"TimerEventOptions_NotifyMessageContentMRU0").exists);
}

std::wstring DateLineFor(time_t when) {
    wchar_t text[128] = L"";
    std::wcsftime(text, 128, L"%B %d, %Y - %A", std::localtime(&when));
    return text;
}

// Seconds since midnight of a clock text "HH:MM:SS", or -1 when it is not one.
int SecondsOfDay(const std::wstring& clock) {
    int hours = 0, minutes = 0, seconds = 0;
    if (clock.size() < 8 || swscanf(clock.c_str(), L"%2d:%2d:%2d", &hours, &minutes, &seconds) != 3)
        return -1;
    return hours * 3600 + minutes * 60 + seconds;
}

// Whether the shell shows the program's balloon with this text.
bool WarningShown(const std::wstring& text) {
    for (const std::wstring& balloon : ShownBalloons())
        if (balloon == text)
            return true;
    return false;
}

int SecondsOfDayNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
}
} // namespace

class NewUserTest : public OneProgramTest {
protected:
    // Starts the program as a user does and waits for its main window.
    HWND Start() {
        m_program = std::make_unique<CProgramProcess>();
        if (testing::AssertionResult started = m_program->Start(ProgramPath()); !started) {
            ADD_FAILURE() << started.message();
            return nullptr;
        }
        HWND main = nullptr;
        WaitUntil(
            [&] {
                main = FindProcessWindow(m_program->Id(), L"#32770", L"Vantora");
                return main != nullptr;
            },
            kStartLimitMs);
        // The first paint of the readouts follows the window: wait until the clock shows.
        if (main)
            WaitUntil([&] { return SecondsOfDay(TimeShown(Read(main, kClock))) >= 0; },
                      kStepLimitMs);
        return main;
    }

    // Closes the program with the close box of its caption and waits for it to end.
    void CloseWithCaptionBox(HWND main) {
        PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(m_program->WaitForExit(kStepLimitMs)) << "the program did not end";
        EXPECT_EQ(0u, m_program->ExitCode());
    }

    // What a readout of the main window shows, read from the screen.
    static std::wstring Read(HWND main, int readoutId) { return ReadReadout(main, readoutId); }

    // Waits until the readout shows the time expected, "HH:MM:SS".
    static bool WaitForTime(HWND main, int readoutId, const std::wstring& expected,
                            DWORD limitMs = kStepLimitMs) {
        return WaitUntil([&] { return TimeShown(Read(main, readoutId)) == expected; }, limitMs);
    }

    static std::wstring ButtonText(HWND main, int id) { return TextOf(FindDescendant(main, id)); }

    // The tray icon's own hidden window: the one window of the program that answers the
    // shell's callback for icon 1252. Mouse movement over the icon is harmless to send.
    HWND FindTrayIconWindow() const {
        for (HWND candidate : ProcessWindows(m_program->Id())) {
            if (SendWithin(candidate, kTrayCallback, kTrayIconId, WM_MOUSEMOVE, 0) == 1)
                return candidate;
        }
        return nullptr;
    }

    // Right button on the tray icon, then the popup's "&Restore" by its mnemonic key.
    void RestoreFromTrayMenu(HWND trayWindow) { ChooseFromTrayMenu(trayWindow, L'r'); }

    // Right button on the tray icon, then an item of the popup by its mnemonic key.
    void ChooseFromTrayMenu(HWND trayWindow, wchar_t key) {
        PostMessageW(trayWindow, kTrayCallback, kTrayIconId, WM_RBUTTONUP);
        HWND menu = nullptr;
        ASSERT_TRUE(WaitUntil(
            [&] {
                menu = FindProcessWindow(m_program->Id(), L"#32768", nullptr);
                return menu != nullptr;
            },
            kStepLimitMs))
            << "the tray menu did not open";
        PostMessageW(menu, WM_CHAR, key, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }, kStepLimitMs))
            << "the tray menu did not close";
    }

    // Clicks the main window's Settings button and waits for the sheet.
    HWND OpenSettings(HWND main) {
        PostClick(FindDescendant(main, kSettings));
        HWND sheet = nullptr;
        WaitUntil(
            [&] {
                sheet = FindProcessWindow(m_program->Id(), L"#32770", L"Timer Settings");
                return sheet != nullptr && FindDescendant(sheet, kRangeCombo) != nullptr;
            },
            kStepLimitMs);
        return sheet;
    }

    // The visible top-level windows of the program with this caption.
    int CountWindows(const wchar_t* caption) const {
        int count = 0;
        for (HWND hWnd : ProcessWindows(m_program->Id()))
            count += IsWindowVisible(hWnd) && ClassOf(hWnd) == L"#32770" && TextOf(hWnd) == caption;
        return count;
    }

    // Whether the program ends within a short while.
    bool EndsSoon() const { return m_program->WaitForExit(1500); }
};

TEST_F(NewUserTest, FirstStartShowsTheTimerAndTheClockAndClosingKeepsTheDefaults) {
    const time_t before = std::time(nullptr);
    HWND main = Start();
    ASSERT_NE(nullptr, main) << "no main window appeared";
    const time_t after = std::time(nullptr);

    EXPECT_EQ(L"Vantora", TextOf(main));
    EXPECT_TRUE(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(L"Start", ButtonText(main, kStartStop));
    EXPECT_EQ(L"&Reset", ButtonText(main, kReset));
    EXPECT_EQ(L"&Settings", ButtonText(main, kSettings));
    EXPECT_EQ(L"Always on top", ButtonText(main, kAlwaysOnTop));
    EXPECT_EQ(L"&Donate", ButtonText(main, kDonate));
    const std::wstring date = ButtonText(main, kDateLine);
    EXPECT_TRUE(date == DateLineFor(before) || date == DateLineFor(after))
        << testing::PrintToString(date);

    // Both readouts: green digits over dim eights, the countdown at its default of one hour,
    // the clock at the time of day.
    CScreenCapture countdown(FindDescendant(main, kCountdown));
    CScreenCapture clock(FindDescendant(main, kClock));
    EXPECT_GT(countdown.Count(kLitSegment), 0);
    EXPECT_GT(countdown.Count(kDimSegment), 0);
    EXPECT_GT(clock.Count(kLitSegment), 0);
    EXPECT_GT(clock.Count(kDimSegment), 0);
    EXPECT_EQ(L"01:00:00",
              TimeShown(CSevenSegmentReader(kLitSegment, kDimSegment).Read(countdown)));
    const std::wstring shownTime =
        TimeShown(CSevenSegmentReader(kLitSegment, kDimSegment).Read(clock));
    const int difference = (SecondsOfDayNow() - SecondsOfDay(shownTime) + 86400) % 86400;
    EXPECT_LE(difference, 5) << "clock reads " << testing::PrintToString(shownTime);

    CloseWithCaptionBox(main);
    ExpectStoredSettings(9); // "1 hour"
}

// A screen reader reads the running program from outside: the countdown and the clock by the
// times they show, kept current as they change, and the buttons by their captions.
TEST_F(NewUserTest, AScreenReaderReadsTheReadoutsAndButtonsFromOutside) {
    HWND main = Start();
    ASSERT_NE(nullptr, main) << "no main window appeared";
    HWND countdown = FindDescendant(main, kCountdown);
    HWND clock = FindDescendant(main, kClock);
    EXPECT_EQ(L"01:00:00", AccessibleOf(countdown).name);
    ASSERT_TRUE(WaitUntil([&] { return AccessibleOf(clock).named; }, kStepLimitMs));
    const std::wstring clockName = AccessibleOf(clock).name;
    const int difference = (SecondsOfDayNow() - SecondsOfDay(clockName) + 86400) % 86400;
    EXPECT_LE(difference, 5) << "clock named " << testing::PrintToString(clockName);
    EXPECT_EQ(L"Start", AccessibleOf(FindDescendant(main, kStartStop)).name);
    EXPECT_EQ(L"Reset", AccessibleOf(FindDescendant(main, kReset)).name);
    EXPECT_EQ(L"Settings", AccessibleOf(FindDescendant(main, kSettings)).name);

    PostClick(FindDescendant(main, kStartStop));
    EXPECT_TRUE(
        WaitUntil([&] { return AccessibleOf(countdown).name == L"00:59:59"; }, kStepLimitMs))
        << testing::PrintToString(AccessibleOf(countdown).name);
    EXPECT_EQ(L"Stop", AccessibleOf(FindDescendant(main, kStartStop)).name);
    EXPECT_TRUE(WaitUntil([&] { return AccessibleOf(clock).name != clockName; }, kStepLimitMs))
        << "the clock's name stayed " << testing::PrintToString(clockName);

    CloseWithCaptionBox(main);
}

TEST_F(NewUserTest, TenSecondsRunDownHideInTheTrayComeBackAndAreKept) {
    HWND main = Start();
    ASSERT_NE(nullptr, main) << "no main window appeared";

    // Settings: pick "10 seconds" in the Timer Range list with the keyboard, then OK.
    PostClick(FindDescendant(main, kSettings));
    HWND sheet = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            sheet = FindProcessWindow(m_program->Id(), L"#32770", L"Timer Settings");
            return sheet != nullptr;
        },
        kStepLimitMs))
        << "the settings did not open";
    HWND rangeList = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (rangeList = FindDescendant(sheet, kRangeCombo)) != nullptr; }, kStepLimitMs));
    EXPECT_EQ(L"1 hour", TextOf(rangeList));
    PostMessageW(rangeList, WM_KEYDOWN, VK_HOME, 0); // "Custom..." enables the custom fields
    EXPECT_TRUE(WaitUntil([&] { return TextOf(rangeList) == L"Custom..."; }, kStepLimitMs));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(FindDescendant(sheet, kCustomHours)); },
                          kStepLimitMs));
    PostMessageW(rangeList, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(rangeList) == L"10 seconds"; }, kStepLimitMs));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(FindDescendant(sheet, kCustomHours)); },
                          kStepLimitMs));
    PostMessageW(FindDescendant(sheet, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(
        WaitUntil([&] { return !IsWindow(sheet) || !IsWindowVisible(sheet); }, kStepLimitMs))
        << "the settings did not close";

    // The new range shows at the next reset, not before (the window repaints where the
    // sheet was first).
    EXPECT_TRUE(WaitForTime(main, kCountdown, L"01:00:00")) << Read(main, kCountdown);
    PostClick(FindDescendant(main, kReset));
    EXPECT_TRUE(WaitForTime(main, kCountdown, L"00:00:10")) << Read(main, kCountdown);

    // Start, and see it count down on the screen.
    const ULONGLONG started = GetTickCount64();
    PostClick(FindDescendant(main, kStartStop));
    EXPECT_TRUE(WaitUntil([&] { return ButtonText(main, kStartStop) == L"Stop"; }, kStepLimitMs));
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::wstring shown = TimeShown(Read(main, kCountdown));
            return shown.size() == 8 && shown.compare(0, 7, L"00:00:0") == 0 && iswdigit(shown[7]);
        },
        kStepLimitMs))
        << "not counting down: " << testing::PrintToString(Read(main, kCountdown));

    // The one real wait: from outside there is no clock to move on. At zero the sound alert
    // (the default) is given once and the window resets to the full range.
    ASSERT_TRUE(WaitUntil([&] { return ButtonText(main, kStartStop) == L"Start"; }, 25000, 100))
        << "the countdown did not run out";
    const ULONGLONG ranFor = GetTickCount64() - started;
    EXPECT_GE(ranFor, 9800u);
    EXPECT_LT(ranFor, 20000u);
    EXPECT_TRUE(WaitForTime(main, kCountdown, L"00:00:10")) << Read(main, kCountdown);

    // The caption's minimise box hides the window into the tray.
    RECT before{};
    GetWindowRect(main, &before);
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, kStepLimitMs))
        << "minimising did not hide the window";
    HWND trayWindow = FindTrayIconWindow();
    ASSERT_NE(nullptr, trayWindow) << "no window answers for the tray icon";

    // "&Restore" from the tray icon's menu brings it back as it was: at its place, active.
    RestoreFromTrayMenu(trayWindow);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, kStepLimitMs))
        << "Restore did not bring the window back";
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(main); }, kStepLimitMs)) << "still minimised";
    // The window is placed back as it is restored: waited for, like the rest.
    RECT after{};
    EXPECT_TRUE(WaitUntil([&] { return GetWindowRect(main, &after) && EqualRect(&before, &after); },
                          kStepLimitMs))
        << "at " << after.left << "," << after.top << " instead of " << before.left << ","
        << before.top;
    EXPECT_EQ(main, GetForegroundWindow());

    // A double-click on the icon runs the menu's default item: Minimise after a Restore,
    // Restore after a Minimise.
    PostMessageW(trayWindow, kTrayCallback, kTrayIconId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, kStepLimitMs));
    PostMessageW(trayWindow, kTrayCallback, kTrayIconId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, kStepLimitMs));

    // The window shows what it showed before it went away.
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(main); }, kStepLimitMs));
    EXPECT_TRUE(WaitForTime(main, kCountdown, L"00:00:10")) << Read(main, kCountdown);
    EXPECT_EQ(L"Start", ButtonText(main, kStartStop));
    EXPECT_EQ(L"Vantora", TextOf(main));

    CloseWithCaptionBox(main);
    ExpectStoredSettings(1); // "10 seconds"

    // The next start begins with the range the user chose.
    main = Start();
    ASSERT_NE(nullptr, main) << "no main window appeared on the second start";
    EXPECT_TRUE(WaitForTime(main, kCountdown, L"00:00:10")) << Read(main, kCountdown);
    CloseWithCaptionBox(main);
}

// Ten seconds, warned five seconds before zero and counting on after it, set on the sheet as a
// user does. The warning shows as the readout passes its mark, zero comes, and the readout then
// counts the time since zero behind a minus sign until Stop.
TEST_F(NewUserTest, AWarningBeforeZeroAndTheTimeSinceZeroShowFromOutside) {
    HWND main = Start();
    ASSERT_NE(nullptr, main) << "no main window appeared";
    HWND sheet = OpenSettings(main);
    ASSERT_NE(nullptr, sheet) << "the settings did not open";
    HWND rangeList = FindDescendant(sheet, kRangeCombo);
    PostMessageW(rangeList, WM_KEYDOWN, VK_HOME, 0);
    PostMessageW(rangeList, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(rangeList) == L"10 seconds"; }, kStepLimitMs));
    SendMessageW(sheet, PSM_SETCURSEL, kAlertsPageIndex, 0);
    HWND warn = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (warn = FindDescendant(sheet, kWarnCheck)) != nullptr; },
                          kStepLimitMs))
        << "no Alerts page";
    PostMessageW(warn, BM_CLICK, 0, 0);
    HWND amount = FindDescendant(sheet, kWarnAmount);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(amount) != FALSE; }, kStepLimitMs));
    SendMessageW(amount, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"5"));
    SendMessageW(FindDescendant(sheet, kWarnUnit), CB_SETCURSEL, 0, 0); // seconds
    PostMessageW(FindDescendant(sheet, kCountOnCheck), BM_CLICK, 0, 0);
    PostMessageW(FindDescendant(sheet, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(
        WaitUntil([&] { return !IsWindow(sheet) || !IsWindowVisible(sheet); }, kStepLimitMs))
        << "the settings did not close";
    PostClick(FindDescendant(main, kReset));
    ASSERT_TRUE(WaitForTime(main, kCountdown, L"00:00:10")) << Read(main, kCountdown);

    PostClick(FindDescendant(main, kStartStop));
    EXPECT_TRUE(WaitUntil([&] { return ButtonText(main, kStartStop) == L"Stop"; }, kStepLimitMs));
    // The real wait: five seconds to the mark, five more to zero.
    EXPECT_TRUE(WaitUntil([&] { return WarningShown(L"5 seconds left"); }, 20000, 100))
        << "no warning; balloons shown: " << testing::PrintToString(ShownBalloons());
    EXPECT_EQ(L"00:00:0", TimeShown(Read(main, kCountdown)).substr(0, 7));
    EXPECT_TRUE(
        WaitUntil([&] { return Read(main, kCountdown).rfind(L"-0:00:0", 0) == 0; }, 20000, 100))
        << "not counting on: " << testing::PrintToString(Read(main, kCountdown));
    // Counting up from zero, the button still stops it.
    // Every cell whole, the seconds too.
    std::wstring first = Read(main, kCountdown);
    EXPECT_EQ(8u, first.size()) << testing::PrintToString(first);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::wstring now = Read(main, kCountdown);
            return now.size() == 8 && iswdigit(now[7]) && now > first;
        },
        kStepLimitMs))
        << testing::PrintToString(first);
    EXPECT_EQ(L"Stop", ButtonText(main, kStartStop));
    PostClick(FindDescendant(main, kStartStop));
    EXPECT_TRUE(WaitForTime(main, kCountdown, L"00:00:10")) << Read(main, kCountdown);
    // The readout changes before the button does: the button's text is waited for too.
    EXPECT_TRUE(WaitUntil([&] { return ButtonText(main, kStartStop) == L"Start"; }, kStepLimitMs))
        << testing::PrintToString(ButtonText(main, kStartStop));
    CloseWithCaptionBox(main);
}

TEST_F(NewUserTest, TrayCommandsWaitForTheOpenSettingsAndAboutBox) {
    HWND main = Start();
    ASSERT_NE(nullptr, main) << "no main window appeared";
    HWND trayWindow = FindTrayIconWindow();
    ASSERT_NE(nullptr, trayWindow) << "no window answers for the tray icon";

    HWND sheet = OpenSettings(main);
    ASSERT_NE(nullptr, sheet) << "the settings did not open";

    // With the settings open, the tray's About and Exit bring them forward and do nothing else.
    ChooseFromTrayMenu(trayWindow, L'a');
    EXPECT_FALSE(WaitUntil([&] { return CountWindows(L"About Vantora") > 0; }, 1500))
        << "an About box opened over the settings";
    EXPECT_EQ(sheet, GetForegroundWindow());
    ChooseFromTrayMenu(trayWindow, L'x');
    EXPECT_FALSE(EndsSoon()) << "the program ended behind the open settings";
    ASSERT_TRUE(IsWindowVisible(sheet));
    EXPECT_EQ(sheet, GetForegroundWindow());

    // What the user then accepts is stored at once, and the program goes on.
    HWND rangeList = FindDescendant(sheet, kRangeCombo);
    PostMessageW(rangeList, WM_KEYDOWN, VK_HOME, 0);
    PostMessageW(rangeList, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(rangeList) == L"10 seconds"; }, kStepLimitMs));
    PostMessageW(FindDescendant(sheet, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(
        WaitUntil([&] { return !IsWindow(sheet) || !IsWindowVisible(sheet); }, kStepLimitMs))
        << "the settings did not close";
    EXPECT_FALSE(EndsSoon()) << "the program ended when the settings closed";
    ExpectStoredNumber(kRangeKey, L"TimerRangeOptions_TimerRange_ComboIndex", 1);

    // The About box from the tray, then About again: still the one box, in front.
    ChooseFromTrayMenu(trayWindow, L'a');
    HWND about = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            about = FindProcessWindow(m_program->Id(), L"#32770", L"About Vantora");
            return about != nullptr;
        },
        kStepLimitMs))
        << "the About box did not open";
    ChooseFromTrayMenu(trayWindow, L'a');
    EXPECT_FALSE(WaitUntil([&] { return CountWindows(L"About Vantora") > 1; }, 1500))
        << "a second About box opened";
    EXPECT_EQ(about, GetForegroundWindow());
    ChooseFromTrayMenu(trayWindow, L'x');
    EXPECT_FALSE(EndsSoon()) << "the program ended behind the About box";

    // With the About box closed, the tray's Exit ends the program, the range kept.
    PostMessageW(about, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return CountWindows(L"About Vantora") == 0; }, kStepLimitMs));
    ChooseFromTrayMenu(trayWindow, L'x');
    ASSERT_TRUE(m_program->WaitForExit(kStepLimitMs)) << "Exit did not end the program";
    EXPECT_EQ(0u, m_program->ExitCode());
    ExpectStoredSettings(1);
}

namespace {
const wchar_t kKeysKey[] = L"Software\\Brisko Inc.\\Vantora\\TimerSettings\\TimerKeyOptions";

void StoreNumber(const wchar_t* keyPath, const wchar_t* name, DWORD value) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_WRITE,
                                             nullptr, &key, nullptr));
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
}

// Keys pressed on the virtual display the way a person's keyboard presses them, by the display's
// own tool (scripts/setup installs it): Wine sees them only in the Wine window that has the X
// focus, here the window of `focusTitle`. Wine starts a program of the host without a process
// handle to wait on, so the caller waits for what the keys do.
bool PressOnDisplay(const std::wstring& focusTitle, const std::wstring& keys) {
    std::wstring commandLine = L"Z:\\usr\\bin\\xdotool search --sync --limit 1 --name \"^" +
                               focusTitle + L"$\" windowfocus --sync key " + keys;
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return false;
    if (info.hProcess) {
        WaitForSingleObject(info.hProcess, kStepLimitMs);
        CloseHandle(info.hProcess);
    }
    if (info.hThread)
        CloseHandle(info.hThread);
    return true;
}

std::wstring SystemProgram(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = L"";
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\" + name;
}
} // namespace

// Keys set before the start work from another program: with a text editor in front, Ctrl+Alt+K
// starts and stops the countdown and Ctrl+Alt+H hides the window into the tray and brings it back.
TEST_F(NewUserTest, GlobalKeysReachTheProgramFromAnotherProgram) {
    constexpr DWORD kCtrlAlt = 0x06; // the hotkey control's Ctrl and Alt
    StoreNumber(kKeysKey, L"TimerKeyOptions_Keys_StartStopHotkey", MAKEWORD('K', kCtrlAlt));
    StoreNumber(kKeysKey, L"TimerKeyOptions_Keys_ShowHideHotkey", MAKEWORD('H', kCtrlAlt));
    HWND main = Start();
    ASSERT_NE(nullptr, main) << "no main window appeared";
    CProgramProcess editor;
    ASSERT_TRUE(editor.Start(SystemProgram(L"notepad.exe")));
    ASSERT_TRUE(WaitUntil(
        [&] { return FindProcessWindow(editor.Id(), nullptr, L"Untitled - Notepad") != nullptr; },
        kStartLimitMs))
        << "the editor's window did not appear";

    ASSERT_TRUE(PressOnDisplay(L"Untitled - Notepad", L"ctrl+alt+k")) << GetLastError();
    EXPECT_TRUE(WaitUntil([&] { return ButtonText(main, kStartStop) == L"Stop"; }, kStepLimitMs))
        << "Ctrl+Alt+K did not start the countdown";
    // The editor may cover the readouts on the display: the countdown's name tells its time,
    // under the full hour once it runs.
    HWND countdown = FindDescendant(main, kCountdown);
    EXPECT_TRUE(WaitUntil([&] { return AccessibleOf(countdown).name.rfind(L"00:59:", 0) == 0; },
                          kStepLimitMs))
        << testing::PrintToString(AccessibleOf(countdown).name);
    ASSERT_TRUE(PressOnDisplay(L"Untitled - Notepad", L"ctrl+alt+k"));
    EXPECT_TRUE(WaitUntil([&] { return ButtonText(main, kStartStop) == L"Start"; }, kStepLimitMs))
        << "Ctrl+Alt+K did not stop the countdown";

    ASSERT_TRUE(PressOnDisplay(L"Untitled - Notepad", L"ctrl+alt+h"));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, kStepLimitMs))
        << "Ctrl+Alt+H did not hide the window";
    ASSERT_TRUE(PressOnDisplay(L"Untitled - Notepad", L"ctrl+alt+h"));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) && !IsIconic(main); }, kStepLimitMs))
        << "Ctrl+Alt+H did not bring the window back";

    editor.Terminate();
    CloseWithCaptionBox(main);
    // The keys are kept as they were set.
    ExpectStoredNumber(kKeysKey, L"TimerKeyOptions_Keys_StartStopHotkey", MAKEWORD('K', kCtrlAlt));
    ExpectStoredNumber(kKeysKey, L"TimerKeyOptions_Keys_ResetHotkey", 0);
}
