/*
 * Finds a standard dialog of the calling thread that is visible and enabled, other than a given
 * window. It is brought forward when the window asked about is disabled.
 */
#include "app/FindOpenModal.h"

#include <cwchar>

namespace {
struct Search {
    HWND except;
    HWND found;
};

BOOL CALLBACK TakeOpenDialog(HWND hWnd, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    wchar_t className[16] = L"";
    ::GetClassNameW(hWnd, className, 16);
    // "#32770" is the system dialog class. A FALSE return stops the enumeration at the first
    // match.
    if (hWnd == search->except || wcscmp(className, L"#32770") != 0 || !::IsWindowVisible(hWnd) ||
        !::IsWindowEnabled(hWnd))
        return TRUE;
    search->found = hWnd;
    return FALSE;
}
} // namespace

HWND FindOpenModal(HWND except) {
    Search search{except, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), TakeOpenDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool BringOpenModalForward(HWND window) {
    if (::IsWindowEnabled(window))
        return false;
    if (HWND modal = FindOpenModal(window))
        ::SetForegroundWindow(modal);
    // True whenever the window is disabled, even if no dialog was found to bring forward.
    return true;
}
