#include "timers/TimerName.h"

#include "timers/TimerTexts.h"

#include <windows.h>

namespace TimerName {
std::optional<std::wstring> Clean(const std::wstring& typed) {
    std::optional<std::wstring> name = TimerText::CleanLine(typed, kMaxChars);
    if (!name || name->empty())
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
