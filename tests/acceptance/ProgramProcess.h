// CProgramProcess: the program started as its own process, the way a user starts it. The
// object owns the process: whatever a test does, the process does not outlive it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

class CProgramProcess {
public:
    CProgramProcess() = default;
    ~CProgramProcess();
    CProgramProcess(const CProgramProcess&) = delete;
    CProgramProcess& operator=(const CProgramProcess&) = delete;

    // Starts the executable with these arguments (none by default), in the executable's own
    // folder; a failure says why.
    testing::AssertionResult Start(const std::wstring& path, const std::wstring& arguments = L"");
    // The same, with what the process writes to its standard output kept for Output.
    testing::AssertionResult StartReadingOutput(const std::wstring& path,
                                                const std::wstring& arguments);
    bool IsRunning() const;
    // Waits at most limitMs for the process to end by itself.
    bool WaitForExit(DWORD limitMs) const;
    DWORD ExitCode() const;
    // What a process started with StartReadingOutput wrote, once it has ended (bytes as written).
    std::string Output();
    // Ends the process at once if it still runs and waits for it to be gone.
    void Terminate();

    DWORD Id() const { return m_info.dwProcessId; }
    DWORD ThreadId() const { return m_info.dwThreadId; }

private:
    testing::AssertionResult Start(const std::wstring& path, const std::wstring& arguments,
                                   HANDLE output);

    PROCESS_INFORMATION m_info{};
    HANDLE m_outputRead = nullptr;
};
