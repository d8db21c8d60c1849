// A kept countdown in the profile: its section beside the settings, each part in its own value
// of its own type, and a section edited by hand or half written read as no kept countdown.
#include "RegistryProbe.h"

#include "settings/CountdownRecordProfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {
using State = CountdownRecord::State;

const wchar_t kSection[] = L"Countdown";
const wchar_t* const kValueNames[] = {L"State",        L"RangeSeconds", L"LeftMilliseconds",
                                      L"ZeroAt",       L"RoundTimes",   L"Rounds",
                                      L"RoundPosition"};

// Zero on 2026-12-13 at 14:10 UTC.
constexpr long long kZeroAt = 134416446000000000LL;

// A sound running record in a plan: two round times, four rounds, position 3. Its range of 300
// equals the second round time. The damage case that sets the range to the first time, 1500, still
// reads but is refused by TakeBackCountdown.
CountdownRecord RunningInPlan() {
    CountdownRecord record;
    record.state = State::Running;
    record.rangeSeconds = 300;
    record.zeroAtUtc = kZeroAt;
    record.roundTimes = {1500, 300};
    record.rounds = 4;
    record.roundPosition = 3;
    return record;
}

// Here 123456 ms left stays inside the 600 s range (600000 ms). The damage cases at 211 and 217
// step outside a range on each side.
CountdownRecord Stopped() {
    CountdownRecord record;
    record.state = State::Stopped;
    record.rangeSeconds = 600;
    record.leftMs = 123456;
    return record;
}

// The record is taken by value, so the helper returns a changed copy. This lets a state be paired
// with fields it was not built with.
CountdownRecord WithState(CountdownRecord record, State state) {
    record.state = state;
    return record;
}

class CountdownRecordProfileTest : public testing::Test {
protected:
    void SetUp() override { RegistryProbe::Clear(); }
    void TearDown() override { RegistryProbe::Clear(); }
};
} // namespace

TEST_F(CountdownRecordProfileTest, EveryPartReadsBackAsWritten) {
    // The record starts as a stopped one and is turned running with zero one tick below
    // kLatestMomentUtc. This shows that a moment at that edge still reads back unchanged.
    CountdownRecord farAhead = Stopped();
    farAhead.state = State::Running;
    farAhead.zeroAtUtc = kLatestMomentUtc - 1;
    const CountdownRecord records[] = {
        RunningInPlan(),
        Stopped(),
        WithState(RunningInPlan(), State::Alerting),
        WithState(Stopped(), State::CountingOn),
        farAhead,
    };
    for (const CountdownRecord& record : records) {
        // The state as an int tells which record failed, since the loop has no other label.
        SCOPED_TRACE(static_cast<int>(record.state));
        ASSERT_TRUE(WriteCountdownRecord(kSection, record));
        // An equal compare needs every field, including the parts not set by the builder, to come
        // back as written.
        EXPECT_EQ(record, ReadCountdownRecord(kSection));
    }
}

