/*
 * Simulates keys either by sending key messages straight to a control, keeping the thread's key
 * state in step, or by passing one message through the framework's pretranslate chain before
 * translating and dispatching it.
 */
#include "support/KeyPress.h"

#include "framework/Wnd.h"
#include "support/TestApp.h"

#include <algorithm>

void PressKey(HWND control, std::initializer_list<UINT> modifiers, UINT key) {
    SetFocus(control);
    BYTE state[256] = {};
    GetKeyboardState(state);
    // Alt among the modifiers makes the key messages their SYS forms and sets lParam bit 29, the
    // context code for Alt held.
    const bool alt = std::find(modifiers.begin(), modifiers.end(), VK_MENU) != modifiers.end();
    const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
    const LPARAM context = alt ? 0x20000000 : 0;
    for (UINT modifier : modifiers) {
        // The state is set before each down message so a handler reading the key state sees the
        // modifier held.
        state[modifier] |= 0x80;
        SetKeyboardState(state);
        SendMessageW(control, modifier == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, modifier,
                     1 | context);
    }
    SendMessageW(control, down, key, 1 | context);
    // 0xC0000001 means repeat count 1 with the previous-state and transition bits set, as a
    // release carries.
    SendMessageW(control, up, key, 0xC0000001 | context);
    for (UINT modifier : modifiers) {
        state[modifier] &= 0x7F;
        SetKeyboardState(state);
        // Modifier releases carry no context bit, Alt's included.
        SendMessageW(control, modifier == VK_MENU ? WM_SYSKEYUP : WM_KEYUP, modifier, 0xC0000001);
    }
}

void PressKey(UINT message, WPARAM key, LPARAM flags) {
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = message;
    msg.wParam = key;
    msg.lParam = flags;
    // A message the chain handled is not dispatched.
    if (!CWnd::WalkPreTranslate(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    PumpMessages();
}
