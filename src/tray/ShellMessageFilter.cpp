/*
 * Lets one registered message through the system's message filter to a window, through a
 * replaceable function that by default calls whichever filter call user32 exports.
 */
#include "tray/ShellMessageFilter.h"

CShellMessageFilter::AllowFunction CShellMessageFilter::s_pfnAllow =
    CShellMessageFilter::AllowWithSystemFilter;

void CShellMessageFilter::Allow(HWND window, UINT message) {
    if (window && message)
        s_pfnAllow(window, message);
}

// Looked up at run time: systems before the filters have neither call.
void CShellMessageFilter::AllowWithSystemFilter(HWND window, UINT message) {
    using WindowFilterFunction = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    using ProcessFilterFunction = BOOL(WINAPI*)(UINT, DWORD);
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (!user32)
        return;
    // The window's own filter comes first; the process-wide one, which opens the message to every
    // window of the process, is used only without it.
    if (auto windowFilter = reinterpret_cast<WindowFilterFunction>(
            ::GetProcAddress(user32, "ChangeWindowMessageFilterEx"))) {
        windowFilter(window, message, MSGFLT_ALLOW, nullptr);
        return;
    }
    if (auto processFilter = reinterpret_cast<ProcessFilterFunction>(
            ::GetProcAddress(user32, "ChangeWindowMessageFilter")))
        processFilter(message, MSGFLT_ADD);
}
