// What the program tells about its command line before anything starts: the usage text, its
// version and why a line was refused, in a message box and on the standard output, with the
// exit code the process ends with.
#include "app/CommandLineAnswer.h"
#include "commandline/CommandLineUsage.h"
#include "support/ModalDriver.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {
// The standard output goes into a pipe for as long as the object lives.
class CapturedOutput {
public:
    CapturedOutput() {
        CreatePipe(&m_read, &m_write, nullptr, 1 << 16);
        m_saved = GetStdHandle(STD_OUTPUT_HANDLE);
        SetStdHandle(STD_OUTPUT_HANDLE, m_write);
    }
    ~CapturedOutput() {
        SetStdHandle(STD_OUTPUT_HANDLE, m_saved);
        CloseHandle(m_write);
        CloseHandle(m_read);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    std::string Written() const {
        DWORD available = 0;
        PeekNamedPipe(m_read, nullptr, 0, nullptr, &available, nullptr);
        std::string bytes(available, '\0');
        DWORD read = 0;
        if (available)
            ReadFile(m_read, bytes.data(), available, &read, nullptr);
        bytes.resize(read);
        return bytes;
    }

private:
    HANDLE m_read = nullptr;
    HANDLE m_write = nullptr;
    HANDLE m_saved = nullptr;
};

std::string Utf8WithCrLf(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        if (c == L'\n')
            out += '\r';
        out += static_cast<char>(c); // the texts here are ASCII
    }
    return out;
}
} // namespace

TEST(CommandLineAnswer, VersionComesFromTheVersionResource) {
    const std::wstring version = CommandLineAnswer::VersionText();
    EXPECT_TRUE(
        std::regex_match(version, std::wregex(L"Vantora [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+")))
        << std::string(version.begin(), version.end());
    EXPECT_NE(L"Vantora 0.0.0.0", version);
}

TEST(CommandLineAnswer, ConsoleTextGoesToARedirectedOutputAsUtf8) {
    CapturedOutput output;
    EXPECT_TRUE(CommandLineAnswer::WriteToConsole(L"a\nb \u00e9\n"));
    EXPECT_EQ("a\r\nb \xc3\xa9\r\n", output.Written());
}

TEST(CommandLineAnswer, HelpVersionAndBadInputAreToldAndEndTheProgram) {
    SYSTEMTIME noon{};
    noon.wHour = 12;
    const struct Case {
        std::vector<std::wstring> args;
        int exitCode;
        std::wstring told; // empty: nothing is told
    } cases[] = {
        {{L"--help"}, 0, CommandLineUsageText()},
        {{L"/?"}, 0, CommandLineUsageText()},
        {{L"--version"}, 0, CommandLineAnswer::VersionText()},
        {{L"25", L"foo"},
         CommandLineAnswer::kBadInput,
         CommandLineErrorText(L"Unknown word \"foo\".")},
        {{L"--rounds", L"0", L"5"},
         CommandLineAnswer::kBadInput,
         CommandLineErrorText(L"--rounds takes a number from 1 to 99, not \"0\".")},
        {{L"25m", L"--tray"}, CommandLineAnswer::kGoOn, L""},
        {{}, CommandLineAnswer::kGoOn, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exitCode << " " << c.told.size());
        CString boxText;
        CModalDriver driver(5000);
        if (!c.told.empty())
            driver.Then([&] {
                HWND box = FindThreadWindow(L"#32770", nullptr);
                if (!box)
                    return false;
                boxText = MessageBoxText(box);
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return true;
            });
        CapturedOutput output;
        const int exitCode = CommandLineAnswer::Answer(ParseCommandLine(c.args, noon));
        EXPECT_EQ(c.exitCode, exitCode);
        EXPECT_TRUE(driver.Finished());
        EXPECT_STREQ(c.told.c_str(), boxText);
        EXPECT_EQ(c.told.empty() ? std::string() : Utf8WithCrLf(c.told + L"\n"), output.Written());
    }
}
