/*
 * Starts the built program as processes of their own and waits, each with a limit, for what a
 * launch shows: the running copy's main dialog, a later launch's exit code and output, or the
 * message box a later launch raises before it ends. STILL_ACTIVE stands for a launch that did not
 * end in time, so a hang fails the caller's comparison of exit codes instead of holding the test.
 */
#include "acceptance/Launches.h"

#include "acceptance/OutsideWindows.h"
#include "acceptance/TestPrefix.h"

#include <gtest/gtest.h>

namespace {
// A fresh Wine process can take a while on a busy machine; nothing else should come near.
constexpr DWORD kStartLimitMs = 30000;
constexpr DWORD kStepLimitMs = 10000;
constexpr DWORD kLaunchLimitMs = 45000;
// The static control of a message box that holds its text.
constexpr int kMessageBoxText = 0xFFFF;
} // namespace

HWND StartRunningCopy(CProgramProcess& process, const std::wstring& arguments) {
    if (testing::AssertionResult started = process.Start(ProgramPath(), arguments); !started) {
        ADD_FAILURE() << started.message();
        return nullptr;
    }
    HWND main = nullptr;
    if (!WaitUntil(
            [&] {
                return (main = FindProcessWindow(process.Id(), L"#32770", L"Vantora")) != nullptr;
            },
            kStartLimitMs))
        ADD_FAILURE() << "no main window after starting with " << testing::PrintToString(arguments);
    return main;
}

DWORD Launch(const std::wstring& arguments, std::string* output) {
    CProgramProcess launch;
    if (testing::AssertionResult started = launch.StartReadingOutput(ProgramPath(), arguments);
        !started) {
        ADD_FAILURE() << started.message();
        // A launch that never started also answers STILL_ACTIVE, with the failure already added.
        return STILL_ACTIVE;
    }
    if (!launch.WaitForExit(kLaunchLimitMs))
        return STILL_ACTIVE;
    if (output)
        *output = launch.Output();
    return launch.ExitCode();
}

DWORD LaunchTellingWhy(const std::wstring& arguments, std::wstring& told) {
    CProgramProcess launch;
    if (testing::AssertionResult started = launch.Start(ProgramPath(), arguments); !started) {
        ADD_FAILURE() << started.message();
        return STILL_ACTIVE;
    }
    HWND box = nullptr;
    // Any dialog of the launch counts as the box; its caption is not checked.
    WaitUntil([&] { return (box = FindProcessWindow(launch.Id(), L"#32770", nullptr)); },
              kLaunchLimitMs);
    if (!box)
        return launch.WaitForExit(0) ? launch.ExitCode() : STILL_ACTIVE;
    told = TextOf(FindDescendant(box, kMessageBoxText));
    // OK is what lets the launch go on to end; left unanswered, the box would keep it running past
    // the wait below.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    if (!launch.WaitForExit(kStepLimitMs))
        return STILL_ACTIVE;
    return launch.ExitCode();
}
