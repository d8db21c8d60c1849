#include "settings/CountdownRecordProfile.h"

#include "settings/RegistryValues.h"

#include <climits>
#include <string>
#include <vector>

using namespace RegistryValue;

namespace {
const wchar_t kState[] = L"State";
const wchar_t kRangeSeconds[] = L"RangeSeconds";
const wchar_t kLeftMs[] = L"LeftMilliseconds";
const wchar_t kZeroAt[] = L"ZeroAt";
const wchar_t kRoundTimes[] = L"RoundTimes";
const wchar_t kRounds[] = L"Rounds";
const wchar_t kRoundPosition[] = L"RoundPosition";

// Far more than twenty times and their commas; a longer value is no list of ours.
constexpr size_t kMaxRoundTimesChars = 255;
} // namespace

std::optional<CountdownRecord> ReadCountdownRecord(const wchar_t* section) {
    Key key = OpenSection(section);
    if (!key)
        return std::nullopt;
    const std::optional<int> state = ReadInt(key.get(), kState);
    const std::optional<int> range = ReadInt(key.get(), kRangeSeconds);
    const std::optional<int> left = ReadInt(key.get(), kLeftMs);
    const std::optional<long long> zeroAt = ReadLongLong(key.get(), kZeroAt);
    const std::optional<std::wstring> timesText =
        ReadText(key.get(), kRoundTimes, kMaxRoundTimesChars);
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
    Key key = OpenSection(section);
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
    Key key = OpenSection(section);
    if (!key)
        return;
    for (const wchar_t* name :
         {kState, kRangeSeconds, kLeftMs, kZeroAt, kRoundTimes, kRounds, kRoundPosition})
        ::RegDeleteValueW(key.get(), name);
}
