// The setup program as a user meets it: run silently in a Wine prefix made anew for this suite,
// it installs Vantora into the user's profile, which the tests read back (files, shortcut,
// registry); the installed program is started, and the uninstaller removes what was installed
// and leaves the user's settings.
#include "acceptance/OutsideWindows.h"
#include "acceptance/ProgramProcess.h"
#include "app/RunningCopy.h"
#include "installer/CommandProcess.h"
#include "installer/UserProfile.h"
#include "installer/VersionResource.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>

#define VANTORA_WIDEN2(text) L##text
#define VANTORA_WIDEN(text) VANTORA_WIDEN2(text)

namespace {
const std::wstring kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vantora";
const std::wstring kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::wstring kAppPathKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vantora.exe";
const std::wstring kCompanyKey = L"Software\\Brisko Inc.";
const std::wstring kSettingsKey = kCompanyKey + L"\\Vantora";
const std::wstring kRangeKey = kSettingsKey + L"\\TimerSettings\\TimerRangeOptions";
const wchar_t kRangeIndexName[] = L"TimerRangeOptions_TimerRange_ComboIndex";

// A fresh Wine process can take a while on a busy machine; nothing else should come near.
constexpr DWORD kRunLimitMs = 120000;
constexpr DWORD kWindowLimitMs = 30000;
// The exit code of a setup program or uninstaller that stopped before doing its work.
constexpr DWORD kSetupAborted = 2;
// The Help menu's About command of the main window.
constexpr WPARAM kAboutCommand = 1014;
// The main window's Start/Stop button.
constexpr int kStartStop = 1108;

std::wstring ProjectVersion() {
    return VANTORA_WIDEN(VANTORA_VERSION);
}
std::wstring SetupPath() {
    return BuildMachinePath(VANTORA_SETUP_PATH);
}
std::wstring OlderSetupPath() {
    return BuildMachinePath(VANTORA_OLDER_SETUP_PATH);
}

std::wstring InstallFolder() {
    return UserFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\Vantora";
}
std::wstring InstalledProgram() {
    return InstallFolder() + L"\\Vantora.exe";
}
std::wstring InstalledGuide() {
    return InstallFolder() + L"\\USER_GUIDE.md";
}
std::wstring InstalledUninstaller() {
    return InstallFolder() + L"\\Uninstall.exe";
}
std::wstring Shortcut() {
    return UserFolder(CSIDL_PROGRAMS) + L"\\Vantora.lnk";
}
std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

DWORD RunSetup(const std::wstring& setup, const std::wstring& arguments) {
    return RunToEnd(Quoted(setup) + L" /S" + (arguments.empty() ? L"" : L" " + arguments),
                    kRunLimitMs);
}

DWORD RunQuietUninstall() {
    std::optional<std::wstring> command = ReadUserString(kUninstallKey, L"QuietUninstallString");
    if (!command)
        return STILL_ACTIVE;
    return RunToEnd(*command, kRunLimitMs);
}

bool InOwnPrefix(std::wstring& prefix) {
    wchar_t buffer[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"WINEPREFIX", buffer, MAX_PATH);
    prefix = buffer;
    std::wstring expected = VANTORA_WIDEN(VANTORA_INSTALLER_WINEPREFIX);
    while (!prefix.empty() && prefix.back() == L'/')
        prefix.pop_back();
    return !prefix.empty() && prefix == expected;
}

// What the setup program may have left, removed by hand so that every test starts from a user
// who never installed Vantora.
void RemoveEverythingInstalled() {
    for (const std::wstring& file :
         {InstalledProgram(), InstalledGuide(), InstalledUninstaller(), Shortcut()})
        DeleteFileW(file.c_str());
    RemoveDirectoryW(InstallFolder().c_str());
    DeleteUserValue(kRunKey, L"Vantora");
    DeleteUserTree(kAppPathKey);
    DeleteUserTree(kUninstallKey);
    DeleteUserTree(kCompanyKey);
}

class InstallerTest : public testing::Test {
protected:
    void SetUp() override {
        std::wstring prefix;
        ASSERT_TRUE(InOwnPrefix(prefix))
            << "runs only in its own Wine prefix " << VANTORA_INSTALLER_WINEPREFIX
            << " (scripts/in-fresh-prefix makes it), since it installs into the user's profile; "
               "WINEPREFIX is "
            << testing::PrintToString(prefix);
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        m_comStarted = true;
        RemoveEverythingInstalled();
    }