TEST_F(CountdownRecordProfileTest, KeptInASectionOfItsOwnWithAValueOfItsTypeForEachPart) {
    ASSERT_TRUE(WriteCountdownRecord(kMainCountdownSection, RunningInPlan()));
    EXPECT_EQ(REG_DWORD, RegistryProbe::Read(kSection, L"State").type);
    // Running is kept as 1. The damage cases below use 2 to make a record read as stopped.
    EXPECT_EQ(1u, RegistryProbe::Read(kSection, L"State").AsDword());
    EXPECT_EQ(300u, RegistryProbe::Read(kSection, L"RangeSeconds").AsDword());
    // LeftMilliseconds is written as a DWORD even for a running record whose leftMs was never set,
    // so a complete record always has all seven values.
    EXPECT_EQ(REG_DWORD, RegistryProbe::Read(kSection, L"LeftMilliseconds").type);
    const StoredValue zeroAt = RegistryProbe::Read(kSection, L"ZeroAt");
    ASSERT_EQ(REG_QWORD, zeroAt.type);
    ASSERT_EQ(8u, zeroAt.data.size());
    long long stored = 0;
    // Copying the bytes avoids reading a long long from a buffer that may not be aligned for it.
    memcpy(&stored, zeroAt.data.data(), sizeof(stored));
    EXPECT_EQ(kZeroAt, stored);
    EXPECT_EQ(REG_SZ, RegistryProbe::Read(kSection, L"RoundTimes").type);
    // The times are kept as one text, comma-separated with no spaces. A semicolon or an empty
    // entry between commas fails to read (cases at 177).
    EXPECT_STREQ(L"1500,300", RegistryProbe::Read(kSection, L"RoundTimes").AsString());
    EXPECT_EQ(4u, RegistryProbe::Read(kSection, L"Rounds").AsDword());
    EXPECT_EQ(3u, RegistryProbe::Read(kSection, L"RoundPosition").AsDword());
    EXPECT_EQ(std::size(kValueNames), RegistryProbe::ValueNames(kSection).size());
}

TEST_F(CountdownRecordProfileTest, ReadyOrClearedKeepsNothing) {
    ASSERT_TRUE(WriteCountdownRecord(kSection, RunningInPlan()));
    // A default-built record, the ready state, is written as an empty section rather than as
    // values. ClearCountdownRecord at 142 gives the same result.
    ASSERT_TRUE(WriteCountdownRecord(kSection, CountdownRecord{}));
    EXPECT_TRUE(RegistryProbe::ValueNames(kSection).empty());
    EXPECT_EQ(std::nullopt, ReadCountdownRecord(kSection));

    ASSERT_TRUE(WriteCountdownRecord(kSection, Stopped()));
    ClearCountdownRecord(kSection);
    EXPECT_TRUE(RegistryProbe::ValueNames(kSection).empty());
    EXPECT_EQ(std::nullopt, ReadCountdownRecord(kSection));
    // A section that was never written keeps nothing either.
    EXPECT_EQ(std::nullopt, ReadCountdownRecord(L"Countdown never written"));
}

