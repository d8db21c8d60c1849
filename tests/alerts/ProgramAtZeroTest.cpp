// The program run at zero: its command line, its environment and the moment in it, the paths that
// cannot run, and real starts of a small program that writes down what it was started with: the
// countdown's name and time in its environment only, never in its command line.
#include "alerts/ProgramAtZero.h"

#include "support/BuildMachinePath.h"
#include "support/EnvDumpRuns.h"
#include "support/WaveFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
long long FileTimeOf(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second,
                     WORD milliseconds = 0) {
    SYSTEMTIME time{year, month, 0, day, hour, minute, second, milliseconds};
    FILETIME file{};
    EXPECT_TRUE(SystemTimeToFileTime(&time, &file));
    return static_cast<long long>(
        ULARGE_INTEGER{{file.dwLowDateTime, file.dwHighDateTime}}.QuadPart);
}

// The strings of an environment block, in order.
std::vector<std::wstring> EntriesOf(const std::wstring& block) {
    std::vector<std::wstring> entries;
    size_t start = 0;
    while (start < block.size() && block[start] != L'\0') {
        const size_t end = block.find(L'\0', start);
        entries.push_back(block.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

Bytes ReadAll(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What the one run of the dump program wrote: its variables, its command line and its words.
EnvDumpRun ReadDump(const std::wstring& path) {
    const std::vector<EnvDumpRun> runs = ReadEnvDumpRuns(path);
    EXPECT_EQ(1u, runs.size()) << "runs of the dump program";
    return runs.empty() ? EnvDumpRun{} : runs.front();
}

// Starts processes as the system does and keeps a handle of the last one, so that the test can
// wait for it to end; the runner itself lets go of its own handles at once.
class StartWatch {
public:
    StartWatch() {
        s_started = nullptr;
        s_calls = 0;
        CProgramAtZero::s_pfnCreateProcess = Start;
    }
    ~StartWatch() {
        CProgramAtZero::s_pfnCreateProcess = ::CreateProcessW;
        if (s_started)
            CloseHandle(s_started);
        s_started = nullptr;
    }
    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;

    // The exit code of the last process started, once it has ended.
    DWORD WaitForExit() const {
        EXPECT_NE(nullptr, s_started);
        if (!s_started)
            return 0xFFFFFFFF;
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(s_started, 30000));
        DWORD code = 0xFFFFFFFF;
        GetExitCodeProcess(s_started, &code);
        return code;
    }
    int Calls() const { return s_calls; }
    DWORD Flags() const { return s_flags; }

private:
    static BOOL WINAPI Start(const wchar_t* application, wchar_t* commandLine,
                             SECURITY_ATTRIBUTES* processAttributes,
                             SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles,
                             DWORD flags, void* environment, const wchar_t* currentDirectory,
                             STARTUPINFOW* startup, PROCESS_INFORMATION* process) {
        ++s_calls;
        s_flags = flags;
        const BOOL started =
            CreateProcessW(application, commandLine, processAttributes, threadAttributes,
                           inheritHandles, flags, environment, currentDirectory, startup, process);
        if (started) {
            if (s_started)
                CloseHandle(s_started);
            DuplicateHandle(GetCurrentProcess(), process->hProcess, GetCurrentProcess(), &s_started,
                            SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, 0);
        }
        return started;
    }

    static inline HANDLE s_started = nullptr;
    static inline int s_calls = 0;
    static inline DWORD s_flags = 0;
};

const long long kEnded = FileTimeOf(2026, 12, 13, 14, 5, 0);
const wchar_t kEndedText[] = L"2026-12-13T14:05:00Z";

// The dump program copied into a scratch folder under a name with blanks and other scripts, and
// the file it writes to, made beforehand so that the folder takes it away again.
class ProgramAtZeroRun : public ::testing::Test {
protected:
    ProgramAtZeroRun()
        : m_program(m_folder.Write(L"Dump программа v2.exe",
                                   ReadAll(BuildMachinePath(VANTORA_ENVDUMP_PATH)))),
          m_output(m_folder.Write(L"what it saw.txt", Bytes())) {}

    CScratchFolder m_folder{false};
    std::wstring m_program;
    std::wstring m_output;
};
} // namespace

TEST(ProgramAtZero, TheMomentIsWrittenInUtcToTheSecond) {
    const struct {
        long long fileTime;
        const wchar_t* text;
    } cases[] = {
        {kEnded, kEndedText},
        {0, L"1601-01-01T00:00:00Z"},
        {FileTimeOf(2024, 2, 29, 23, 59, 59, 999), L"2024-02-29T23:59:59Z"},
        {FileTimeOf(2030, 1, 2, 3, 4, 5), L"2030-01-02T03:04:05Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, CProgramAtZero::IsoUtc(c.fileTime)) << c.fileTime;
}

TEST(ProgramAtZero, TheCommandLineIsTheQuotedPathAndTheArgumentsAlone) {
    const struct {
        const wchar_t* path;
        const wchar_t* arguments;
        const wchar_t* line;
    } cases[] = {
        {L"C:\\Tools\\lock.exe", L"", L"\"C:\\Tools\\lock.exe\""},
        {L"C:\\Program Files\\Log\\log.exe", L"--add \"tea break\"",
         L"\"C:\\Program Files\\Log\\log.exe\" --add \"tea break\""},
        {L"D:\\a b\\c.exe", L"-x", L"\"D:\\a b\\c.exe\" -x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, CProgramAtZero::CommandLineOf(c.path, c.arguments));
}

TEST(ProgramAtZero, TheEnvironmentIsTheCurrentOneWithTheCountdownsVariablesSortedByName) {
    const wchar_t current[] = L"=C:=C:\\Work\0Path=C:\\Windows\0vantora_timer_name=old\0"
                              L"ZETA=last\0VANTORA_TIMER_ENDED=old\0ALPHA=first\0";
    const std::vector<std::wstring> entries =
        EntriesOf(CProgramAtZero::EnvironmentBlock(current, L"Tea", kEndedText));
    const std::vector<std::wstring> expected = {
        L"=C:=C:\\Work",           L"ALPHA=first",
        L"Path=C:\\Windows",       L"VANTORA_TIMER_ENDED=2026-12-13T14:05:00Z",
        L"VANTORA_TIMER_NAME=Tea", L"ZETA=last"};
    EXPECT_EQ(expected, entries);
    const std::wstring block = CProgramAtZero::EnvironmentBlock(current, L"Tea", kEndedText);
    ASSERT_GE(block.size(), 2u);
    EXPECT_EQ(L'\0', block[block.size() - 1]);
    EXPECT_EQ(L'\0', block[block.size() - 2]);
}

// A name that held a string's end or a line break could add a variable of its own.
TEST(ProgramAtZero, ANameCannotAddAVariableOfItsOwn) {
    const wchar_t current[] = L"Path=C:\\Windows\0";
    const std::wstring forged(L"Tea\0Path=C:\\Evil\nX=1", 20);
    const std::vector<std::wstring> entries =
        EntriesOf(CProgramAtZero::EnvironmentBlock(current, forged, kEndedText));
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ(L"Path=C:\\Windows", entries[0]);
    EXPECT_EQ(L"VANTORA_TIMER_NAME=Tea?Path=C:\\Evil?X=1", entries[2]);
}

TEST(ProgramAtZero, APathThatCannotRunIsNamedWithItsFault) {
    CScratchFolder folder(false);
    const std::wstring file = folder.Write(L"tool.exe", Bytes{'M', 'Z'});
    using Fault = CProgramAtZero::PathFault;
    const struct {
        std::wstring path;
        std::optional<Fault> fault;
        const wchar_t* text; // part of what the page says
    } cases[] = {
        {file, std::nullopt, L""},
        {folder.Missing(L"gone.exe"), Fault::Missing, L"cannot be found"},
        {L"", Fault::Missing, L"cannot be found"},
        {folder.Path(), Fault::Folder, L"is a folder"},
        {L"C:\\" + std::wstring(CProgramAtZero::kMaxPathChars - 2, L'a'), Fault::TooLong,
         L"longer than 259 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path.size() << " characters");
        EXPECT_EQ(c.fault, CProgramAtZero::FaultOf(c.path));
        if (c.fault) {
            EXPECT_NE(std::wstring::npos, CProgramAtZero::FaultText(c.path, *c.fault).find(c.text));
        }
    }
    // Exactly at the limit the length is no fault; it is missing, no more.
    EXPECT_EQ(Fault::Missing, CProgramAtZero::FaultOf(
                                  L"C:\\" + std::wstring(CProgramAtZero::kMaxPathChars - 3, L'a')));
}

TEST_F(ProgramAtZeroRun, TheProgramSeesTheNameAndTheMomentAndTheArgumentsTyped) {
    StartWatch watch;
    const CProgramAtZero::Outcome outcome = CProgramAtZero::Run(
        m_program, L"\"" + m_output + L"\" second \"third word\"", L"Чай Tea", kEnded);
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(L"", outcome.failure);
    EXPECT_EQ(0u, watch.WaitForExit());
    EXPECT_TRUE(watch.Flags() & CREATE_UNICODE_ENVIRONMENT);
    EXPECT_TRUE(watch.Flags() & CREATE_NO_WINDOW);
    const EnvDumpRun dump = ReadDump(m_output);
    EXPECT_EQ(L"Чай Tea", dump.name);
    EXPECT_EQ(kEndedText, dump.ended);
    const std::vector<std::wstring> args = {m_program, m_output, L"second", L"third word"};
    EXPECT_EQ(args, dump.args);
}

// A name given by another process reaches the program as a value, never as words to run.
TEST_F(ProgramAtZeroRun, ANameLikeAShellCommandIsOnlyInTheEnvironment) {
    StartWatch watch;
    const std::wstring name = L"\"; del *";
    const CProgramAtZero::Outcome outcome =
        CProgramAtZero::Run(m_program, L"\"" + m_output + L"\"", name, kEnded);
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(0u, watch.WaitForExit());
    const EnvDumpRun dump = ReadDump(m_output);
    EXPECT_EQ(name, dump.name);
    EXPECT_EQ(CProgramAtZero::CommandLineOf(m_program, L"\"" + m_output + L"\""), dump.line);
    EXPECT_EQ(std::wstring::npos, dump.line.find(L"del"));
    EXPECT_EQ((std::vector<std::wstring>{m_program, m_output}), dump.args);
}

TEST_F(ProgramAtZeroRun, AProgramThatCannotStartIsNamedWithTheReason) {
    StartWatch watch;
    const std::wstring notAProgram = m_folder.Write(L"notes for the tea.exe", Bytes{'t', 'e', 'a'});
    const struct {
        std::wstring path;
        bool triesToStart; // missing paths and folders are known before the system is asked
        const wchar_t* reason;
    } cases[] = {
        {m_folder.Missing(L"lock screen.exe"), false, L"cannot be found"},
        {m_folder.Path(), false, L"is a folder"},
        {notAProgram, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path);
        const int callsBefore = watch.Calls();
        const CProgramAtZero::Outcome outcome = CProgramAtZero::Run(c.path, L"", L"Tea", kEnded);
        EXPECT_FALSE(outcome.started);
        EXPECT_EQ(c.triesToStart ? 1 : 0, watch.Calls() - callsBefore);
        const size_t slash = c.path.find_last_of(L'\\');
        const std::wstring shownName = c.path.substr(slash + 1);
        EXPECT_EQ(0u, outcome.failure.find(L"Could not run \"" + shownName + L"\" at zero: "))
            << outcome.failure;
        const std::wstring bare = L"Could not run \"" + shownName + L"\" at zero: .";
        if (c.reason) {
            EXPECT_NE(std::wstring::npos, outcome.failure.find(c.reason)) << outcome.failure;
        } else {
            EXPECT_GT(outcome.failure.size(), bare.size()) << outcome.failure;
        }
    }
}