    void TearDown() override {
        RemoveEverythingInstalled();
        if (m_comStarted)
            CoUninitialize();
    }

    static void ExpectInstalledFiles() {
        std::optional<std::string> program = FileBytes(InstalledProgram());
        ASSERT_TRUE(program) << "no " << testing::PrintToString(InstalledProgram());
        EXPECT_TRUE(*program == FileBytes(BuildMachinePath(VANTORA_EXE_PATH)))
            << "the installed Vantora.exe is not the packaged one";
        EXPECT_EQ(FileBytes(BuildMachinePath(VANTORA_GUIDE_PATH)), FileBytes(InstalledGuide()));
        EXPECT_TRUE(PathExists(InstalledUninstaller()));
        EXPECT_TRUE(SamePath(InstalledProgram(), ShortcutTarget(Shortcut())))
            << "the Start-menu shortcut points at "
            << testing::PrintToString(ShortcutTarget(Shortcut()));
        // "vantora" alone in the Run box and with "start" finds the program.
        EXPECT_TRUE(SamePath(InstalledProgram(), ReadUserString(kAppPathKey, L"").value_or(L"")));
        EXPECT_TRUE(SamePath(InstallFolder(), ReadUserString(kAppPathKey, L"Path").value_or(L"")));
    }

    static void ExpectUninstallEntry(const std::wstring& version) {
        struct Text {
            const wchar_t* name;
            std::wstring expected;
        };
        const Text texts[] = {
            {L"DisplayName", L"Vantora"},
            {L"DisplayVersion", version},
            {L"Publisher", L"Brisko Inc."},
            {L"DisplayIcon", InstalledProgram() + L",0"},
            {L"InstallLocation", InstallFolder()},
            {L"UninstallString", Quoted(InstalledUninstaller())},
            {L"QuietUninstallString", Quoted(InstalledUninstaller()) + L" /S"},
        };
        for (const Text& text : texts) {
            SCOPED_TRACE(testing::Message() << "value " << testing::PrintToString(text.name));
            std::optional<std::wstring> value = ReadUserString(kUninstallKey, text.name);
            ASSERT_TRUE(value);
            EXPECT_TRUE(SamePath(text.expected, *value)) << testing::PrintToString(*value);
        }
        // The size in KiB of what was installed, give or take the rounding of each file.
        unsigned long long bytes = 0;
        for (const std::wstring& file :
             {InstalledProgram(), InstalledGuide(), InstalledUninstaller()})
            bytes += FileBytes(file).value_or("").size();
        std::optional<DWORD> size = ReadUserNumber(kUninstallKey, L"EstimatedSize");
        ASSERT_TRUE(size);
        EXPECT_GE(*size, bytes / 1024);
        EXPECT_LE(*size, bytes / 1024 + 3);
    }

    static void ExpectNothingInstalled() {
        for (const std::wstring& path : {InstalledProgram(), InstalledGuide(),
                                         InstalledUninstaller(), InstallFolder(), Shortcut()})
            EXPECT_FALSE(PathExists(path)) << "left behind: " << testing::PrintToString(path);
        EXPECT_FALSE(ReadUserString(kRunKey, L"Vantora"));
        EXPECT_FALSE(UserKeyExists(kAppPathKey));
        EXPECT_FALSE(UserKeyExists(kUninstallKey));
    }

    // Starts the installed program and waits for its main window; hidden in the tray when asked.
    static HWND StartInstalled(CProgramProcess& program, bool inTray) {
        if (testing::AssertionResult started = program.Start(InstalledProgram()); !started) {
            ADD_FAILURE() << started.message();
            return nullptr;
        }
        HWND main = nullptr;
        WaitUntil(
            [&] {
                return (main = FindProcessWindow(program.Id(), L"#32770", L"Vantora")) != nullptr;
            },
            kWindowLimitMs);
        if (main && inTray) {
            PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, kWindowLimitMs))
                << "minimising did not hide the window into the tray";
        }
        return main;
    }

