// The Keys page's layout as the tests check it: where the profile keeps each action's key, the
// page's hotkey control for it, and a few keys in the hotkey control's own code.
#pragma once

#include "settings/TimerSettingsKeysPropertyPage.h"

#include <commctrl.h>

namespace stored_keys {
using KeysPage = CTimerSettingsKeysPropertyPage;

inline constexpr wchar_t kKeysSection[] = L"TimerSettings\\TimerKeyOptions";
// By action, in the page's order.
inline constexpr const wchar_t* kValueNames[KeysPage::KeyActionCount] = {
    L"TimerKeyOptions_Keys_StartStopHotkey", L"TimerKeyOptions_Keys_ResetHotkey",
    L"TimerKeyOptions_Keys_ShowHideHotkey", L"TimerKeyOptions_Keys_SnoozeHotkey"};
inline constexpr int kControls[KeysPage::KeyActionCount] = {
    IDC_HOTKEY_START_STOP, IDC_HOTKEY_RESET, IDC_HOTKEY_SHOW_HIDE, IDC_HOTKEY_SNOOZE};

inline constexpr DWORD kCtrlAltK = MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT);
inline constexpr DWORD kAltHome = MAKEWORD(VK_HOME, HOTKEYF_ALT);
} // namespace stored_keys
