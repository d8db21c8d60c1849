// The texts a named timer carries besides its name: its own alert message and its own sound
// file. Both come from outside (the command line, another process, the profile, a dialog), so
// each is checked the same way wherever it comes from: one line, no control character, within
// its length.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace TimerText {
// The text blanks trimmed at both ends; nothing when it is longer than maxChars or holds a
// control character (tabs and line breaks among them: each text is one line of a menu, a
// balloon or the timers' list).
std::optional<std::wstring> CleanLine(const std::wstring& typed, size_t maxChars);
} // namespace TimerText

namespace TimerMessage {
// Two lines of a balloon; room enough for "Take the tea out and add the milk."
constexpr size_t kMaxChars = 200;

// The message as kept, blanks trimmed at both ends; empty when none was given (the timer then
// says "<name>: time is up."); nothing when it is too long or holds a control character.
std::optional<std::wstring> Clean(const std::wstring& typed);
// "Tea: time is up." for a timer without a message of its own.
std::wstring DefaultFor(const std::wstring& name);
} // namespace TimerMessage

namespace TimerSound {
// A path the system can open.
constexpr size_t kMaxChars = MAX_PATH - 1;

// The file as given, blanks trimmed at both ends; empty when none was given (the main setting
// then holds); nothing when it is too long or holds a control character.
std::optional<std::wstring> Clean(const std::wstring& typed);
} // namespace TimerSound
