// The named timers in the profile: a subsection for each, read back whole, and every bad one left
// out on its own, the others kept.
#include "RegistryProbe.h"

#include "settings/TimerListProfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using State = CountdownRecord::State;

// Zero on 2026-12-13 at 14:10 UTC.
constexpr long long kZeroAt = 134416446000000000LL;

// No countdown state is set here, and the range equals the time, so the reader's check that the
// two agree passes; 240 seconds makes the stopped limit 240000 ms.
KeptTimerRecord Timer(int id, const std::wstring& name, int seconds = 240) {
    KeptTimerRecord timer;
    timer.id = id;
    timer.name = name;
    timer.seconds = seconds;
    timer.countdown.rangeSeconds = seconds;
    return timer;
}

KeptTimerRecord Running(KeptTimerRecord timer) {
    timer.countdown.state = State::Running;
    // A fixed moment of zero keeps the written and read records equal on any run.
    timer.countdown.zeroAtUtc = kZeroAt;
    return timer;
}

KeptTimerRecord Stopped(KeptTimerRecord timer, long long leftMs) {
    timer.countdown.state = State::Stopped;
    timer.countdown.leftMs = leftMs;
    return timer;
}

// Names stand for the timers, so a failure shows which came back and in what order.
std::vector<std::wstring> NamesOf(const std::vector<KeptTimerRecord>& timers) {
    std::vector<std::wstring> names;
    for (const KeptTimerRecord& timer : timers)
        names.push_back(timer.name);
    return names;
}

class TimerListProfileTest : public testing::Test {
protected:
    // Cleared on both ends, so each test starts with no timers and leaves none behind.
    void SetUp() override { RegistryProbe::Clear(); }
    void TearDown() override { RegistryProbe::Clear(); }
};
} // namespace

TEST_F(TimerListProfileTest, EveryTimerReadsBackAsWritten) {
    KeptTimerRecord tea = Running(Timer(1, L"Tea"));
    tea.options = {L"Take the tea out.", L"C:\\Sounds\\bell.wav", 30, L"C:\\Tools\\log tea.exe"};
    // A negative x must come back as stored.
    tea.place = POINT{-1200, 340};
    KeptTimerRecord parking = Stopped(Timer(4, L"Parking meter", 3600), 1234567);
    parking.options.warnSeconds = 0;
    const KeptTimerRecord meeting = Timer(7, L"Meeting", 1800);
    for (const KeptTimerRecord& timer : {tea, parking, meeting})
        ASSERT_TRUE(WriteKeptTimer(timer));

    // 30 is the most timers the read keeps; the records come back ordered by id: 1, 4, 7.
    const std::vector<KeptTimerRecord> read = ReadKeptTimers(30);
    ASSERT_EQ(3u, read.size());
    EXPECT_EQ(tea, read[0]);
    EXPECT_EQ(parking, read[1]);
    EXPECT_EQ(meeting, read[2]);
    EXPECT_TRUE(RegistryProbe::KeyExists(L"Timers\\4"));
    EXPECT_STREQ(L"Parking meter", RegistryProbe::Read(L"Timers\\4", L"Name").AsString());
    // A stopped timer is stored with State 2.
    EXPECT_EQ(2u, RegistryProbe::Read(L"Timers\\4", L"State").AsDword());
    EXPECT_FALSE(RegistryProbe::Read(L"Timers\\7", L"State").exists)
        << "a timer that stands ready keeps no countdown";
    EXPECT_STREQ(L"C:\\Tools\\log tea.exe", RegistryProbe::Read(L"Timers\\1", L"Run").AsString());
    EXPECT_STREQ(L"", RegistryProbe::Read(L"Timers\\4", L"Run").AsString());
}

// A profile written before timers had a program of their own: its timers come back whole, each
// running the main setting's program.
TEST_F(TimerListProfileTest, ATimerKeptWithoutAProgramOfItsOwnReadsBackWithNone) {
    KeptTimerRecord tea = Running(Timer(1, L"Tea"));
    tea.options = {L"Out!", L"C:\\Sounds\\bell.wav", 30};
    ASSERT_TRUE(WriteKeptTimer(tea));
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExW(HKEY_CURRENT_USER, RegistryProbe::SectionPath(L"Timers\\1"), 0,
                            KEY_SET_VALUE, &key));
    // Deleting Run by hand gives the layout of a profile written before timers had programs; the
    // read must still accept it.
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueW(key, L"Run"));
    RegCloseKey(key);
    const std::vector<KeptTimerRecord> read = ReadKeptTimers(30);
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ(tea, read[0]);
    EXPECT_TRUE(read[0].options.run.empty());
}

