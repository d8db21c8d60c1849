// CKeyCombination: one global key as the Keys page keeps it, in the hotkey control's own code
// (the virtual key in the low byte, its HOTKEYF_ modifiers in the high byte), with what the
// system's RegisterHotKey and the user's messages need of it. No window code: the code comes from
// the registry as well as from the control, and a code that is not a key the page could have set
// counts as none.
#pragma once

#include "framework/String.h"

class CKeyCombination {
public:
    CKeyCombination() = default;

    // The combination of a stored or entered code; none when the code is not a valid key.
    static CKeyCombination FromCode(DWORD code);

    bool IsSet() const { return m_nVirtualKey != 0; }
    // The code to store and to give the hotkey control; 0 for none.
    DWORD GetCode() const;
    UINT GetVirtualKey() const { return m_nVirtualKey; }
    // The MOD_ flags RegisterHotKey takes; a held key does not repeat the action.
    UINT GetSystemModifiers() const;
    // As the user reads it, "Ctrl+Alt+K"; empty for none.
    CString GetName() const;

    bool operator==(const CKeyCombination& other) const = default;

private:
    UINT m_nVirtualKey = 0;
    UINT m_nModifiers = 0; // HOTKEYF_SHIFT, HOTKEYF_CONTROL, HOTKEYF_ALT
};
