#include "app/Hotkeys.h"

namespace {
using Page = CTimerSettingsKeysPropertyPage;

const wchar_t kRefusedFormat[] = L"%s is in use by another program: %s has no key now.";
} // namespace

CHotkeys::RegisterHotKeyFunction CHotkeys::s_pfnRegisterHotKey = ::RegisterHotKey;
CHotkeys::UnregisterHotKeyFunction CHotkeys::s_pfnUnregisterHotKey = ::UnregisterHotKey;

int CHotkeys::ActionOf(WPARAM hotkeyId) const {
    for (int id : m_registered)
        if (static_cast<WPARAM>(id) == hotkeyId)
            return id - 1;
    return -1;
}

CHotkeys::~CHotkeys() {
    Unregister();
}

std::vector<int> CHotkeys::Register(HWND hWnd, const CTimerSettingsKeysPropertyPage& keys) {
    // A key moved from one action to another, or kept, is ours to take again.
    Unregister();
    m_hWnd = hWnd;
    std::vector<int> refused;
    for (int action = 0; action < Page::KeyActionCount; ++action) {
        const CKeyCombination key = keys.GetKey(action);
        if (!key.IsSet())
            continue;
        if (s_pfnRegisterHotKey(hWnd, HotkeyId(action), key.GetSystemModifiers(),
                                key.GetVirtualKey()))
            m_registered.push_back(HotkeyId(action));
        else
            refused.push_back(action);
    }
    return refused;
}

void CHotkeys::Unregister() {
    for (int id : m_registered)
        s_pfnUnregisterHotKey(m_hWnd, id);
    m_registered.clear();
}

CString CHotkeys::DescribeRefused(const CTimerSettingsKeysPropertyPage& keys,
                                  const std::vector<int>& refused) {
    CString text;
    for (int action : refused) {
        CString line;
        line.Format(kRefusedFormat, keys.GetKey(action).GetName().GetString(),
                    Page::ActionName(action));
        if (!text.IsEmpty())
            text += L"\n";
        text += line;
    }
    return text;
}