TEST_F(TimerListProfileTest, AStateWriteLeavesTheTimersOwnValuesAndAClosedTimerGoesWhole) {
    KeptTimerRecord tea = Running(Timer(2, L"Tea"));
    tea.options.message = L"Out!";
    ASSERT_TRUE(WriteKeptTimer(tea));
    tea = Stopped(tea, 5000);
    tea.place = POINT{10, 20};
    // The state write must keep the message written before, so the whole record, with its new
    // state and place, still equals tea.
    ASSERT_TRUE(WriteKeptTimerState(tea));
    ASSERT_EQ(1u, ReadKeptTimers(30).size());
    EXPECT_EQ(tea, ReadKeptTimers(30).front());

    ASSERT_TRUE(WriteKeptTimer(Timer(3, L"Parking")));
    // Deleting one id removes its subsection and leaves the others readable; deleting all leaves
    // Timers with no subsections.
    DeleteKeptTimer(2);
    EXPECT_FALSE(RegistryProbe::KeyExists(L"Timers\\2"));
    EXPECT_EQ(std::vector<std::wstring>{L"Parking"}, NamesOf(ReadKeptTimers(30)));
    DeleteAllKeptTimers();
    EXPECT_TRUE(RegistryProbe::SubKeys(L"Timers").empty());
    EXPECT_TRUE(ReadKeptTimers(30).empty());
}

