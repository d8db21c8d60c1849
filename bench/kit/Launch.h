// Starting another program from a benchmark: started and left to run, or run to its end.
#pragma once

#include <windows.h>

#include <string>

namespace Launch {
// Starts the command line; on success process holds the process and its thread, for the caller
// to close.
bool Start(const std::wstring& commandLine, PROCESS_INFORMATION& process);
// Starts the command line and waits at most limitMs for it to end (ending it after that);
// whether it ended by itself with 0.
bool RunToEnd(const std::wstring& commandLine, DWORD limitMs);
} // namespace Launch
