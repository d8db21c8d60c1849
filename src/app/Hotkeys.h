// CHotkeys: the Keys page's keys registered with the system for the main window, so that they
// reach it as WM_HOTKEY from whatever program has the keyboard. The calls go through replaceable
// functions because what the system holds cannot be read back; tests put recorders in their
// place and see exactly what would have been registered.
#pragma once

#include "settings/TimerSettingsKeysPropertyPage.h"

#include <vector>

class CHotkeys {
public:
    using RegisterHotKeyFunction = BOOL(WINAPI*)(HWND hWnd, int id, UINT modifiers, UINT key);
    using UnregisterHotKeyFunction = BOOL(WINAPI*)(HWND hWnd, int id);

    // The system's RegisterHotKey and UnregisterHotKey unless a test has put its recorders here.
    static RegisterHotKeyFunction s_pfnRegisterHotKey;
    static UnregisterHotKeyFunction s_pfnUnregisterHotKey;

    // The WM_HOTKEY id of an action of the Keys page.
    static int HotkeyId(int action) { return action + 1; }
    // The action of a WM_HOTKEY id; -1 unless the system holds that key for us, since any
    // program can post the message.
    int ActionOf(WPARAM hotkeyId) const;

    CHotkeys() = default;
    ~CHotkeys();
    CHotkeys(const CHotkeys&) = delete;
    CHotkeys& operator=(const CHotkeys&) = delete;

    // Gives back the keys registered so far and registers the page's committed keys for the
    // window; answers the actions whose keys the system refused (another program holds them).
    std::vector<int> Register(HWND hWnd, const CTimerSettingsKeysPropertyPage& keys);
    void Unregister();

    // The user's message about refused keys, one line each: "Ctrl+Alt+K is in use by another
    // program: Start/Stop has no key now."
    static CString DescribeRefused(const CTimerSettingsKeysPropertyPage& keys,
                                   const std::vector<int>& refused);

private:
    HWND m_hWnd = nullptr;
    std::vector<int> m_registered; // hotkey ids the system holds for m_hWnd
};
