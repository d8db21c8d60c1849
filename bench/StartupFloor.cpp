// The least a program can do to show the main window: the same dialog template (its 17 controls,
// menu bar and font), the same resources and manifest, and the thread's menu hook installed
// before the program starts, as the menu drawing installs it for Vantora; nothing else. The
// start-up benchmark starts it in turn with Vantora.exe, so that what Vantora takes beyond it is
// the cost of its own initialisation. WM_CLOSE ends it.
#include "menu/MenuWindowHook.h"
#include "resource.h"

#include <windows.h>

namespace {
INT_PTR CALLBACK FloorDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        ::DestroyWindow(dialog);
        return TRUE;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return TRUE;
    default:
        return FALSE;
    }
}
} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The hook comes with the unit that installs it at static initialisation, as in the program;
    // asking for it links that unit in.
    if (!IsMenuHookInstalled())
        return 1;
    HWND dialog = ::CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_VANTORA_DIALOG), nullptr,
                                       FloorDialogProc, 0);
    if (!dialog)
        return 1;
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (::IsDialogMessageW(dialog, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
