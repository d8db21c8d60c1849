#include "settings/KeyCombination.h"

#include <commctrl.h>

namespace {
constexpr UINT kKnownModifiers = HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_EXT;
// A global key without Ctrl or Alt would take a plain key away from every program; the page's
// controls never make one, so a stored one is not taken either.
constexpr UINT kNeededModifiers = HOTKEYF_CONTROL | HOTKEYF_ALT;
// Below Backspace lie the mouse buttons and Cancel, which no key sends.
constexpr UINT kFirstKey = VK_BACK;
constexpr UINT kLastKey = 0xFE;

bool IsModifierKey(UINT key) {
    switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

struct KeyName {
    UINT key;
    const wchar_t* name;
};

// Named here rather than by the keyboard layout, so a message reads the same on every machine.
constexpr KeyName kKeyNames[] = {
    {VK_BACK, L"Backspace"},
    {VK_TAB, L"Tab"},
    {VK_RETURN, L"Enter"},
    {VK_PAUSE, L"Pause"},
    {VK_CAPITAL, L"Caps Lock"},
    {VK_ESCAPE, L"Esc"},
    {VK_SPACE, L"Space"},
    {VK_PRIOR, L"Page Up"},
    {VK_NEXT, L"Page Down"},
    {VK_END, L"End"},
    {VK_HOME, L"Home"},
    {VK_LEFT, L"Left"},
    {VK_UP, L"Up"},
    {VK_RIGHT, L"Right"},
    {VK_DOWN, L"Down"},
    {VK_SNAPSHOT, L"Print Screen"},
    {VK_INSERT, L"Insert"},
    {VK_DELETE, L"Delete"},
    {VK_MULTIPLY, L"Num *"},
    {VK_ADD, L"Num +"},
    {VK_SUBTRACT, L"Num -"},
    {VK_DECIMAL, L"Num ."},
    {VK_DIVIDE, L"Num /"},
    {VK_NUMLOCK, L"Num Lock"},
    {VK_SCROLL, L"Scroll Lock"},
};

CString KeyNameOf(UINT key) {
    CString name;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        name.Format(L"%c", static_cast<wchar_t>(key));
        return name;
    }
    if (key >= VK_F1 && key <= VK_F24) {
        name.Format(L"F%u", key - VK_F1 + 1);
        return name;
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        name.Format(L"Num %u", key - VK_NUMPAD0);
        return name;
    }
    for (const KeyName& known : kKeyNames)
        if (known.key == key)
            return known.name;
    // Punctuation keys differ from layout to layout: the layout names them.
    wchar_t text[64] = L"";
    const LONG scanCode = static_cast<LONG>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    if (scanCode && ::GetKeyNameTextW(scanCode << 16, text, 64) > 0)
        return text;
    name.Format(L"Key %u", key);
    return name;
}
} // namespace

CKeyCombination CKeyCombination::FromCode(DWORD code) {
    CKeyCombination combination;
    const UINT key = LOBYTE(LOWORD(code));
    const UINT modifiers = HIBYTE(LOWORD(code));
    if (code > 0xFFFF || key < kFirstKey || key > kLastKey || IsModifierKey(key) ||
        (modifiers & ~kKnownModifiers) || !(modifiers & kNeededModifiers))
        return combination;
    combination.m_nVirtualKey = key;
    // The extended-key mark tells two keys of the same code apart on the keyboard; the system's
    // hotkeys go by the code alone.
    combination.m_nModifiers = modifiers & ~HOTKEYF_EXT;
    return combination;
}

DWORD CKeyCombination::GetCode() const {
    return IsSet() ? MAKEWORD(m_nVirtualKey, m_nModifiers) : 0;
}

UINT CKeyCombination::GetSystemModifiers() const {
    UINT modifiers = MOD_NOREPEAT;
    if (m_nModifiers & HOTKEYF_CONTROL)
        modifiers |= MOD_CONTROL;
    if (m_nModifiers & HOTKEYF_ALT)
        modifiers |= MOD_ALT;
    if (m_nModifiers & HOTKEYF_SHIFT)
        modifiers |= MOD_SHIFT;
    return modifiers;
}

CString CKeyCombination::GetName() const {
    if (!IsSet())
        return CString();
    CString name;
    if (m_nModifiers & HOTKEYF_CONTROL)
        name += L"Ctrl+";
    if (m_nModifiers & HOTKEYF_ALT)
        name += L"Alt+";
    if (m_nModifiers & HOTKEYF_SHIFT)
        name += L"Shift+";
    name += KeyNameOf(m_nVirtualKey);
    return name;
}
