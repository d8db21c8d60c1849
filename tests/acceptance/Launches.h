// Launches of the built program as a user or a script makes them: the first, which becomes the
// running copy, and the later ones, each a process of its own that hands its words to the running
// copy and ends with an exit code.
#pragma once

#include "acceptance/ProgramProcess.h"

#include <windows.h>

#include <string>

// Starts the program with these arguments and waits for its main window, which it answers (null,
// with a failure added, when none came).
HWND StartRunningCopy(CProgramProcess& process, const std::wstring& arguments);

// A later launch run to its end: its exit code (STILL_ACTIVE when it did not end in time), and
// what it wrote in output.
DWORD Launch(const std::wstring& arguments, std::string* output = nullptr);

// A later launch that tells in a message box why it did nothing: the box's text is kept in told
// and the box answered with OK.
DWORD LaunchTellingWhy(const std::wstring& arguments, std::wstring& told);
