// Snooze puts off the alert of a countdown that is up (the main one or a named timer), from a
// request or the tray; the user's own program runs once at each zero, never at the repeats, and
// one that cannot start is told in a balloon.
#include "alerts/ProgramAtZero.h"
#include "app/MainWindowFixture.h"
#include "framework/Menu.h"
#include "resource.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {
std::vector<std::wstring> s_started; // the command line of each program start asked for
std::vector<std::wstring> s_names;   // the countdown's name each start was told

// The value of VANTORA_TIMER_NAME in an environment block.
std::wstring NameIn(const void* environment) {
    const std::wstring prefix = L"VANTORA_TIMER_NAME=";
    for (const wchar_t* entry = static_cast<const wchar_t*>(environment); entry && *entry;
         entry += std::wcslen(entry) + 1)
        if (std::wstring(entry).starts_with(prefix))
            return entry + prefix.size();
    return L"(none)";
}

BOOL WINAPI RefuseToStart(const wchar_t*, wchar_t* commandLine, SECURITY_ATTRIBUTES*,
                          SECURITY_ATTRIBUTES*, BOOL, DWORD, void* environment, const wchar_t*,
                          STARTUPINFOW*, PROCESS_INFORMATION*) {
    s_started.emplace_back(commandLine ? commandLine : L"");
    s_names.push_back(NameIn(environment));
    ::SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

CommandLineRequest Snooze(int seconds, const wchar_t* name = L"") {
    CommandLineRequest request;
    request.command = RequestCommand::Snooze;
    request.snoozeSeconds = seconds;
    request.name = name;
    return request;
}

std::wstring ThisProgram() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}
} // namespace

class SnoozeAndZeroProgramTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        s_started.clear();
        s_names.clear();
        m_createProcess = CProgramAtZero::s_pfnCreateProcess;
        CProgramAtZero::s_pfnCreateProcess = RefuseToStart;
    }
    void TearDown() override {
        CProgramAtZero::s_pfnCreateProcess = m_createProcess;
        MainWindowTest::TearDown();
    }
    void Repeat() { m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CONTINUOUS); }
    bool TrayMenuOffersSnooze() {
        CMenu menu;
        EXPECT_TRUE(menu.LoadMenu(IDR_TRAYMENU));
        CMenu* popup = menu.GetSubMenu(0);
        m_dlg->m_trayMenu.Prepare(*popup);
        return popup->GetMenuState(ID_TRAY_SNOOZE, MF_BYCOMMAND) != static_cast<UINT>(-1);
    }

    CProgramAtZero::CreateProcessFunction m_createProcess = nullptr;
};

TEST_F(SnoozeAndZeroProgramTest, SnoozeCountsItsTimeDownThenZeroAlertsAgain) {
    StoreRange(1);    // "10 seconds"
    StoreEvent(0, 1); // the sound, every second until Stop
    Open();
    // Nothing is up: nothing to put off.
    EXPECT_FALSE(TrayMenuOffersSnooze());
    Click(IDC_BTN_START_STOP);
    m_dlg->TakeRequest(Snooze(3));
    EXPECT_EQ(CString(L"00:00:10"), Shown().Left(8));

    Tick(10000);
    ASSERT_TRUE(m_dlg->m_countdown.IsContinuousPlaying());
    EXPECT_TRUE(TrayMenuOffersSnooze());
    s_sounds.clear();
    ASSERT_TRUE(m_dlg->TakeRequest(Snooze(3)));
    EXPECT_FALSE(m_dlg->m_countdown.IsContinuousPlaying());
    EXPECT_TRUE(m_dlg->m_countdown.IsRunning());
    EXPECT_EQ(CString(L"00:00:03"), Shown().Left(8));
    EXPECT_EQ(CString(L"Stop"), ButtonText(IDC_BTN_START_STOP));
    Repeat();
    EXPECT_TRUE(s_sounds.empty()); // the repeats stopped
    EXPECT_FALSE(TrayMenuOffersSnooze());

    Tick(1000);
    EXPECT_EQ(CString(L"00:00:02"), Shown().Left(8));
    Tick(2000);
    EXPECT_TRUE(m_dlg->m_countdown.IsContinuousPlaying());
    EXPECT_EQ(1u, s_sounds.size());
    // The tray's Snooze puts it off five minutes.
    m_dlg->SendMessage(WM_COMMAND, ID_TRAY_SNOOZE);
    EXPECT_EQ(300000, m_dlg->m_countdown.RemainingMs());
    // A snooze counts down like any time: Stop pauses it, Reset gives the range again.
    Click(IDC_BTN_START_STOP);
    EXPECT_EQ(CString(L"00:05:00"), Shown().Left(8));
    Click(IDC_BTN_RESET);
    EXPECT_EQ(CString(L"00:00:10"), Shown().Left(8));
}

