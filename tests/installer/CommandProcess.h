// CCommandProcess: a command line started as a process of its own, followed to its end together
// with the processes it hands its work to (an uninstaller runs from a copy of itself, so that it
// can delete its own file). The object owns what it started: nothing outlives it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CCommandProcess {
public:
    CCommandProcess() = default;
    ~CCommandProcess();
    CCommandProcess(const CCommandProcess&) = delete;
    CCommandProcess& operator=(const CCommandProcess&) = delete;

    // A failure says why.
    testing::AssertionResult Start(const std::wstring& commandLine);
    // Waits at most limitMs for the command and every process it started to end by themselves;
    // true when all have.
    bool WaitForEnd(DWORD limitMs);
    // The exit code of the process that did the work: the last one started, once it has ended.
    DWORD ExitCode() const;

private:
    void FollowStartedProcesses(DWORD parentId);
    bool IsFollowed(DWORD processId) const;
    void EndWhatRuns();

    std::vector<HANDLE> m_processes;
};

// Starts the command line and waits for it and what it started; the exit code, or STILL_ACTIVE
// when it did not start (a test failure says why) or did not end within limitMs (it is then
// ended).
DWORD RunToEnd(const std::wstring& commandLine, DWORD limitMs);
