// CRestartRegistration: whether Windows starts the program again after restarting for updates,
// and with which command line. Asked for only while a countdown is kept, so that a restart
// brings back a countdown and nothing else; the call goes to the system only when the wish
// changes. The system's calls sit behind function pointers a test replaces: their effect shows
// only at the next restart of Windows.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class CRestartRegistration {
public:
    using RegisterFn = HRESULT(WINAPI*)(PCWSTR commandLine, DWORD flags);
    using UnregisterFn = HRESULT(WINAPI*)();
    static RegisterFn s_pfnRegister;
    static UnregisterFn s_pfnUnregister;

    // Not after a crash or a hang: a countdown that brought the program down once would bring
    // it down again. After updates, at the restart of the system and of the program alike.
    static constexpr DWORD kFlags = RESTART_NO_CRASH | RESTART_NO_HANG;

    // The arguments (after the program's name) Windows starts it with; nothing: not at all.
    void Want(const std::optional<std::wstring>& arguments);

private:
    // What the system was last told; nothing before the first call.
    std::optional<std::optional<std::wstring>> m_told;
};
