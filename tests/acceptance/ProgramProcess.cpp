#include "acceptance/ProgramProcess.h"

#include "support/ProcessStart.h"

CProgramProcess::~CProgramProcess() {
    Terminate();
    if (m_info.hThread)
        CloseHandle(m_info.hThread);
    if (m_info.hProcess)
        CloseHandle(m_info.hProcess);
}

testing::AssertionResult CProgramProcess::Start(const std::wstring& path,
                                                const std::wstring& arguments) {
    if (m_info.hProcess)
        return testing::AssertionFailure() << "this process was started before";
    const std::wstring folder = path.substr(0, path.find_last_of(L"\\/"));
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    return StartProcess(path.c_str(), commandLine, folder.c_str(), m_info);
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
