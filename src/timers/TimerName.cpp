#include "timers/TimerName.h"

#include <windows.h>

#include <cwctype>

namespace {
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == 0x00A0 || c == 0x3000;
}

// Tabs and line breaks count here too: a name is one line of a menu, a caption and a list.
bool IsControl(wchar_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}
} // namespace

namespace TimerName {
std::optional<std::wstring> Clean(const std::wstring& typed) {
    size_t first = 0;
    size_t last = typed.size();
    while (first < last && IsBlank(typed[first]))
        ++first;
    while (last > first && IsBlank(typed[last - 1]))
        --last;
    std::wstring name = typed.substr(first, last - first);
    if (name.empty() || name.size() > kMaxChars)
        return std::nullopt;
    for (wchar_t c : name)
        if (IsControl(c))
            return std::nullopt;
    return name;
}

// The system's own comparison without regard to case, so that "TEE" and "tee" and any letter
// beyond ASCII with its capital are the same name.
bool Same(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}
} // namespace TimerName
