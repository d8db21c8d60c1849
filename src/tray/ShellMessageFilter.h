// CShellMessageFilter: lets a registered message of the shell reach a window of this program.
// Started with more rights than the shell (from an elevated prompt, or by an elevated setup),
// the program would otherwise never see the messages the shell sends it: the system drops
// messages from a process of fewer rights unless the receiving window lets them through.
#pragma once

#include "framework/Afx.h"

class CShellMessageFilter {
public:
    // The system's filter goes through this, since what it lets through cannot be read back:
    // tests put a recorder here.
    using AllowFunction = void (*)(HWND window, UINT message);
    static AllowFunction s_pfnAllow;

    // Lets the message through to the window; a message that failed to register (0) is no
    // message at all and is left alone.
    static void Allow(HWND window, UINT message);

    // The system's call: the window's own filter where the system has one, else the process's
    // (the first systems with filters had only that); nothing where there are no filters.
    static void AllowWithSystemFilter(HWND window, UINT message);
};
