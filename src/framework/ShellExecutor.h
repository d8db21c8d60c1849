// CShellExecutor: the program's one way to open an address with the shell. The call goes
// through a replaceable function because what the shell opens cannot be read back; tests put a
// recorder in its place and see exactly what would have been opened.
#pragma once

#include "framework/Afx.h"

class CShellExecutor {
public:
    using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND owner, const wchar_t* verb,
                                                    const wchar_t* file, const wchar_t* parameters,
                                                    const wchar_t* directory, INT showCommand);

    // Same arguments and result as the system's ShellExecute.
    static HINSTANCE Execute(HWND owner, const wchar_t* verb, const wchar_t* file,
                             const wchar_t* parameters, const wchar_t* directory, INT showCommand) {
        return s_pfnShellExecute(owner, verb, file, parameters, directory, showCommand);
    }

    // The system's ShellExecute unless a test has put its recorder here.
    static ShellExecuteFunction s_pfnShellExecute;
};
