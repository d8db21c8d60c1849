#include "DpiRun.h"

#include "support/TestApp.h"

#include <cstdlib>

UINT RunDpi() {
    const char* value = std::getenv("VANTORA_TEST_DPI");
    return value ? static_cast<UINT>(std::atoi(value)) : USER_DEFAULT_SCREEN_DPI;
}

BOOL WINAPI NoSound(const wchar_t*, HMODULE, DWORD) {
    return TRUE;
}

BOOL WINAPI NoTray(DWORD, NOTIFYICONDATAW*) {
    return TRUE;
}

void Repaint(HWND window) {
    for (int pass = 0; pass < 2; ++pass) {
        ::RedrawWindow(window, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpMessages();
    }
}
