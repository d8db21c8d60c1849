// Typed values of one open registry key, read back only when stored in exactly the type and size
// they were written in: anything else reads as missing. For the profile's kept countdowns and
// timers, which are outside input at the next start.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace RegistryValue {
using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&::RegCloseKey)>;

// A section of the application's profile ("Countdown", "Timers\3"), made when missing.
Key OpenSection(const wchar_t* section);

bool Exists(HKEY key, const wchar_t* name);
std::optional<int> ReadInt(HKEY key, const wchar_t* name);
std::optional<long long> ReadLongLong(HKEY key, const wchar_t* name);
// A REG_SZ of at most maxChars characters.
std::optional<std::wstring> ReadText(HKEY key, const wchar_t* name, size_t maxChars);

bool WriteInt(HKEY key, const wchar_t* name, int value);
bool WriteLongLong(HKEY key, const wchar_t* name, long long value);
bool WriteText(HKEY key, const wchar_t* name, const std::wstring& text);
} // namespace RegistryValue
