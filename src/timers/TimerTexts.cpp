/*
 * Checks the one-line texts a timer carries. CleanLine trims blanks and refuses text that is too
 * long or holds a control character, and the message and sound cleaners apply it with their own
 * length limits.
 */
#include "timers/TimerTexts.h"

namespace {
bool IsBlank(wchar_t c) {
    // Besides space and tab, the no-break space and the ideographic space count as blanks.
    return c == L' ' || c == L'\t' || c == 0x00A0 || c == 0x3000;
}

bool IsControl(wchar_t c) {
    // Covers the C0 controls, DEL, the C1 controls, and the line and paragraph separators.
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

} // namespace

namespace TimerText {
std::optional<std::wstring> CleanLine(const std::wstring& typed, size_t maxChars) {
    size_t first = 0;
    size_t last = typed.size();
    while (first < last && IsBlank(typed[first]))
        ++first;
    while (last > first && IsBlank(typed[last - 1]))
        --last;
    std::wstring line = typed.substr(first, last - first);
    // Length is counted after trimming, so "  Tea  " counts as 3 characters. Empty text passes
    // here.
    if (line.size() > maxChars)
        return std::nullopt;
    for (wchar_t c : line)
        if (IsControl(c))
            return std::nullopt;
    return line;
}
} // namespace TimerText

namespace TimerMessage {
std::optional<std::wstring> Clean(const std::wstring& typed) {
    return TimerText::CleanLine(typed, kMaxChars);
}

std::wstring DefaultFor(const std::wstring& name) {
    return name + L": time is up.";
}
} // namespace TimerMessage

namespace TimerSound {
std::optional<std::wstring> Clean(const std::wstring& typed) {
    return TimerText::CleanLine(typed, kMaxChars);
}
} // namespace TimerSound
