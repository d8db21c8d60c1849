/*
 * Runs a command line as a process and follows it to its end, together with the processes it
 * starts. Start records the first handle. WaitForEnd walks m_processes in order, and each time one
 * ends it snapshots the process list and opens that process's children. It appends them so the
 * same loop waits for them too. The destructor does the same follow-up, then terminates whatever
 * still runs and closes every handle.
 */
#include "installer/CommandProcess.h"

#include "support/ProcessStart.h"

#include <tlhelp32.h>

namespace {
// The ids of the processes whose parent is this one.
std::vector<DWORD> ProcessesStartedBy(DWORD parentId) {
    std::vector<DWORD> started;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return started;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        // A process whose id equals the parent id is skipped, so it is not counted as its own
        // child.
        if (entry.th32ParentProcessID == parentId && entry.th32ProcessID != parentId)
            started.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return started;
}

bool Ended(HANDLE process, DWORD limitMs) {
    return WaitForSingleObject(process, limitMs) == WAIT_OBJECT_0;
}
} // namespace

CCommandProcess::~CCommandProcess() {
    // An index loop, because FollowStartedProcesses appends to m_processes, which would invalidate
    // iterators. Appended handles are visited in turn.
    for (size_t i = 0; i < m_processes.size(); ++i)
        FollowStartedProcesses(GetProcessId(m_processes[i]));
    EndWhatRuns();
    for (HANDLE process : m_processes)
        CloseHandle(process);
}

testing::AssertionResult CCommandProcess::Start(const std::wstring& commandLine) {
    if (!m_processes.empty())
        return testing::AssertionFailure() << "this command was started before";
    PROCESS_INFORMATION info{};
    testing::AssertionResult started = StartProcess(nullptr, commandLine, nullptr, info);
    if (!started)
        return started;
    CloseHandle(info.hThread);
    m_processes.push_back(info.hProcess);
    return started;
}

bool CCommandProcess::WaitForEnd(DWORD limitMs) {
    const ULONGLONG deadline = GetTickCount64() + limitMs;
    // Each process is looked at once it has ended: what it started is then on its own.
    for (size_t i = 0; i < m_processes.size(); ++i) {
        ULONGLONG now = GetTickCount64();
        // The remaining time shrinks across processes. A 1000 ms limit with 700 ms spent leaves
        // 300 ms for the next one, and past the deadline it is 0, which only polls.
        DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
        if (!Ended(m_processes[i], left))
            return false;
        FollowStartedProcesses(GetProcessId(m_processes[i]));
    }
    // False when nothing was started.
    return !m_processes.empty();
}

void CCommandProcess::FollowStartedProcesses(DWORD parentId) {
    for (DWORD id : ProcessesStartedBy(parentId)) {
        if (IsFollowed(id))
            continue;
        HANDLE process = OpenProcess(
            SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, id);
        if (process)
            m_processes.push_back(process);
    }
}

bool CCommandProcess::IsFollowed(DWORD processId) const {
    for (HANDLE process : m_processes) {
        if (GetProcessId(process) == processId)
            return true;
    }
    return false;
}

DWORD CCommandProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (!m_processes.empty())
        GetExitCodeProcess(m_processes.back(), &code);
    return code;
}

void CCommandProcess::EndWhatRuns() {
    for (HANDLE process : m_processes) {
        if (!Ended(process, 0)) {
            // Terminated with exit code 1, then given up to 10 seconds to finish ending before the
            // next one is looked at.
            TerminateProcess(process, 1);
            Ended(process, 10000);
        }
    }
}

DWORD RunToEnd(const std::wstring& commandLine, DWORD limitMs) {
    CCommandProcess command;
    if (testing::AssertionResult started = command.Start(commandLine); !started) {
        ADD_FAILURE() << started.message();
        return STILL_ACTIVE;
    }
    if (!command.WaitForEnd(limitMs))
        return STILL_ACTIVE;
    return command.ExitCode();
}
