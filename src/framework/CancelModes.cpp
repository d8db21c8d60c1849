#include "framework/CancelModes.h"

namespace {
bool IsComboBox(HWND hWnd) {
    wchar_t name[16] = {};
    return hWnd && GetClassNameW(hWnd, name, 16) && lstrcmpiW(name, L"ComboBox") == 0;
}
} // namespace

void AfxCancelModes(HWND receiver) {
    HWND focus = ::GetFocus();
    if (!focus || focus == receiver)
        return;
    // The focus sits in the edit field of a combo box, or in the combo box itself.
    HWND combo = IsComboBox(focus) ? focus : ::GetParent(focus);
    if (!IsComboBox(combo) || combo == receiver)
        return;
    if (::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0))
        ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}