private:
    bool m_comStarted = false;
};

TEST_F(InstallerTest, InstallsSilentlyAndTheUninstallerLeavesOnlyTheSettings) {
    ASSERT_EQ(0u, RunSetup(SetupPath(), L"/STARTATLOGON=yes"));
    ExpectInstalledFiles();
    ExpectUninstallEntry(ProjectVersion());
    EXPECT_EQ(Quoted(InstalledProgram()), ReadUserString(kRunKey, L"Vantora").value_or(L""));

    // A new user: no settings until the program has closed once.
    ASSERT_FALSE(UserKeyExists(kSettingsKey));
    CProgramProcess program;
    ASSERT_TRUE(program.Start(InstalledProgram()));
    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (main = FindProcessWindow(program.Id(), L"#32770", L"Vantora")) != nullptr; },
        kWindowLimitMs))
        << "the installed program showed no main window";

    // Uninstalled while it runs: the program is asked to close and stores its settings as at any
    // close; it is not ended by force (that would leave no settings and exit code 1).
    ASSERT_EQ(0u, RunQuietUninstall());
    ASSERT_TRUE(program.WaitForExit(kWindowLimitMs)) << "the uninstaller left the program running";
    EXPECT_EQ(0u, program.ExitCode());
    ExpectNothingInstalled();
    EXPECT_TRUE(ReadUserNumber(kRangeKey, kRangeIndexName))
        << "the settings the program stored when it closed are gone";
}

// The setup program tells its product, maker and version in its version resource, as Explorer
// shows them, the version being the project's.
TEST_F(InstallerTest, TheSetupProgramCarriesTheProjectVersion) {
    std::optional<CVersionResource> resource = CVersionResource::Of(SetupPath());
    ASSERT_TRUE(resource);
    EXPECT_EQ(ProjectVersion(), resource->Text(L"ProductVersion"));
    EXPECT_EQ(ProjectVersion() + L".0", resource->Text(L"FileVersion"));
    EXPECT_EQ(L"Vantora", resource->Text(L"ProductName"));
    EXPECT_EQ(L"Brisko Inc.", resource->Text(L"CompanyName"));
    EXPECT_EQ(ProjectVersion() + L".0", resource->FixedProductVersion());
}

// A program that cannot end now (its About box is open) is waited for, never ended by force: the
// silent uninstaller gives up and removes nothing. The program is left whole, taking requests
// under its name, and the uninstaller run again once the box is closed closes it.
TEST_F(InstallerTest, TheSilentUninstallerGivesUpOnAProgramThatDoesNotEnd) {
    ASSERT_EQ(0u, RunSetup(SetupPath(), L""));
    CProgramProcess program;
    ASSERT_TRUE(program.Start(InstalledProgram()));
    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (main = FindProcessWindow(program.Id(), L"#32770", L"Vantora")) != nullptr; },
        kWindowLimitMs));
    PostMessageW(main, WM_COMMAND, kAboutCommand, 0);
    HWND about = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return (about = FindProcessWindow(program.Id(), L"#32770", L"About Vantora")) !=
                   nullptr;
        },
        kWindowLimitMs));

    EXPECT_EQ(kSetupAborted, RunQuietUninstall());
    EXPECT_TRUE(program.IsRunning()) << "the uninstaller ended the program";
    EXPECT_TRUE(PathExists(InstalledProgram()));
    EXPECT_TRUE(PathExists(InstalledUninstaller()));
    EXPECT_TRUE(PathExists(Shortcut()));
    EXPECT_TRUE(UserKeyExists(kUninstallKey));
    EXPECT_NE(nullptr, CRunningCopy::FindRequestWindow())
        << "the program no longer takes requests under its name";

    PostMessageW(about, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }, kWindowLimitMs));
    EXPECT_EQ(0u, RunQuietUninstall());
    ASSERT_TRUE(program.WaitForExit(kWindowLimitMs)) << "asked again, the program did not close";
    EXPECT_EQ(0u, program.ExitCode());
    ExpectNothingInstalled();
}

