/*
 * Starts the program under test through StartProcess and keeps its process and thread handles in
 * m_info, which every query and Terminate read. Each object starts one process, because Start
 * refuses once m_info holds a process. StartReadingOutput makes a pipe, hands its writing end to
 * Start and keeps the reading end for Output. The destructor ends a process that is still running,
 * then closes the handles it holds.
 */
#include "acceptance/ProgramProcess.h"

#include "support/ProcessStart.h"

CProgramProcess::~CProgramProcess() {
    Terminate();
    if (m_info.hThread)
        CloseHandle(m_info.hThread);
    if (m_info.hProcess)
        CloseHandle(m_info.hProcess);
    if (m_outputRead)
        CloseHandle(m_outputRead);
}

testing::AssertionResult CProgramProcess::Start(const std::wstring& path,
                                                const std::wstring& arguments) {
    return Start(path, arguments, nullptr);
}

// The process gets the pipe's writing end; this one keeps only the reading end, so that the
// pipe ends when the process does.
testing::AssertionResult CProgramProcess::StartReadingOutput(const std::wstring& path,
                                                             const std::wstring& arguments) {
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    HANDLE write = nullptr;
    // A reading end that is already held means a pipe was made before, so a second call is
    // refused.
    if (m_outputRead || !CreatePipe(&m_outputRead, &write, &inherited, 0))
        return testing::AssertionFailure() << "no pipe for the output";
    SetHandleInformation(m_outputRead, HANDLE_FLAG_INHERIT, 0);
    testing::AssertionResult started = Start(path, arguments, write);
    CloseHandle(write);
    return started;
}

// Reads until ReadFile fails or reads nothing, which happens once every writing end is closed;
// called while the process runs, it blocks until the process ends or closes its output.
std::string CProgramProcess::Output() {
    std::string output;
    char buffer[4096];
    DWORD read = 0;
    while (m_outputRead && ReadFile(m_outputRead, buffer, sizeof(buffer), &read, nullptr) && read)
        output.append(buffer, read);
    return output;
}

testing::AssertionResult CProgramProcess::Start(const std::wstring& path,
                                                const std::wstring& arguments, HANDLE output) {
    if (m_info.hProcess)
        return testing::AssertionFailure() << "this process was started before";
    // The folder is everything before the last slash or backslash, e.g. C:\app\prog.exe gives
    // C:\app, and it is passed to StartProcess along with the path.
    const std::wstring folder = path.substr(0, path.find_last_of(L"\\/"));
    // The path is quoted so that a path containing spaces stays a single argument.
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    return StartProcess(path.c_str(), commandLine, folder.c_str(), m_info, kProcessStartLimitMs,
                        output);
}

bool CProgramProcess::IsRunning() const {
    return m_info.hProcess && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

bool CProgramProcess::WaitForExit(DWORD limitMs) const {
    return m_info.hProcess && WaitForSingleObject(m_info.hProcess, limitMs) == WAIT_OBJECT_0;
}

DWORD CProgramProcess::ExitCode() const {
    // STILL_ACTIVE is also the answer for a process that was never started.
    DWORD code = STILL_ACTIVE;
    if (m_info.hProcess)
        GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}

void CProgramProcess::Terminate() {
    if (!IsRunning())
        return;
    TerminateProcess(m_info.hProcess, 1);
    // Exit code 1 marks the forced end; the wait of up to 10 seconds lets the process finish
    // ending before its handles are closed.
    WaitForSingleObject(m_info.hProcess, 10000);
}