// Three sound timers beside the one damaged: the damaged one is left out and deleted, the
// others come back.
TEST_F(TimerListProfileTest, BadSavedTimersAreSkippedOneByOne) {
    const wchar_t* const kDamaged = L"Timers\\2";
    // Each helper returns a closure that damages one value of timer 2 when its case runs, so every
    // case starts from the same clean profile.
    const auto text = [kDamaged](const wchar_t* name, std::wstring value) {
        return [=] { RegistryProbe::WriteString(kDamaged, name, value.c_str()); };
    };
    const auto dword = [kDamaged](const wchar_t* name, DWORD value) {
        return [=] { RegistryProbe::WriteDword(kDamaged, name, value); };
    };
    const auto qword = [kDamaged](const wchar_t* name, ULONGLONG value) {
        return [=] { RegistryProbe::WriteQword(kDamaged, name, value); };
    };
    const auto remove = [kDamaged](const wchar_t* name) {
        return [=] {
            HKEY key = nullptr;
            ASSERT_EQ(ERROR_SUCCESS,
                      RegOpenKeyExW(HKEY_CURRENT_USER, RegistryProbe::SectionPath(kDamaged), 0,
                                    KEY_SET_VALUE, &key));
            // The result is not checked, so removing a value that is already absent is no failure
            // here.
            RegDeleteValueW(key, name);
            RegCloseKey(key);
        };
    };
    // A 65-character name, a 201-character message and a MAX_PATH-long path are each rejected; TEA
    // against Tea shows that names clash regardless of case and that the later id is the one
    // dropped.
    const struct Case {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"a name too long", text(L"Name", std::wstring(65, L'n'))},
        {"a name far too long", text(L"Name", std::wstring(5000, L'n'))},
        {"a name with a line break", text(L"Name", L"Pa\nrking")},
        {"a name with an escape", text(L"Name", L"Pa\x1b[2Jrking")},
        {"an empty name", text(L"Name", L"")},
        {"a name with blanks around it", text(L"Name", L" Parking")},
        {"a name used by an earlier timer", text(L"Name", L"TEA")},
        {"the name as a number", dword(L"Name", 5)},
        {"the name missing", remove(L"Name")},
        {"a message too long", text(L"Message", std::wstring(201, L'm'))},
        {"a message with a line break", text(L"Message", L"Feed\r\nthe meter")},
        {"the message missing", remove(L"Message")},
        {"a sound path too long", text(L"Sound", std::wstring(MAX_PATH, L's'))},
        {"the sound missing", remove(L"Sound")},
        {"a program path too long", text(L"Run", std::wstring(MAX_PATH, L'r'))},
        {"a program path with a line break", text(L"Run", L"C:\\Tools\nlock.exe")},
        {"a program path with blanks around it", text(L"Run", L" C:\\lock.exe")},
        {"the program as a number", dword(L"Run", 5)},
        {"a warning of -5", dword(L"WarnSeconds", static_cast<DWORD>(-5))},
        {"a warning of a day", dword(L"WarnSeconds", 86400)},
        {"the warning as text", text(L"WarnSeconds", L"30")},
        {"a time of 0", dword(L"Seconds", 0)},
        {"a time of a day", dword(L"Seconds", 86400)},
        {"the time as a 64-bit number", qword(L"Seconds", 240)},
        {"the time missing", remove(L"Seconds")},
        {"an unknown state", dword(L"State", 9)},
        {"the state as text", text(L"State", L"1")},
        {"zero in the year 30000", qword(L"ZeroAt", 8961858144000000000ULL)},
        {"zero before 1601", qword(L"ZeroAt", 0xFFFFFFFFFFFFFF00ULL)},
        {"the moment of zero missing", remove(L"ZeroAt")},
        {"a range that is not its time", dword(L"RangeSeconds", 300)},
        {"times in rounds", text(L"RoundTimes", L"240,60")},
        {"stopped with more than its time left",
         [=] {
             // 240001 ms left is one millisecond more than the timer's 240 seconds, 240 × 1000 =
             // 240000.
             RegistryProbe::WriteDword(kDamaged, L"State", 2);
             RegistryProbe::WriteDword(kDamaged, L"LeftMilliseconds", 240001);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegistryProbe::Clear();
        // Four valid timers are written fresh and read back once, so a failure after the damage
        // can only come from the damage.
        ASSERT_TRUE(WriteKeptTimer(Running(Timer(1, L"Tea"))));
        ASSERT_TRUE(WriteKeptTimer(Running(Timer(2, L"Parking"))));
        ASSERT_TRUE(WriteKeptTimer(Stopped(Timer(3, L"Meeting"), 1000)));
        ASSERT_TRUE(WriteKeptTimer(Timer(10, L"Eggs")));
        ASSERT_EQ(4u, ReadKeptTimers(30).size());
        c.damage();
        // Timer 2 is left out and the rest keep their id order.
        EXPECT_EQ((std::vector<std::wstring>{L"Tea", L"Meeting", L"Eggs"}),
                  NamesOf(ReadKeptTimers(30)));
        EXPECT_FALSE(RegistryProbe::KeyExists(kDamaged)) << "a bad timer is deleted";
    }
}

TEST_F(TimerListProfileTest, SubsectionsThatAreNoTimersIdAreDeleted) {
    ASSERT_TRUE(WriteKeptTimer(Timer(1, L"Tea")));
    // None of these names is an id the reader accepts: letters, a leading zero, zero, a negative
    // number and a seven-digit number; each subsection is deleted while timer 1 stays.
    for (const wchar_t* name :
         {L"Timers\\abc", L"Timers\\007", L"Timers\\0", L"Timers\\-3", L"Timers\\1234567"})
        RegistryProbe::WriteDword(name, L"Seconds", 60);
    EXPECT_EQ(std::vector<std::wstring>{L"Tea"}, NamesOf(ReadKeptTimers(30)));
    EXPECT_EQ(1u, RegistryProbe::SubKeys(L"Timers").size());
}

TEST_F(TimerListProfileTest, NoMoreTimersThanTheListTakesTheFirstByIdStay) {
    // Written from 32 down to 1, so which 30 stay depends on the ids, not on the order of writing.
    for (int id = 32; id >= 1; --id)
        ASSERT_TRUE(WriteKeptTimer(Timer(id, L"Timer " + std::to_wstring(id))));
    const std::vector<KeptTimerRecord> read = ReadKeptTimers(30);
    ASSERT_EQ(30u, read.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(static_cast<int>(i) + 1, read[i].id);
    // The timers beyond the limit are deleted from the profile, not just left unread.
    EXPECT_FALSE(RegistryProbe::KeyExists(L"Timers\\31"));
    EXPECT_FALSE(RegistryProbe::KeyExists(L"Timers\\32"));
}