// An update and an uninstall close the running program however the user left it: shown, or
// hidden in the tray (then its main window is no top-level window to be found). It closes as at
// any close, storing its settings, and exits by itself; nothing of the earlier files stays.
struct RunningCase {
    bool inTray;
    bool uninstall;
};

void PrintTo(const RunningCase& c, std::ostream* out) {
    *out << (c.uninstall ? "uninstall" : "update") << " with the program "
         << (c.inTray ? "hidden in the tray" : "shown");
}

class InstallerRunningProgramTest : public InstallerTest,
                                    public testing::WithParamInterface<RunningCase> {};

TEST_P(InstallerRunningProgramTest, ClosesTheRunningProgram) {
    const RunningCase& c = GetParam();
    ASSERT_EQ(0u, RunSetup(c.uninstall ? SetupPath() : OlderSetupPath(), L""));
    ASSERT_FALSE(UserKeyExists(kSettingsKey));
    CProgramProcess program;
    ASSERT_NE(nullptr, StartInstalled(program, c.inTray))
        << "the installed program showed no window";

    if (c.uninstall) {
        ASSERT_EQ(0u, RunQuietUninstall());
        ExpectNothingInstalled();
    } else {
        ASSERT_EQ(0u, RunSetup(SetupPath(), L""));
        ExpectInstalledFiles();
        ExpectUninstallEntry(ProjectVersion());
    }
    ASSERT_TRUE(program.WaitForExit(kWindowLimitMs)) << "the program was left running";
    EXPECT_EQ(0u, program.ExitCode()) << "the program did not end as at a close";
    EXPECT_TRUE(ReadUserNumber(kRangeKey, kRangeIndexName))
        << "the program did not store its settings as it closed";
}

INSTANTIATE_TEST_SUITE_P(States, InstallerRunningProgramTest,
                         testing::Values(RunningCase{false, false}, RunningCase{true, false},
                                         RunningCase{false, true}, RunningCase{true, true}));

// A file that cannot be written or removed (here one held open by another program) stops the
// setup program or the uninstaller with exit code 2: an update leaves the entry of the earlier
// version, an uninstall keeps its entry and files for another try. Neither reports success.
struct LockedFileCase {
    const char* what;
    bool uninstall;
    std::wstring (*file)();
};

void PrintTo(const LockedFileCase& c, std::ostream* out) {
    *out << c.what;
}

class InstallerLockedFileTest : public InstallerTest,
                                public testing::WithParamInterface<LockedFileCase> {};

