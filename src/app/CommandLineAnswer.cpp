/*
 * Answers the parsed command line and reports what a running copy did not do with a handed-over
 * request. Text goes to the console, and for errors, help and the version also to a box.
 * WriteToConsole tries the process's own standard output first, then borrows the parent's console.
 * WriteTo picks between a console write of the wide text and UTF-8 bytes with CRLF line ends.
 * Answer returns kGoOn when there is nothing to tell, so the caller goes on with the request;
 * every other function returns the exit code the process ends with.
 */
#include "app/CommandLineAnswer.h"

#include "app/UsageDlg.h"
#include "commandline/CommandLineUsage.h"
#include "framework/WinApp.h"

#include <cstring>

namespace CommandLineAnswer {
namespace {
constexpr DWORD kFixedInfoSignature = 0xFEEF04BD;

bool Usable(HANDLE handle) {
    return handle && handle != INVALID_HANDLE_VALUE;
}

// A console takes the text as it is; a file or a pipe gets UTF-8 with Windows line ends.
bool WriteTo(HANDLE out, const std::wstring& text) {
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only on a console handle, which takes the wide text unchanged: no
    // conversion and no added carriage returns.
    if (GetConsoleMode(out, &mode))
        return WriteConsoleW(out, text.c_str(), static_cast<DWORD>(text.size()), &written,
                             nullptr) != FALSE;
    std::wstring lines;
    for (wchar_t c : text) {
        // Each "\n" becomes "\r\n": "a\nb" is written as "a\r\nb".
        if (c == L'\n')
            lines += L'\r';
        lines += c;
    }
    // The first call, with no buffer, only measures the UTF-8 length; the second fills a string of
    // exactly that many bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, lines.c_str(), static_cast<int>(lines.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, lines.c_str(), static_cast<int>(lines.size()), utf8.data(),
                        bytes, nullptr, nullptr);
    // A short write counts as a failure, so WriteToConsole goes on to the parent console.
    return WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) &&
           written == utf8.size();
}

// A program of the windows subsystem has no console of its own; started from a command
// prompt, it borrows the prompt's for as long as it writes.
bool WriteToParentConsole(const std::wstring& text) {
    // Fails when the parent has no console, as when started from the desktop, or when this process
    // already has one.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    // CONOUT$ is the attached console's screen, whatever the standard handles point at.
    HANDLE out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    bool written = false;
    if (Usable(out)) {
        written = WriteTo(out, text);
        CloseHandle(out);
    }
    // Detached after every attach, whether or not the text was written.
    FreeConsole();
    return written;
}
} // namespace

namespace {
// Shown to whoever started the program, on the console and in a box; answers exitCode.
int Tell(const std::wstring& text, UINT icon, int exitCode) {
    // Only the console copy gets the trailing newline; the box shows the bare text.
    WriteToConsole(text + L"\n");
    AfxMessageBox(text.c_str(), MB_OK | icon);
    return exitCode;
}

std::wstring NotDoneText(RequestAnswer answer) {
    switch (answer) {
    case RequestAnswer::NoAnswer:
        return L"Vantora is running but did not answer within 10 seconds; nothing was done.";
    case RequestAnswer::NotReady:
        return L"Vantora is starting or closing and takes no requests now; nothing was done.";
    case RequestAnswer::Unreadable:
        return L"The running Vantora could not read this request (is it another version?); "
               L"nothing was done.";
    // Every answer not named above, including ones added later to the enum, gets the open-window
    // text.
    default:
        return L"The running Vantora did not do this: close the window it has open first.";
    }
}
} // namespace

bool WriteToConsole(const std::wstring& text) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // Standard output comes first, so a redirect to a file or pipe wins over the parent's console.
    if (Usable(out) && WriteTo(out, text))
        return true;
    return WriteToParentConsole(text);
}

// Read from the version resource, so that it is the number the file's properties show.
std::wstring VersionText() {
    std::wstring text = L"Vantora";
    HMODULE module = AfxGetInstanceHandle();
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    const auto* data =
        info ? static_cast<const BYTE*>(LockResource(LoadResource(module, info))) : nullptr;
    const DWORD size = info ? SizeofResource(module, info) : 0;
    // Steps a DWORD at a time, copying a VS_FIXEDFILEINFO-sized block and checking its signature;
    // the bound keeps every copy inside the resource. Without the resource data stays null and
    // only the name is returned.
    for (DWORD at = 0; data && at + sizeof(VS_FIXEDFILEINFO) <= size; at += sizeof(DWORD)) {
        VS_FIXEDFILEINFO fixed;
        std::memcpy(&fixed, data + at, sizeof(fixed));
        if (fixed.dwSignature != kFixedInfoSignature)
            continue;
        // Each part is 16 bits: dwFileVersionMS (1 << 16) | 1 and dwFileVersionLS 10408 give
        // "Vantora 1.1.0.10408".
        text += L" " + std::to_wstring(HIWORD(fixed.dwFileVersionMS)) + L"." +
                std::to_wstring(LOWORD(fixed.dwFileVersionMS)) + L"." +
                std::to_wstring(HIWORD(fixed.dwFileVersionLS)) + L"." +
                std::to_wstring(LOWORD(fixed.dwFileVersionLS));
        break;
    }
    return text;
}

int Answer(const CommandLineParseResult& result) {
    // A parse error is told before the help or version flags are looked at.
    if (!result.ok)
        return Tell(CommandLineErrorText(result.error), MB_ICONWARNING, kBadInput);
    if (result.request.help) {
        const std::wstring usage = CommandLineUsageText();
        WriteToConsole(usage);
        // DoModal returns only when the box is closed; help then ends the process with 0.
        CUsageDlg(usage).DoModal();
        return 0;
    }
    if (result.request.version)
        return Tell(VersionText(), MB_ICONINFORMATION, 0);
    return kGoOn;
}

int TellNotDone(RequestAnswer answer, const std::wstring& timerName) {
    // An unknown timer goes to the console alone, with no box.
    if (answer == RequestAnswer::NoSuchTimer)
        return TellNoSuchTimer(timerName);
    return Tell(NotDoneText(answer), MB_ICONWARNING, kBadInput);
}

std::wstring NoSuchTimerText(const std::wstring& timerName) {
    return L"There is no timer named \"" + timerName + L"\"; nothing was done.";
}

int TellNoSuchTimer(const std::wstring& timerName) {
    WriteToConsole(NoSuchTimerText(timerName) + L"\n");
    return kBadInput;
}

int TellList(const std::wstring& listText) {
    WriteToConsole(listText);
    return 0;
}

int TellNotRunning() {
    WriteToConsole(L"Vantora is not running.\n");
    return kNotRunning;
}
} // namespace CommandLineAnswer
