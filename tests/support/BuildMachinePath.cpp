#include "support/BuildMachinePath.h"

#include <windows.h>

#include <cstring>

std::wstring BuildMachinePath(const char* path) {
    std::wstring wide(path, path + strlen(path));
    for (wchar_t& ch : wide) {
        if (ch == L'/')
            ch = L'\\';
    }
    // A path of the build machine without a drive resolves against the current drive, which
    // under Wine is the one that maps the build machine's root.
    wchar_t full[MAX_PATH] = L"";
    GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
    return full;
}