TEST_P(InstallerLockedFileTest, FailsRatherThanSkipTheFile) {
    const LockedFileCase& c = GetParam();
    ASSERT_EQ(0u, RunSetup(OlderSetupPath(), L""));
    HANDLE held = CreateFileW(c.file().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    const DWORD exitCode = c.uninstall ? RunQuietUninstall() : RunSetup(SetupPath(), L"");
    CloseHandle(held);

    EXPECT_EQ(kSetupAborted, exitCode);
    EXPECT_TRUE(PathExists(c.file()));
    EXPECT_EQ(VANTORA_WIDEN(VANTORA_OLDER_VERSION),
              ReadUserString(kUninstallKey, L"DisplayVersion").value_or(L""));
    if (c.uninstall) {
        EXPECT_TRUE(PathExists(InstalledUninstaller())) << "nothing left to try again with";
        EXPECT_TRUE(PathExists(Shortcut()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, InstallerLockedFileTest,
    testing::Values(LockedFileCase{"update, Vantora.exe held", false, InstalledProgram},
                    LockedFileCase{"update, USER_GUIDE.md held", false, InstalledGuide},
                    LockedFileCase{"uninstall, Vantora.exe held", true, InstalledProgram},
                    LockedFileCase{"uninstall, USER_GUIDE.md held", true, InstalledGuide}));

// Setup writes only into an empty or new folder or the earlier installation's: elsewhere it
// would overwrite, and its uninstaller later delete, files it did not put there.
class InstallerFolderTest : public InstallerTest {
protected:
    void TearDown() override {
        for (const std::wstring& folder : {OtherFolder(), InstallFolder()}) {
            for (const wchar_t* name :
                 {L"\\Vantora.exe", L"\\USER_GUIDE.md", L"\\Uninstall.exe", L"\\notes.txt"})
                DeleteFileW((folder + name).c_str());
            RemoveDirectoryW(folder.c_str());
        }
        InstallerTest::TearDown();
    }

    static std::wstring OtherFolder() { return UserFolder(CSIDL_LOCAL_APPDATA) + L"\\My Tools"; }

    static bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        BOOL ok =
            WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        return ok && written == bytes.size();
    }
};

TEST_F(InstallerFolderTest, RefusesAFolderThatHoldsFilesItDidNotInstall) {
    const std::string theirs = "somebody else's file";
    for (const wchar_t* name : {L"Uninstall.exe", L"USER_GUIDE.md", L"notes.txt"}) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(name)));
        const std::wstring file = OtherFolder() + L"\\" + name;
        ASSERT_TRUE(CreateDirectoryW(OtherFolder().c_str(), nullptr) ||
                    GetLastError() == ERROR_ALREADY_EXISTS);
        ASSERT_TRUE(WriteFileBytes(file, theirs));
        EXPECT_EQ(kSetupAborted, RunSetup(SetupPath(), L"/D=" + OtherFolder()));
        EXPECT_EQ(theirs, FileBytes(file).value_or(""));
        EXPECT_FALSE(PathExists(OtherFolder() + L"\\Vantora.exe"));
        EXPECT_FALSE(UserKeyExists(kUninstallKey));
        DeleteFileW(file.c_str());
    }
    // An empty folder is taken.
    EXPECT_EQ(0u, RunSetup(SetupPath(), L"/D=" + OtherFolder()));
    EXPECT_TRUE(PathExists(OtherFolder() + L"\\Vantora.exe"));
}

// An update goes into the earlier installation's folder, whatever the user put there, and the
// size it records is that of the installed files alone.
TEST_F(InstallerFolderTest, AnUpdateTakesTheEarlierFolderAndCountsOnlyItsOwnFiles) {
    ASSERT_EQ(0u, RunSetup(OlderSetupPath(), L""));
    const std::wstring notes = InstallFolder() + L"\\notes.txt";
    ASSERT_TRUE(WriteFileBytes(notes, std::string(512 * 1024, 'n')));
    ASSERT_EQ(0u, RunSetup(SetupPath(), L""));
    ExpectInstalledFiles();
    ExpectUninstallEntry(ProjectVersion());

    // The uninstaller removes what was installed and leaves the user's file and its folder.
    ASSERT_EQ(0u, RunQuietUninstall());
    EXPECT_TRUE(PathExists(notes));
    EXPECT_FALSE(PathExists(InstalledProgram()));
}

// An update into another folder takes the earlier installation away first: no copy is left
// behind without an entry to remove it.
TEST_F(InstallerFolderTest, AnUpdateIntoAnotherFolderRemovesTheEarlierInstallation) {
    ASSERT_EQ(0u, RunSetup(OlderSetupPath(), L""));
    ASSERT_EQ(0u, RunSetup(SetupPath(), L"/D=" + OtherFolder()));
    for (const std::wstring& path :
         {InstalledProgram(), InstalledGuide(), InstalledUninstaller(), InstallFolder()})
        EXPECT_FALSE(PathExists(path)) << "left behind: " << testing::PrintToString(path);
    const std::wstring program = OtherFolder() + L"\\Vantora.exe";
    EXPECT_TRUE(PathExists(program));
    EXPECT_TRUE(
        SamePath(OtherFolder(), ReadUserString(kUninstallKey, L"InstallLocation").value_or(L"")));
    EXPECT_TRUE(SamePath(program, ShortcutTarget(Shortcut())));
    EXPECT_TRUE(SamePath(program, ReadUserString(kAppPathKey, L"").value_or(L"")));
}

