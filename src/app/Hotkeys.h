// CHotkeys: the Keys page's keys registered with the system for the main window, so that they
// reach it as WM_HOTKEY from whatever program has the keyboard. The calls go through replaceable
// functions because what the system holds cannot be read back; tests put recorders in their
// place and see exactly what would have been registered.
//
// A key the system refuses stays the user's key: it is kept in the profile, tried again until
// whoever holds it lets it go, and the user hears of it once rather than at every OK.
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
    // window; the keys the system refuses are kept to be tried again.
    void Register(HWND hWnd, const CTimerSettingsKeysPropertyPage& keys);
    // Gives back every key and tries none again until the next Register.
    void Unregister();
    // Tries the refused keys again; answers whether some are still refused.
    bool RetryRefused();
    bool HasRefused() const { return !m_refused.empty(); }
    // The actions whose keys are refused and the user has not been told of; from now on they
    // count as told until their key works or changes.
    std::vector<int> TakeUntoldRefusals();

    // Whether another running copy of the program is there to hold our keys: a request window
    // that is not this copy's. This copy's own is made by the thread that runs its main window.
    static bool AnotherCopyRuns();
    // The user's message about refused keys, one line each: "Ctrl+Alt+K is in use by another
    // program: Start/Stop gets it when that program lets it go."
    static CString DescribeRefused(const CTimerSettingsKeysPropertyPage& keys,
                                   const std::vector<int>& refused, bool heldByAnotherCopy);

private:
    struct Refusal {
        int action;
        CKeyCombination key;
        bool operator==(const Refusal&) const = default;
    };

    bool TryRegister(int action, const CKeyCombination& key);

    HWND m_hWnd = nullptr;
    std::vector<int> m_registered;  // hotkey ids the system holds for m_hWnd
    std::vector<Refusal> m_refused; // keys the system would not give us, tried again
    std::vector<Refusal> m_told;    // refusals the user has heard of
};
