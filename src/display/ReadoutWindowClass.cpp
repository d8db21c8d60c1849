#include "display/ReadoutWindowClass.h"

#include "framework/WinApp.h"

bool ReadoutWindowClass::Register() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSEXW wc{sizeof(wc)};
    if (::GetClassInfoExW(instance, kName, &wc))
        return true;
    // Everything of the static control but the device context: its window procedure, its extra
    // bytes and its cursor, so that the readout behaves as the static control it was.
    if (!::GetClassInfoExW(nullptr, L"Static", &wc))
        return false;
    wc.cbSize = sizeof(wc);
    wc.style |= CS_OWNDC | CS_GLOBALCLASS;
    wc.hInstance = instance;
    wc.lpszClassName = kName;
    return ::RegisterClassExW(&wc) != 0;
}
