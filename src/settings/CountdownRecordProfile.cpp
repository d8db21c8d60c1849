#include "settings/CountdownRecordProfile.h"

#include "framework/WinApp.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {
const wchar_t kState[] = L"State";
const wchar_t kRangeSeconds[] = L"RangeSeconds";
const wchar_t kLeftMs[] = L"LeftMilliseconds";
const wchar_t kZeroAt[] = L"ZeroAt";
const wchar_t kRoundTimes[] = L"RoundTimes";
const wchar_t kRounds[] = L"Rounds";
const wchar_t kRoundPosition[] = L"RoundPosition";

using SectionKey = std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&::RegCloseKey)>;

SectionKey OpenSection(const wchar_t* section) {
    return SectionKey(AfxGetApp()->GetSectionKey(section), &::RegCloseKey);
}

// The value's bytes when it is stored in exactly this type and size.
template <typename Number>
std::optional<Number> ReadNumber(HKEY key, const wchar_t* name, DWORD type) {
    Number value{};
    DWORD storedType = 0;
    DWORD size = sizeof(value);
    if (::RegQueryValueExW(key, name, nullptr, &storedType, reinterpret_cast<BYTE*>(&value),
                           &size) != ERROR_SUCCESS ||
        storedType != type || size != sizeof(value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadInt(HKEY key, const wchar_t* name) {
    const std::optional<DWORD> value = ReadNumber<DWORD>(key, name, REG_DWORD);
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<long long> ReadLongLong(HKEY key, const wchar_t* name) {
    const std::optional<ULONGLONG> value = ReadNumber<ULONGLONG>(key, name, REG_QWORD);
    if (!value)
        return std::nullopt;
    return static_cast<long long>(*value);
}

std::optional<std::wstring> ReadText(HKEY key, const wchar_t* name) {
    // Far more than twenty times and their commas; a longer value is no list of ours.
    constexpr DWORD kMaxBytes = 512;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ || size > kMaxBytes)
        return std::nullopt;
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = size;
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                           &bytes) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    buffer[std::min<size_t>(bytes / sizeof(wchar_t), buffer.size() - 1)] = L'\0';
    return std::wstring(buffer.data());
}

bool WriteInt(HKEY key, const wchar_t* name, int value) {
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
} // namespace

std::optional<CountdownRecord> ReadCountdownRecord(const wchar_t* section) {
    SectionKey key = OpenSection(section);
    if (!key)
        return std::nullopt;
    const std::optional<int> state = ReadInt(key.get(), kState);
    const std::optional<int> range = ReadInt(key.get(), kRangeSeconds);
    const std::optional<int> left = ReadInt(key.get(), kLeftMs);
    const std::optional<long long> zeroAt = ReadLongLong(key.get(), kZeroAt);
    const std::optional<std::wstring> timesText = ReadText(key.get(), kRoundTimes);
    const std::optional<int> rounds = ReadInt(key.get(), kRounds);
    const std::optional<int> position = ReadInt(key.get(), kRoundPosition);
    if (!state || !range || !left || !zeroAt || !timesText || !rounds || !position)
        return std::nullopt;
    const std::optional<std::vector<int>> times = ParseRoundTimes(*timesText);
    if (!times)
        return std::nullopt;
    CountdownRecord record;
    record.state = static_cast<CountdownRecord::State>(*state);
    record.rangeSeconds = *range;
    record.leftMs = *left;
    record.zeroAtUtc = *zeroAt;
    record.roundTimes = *times;
    record.rounds = *rounds;
    record.roundPosition = *position;
    return record;
}

// The state goes last, after a ready state first: a write cut short (a kill, a power cut) leaves
// a section that keeps nothing, never the old state over the new values.
bool WriteCountdownRecord(const wchar_t* section, const CountdownRecord& record) {
    if (record.state == CountdownRecord::State::Ready) {
        ClearCountdownRecord(section);
        return true;
    }
    SectionKey key = OpenSection(section);
    if (!key)
        return false;
    // A time left beyond what the value holds is stored as none at all.
    const long long left = record.leftMs >= 0 && record.leftMs <= INT_MAX ? record.leftMs : -1;
    return WriteInt(key.get(), kState, static_cast<int>(CountdownRecord::State::Ready)) &&
           WriteInt(key.get(), kRangeSeconds, record.rangeSeconds) &&
           WriteInt(key.get(), kLeftMs, static_cast<int>(left)) &&
           WriteLongLong(key.get(), kZeroAt, record.zeroAtUtc) &&
           WriteText(key.get(), kRoundTimes, RoundTimesText(record.roundTimes)) &&
           WriteInt(key.get(), kRounds, record.rounds) &&
           WriteInt(key.get(), kRoundPosition, record.roundPosition) &&
           WriteInt(key.get(), kState, static_cast<int>(record.state));
}

// The state goes first: whatever stays behind then keeps nothing.
void ClearCountdownRecord(const wchar_t* section) {
    SectionKey key = OpenSection(section);
    if (!key)
        return;
    for (const wchar_t* name :
         {kState, kRangeSeconds, kLeftMs, kZeroAt, kRoundTimes, kRounds, kRoundPosition})
        ::RegDeleteValueW(key.get(), name);
}
