// What the program tells about its command line before anything starts: the usage text, its
// version and why a line was refused, in a message box and on the standard output, with the
// exit code the process ends with.
#include "app/CommandLineAnswer.h"
#include "commandline/CommandLineUsage.h"
#include "support/ModalDriver.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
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

std::wstring WithoutCr(const CString& text) {
    std::wstring lines;
    for (const wchar_t* c = text.GetString(); *c; ++c)
        if (*c != L'\r')
            lines += *c;
    return lines;
}

// The message of a message box, or the text of the help box.
std::wstring ToldIn(HWND box) {
    HWND usage = GetDlgItem(box, IDC_USAGE_TEXT);
    return usage ? WithoutCr(WindowText(usage)) : MessageBoxText(box).GetString();
}

// A step that waits for the box, keeps what it tells and answers it with OK.
CModalDriver::Step ReadAndClose(std::wstring& told) {
    return [&told] {
        HWND box = FindThreadWindow(L"#32770", nullptr);
        if (!box)
            return false;
        told = ToldIn(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    };
}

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
        std::wstring boxText;
        CModalDriver driver(5000);
        if (!c.told.empty())
            driver.Then(ReadAndClose(boxText));
        CapturedOutput output;
        const int exitCode = CommandLineAnswer::Answer(ParseCommandLine(c.args, noon));
        EXPECT_EQ(c.exitCode, exitCode);
        EXPECT_TRUE(driver.Finished());
        EXPECT_EQ(c.told, boxText);
        // The usage text ends its last line already.
        const std::wstring printed = c.told.ends_with(L"\n") ? c.told : c.told + L"\n";
        EXPECT_EQ(c.told.empty() ? std::string() : Utf8WithCrLf(printed), output.Written());
    }
}

// The help box shows the table as a table: in a font of one width, every line whole on one line
// of the box, all of them in sight at once.
TEST(CommandLineAnswer, TheHelpBoxShowsTheTableWhole) {
    const std::wstring usage = CommandLineUsageText();
    int lines = 0;
    size_t longest = 0;
    for (size_t start = 0, end; (end = usage.find(L'\n', start)) != std::wstring::npos;
         start = end + 1) {
        ++lines;
        longest = std::max(longest, end - start);
    }
    bool checked = false;
    CModalDriver driver(5000);
    driver.Then([&] {
        HWND box = FindThreadWindow(L"#32770", nullptr);
        HWND text = box ? GetDlgItem(box, IDC_USAGE_TEXT) : nullptr;
        if (!text)
            return false;
        HDC dc = GetDC(text);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SIZE narrow{}, wide{};
        GetTextExtentPoint32W(dc, L"iiii", 4, &narrow);
        GetTextExtentPoint32W(dc, L"WWWW", 4, &wide);
        SelectObject(dc, old);
        ReleaseDC(text, dc);
        // The flag set means a font of varying widths.
        EXPECT_FALSE(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);
        EXPECT_EQ(narrow.cx, wide.cx);

        EXPECT_EQ(lines + 1, SendMessageW(text, EM_GETLINECOUNT, 0, 0)) << "a line wrapped";
        EXPECT_EQ(0, SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0));
        RECT client{};
        GetClientRect(text, &client);
        // The end of every line lies inside the box: the widest line's and the last line's.
        for (int line = 0; line < lines; ++line) {
            const LRESULT first = SendMessageW(text, EM_LINEINDEX, line, 0);
            const LRESULT length = SendMessageW(text, EM_LINELENGTH, first, 0);
            if (length == 0)
                continue;
            const LRESULT last = SendMessageW(text, EM_POSFROMCHAR, first + length - 1, 0);
            const int x = static_cast<short>(LOWORD(last));
            const int y = static_cast<short>(HIWORD(last));
            EXPECT_LT(x + metrics.tmAveCharWidth, client.right + 1) << "line " << line;
            EXPECT_LE(y + metrics.tmHeight, client.bottom) << "line " << line;
        }
        EXPECT_GT(longest, 60u);
        checked = true;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    CapturedOutput output;
    SYSTEMTIME noon{};
    noon.wHour = 12;
    EXPECT_EQ(0, CommandLineAnswer::Answer(ParseCommandLine({L"--help"}, noon)));
    EXPECT_TRUE(checked);
}

// A request the running copy did not do is told, each with its reason, and the launch ends
// with 2, as after a line that does not parse.
TEST(CommandLineAnswer, ARequestNotDoneIsToldWithItsReason) {
    const struct Case {
        RequestAnswer answer;
        const wchar_t* reason; // a part the message must hold
    } cases[] = {
        {RequestAnswer::NoAnswer, L"did not answer within 10 seconds"},
        {RequestAnswer::NotReady, L"starting or closing"},
        {RequestAnswer::Unreadable, L"could not read this request"},
        {RequestAnswer::Refused, L"close the window it has open first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.answer));
        std::wstring told;
        CModalDriver driver(5000);
        driver.Then(ReadAndClose(told));
        CapturedOutput output;
        EXPECT_EQ(CommandLineAnswer::kBadInput, CommandLineAnswer::TellNotDone(c.answer));
        EXPECT_TRUE(driver.Finished());
        EXPECT_NE(std::wstring::npos, told.find(c.reason)) << Utf8WithCrLf(told);
        EXPECT_EQ(Utf8WithCrLf(told + L"\n"), output.Written());
    }
}

// A command for a named timer there is none of, and the list: printed where the launch came
// from, no box to click away; 2 for the timer there is none of, 0 for the list.
TEST(CommandLineAnswer, NoSuchTimerAndTheListArePrinted) {
    {
        CapturedOutput output;
        EXPECT_EQ(CommandLineAnswer::kBadInput,
                  CommandLineAnswer::TellNotDone(RequestAnswer::NoSuchTimer, L"Nope"));
        EXPECT_EQ("There is no timer named \"Nope\"; nothing was done.\r\n", output.Written());
    }
    {
        CapturedOutput output;
        EXPECT_EQ(0, CommandLineAnswer::TellList(L"Countdown\tready\t0:25:00\t\nTea\trunning\t0:"
                                                 L"04:00\t12:04\n"));
        EXPECT_EQ("Countdown\tready\t0:25:00\t\r\nTea\trunning\t0:04:00\t12:04\r\n",
                  output.Written());
    }
}

// Stop, reset and exit with no copy running: printed where the launch came from, no box to
// click away, and exit code 1.
TEST(CommandLineAnswer, NotRunningIsPrintedAndEndsWith1) {
    CapturedOutput output;
    EXPECT_EQ(1, CommandLineAnswer::TellNotRunning());
    EXPECT_EQ("Vantora is not running.\r\n", output.Written());
}
