/*
 * Registers window classes named from their style, cursor, background and icon values, so the same
 * four values always give back the same stored name. Each class is registered with the default
 * window procedure.
 */
#include "framework/WndClass.h"

#include "framework/String.h"
#include "framework/WinApp.h"

#include <list>

const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    // The names stay valid for the whole run: callers keep the pointer.
    static std::list<CString> names;
    CString name;
    name.Format(L"Vantora:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                static_cast<void*>(background), static_cast<void*>(icon));
    for (const CString& known : names) {
        if (known == name)
            return known;
    }
    WNDCLASSEXW wc{sizeof(wc)};
    wc.style = classStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    // A class already registered under this name still counts as success and its name is stored.
    // Any other failure returns null and stores nothing.
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    names.push_back(name);
    return names.back();
}
