/*
 * Starts a process with CreateProcessW and, while the system refuses for a reason that may pass,
 * tries again every 200 ms until the limit runs out. Every refusal adds its error number and the
 * system's text to one running list. That list goes into the failure message, or to standard
 * output when a later attempt succeeds.
 */
#include "support/ProcessStart.h"

#include <iostream>
#include <sstream>
#include <vector>

namespace {
constexpr DWORD kRetryPauseMs = 200;

// Errors that no wait mends: the program is not there, or is no program.
bool IsLasting(DWORD error) {
    // Every other error is tried again until the deadline.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_BAD_EXE_FORMAT || error == ERROR_INVALID_PARAMETER;
}

std::string Narrow(const std::wstring& text) {
    // Keeps only ASCII and writes each other character as '?', so the text fits narrow gtest
    // messages and the console.
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 128 ? static_cast<char>(c) : '?';
    return narrow;
}

std::string ErrorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD chars = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // FormatMessage allocated the buffer itself; a code with no text gives an empty message.
    std::wstring message = chars && text ? std::wstring(text, chars) : L"";
    if (text)
        ::LocalFree(text);
    // System messages end with a line break, which would split the one-line list of refusals.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    return Narrow(message);
}
} // namespace

testing::AssertionResult StartProcess(const wchar_t* application, const std::wstring& commandLine,
                                      const wchar_t* folder, PROCESS_INFORMATION& info,
                                      DWORD limitMs, HANDLE output) {
    std::ostringstream refusals;
    int attempts = 0;
    // The deadline is checked only after a failed attempt, so even a limit of 0 makes one attempt.
    const ULONGLONG deadline = ::GetTickCount64() + limitMs;
    for (;;) {
        // CreateProcess may write into the command line it is given.
        std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
        line.push_back(L'\0');
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (output) {
            // The one handle serves as both output and error, and handles are inherited only when
            // one is given.
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdOutput = output;
            startup.hStdError = output;
        }
        ++attempts;
        if (::CreateProcessW(application, line.data(), nullptr, nullptr, output != nullptr, 0,
                             nullptr, folder, &startup, &info)) {
            if (attempts > 1)
                std::cout << "[ note     ] " << Narrow(commandLine) << " started at attempt "
                          << attempts << " after " << refusals.str() << "\n";
            return testing::AssertionSuccess();
        }
        const DWORD error = ::GetLastError();
        refusals << "error " << error << " (" << ErrorText(error) << "); ";
        // A lasting error ends the loop after the attempt that met it.
        if (IsLasting(error) || ::GetTickCount64() >= deadline)
            break;
        ::Sleep(kRetryPauseMs);
    }
    // On failure the caller finds null handles and zero ids.
    info = PROCESS_INFORMATION{};
    return testing::AssertionFailure()
           << "could not start " << Narrow(commandLine) << " in " << attempts << " attempts within "
           << limitMs << " ms: " << refusals.str();
}
