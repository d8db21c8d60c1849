/*
 * Reads and writes typed values in an open registry key. A read succeeds only when the stored type
 * and byte size match the type asked for, and each writer stores the type its reader expects.
 * OpenSection hands out keys that close themselves.
 */
#include "settings/RegistryValues.h"

#include "framework/WinApp.h"

#include <algorithm>
#include <vector>

namespace RegistryValue {
namespace {
// The value's bytes when it is stored in exactly this type and size.
template <typename Number>
std::optional<Number> ReadNumber(HKEY key, const wchar_t* name, DWORD type) {
    // The buffer is exactly one Number wide: a larger stored value fails the query, and a smaller
    // one leaves size below sizeof(value), so both read as missing.
    Number value{};
    DWORD storedType = 0;
    DWORD size = sizeof(value);
    if (::RegQueryValueExW(key, name, nullptr, &storedType, reinterpret_cast<BYTE*>(&value),
                           &size) != ERROR_SUCCESS ||
        storedType != type || size != sizeof(value))
        return std::nullopt;
    return value;
}
} // namespace

Key OpenSection(const wchar_t* section) {
    // The Key closes the handle with RegCloseKey when it goes out of scope; a null handle gives an
    // empty Key, which callers test.
    return Key(AfxGetApp()->GetSectionKey(section), &::RegCloseKey);
}

bool Exists(HKEY key, const wchar_t* name) {
    // With no type, data or size asked for, the query only tells whether the value is there, in
    // any type.
    return ::RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::optional<int> ReadInt(HKEY key, const wchar_t* name) {
    const std::optional<DWORD> value = ReadNumber<DWORD>(key, name, REG_DWORD);
    if (!value)
        return std::nullopt;
    // The DWORD's bits come back as an int, so 0xFFFFFFFF reads as -1, as WriteInt stored it.
    return static_cast<int>(*value);
}

std::optional<long long> ReadLongLong(HKEY key, const wchar_t* name) {
    const std::optional<ULONGLONG> value = ReadNumber<ULONGLONG>(key, name, REG_QWORD);
    if (!value)
        return std::nullopt;
    return static_cast<long long>(*value);
}

// A longer value is none of ours: it is not even read.
std::optional<std::wstring> ReadText(HKEY key, const wchar_t* name, size_t maxChars) {
    // Room for maxChars characters and a terminator: maxChars 3 allows 8 bytes. The first query
    // asks only the size, so a longer text is refused unread.
    const DWORD maxBytes = static_cast<DWORD>((maxChars + 1) * sizeof(wchar_t));
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ || size > maxBytes)
        return std::nullopt;
    // One character more than the size reported, so a text stored without a terminator still ends
    // in one.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = size;
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                           &bytes) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    // The second query may report fewer bytes than the first; the terminator goes right after them
    // and never past the buffer.
    buffer[std::min<size_t>(bytes / sizeof(wchar_t), buffer.size() - 1)] = L'\0';
    return std::wstring(buffer.data());
}

bool WriteInt(HKEY key, const wchar_t* name, int value) {
    // A negative int keeps its bits: -1 is stored as 0xFFFFFFFF.
    const DWORD data = static_cast<DWORD>(value);
    return ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                            sizeof(data)) == ERROR_SUCCESS;
}

bool WriteLongLong(HKEY key, const wchar_t* name, long long value) {
    const ULONGLONG data = static_cast<ULONGLONG>(value);
    return ::RegSetValueExW(key, name, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&data),
                            sizeof(data)) == ERROR_SUCCESS;
}

bool WriteText(HKEY key, const wchar_t* name, const std::wstring& text) {
    return ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}
} // namespace RegistryValue