// The App Paths entry makes the bare name work as a command: `start vantora 10s` starts the
// installed program with its arguments, and it counts the ten seconds down.
TEST_F(InstallerTest, StartFindsVantoraByItsName) {
    ASSERT_EQ(0u, RunSetup(SetupPath(), L""));
    // Wine's shell looks a name up only in the machine's App Paths; Windows looks in the user's
    // first. The user's entry, as setup wrote it, is copied there for this test alone.
    const std::optional<std::wstring> program = ReadUserString(kAppPathKey, L"");
    const std::optional<std::wstring> folder = ReadUserString(kAppPathKey, L"Path");
    ASSERT_TRUE(program && folder);
    struct MachineEntry {
        MachineEntry(const std::wstring& program, const std::wstring& folder) {
            RegSetKeyValueW(HKEY_LOCAL_MACHINE, kAppPathKey.c_str(), nullptr, REG_SZ,
                            program.c_str(), static_cast<DWORD>((program.size() + 1) * 2));
            RegSetKeyValueW(HKEY_LOCAL_MACHINE, kAppPathKey.c_str(), L"Path", REG_SZ,
                            folder.c_str(), static_cast<DWORD>((folder.size() + 1) * 2));
        }
        ~MachineEntry() { RegDeleteTreeW(HKEY_LOCAL_MACHINE, kAppPathKey.c_str()); }
    } machineEntry(*program, *folder);

    CCommandProcess start;
    ASSERT_TRUE(start.Start(L"start.exe vantora 10s"));
    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (main = FindWindowW(L"#32770", L"Vantora")) != nullptr; },
                          kWindowLimitMs))
        << "start did not start Vantora by its name";
    DWORD processId = 0;
    GetWindowThreadProcessId(main, &processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId);
    ASSERT_NE(nullptr, process);
    wchar_t image[MAX_PATH] = L"";
    DWORD imageChars = MAX_PATH;
    QueryFullProcessImageNameW(process, 0, image, &imageChars);
    EXPECT_TRUE(SamePath(InstalledProgram(), image)) << testing::PrintToString(std::wstring(image));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(FindDescendant(main, kStartStop)) == L"Stop"; },
                          kWindowLimitMs))
        << "no countdown runs";
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, kWindowLimitMs));
    CloseHandle(process);
}

// Whether Vantora starts at log-on, as chosen on the silent setup's command line.
struct LogOnCase {
    const wchar_t* arguments;
    DWORD exitCode;
    bool installed;
    bool startsAtLogOn;
};

void PrintTo(const LogOnCase& c, std::ostream* out) {
    *out << "setup /S " << testing::PrintToString(std::wstring(c.arguments));
}

class InstallerLogOnTest : public InstallerTest, public testing::WithParamInterface<LogOnCase> {};

