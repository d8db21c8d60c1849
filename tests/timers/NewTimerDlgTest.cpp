// The New Timer dialog, run modal on its real template and driven as a user would: good input
// gives the request a command line would make, each wrong field is named and keeps the dialog
// open, Escape cancels.
#include "settings/MessageBoxCloser.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "timers/NewTimerDlg.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <functional>
#include <string>
#include <vector>

namespace {
const wchar_t kCaption[] = L"New Timer";

struct Fields {
    std::wstring name;
    std::wstring time;
    std::wstring message;
    std::wstring sound;
    std::wstring warning;
    std::wstring run;
};

// Thursday 15 January 2026, 17:00 local time: "until 17:30" is half an hour away.
SYSTEMTIME FiveInTheAfternoon() {
    SYSTEMTIME now{};
    now.wYear = 2026;
    now.wMonth = 1;
    now.wDay = 15;
    now.wDayOfWeek = 4;
    now.wHour = 17;
    return now;
}

std::wstring ThisProgram() {
    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::wstring FolderOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring CurrentFolder() {
    wchar_t folder[MAX_PATH] = L"";
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    return folder;
}

void Type(HWND dialog, int id, const std::wstring& text) {
    ::SetDlgItemTextW(dialog, id, text.c_str());
}

// A first step for the driver: once the dialog shows, `box` is it and `action` acts on it. The
// dialog has no owner here, so the driver is told of it to cancel it should a later step fail.
CModalDriver::Step OnceOpen(CModalDriver& driver, HWND& box, std::function<void()> action) {
    return [&driver, &box, action] {
        box = FindThreadWindow(L"#32770", kCaption);
        if (!box)
            return false;
        driver.Watch(box);
        action();
        return true;
    };
}

// The dialog is opened, the fields typed in, OK pressed; `afterOk` looks at the dialog then.
struct DialogRun {
    INT_PTR result = -1;
    CommandLineRequest request;
    std::vector<SeenMessageBox> boxes;
    bool openAfterOk = false;
    int focusedAfterOk = 0;
    bool timedOut = false;
};

DialogRun TypeAndPressOk(const Fields& fields) {
    DialogRun run;
    CNewTimerDlg dialog;
    dialog.m_now = FiveInTheAfternoon;
    CMessageBoxCloser boxes;
    CModalDriver driver;
    HWND box = nullptr;
    driver
        .Then(OnceOpen(driver, box,
                       [&] {
                           Type(box, IDC_NEWTIMER_NAME, fields.name);
                           Type(box, IDC_NEWTIMER_TIME, fields.time);
                           Type(box, IDC_NEWTIMER_MESSAGE, fields.message);
                           Type(box, IDC_NEWTIMER_SOUND, fields.sound);
                           Type(box, IDC_NEWTIMER_WARNING, fields.warning);
                           Type(box, IDC_NEWTIMER_RUN, fields.run);
                           ::SendMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                       }))
        // Under Wine the activation comes back to the dialog from the X server, a little after
        // the message box is gone; the focus is read once it has.
        .Then([&] { return !::IsWindow(box) || ::GetForegroundWindow() == box; })
        .Then([&] {
            run.openAfterOk = ::IsWindow(box) && ::IsWindowVisible(box);
            run.focusedAfterOk = ::GetDlgCtrlID(::GetFocus());
            if (run.openAfterOk)
                ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
    run.result = dialog.DoModal();
    run.request = dialog.GetRequest();
    run.boxes = boxes.Seen();
    run.timedOut = driver.TimedOut();
    return run;
}
} // namespace

TEST(NewTimerDlgTest, GoodInputGivesTheRequestToStartTheNamedTimer) {
    const std::wstring sound = ThisProgram();
    // A program below the current folder, named by a path relative to it.
    const std::wstring current = CurrentFolder();
    const std::wstring program = ThisProgram();
    ASSERT_EQ(0u, program.find(current + L"\\")) << "the tests run from a folder above them";
    const struct Case {
        Fields fields;
        std::wstring name;
        int seconds;
        std::wstring message;
        std::wstring sound;
        int warnSeconds;
        std::wstring run;
    } cases[] = {
        {{L"  Tea ", L"4m", L"", L"", L""}, L"Tea", 240, L"", L"", -1},
        {{L"Parking", L"1:30", L" Feed the meter ", L"", L"30s"},
         L"Parking",
         90,
         L"Feed the meter",
         L"",
         30},
        {{L"Meeting", L"until 17:30", L"", sound, L"1m"}, L"Meeting", 1800, L"", sound, 60},
        {{L"Eggs", L"1 hour 10 min", L"", L"", L" "}, L"Eggs", 4200, L"", L"", -1},
        {{L"Lock", L"25m", L"", L"", L"", L"  " + sound + L" "},
         L"Lock",
         1500,
         L"",
         L"",
         -1,
         sound},
        {{L"Quoted", L"25m", L"", L"", L"", L"\"" + sound + L"\""},
         L"Quoted",
         1500,
         L"",
         L"",
         -1,
         sound},
        // Kept as the program it names now, not as a path of whatever folder is current later.
        {{L"Near", L"25m", L"", L"", L"", program.substr(current.size() + 1)},
         L"Near",
         1500,
         L"",
         L"",
         -1,
         program},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.fields.time));
        const DialogRun run = TypeAndPressOk(c.fields);
        EXPECT_FALSE(run.timedOut);
        EXPECT_TRUE(run.boxes.empty());
        ASSERT_EQ(IDOK, run.result);
        EXPECT_EQ(RequestCommand::Start, run.request.command);
        EXPECT_EQ(std::vector<int>{c.seconds}, run.request.times);
        EXPECT_EQ(c.name, run.request.name);
        EXPECT_EQ(c.message, run.request.message);
        EXPECT_EQ(c.sound, run.request.sound);
        EXPECT_EQ(c.warnSeconds, run.request.warnSeconds);
        EXPECT_EQ(c.run, run.request.run);
    }
}

// As the settings sheet does it: a message box names the field and what is wrong with it, the
// field gets the focus, and the dialog stays open for the user to mend it.
TEST(NewTimerDlgTest, EachWrongFieldIsNamedAndKeepsTheDialogOpen) {
    const Fields good{L"Tea", L"4m", L"", L"", L""};
    const struct Case {
        const char* what;
        Fields fields;
        int field;
        std::wstring named; // the start of the message
    } cases[] = {
        {"no name", {L"  ", L"4m"}, IDC_NEWTIMER_NAME, L"Name:"},
        {"name too long", {std::wstring(65, L'x'), L"4m"}, IDC_NEWTIMER_NAME, L"Name:"},
        {"name on two lines", {L"Tea\tCup", L"4m"}, IDC_NEWTIMER_NAME, L"Name:"},
        {"no time", {L"Tea", L""}, IDC_NEWTIMER_TIME, L"Time:"},
        {"no time at all", {L"Tea", L"soon"}, IDC_NEWTIMER_TIME, L"Time:"},
        {"two times", {L"Tea", L"4m 1:30"}, IDC_NEWTIMER_TIME, L"Time:"},
        {"a command", {L"Tea", L"stop"}, IDC_NEWTIMER_TIME, L"Time:"},
        {"an option", {L"Tea", L"4m --new"}, IDC_NEWTIMER_TIME, L"Time:"},
        {"out of range", {L"Tea", L"24:00:00"}, IDC_NEWTIMER_TIME, L"Time:"},
        {"message too long",
         {L"Tea", L"4m", std::wstring(201, L'm')},
         IDC_NEWTIMER_MESSAGE,
         L"Message:"},
        {"message on two lines", {L"Tea", L"4m", L"Hot\tnow"}, IDC_NEWTIMER_MESSAGE, L"Message:"},
        {"no such sound file",
         {L"Tea", L"4m", L"", L"C:\\no such folder\\tea.wav"},
         IDC_NEWTIMER_SOUND,
         L"Sound:"},
        {"warning no duration",
         {L"Tea", L"4m", L"", L"", L"soon"},
         IDC_NEWTIMER_WARNING,
         L"Warning:"},
        {"warning at a time of day",
         {L"Tea", L"4m", L"", L"", L"until 17:02"},
         IDC_NEWTIMER_WARNING,
         L"Warning:"},
        {"warning after zero", {L"Tea", L"4m", L"", L"", L"5m"}, IDC_NEWTIMER_WARNING, L"Warning:"},
        {"warning at zero", {L"Tea", L"4m", L"", L"", L"4m"}, IDC_NEWTIMER_WARNING, L"Warning:"},
        {"no such program",
         {L"Tea", L"4m", L"", L"", L"", L"C:\\no such folder\\lock.exe"},
         IDC_NEWTIMER_RUN,
         L"Run at zero: there is no program \"C:\\no such folder\\lock.exe\"."},
        {"a folder for a program",
         {L"Tea", L"4m", L"", L"", L"", FolderOf(ThisProgram())},
         IDC_NEWTIMER_RUN,
         L"Run at zero: \"" + FolderOf(ThisProgram()) + L"\" is a folder, not a program."},
        {"a program path over MAX_PATH",
         {L"Tea", L"4m", L"", L"", L"", L"C:\\" + std::wstring(MAX_PATH, L'r') + L".exe"},
         IDC_NEWTIMER_RUN,
         L"Run at zero: the path is longer than 259 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DialogRun run = TypeAndPressOk(c.fields);
        EXPECT_FALSE(run.timedOut);
        EXPECT_TRUE(run.openAfterOk);
        EXPECT_EQ(IDCANCEL, run.result);
        ASSERT_EQ(1u, run.boxes.size());
        EXPECT_EQ(0, run.boxes[0].text.Find(c.named.c_str())) << run.boxes[0].text.str();
        EXPECT_EQ(c.field, run.focusedAfterOk);
    }
    // The same dialog takes the good fields.
    EXPECT_EQ(IDOK, TypeAndPressOk(good).result);
}

TEST(NewTimerDlgTest, EscapeCancels) {
    CNewTimerDlg dialog;
    dialog.m_strName = L"Tea";
    dialog.m_strTime = L"4m";
    CModalDriver driver;
    driver.Then([&] {
        HWND box = FindThreadWindow(L"#32770", kCaption);
        if (!box)
            return false;
        HWND name = ::GetDlgItem(box, IDC_NEWTIMER_NAME);
        ::SetFocus(name);
        ::PostMessageW(name, WM_KEYDOWN, VK_ESCAPE, 1);
        ::PostMessageW(name, WM_KEYUP, VK_ESCAPE, 0xC0000001);
        return true;
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_TRUE(dialog.GetRequest().name.empty());
}

// Each Browse opens the same chooser as the Alerts page; the file chosen there is the timer's
// sound, or its program to run at zero.
TEST(NewTimerDlgTest, BrowseFillsItsFieldWithTheChosenFile) {
    const std::wstring file = ThisProgram();
    const struct Case {
        int button;
        const wchar_t* chooser;
        int field;
        std::wstring CommandLineRequest::*taken;
    } cases[] = {
        {IDC_NEWTIMER_BROWSE, L"Choose the Alert Sound", IDC_NEWTIMER_SOUND,
         &CommandLineRequest::sound},
        {IDC_NEWTIMER_RUN_BROWSE, L"Choose the Program to Run at Zero", IDC_NEWTIMER_RUN,
         &CommandLineRequest::run},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.chooser)));
        CNewTimerDlg dialog;
        dialog.m_strName = L"Tea";
        dialog.m_strTime = L"4m";
        CModalDriver driver;
        HWND box = nullptr;
        driver
            .Then(OnceOpen(driver, box,
                           [&] { ::PostMessageW(::GetDlgItem(box, c.button), BM_CLICK, 0, 0); }))
            .Then([&] {
                HWND chooser = FindThreadWindow(L"#32770", c.chooser);
                if (!chooser)
                    return false;
                // The file name field of the system's dialog, then its Open button.
                ::SetDlgItemTextW(chooser, cmb13, file.c_str());
                ::PostMessageW(chooser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(chooser, IDOK)));
                return true;
            })
            .Then([&] {
                if (FindThreadWindow(L"#32770", c.chooser) ||
                    WindowText(::GetDlgItem(box, c.field)).str() != file)
                    return false;
                ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                return true;
            });
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(file, dialog.GetRequest().*c.taken);
    }
}