// Each damage is done to a sound record of a running countdown in a plan; none of them may give
// a countdown at the next start.
TEST_F(CountdownRecordProfileTest, ASectionEditedByHandOrHalfWrittenKeepsNoCountdown) {
    // Each helper returns a closure, so every case applies its damage only after a fresh sound
    // record is written. The closure opens the key with only KEY_SET_VALUE, which is all
    // RegDeleteValueW needs.
    const auto remove = [](const wchar_t* name) {
        return [name] {
            HKEY key = nullptr;
            // ASSERT_EQ works inside this void lambda because a failed ASSERT returns from the
            // lambda, not from the test.
            ASSERT_EQ(ERROR_SUCCESS,
                      RegOpenKeyExW(HKEY_CURRENT_USER, RegistryProbe::SectionPath(kSection), 0,
                                    KEY_SET_VALUE, &key));
            RegDeleteValueW(key, name);
            RegCloseKey(key);
        };
    };
    const auto text = [](const wchar_t* name, const wchar_t* value) {
        return [name, value] { RegistryProbe::WriteString(kSection, name, value); };
    };
    const auto dword = [](const wchar_t* name, DWORD value) {
        return [name, value] { RegistryProbe::WriteDword(kSection, name, value); };
    };
    const auto qword = [](const wchar_t* name, ULONGLONG value) {
        return [name, value] { RegistryProbe::WriteQword(kSection, name, value); };
    };
    const auto bytes = [](const wchar_t* name, DWORD type, DWORD size) {
        return [name, type, size] {
            // Only the first byte is 1 and the rest are zero. The size argument sets how many
            // bytes are written, so a value can get its right type but the wrong length.
            const BYTE data[16] = {1};
            RegistryProbe::Write(kSection, name, type, data, size);
        };
    };
    // readsBack splits the cases in two. Some are damage ReadCountdownRecord itself refuses: a
    // missing value, a wrong type, a wrong length or unparsable times. The others read but must
    // then be refused by TakeBackCountdown.
    const struct Case {
        const char* what;
        std::function<void()> damage;
        bool readsBack; // the values read, but do not hold together
    } cases[] = {
        {"the state missing", remove(L"State"), false},
        {"the range missing", remove(L"RangeSeconds"), false},
        {"the time left missing", remove(L"LeftMilliseconds"), false},
        {"the moment of zero missing", remove(L"ZeroAt"), false},
        {"the times missing", remove(L"RoundTimes"), false},
        {"the rounds missing", remove(L"Rounds"), false},
        {"the position missing", remove(L"RoundPosition"), false},
        {"the state as text", text(L"State", L"1"), false},
        {"the range as a 64-bit number", qword(L"RangeSeconds", 300), false},
        {"the moment of zero as a 32-bit number", dword(L"ZeroAt", 5), false},
        {"the moment of zero as text", text(L"ZeroAt", L"134416446000000000"), false},
        {"the moment of zero 4 bytes long", bytes(L"ZeroAt", REG_QWORD, 4), false},
        {"the state 2 bytes long", bytes(L"State", REG_DWORD, 2), false},
        {"the state as binary", bytes(L"State", REG_BINARY, 4), false},
        {"the times as a number", dword(L"RoundTimes", 1500), false},
        {"the times as binary", bytes(L"RoundTimes", REG_BINARY, 8), false},
        {"times that do not parse", text(L"RoundTimes", L"1500;300"), false},
        {"times with a gap", text(L"RoundTimes", L"1500,,300"), false},
        {"an unknown state", dword(L"State", 9), true},
        {"a negative state", dword(L"State", 0xFFFFFFFF), true},
        {"zero in the year 30000", qword(L"ZeroAt", 8961858144000000000ULL), true},
        {"zero before 1601", qword(L"ZeroAt", 0xFFFFFFFFFFFFFF00ULL), true},
        {"a range that is not the run's", dword(L"RangeSeconds", 1500), true},
        {"a negative range", dword(L"RangeSeconds", 0xFFFFFFFF), true},
        {"a position past the plan", dword(L"RoundPosition", 8), true},
        {"rounds beyond what is allowed", dword(L"Rounds", 1000), true},
        {"a time of 0 s", text(L"RoundTimes", L"1500,0"), true},
        {"stopped with a negative time left",
         [] {
             // The 32-bit pattern stored is -1000 when taken as signed, so a stopped record must
             // reject a negative time left.
             RegistryProbe::WriteDword(kSection, L"State", 2);
             RegistryProbe::WriteDword(kSection, L"LeftMilliseconds", 0xFFFFFC18); // -1000
         },
         true},
        {"stopped with more than the range left",
         [] {
             RegistryProbe::WriteDword(kSection, L"State", 2);
             // 300001 is one millisecond more than the record's 300 s range, which is 300000 ms.
             RegistryProbe::WriteDword(kSection, L"LeftMilliseconds", 300001);
         },
         true},
    };
    // Five minutes before zero: the sound record runs on.
    const long long now = kZeroAt - 5LL * 60 * 1000 * kTicksPerMs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Before each damage, the untouched record is written and shown to be taken back at now. A
        // refusal afterwards therefore comes from the damage alone.
        ASSERT_TRUE(WriteCountdownRecord(kSection, RunningInPlan()));
        ASSERT_TRUE(TakeBackCountdown(*ReadCountdownRecord(kSection), now).has_value());
        c.damage();
        const std::optional<CountdownRecord> read = ReadCountdownRecord(kSection);
        EXPECT_EQ(c.readsBack, read.has_value());
        if (read) {
            // Reading back is not enough: a record that reads must still give no countdown.
            EXPECT_EQ(std::nullopt, TakeBackCountdown(*read, now));
        }
    }
}
