// The name of a named timer: what the user typed, blanks trimmed at both ends, 1 to 64
// characters with no control character. Two names that differ only in case name the same timer.
#pragma once

#include <optional>
#include <string>

namespace TimerName {
constexpr size_t kMaxChars = 64;

// The name as kept and shown; nothing when the text is empty once trimmed, too long or holds a
// control character.
std::optional<std::wstring> Clean(const std::wstring& typed);
// Whether two cleaned names name the same timer.
bool Same(const std::wstring& a, const std::wstring& b);
} // namespace TimerName
