/*
 * Registers each set key of the Keys page with the system under id action + 1, going through
 * replaceable function pointers. It keeps three lists: the ids the system accepted, the refusals
 * to try again, and the refusals the user has been told of. Register first gives everything back.
 * RetryRefused moves refusals that now succeed out of the told list. TakeUntoldRefusals marks each
 * new refusal as told.
 */
#include "app/Hotkeys.h"

#include "app/RequestWindow.h"

#include <algorithm>

namespace {
using Page = CTimerSettingsKeysPropertyPage;

const wchar_t kHeldByProgramFormat[] =
    L"%s is in use by another program: %s gets it when that program lets it go.";
const wchar_t kHeldByCopyFormat[] =
    L"%s is in use by another copy of Vantora: %s gets it when that copy ends.";

template <typename T> bool Contains(const std::vector<T>& items, const T& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}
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

void CHotkeys::Register(HWND hWnd, const CTimerSettingsKeysPropertyPage& keys) {
    // A key moved from one action to another, or kept, is ours to take again.
    Unregister();
    m_hWnd = hWnd;
    for (int action = 0; action < Page::KeyActionCount; ++action) {
        const CKeyCombination key = keys.GetKey(action);
        if (key.IsSet() && !TryRegister(action, key))
            m_refused.push_back({action, key});
    }
    // A refusal the user heard of stays told only while that same key is still refused.
    std::erase_if(m_told, [this](const Refusal& told) { return !Contains(m_refused, told); });
}

bool CHotkeys::TryRegister(int action, const CKeyCombination& key) {
    if (!s_pfnRegisterHotKey(m_hWnd, HotkeyId(action), key.GetSystemModifiers(),
                             key.GetVirtualKey()))
        return false;
    m_registered.push_back(HotkeyId(action));
    return true;
}

void CHotkeys::Unregister() {
    for (int id : m_registered)
        s_pfnUnregisterHotKey(m_hWnd, id);
    m_registered.clear();
    // m_told stays: Register prunes it against the new refusals, so a key that is still refused is
    // not told again.
    m_refused.clear();
}

bool CHotkeys::RetryRefused() {
    // A refusal that now registers leaves both lists, so a later refusal of that same key is told
    // afresh.
    std::erase_if(m_refused, [this](const Refusal& refusal) {
        if (!TryRegister(refusal.action, refusal.key))
            return false;
        std::erase(m_told, refusal);
        return true;
    });
    return HasRefused();
}

std::vector<int> CHotkeys::TakeUntoldRefusals() {
    std::vector<int> untold;
    for (const Refusal& refusal : m_refused)
        if (!Contains(m_told, refusal)) {
            untold.push_back(refusal.action);
            m_told.push_back(refusal);
        }
    return untold;
}

bool CHotkeys::AnotherCopyRuns() {
    const DWORD ownThread = ::GetCurrentThreadId();
    // Walks every top-level window of the request class and compares the thread that made it with
    // the calling thread.
    for (HWND window = ::FindWindowExW(nullptr, nullptr, CRequestWindow::kClassName, nullptr);
         window; window = ::FindWindowExW(nullptr, window, CRequestWindow::kClassName, nullptr))
        if (::GetWindowThreadProcessId(window, nullptr) != ownThread)
            return true;
    return false;
}

CString CHotkeys::DescribeRefused(const CTimerSettingsKeysPropertyPage& keys,
                                  const std::vector<int>& refused, bool heldByAnotherCopy) {
    CString text;
    for (int action : refused) {
        CString line;
        line.Format(heldByAnotherCopy ? kHeldByCopyFormat : kHeldByProgramFormat,
                    keys.GetKey(action).GetName().GetString(), Page::ActionName(action));
        // Lines are joined by newlines with none at the end; an empty list gives an empty text.
        if (!text.IsEmpty())
            text += L"\n";
        text += line;
    }
    return text;
}
