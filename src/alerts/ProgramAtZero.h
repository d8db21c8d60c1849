// CProgramAtZero: starts a program of the user's own when a countdown reaches zero. It is started
// directly, never through a shell: the command line is the quoted path and the arguments the user
// typed, nothing else. Which countdown ran out, and when, go to the program in its environment
// (VANTORA_TIMER_NAME, VANTORA_TIMER_ENDED), never into its command line, so a timer's name,
// which another process may have given, cannot change what runs or what it is told to do.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class CProgramAtZero {
public:
    using CreateProcessFunction = BOOL(WINAPI*)(
        const wchar_t* application, wchar_t* commandLine, SECURITY_ATTRIBUTES* processAttributes,
        SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles, DWORD flags, void* environment,
        const wchar_t* currentDirectory, STARTUPINFOW* startup, PROCESS_INFORMATION* process);

    // The longest path the program takes, as long as the system's own limit for a file name.
    static constexpr size_t kMaxPathChars = MAX_PATH - 1;
    static constexpr wchar_t kNameVariable[] = L"VANTORA_TIMER_NAME";
    static constexpr wchar_t kEndedVariable[] = L"VANTORA_TIMER_ENDED";

    // Why a path names nothing that can run.
    enum class PathFault { Missing, Folder, TooLong };

    // What came of a start: a text naming the program and the reason when it did not start.
    struct Outcome {
        bool started = false;
        std::wstring failure;
    };

    // Starts path with the arguments, in the program's own folder, telling it the countdown's
    // name and the moment it reached zero (UTC, a FILETIME as one number). The process is left to
    // itself at once. A console program runs without a console window; one with windows of its
    // own shows them.
    static Outcome Run(const std::wstring& path, const std::wstring& arguments,
                       const std::wstring& countdownName, long long endedAtUtc);

    // Nothing when path names a file that is there; else what is wrong with it.
    static std::optional<PathFault> FaultOf(const std::wstring& path);
    // How the settings page names a path that cannot run.
    static std::wstring FaultText(const std::wstring& path, PathFault fault);

    // `"<path>" <arguments>`: the path quoted so that blanks in it stay part of it.
    static std::wstring CommandLineOf(const std::wstring& path, const std::wstring& arguments);
    // 2026-12-13T14:05:00Z: the moment in UTC, to the second.
    static std::wstring IsoUtc(long long fileTimeUtc);
    // The block of "NAME=value" strings the program is started with: `current` (a block as the
    // system gives it, ended by an empty string) with the two variables set, sorted by name as
    // the system keeps a block. A value holds no control character: one could end the string
    // early and make the rest a variable of its own.
    static std::wstring EnvironmentBlock(const wchar_t* current, const std::wstring& countdownName,
                                         const std::wstring& ended);

    // The system's call unless a test has put its own here.
    static CreateProcessFunction s_pfnCreateProcess;
};