TEST_P(InstallerLogOnTest, FollowsTheCommandLine) {
    const LogOnCase& c = GetParam();
    EXPECT_EQ(c.exitCode, RunSetup(SetupPath(), c.arguments));
    EXPECT_EQ(c.installed, PathExists(InstalledProgram()));
    EXPECT_EQ(c.installed, UserKeyExists(kUninstallKey));
    EXPECT_EQ(c.startsAtLogOn, ReadUserString(kRunKey, L"Vantora").has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Choices, InstallerLogOnTest,
    testing::Values(LogOnCase{L"", 0, true, false}, LogOnCase{L"/STARTATLOGON=no", 0, true, false},
                    LogOnCase{L"/STARTATLOGON=yes", 0, true, true},
                    LogOnCase{L"/STARTATLOGON=sometimes", kSetupAborted, false, false}));

TEST_F(InstallerTest, AnUpdateKeepsTheSettingsAndTheLogOnChoice) {
    ASSERT_EQ(0u, RunSetup(OlderSetupPath(), L"/STARTATLOGON=yes"));
    ASSERT_EQ(VANTORA_WIDEN(VANTORA_OLDER_VERSION),
              ReadUserString(kUninstallKey, L"DisplayVersion").value_or(L""));
    ASSERT_TRUE(WriteUserNumber(kRangeKey, kRangeIndexName, 4));

    ASSERT_EQ(0u, RunSetup(SetupPath(), L""));
    ExpectInstalledFiles();
    ExpectUninstallEntry(ProjectVersion());
    EXPECT_EQ(Quoted(InstalledProgram()), ReadUserString(kRunKey, L"Vantora").value_or(L""));
    EXPECT_EQ(4u, ReadUserNumber(kRangeKey, kRangeIndexName).value_or(0));

    // An update may also change the choice.
    ASSERT_EQ(0u, RunSetup(SetupPath(), L"/STARTATLOGON=no"));
    EXPECT_FALSE(ReadUserString(kRunKey, L"Vantora"));
    EXPECT_EQ(4u, ReadUserNumber(kRangeKey, kRangeIndexName).value_or(0));
}

TEST_F(InstallerTest, TheSilentUninstallKeepsTheSettings) {
    ASSERT_EQ(0u, RunSetup(SetupPath(), L"/STARTATLOGON=yes"));
    ASSERT_TRUE(WriteUserNumber(kRangeKey, kRangeIndexName, 7));
    ASSERT_EQ(0u, RunQuietUninstall());
    ExpectNothingInstalled();
    EXPECT_EQ(7u, ReadUserNumber(kRangeKey, kRangeIndexName).value_or(0));
}

// The uninstaller run as from the list of installed programs, with its pages: the user clicks
// Uninstall, answers the question about the settings, and closes it at the end.
// With the program running hidden in the tray, the settings it stores as it closes must not
// outlive an answer of Yes: it is closed before anything is removed.
struct SettingsAnswer {
    int button;
    bool settingsKept;
    bool programInTray = false;
};

void PrintTo(const SettingsAnswer& answer, std::ostream* out) {
    *out << (answer.button == IDYES ? "Yes" : "No")
         << (answer.programInTray ? ", the program running in the tray" : "");
}

class InstallerSettingsAnswerTest : public InstallerTest,
                                    public testing::WithParamInterface<SettingsAnswer> {
protected:
    // A visible dialog of the uninstaller (its captions begin with "Vantora Uninstall").
    static bool IsUninstallerDialog(HWND window) {
        return IsWindowVisible(window) && TextOf(window).rfind(L"Vantora Uninstall", 0) == 0;
    }

    // Its wizard: the dialog with the page buttons Back, Next (or Uninstall, Close), Cancel.
    static HWND UninstallerWindow() {
        for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
             box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
            if (IsUninstallerDialog(box) && FindDescendant(box, IDOK) &&
                FindDescendant(box, IDCANCEL))
                return box;
        }
        return nullptr;
    }

    // Its question: a message box with Yes and No.
    static HWND SettingsQuestion() {
        for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
             box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
            if (IsUninstallerDialog(box) && FindDescendant(box, IDYES) && FindDescendant(box, IDNO))
                return box;
        }
        return nullptr;
    }

    // For a failure's message: what dialogs are on the screen instead.
    static std::string VisibleDialogs() {
        std::string captions;
        for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
             box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
            if (IsWindowVisible(box))
                captions += testing::PrintToString(TextOf(box)) + " ";
        }
        return captions.empty() ? "none" : captions;
    }

    static bool ButtonSays(HWND parent, int id, const wchar_t* text) {
        HWND button = FindDescendant(parent, id);
        return button && IsWindowEnabled(button) && TextOf(button).find(text) != std::wstring::npos;
    }

    // Starts the uninstaller as "Apps" does and clicks Uninstall on its first page; its window.
    static void StartUninstallingFromThePages(CCommandProcess& uninstaller, HWND& window) {
        std::optional<std::wstring> command = ReadUserString(kUninstallKey, L"UninstallString");
        ASSERT_TRUE(command);
        ASSERT_TRUE(uninstaller.Start(*command));
        ASSERT_TRUE(
            WaitUntil([&] { return (window = UninstallerWindow()) != nullptr; }, kWindowLimitMs))
            << "no uninstaller window; dialogs shown: " << VisibleDialogs();
        ASSERT_TRUE(
            WaitUntil([&] { return ButtonSays(window, IDOK, L"Uninstall"); }, kWindowLimitMs))
            << "no Uninstall button on the first page";
        PostClick(FindDescendant(window, IDOK));
    }
};

