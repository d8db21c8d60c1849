/*
 * Gives each combination of class style, cursor, background and icon one window class that uses
 * DefWindowProcW, and returns its name. The names are kept in a process-wide set, so a repeated
 * request returns the same pointer without touching the system again.
 */
#include "framework/RegisterWndClass.h"

#include "framework/WinApp.h"

#include <cwchar>
#include <set>
#include <string>

namespace {
// Names handed out so far; a set's elements never move, so their text can be returned.
std::set<std::wstring>& RegisteredNames() {
    static std::set<std::wstring> names;
    return names;
}

std::wstring ClassNameFor(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    wchar_t name[128];
    // Each value is written in hex, so equal arguments always produce equal names.
    std::swprintf(name, sizeof(name) / sizeof(name[0]), L"VantoraClass:%x:%llx:%llx:%llx",
                  classStyle, static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(cursor)),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(background)),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(icon)));
    return name;
}
} // namespace

const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    const std::wstring name = ClassNameFor(classStyle, cursor, background, icon);
    auto& names = RegisteredNames();
    auto known = names.find(name);
    if (known != names.end())
        return known->c_str();

    WNDCLASSEXW wc{sizeof(wc)};
    // A class already registered under this name for the instance is reused instead of registered
    // again.
    if (!GetClassInfoExW(AfxGetInstanceHandle(), name.c_str(), &wc)) {
        wc = WNDCLASSEXW{sizeof(wc)};
        wc.style = classStyle;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = name.c_str();
        // On failure nothing is recorded, so the next call tries again.
        if (!RegisterClassExW(&wc))
            return nullptr;
    }
    // The pointer stays valid because set elements never move.
    return names.insert(name).first->c_str();
}