TEST_F(SnoozeAndZeroProgramTest, ANamedTimerIsSnoozedByName) {
    StoreEvent(0, 1);
    Open();
    CommandLineRequest tea;
    tea.name = L"Tea";
    tea.times = {2};
    ASSERT_TRUE(m_dlg->TakeRequest(tea));
    m_now += 2000;
    m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_TICK);
    const CNamedTimer* timer = m_dlg->m_namedTimers.m_list.Find(L"Tea");
    ASSERT_TRUE(timer->Countdown().IsContinuousPlaying());
    EXPECT_TRUE(TrayMenuOffersSnooze());
    ASSERT_TRUE(m_dlg->TakeRequest(Snooze(60, L"tea")));
    EXPECT_FALSE(timer->Countdown().IsContinuousPlaying());
    EXPECT_EQ(60000, timer->Countdown().RemainingMs());
    EXPECT_EQ(2, timer->GetSeconds()); // its time stays
}

TEST_F(SnoozeAndZeroProgramTest, TheProgramRunsOnceAtEachZeroAndAFailureIsTold) {
    StoreRange(1);
    StoreEvent(0, 1); // the sound alone, until Stop: a balloon can only be the failure's
    StoreAlert(L"RunAtZero_Path", ThisProgram().c_str());
    StoreAlert(L"RunAtZero_Arguments", L"--flag");
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(5000);
    EXPECT_TRUE(s_started.empty());
    s_balloons.clear();
    Tick(5000);
    ASSERT_EQ(1u, s_started.size());
    EXPECT_EQ(L"\"" + ThisProgram() + L"\" --flag", s_started[0]);
    ASSERT_EQ(1u, s_balloons.size());
    EXPECT_NE(std::wstring::npos, s_balloons[0].text.find(L"Could not run")) << s_balloons[0].text;
    Repeat();
    Repeat();
    EXPECT_EQ(1u, s_started.size()); // not at the repeats

    // Nothing set: nothing runs.
    StoreAlert(L"RunAtZero_Path", L"");
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    EXPECT_EQ(1u, s_started.size());
}

// A named timer with a program of its own runs that one at its zero, with no arguments (the
// settings' arguments are the settings' program's); a timer without one runs the settings'
// program. Each runs once at its zero, never at the repeats, told its own name.
TEST_F(SnoozeAndZeroProgramTest, ANamedTimerRunsItsOwnProgramElseTheSettingsOne) {
    StoreEvent(0, 1); // the sound, every second until Stop
    StoreAlert(L"RunAtZero_Path", ThisProgram().c_str());
    StoreAlert(L"RunAtZero_Arguments", L"--flag");
    wchar_t folder[MAX_PATH] = L"";
    ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, folder));
    const std::wstring own = std::wstring(folder) + L"vantora lock test.exe";
    const HANDLE file = ::CreateFileW(own.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ::CloseHandle(file);
    Open();
    const auto start = [this](const wchar_t* name, int seconds, const std::wstring& run) {
        CommandLineRequest request;
        request.name = name;
        request.times = {seconds};
        request.run = run;
        ASSERT_TRUE(m_dlg->TakeRequest(request));
    };
    start(L"Tea", 2, own);
    start(L"Eggs", 3, L"");
    EXPECT_EQ(own, m_dlg->m_namedTimers.m_list.Find(L"Tea")->ProgramAtZero());

    m_now += 2000;
    m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_TICK);
    ASSERT_EQ(1u, s_started.size());
    EXPECT_EQ(L"\"" + own + L"\"", s_started[0]);
    EXPECT_EQ(L"Tea", s_names[0]);

    m_now += 1000;
    m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_TICK);
    ASSERT_EQ(2u, s_started.size());
    EXPECT_EQ(L"\"" + ThisProgram() + L"\" --flag", s_started[1]);
    EXPECT_EQ(L"Eggs", s_names[1]);

    m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_REPEAT);
    m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_REPEAT);
    EXPECT_EQ(2u, s_started.size()); // not at the repeats
    ::DeleteFileW(own.c_str());
}
