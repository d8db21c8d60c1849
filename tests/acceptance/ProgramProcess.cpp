#include "acceptance/ProgramProcess.h"

#include <vector>

CProgramProcess::~CProgramProcess() {
    Terminate();
    if (m_info.hThread)
        CloseHandle(m_info.hThread);
    if (m_info.hProcess)
        CloseHandle(m_info.hProcess);
}

bool CProgramProcess::Start(const std::wstring& path, const std::wstring& arguments) {
    if (m_info.hProcess)
        return false;
    std::wstring folder = path.substr(0, path.find_last_of(L"\\/"));
    // CreateProcess may write into the command line it is given.
    std::vector<wchar_t> commandLine(path.begin(), path.end());
    commandLine.insert(commandLine.begin(), L'"');
    commandLine.push_back(L'"');
    if (!arguments.empty()) {
        commandLine.push_back(L' ');
        commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    }
    commandLine.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &m_info) != FALSE;
}

bool CProgramProcess::IsRunning() const {
    return m_info.hProcess && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

bool CProgramProcess::WaitForExit(DWORD limitMs) const {
    return m_info.hProcess && WaitForSingleObject(m_info.hProcess, limitMs) == WAIT_OBJECT_0;
}

DWORD CProgramProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (m_info.hProcess)
        GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}

void CProgramProcess::Terminate() {
    if (!IsRunning())
        return;
    TerminateProcess(m_info.hProcess, 1);
    WaitForSingleObject(m_info.hProcess, 10000);
}
