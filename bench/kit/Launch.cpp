/*
 * Starts processes with CreateProcessW, inheriting no handles; RunToEnd waits, ends a process that
 * overstays and closes both of its handles.
 */
#include "kit/Launch.h"

namespace Launch {
bool Start(const std::wstring& commandLine, PROCESS_INFORMATION& process) {
    // CreateProcess may write into the line it is given.
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    process = PROCESS_INFORMATION{};
    return ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process) != FALSE;
}

bool RunToEnd(const std::wstring& commandLine, DWORD limitMs) {
    PROCESS_INFORMATION process{};
    if (!Start(commandLine, process))
        return false;
    // Stays 1 when the wait times out or fails, so a terminated process never counts as success.
    DWORD code = 1;
    if (::WaitForSingleObject(process.hProcess, limitMs) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(process.hProcess, &code);
    else
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code == 0;
}
} // namespace Launch