TEST_P(InstallerSettingsAnswerTest, AsksWhetherToRemoveTheSettings) {
    const SettingsAnswer& answer = GetParam();
    ASSERT_EQ(0u, RunSetup(SetupPath(), L"/STARTATLOGON=yes"));
    ASSERT_TRUE(WriteUserNumber(kRangeKey, kRangeIndexName, 7));
    CProgramProcess program;
    if (answer.programInTray) {
        ASSERT_NE(nullptr, StartInstalled(program, true));
    }
    CCommandProcess uninstaller;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartUninstallingFromThePages(uninstaller, window));

    HWND question = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (question = SettingsQuestion()) != nullptr; }, kWindowLimitMs))
        << "the uninstaller did not ask about the settings";
    PostClick(FindDescendant(question, answer.button));

    ASSERT_TRUE(WaitUntil([&] { return ButtonSays(window, IDOK, L"Close"); }, kRunLimitMs))
        << "the uninstaller did not come to its end";
    PostClick(FindDescendant(window, IDOK));
    ASSERT_TRUE(uninstaller.WaitForEnd(kRunLimitMs));
    EXPECT_EQ(0u, uninstaller.ExitCode());
    if (answer.programInTray) {
        ASSERT_TRUE(program.WaitForExit(kWindowLimitMs)) << "the program was left running";
        EXPECT_EQ(0u, program.ExitCode());
    }

    ExpectNothingInstalled();
    EXPECT_EQ(answer.settingsKept, UserKeyExists(kSettingsKey));
    // The company key goes with the settings when nothing else of the company is in it.
    EXPECT_EQ(answer.settingsKept, UserKeyExists(kCompanyKey));
}

INSTANTIATE_TEST_SUITE_P(Answers, InstallerSettingsAnswerTest,
                         testing::Values(SettingsAnswer{IDYES, false}, SettingsAnswer{IDNO, true},
                                         SettingsAnswer{IDYES, false, true}));

class InstallerPagesTest : public InstallerSettingsAnswerTest {
protected:
    // A message box of the uninstaller whose text holds these words.
    static HWND MessageSaying(const wchar_t* words) {
        for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
             box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
            if (IsUninstallerDialog(box) &&
                TextOf(FindDescendant(box, 0xFFFF)).find(words) != std::wstring::npos)
                return box;
        }
        return nullptr;
    }
};

// Run from its pages, an uninstaller that cannot remove a file says which in a message box and
// stops there, with exit code 2 and its entry kept.
TEST_F(InstallerPagesTest, TheUninstallerSaysWhichFileItCouldNotRemove) {
    ASSERT_EQ(0u, RunSetup(SetupPath(), L""));
    HANDLE held = CreateFileW(InstalledProgram().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    CCommandProcess uninstaller;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartUninstallingFromThePages(uninstaller, window));

    HWND message = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (message = MessageSaying(L"could not remove")) != nullptr; },
                          kWindowLimitMs))
        << "no message about the file; dialogs shown: " << VisibleDialogs();
    EXPECT_NE(std::wstring::npos, TextOf(FindDescendant(message, 0xFFFF)).find(L"Vantora.exe"));
    PostMessageW(message, WM_COMMAND, IDOK, 0);

    // Stopped, it does not offer its Close button: it is left with Cancel.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return TextOf(FindDescendant(window, IDOK)).find(L"Close") != std::wstring::npos &&
                   !IsWindowEnabled(FindDescendant(window, IDOK)) &&
                   ButtonSays(window, IDCANCEL, L"Cancel");
        },
        kRunLimitMs))
        << "the uninstaller did not stop; its buttons say "
        << testing::PrintToString(TextOf(FindDescendant(window, IDOK))) << " and "
        << testing::PrintToString(TextOf(FindDescendant(window, IDCANCEL)))
        << "; dialogs shown: " << VisibleDialogs();
    PostClick(FindDescendant(window, IDCANCEL));
    ASSERT_TRUE(uninstaller.WaitForEnd(kRunLimitMs));
    CloseHandle(held);
    EXPECT_EQ(kSetupAborted, uninstaller.ExitCode());
    EXPECT_TRUE(PathExists(InstalledProgram()));
    EXPECT_TRUE(UserKeyExists(kUninstallKey));
}
} // namespace
