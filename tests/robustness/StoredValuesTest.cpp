// What a profile may hold that the program never wrote: values of the wrong registry type and
// numbers outside every list. The window must start on them, count down, give its alert, and
// at close keep what it keeps: a value it could read goes back as it was, a value it could not
// read goes back as the default it used instead, in the type it writes.
#include "robustness/RobustnessFixture.h"
#include "resource.h"

#include <functional>

namespace {
std::vector<BYTE> TextBytes(const std::wstring& text) {
    const BYTE* first = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(first, first + (text.size() + 1) * sizeof(wchar_t));
}

std::vector<BYTE> DwordBytes(DWORD value) {
    const BYTE* first = reinterpret_cast<const BYTE*>(&value);
    return std::vector<BYTE>(first, first + sizeof(value));
}
} // namespace

class StoredValuesTest : public RobustnessTest {
protected:
    // A profile as the program itself would have written it: a custom range of 0:01:05,
    // sound and message, once, the message "Tea".
    void StoreBaseline() {
        StoreNumber(kRangeSection, kRangeIndex, 0);
        StoreNumber(kRangeSection, kCustomHours, 0);
        StoreNumber(kRangeSection, kCustomMinutes, 1);
        StoreNumber(kRangeSection, kCustomSeconds, 5);
        StoreNumber(kEventSection, kEventType, 2);
        StoreNumber(kEventSection, kNotifyTimes, 0);
        StoreText(kEventSection, kMessage, L"Tea");
    }

    // Every baseline value except the one named is in the profile as the baseline has it.
    void ExpectBaselineKeptBut(const wchar_t* changed) {
        const struct {
            const wchar_t* section;
            const wchar_t* name;
            DWORD value;
        } numbers[] = {{kRangeSection, kRangeIndex, 0},    {kRangeSection, kCustomHours, 0},
                       {kRangeSection, kCustomMinutes, 1}, {kRangeSection, kCustomSeconds, 5},
                       {kEventSection, kEventType, 2},     {kEventSection, kNotifyTimes, 0}};
        for (const auto& number : numbers) {
            if (std::wstring(number.name) == changed)
                continue;
            RawValue stored = Stored(number.section, number.name);
            EXPECT_EQ(static_cast<DWORD>(REG_DWORD), stored.type) << number.name;
            EXPECT_EQ(number.value, stored.Number()) << number.name;
        }
        if (std::wstring(kMessage) != changed) {
            EXPECT_EQ(static_cast<DWORD>(REG_SZ), Stored(kEventSection, kMessage).type);
            EXPECT_EQ(L"Tea", Stored(kEventSection, kMessage).Text());
        }
    }

    // Start, run for the given time less 100 ms (still running), then one more millisecond:
    // the countdown has run out.
    void RunDown(ULONGLONG rangeMs) {
        Click(IDC_BTN_START_STOP);
        ASSERT_TRUE(m_dlg->m_countdown.IsRunning());
        if (rangeMs >= 100) {
            Tick(rangeMs - 100);
            EXPECT_TRUE(m_dlg->m_countdown.IsRunning());
            EXPECT_TRUE(s_sounds.empty());
            Tick(1);
        } else {
            Tick(0);
        }
    }
};

TEST_F(StoredValuesTest, AValueOfTheWrongTypeCountsAsMissingAndIsWrittenBackInItsOwnType) {
    const std::wstring teaText = L"Tea";
    struct Case {
        const wchar_t* section;
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> data;
        const wchar_t* shown;    // the countdown at start
        ULONGLONG rangeMs;       // how long it then runs
        size_t sounds;           // alerts at the end
        const wchar_t* balloon;  // null: none
        DWORD keptType;          // what is in the profile after closing
        DWORD keptNumber;        // for a number
        const wchar_t* keptText; // for a text
    } cases[] = {
        {kRangeSection, kRangeIndex, REG_SZ, TextBytes(L"1"), L"01:00:00 000", 3600000, 1, L"Tea",
         REG_DWORD, 9, nullptr},
        {kRangeSection, kRangeIndex, REG_BINARY, DwordBytes(1), L"01:00:00 000", 3600000, 1, L"Tea",
         REG_DWORD, 9, nullptr},
        {kRangeSection,
         kRangeIndex,
         REG_QWORD,
         {1, 0, 0, 0, 0, 0, 0, 0},
         L"01:00:00 000",
         3600000,
         1,
         L"Tea",
         REG_DWORD,
         9,
         nullptr},
        {kRangeSection, kCustomMinutes, REG_SZ, TextBytes(L"1"), L"00:00:05 000", 5000, 1, L"Tea",
         REG_DWORD, 0, nullptr},
        {kRangeSection, kCustomSeconds, REG_EXPAND_SZ, TextBytes(L"5"), L"00:01:59 000", 119000, 1,
         L"Tea", REG_DWORD, 59, nullptr},
        {kEventSection, kEventType, REG_SZ, TextBytes(L"2"), L"00:01:05 000", 65000, 1, nullptr,
         REG_DWORD, 0, nullptr},
        {kEventSection, kNotifyTimes, REG_BINARY, DwordBytes(1), L"00:01:05 000", 65000, 1, L"Tea",
         REG_DWORD, 0, nullptr},
        {kEventSection, kMessage, REG_DWORD, DwordBytes(7), L"00:01:05 000", 65000, 1,
         L"Timer has expired!", REG_SZ, 0, L""},
        {kEventSection, kMessage, REG_BINARY, TextBytes(teaText), L"00:01:05 000", 65000, 1,
         L"Timer has expired!", REG_SZ, 0, L""},
        {kEventSection, kMessage, REG_MULTI_SZ, TextBytes(std::wstring(L"Tea\0", 4)),
         L"00:01:05 000", 65000, 1, L"Timer has expired!", REG_SZ, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(std::wstring(c.name)) << " of type " << c.type);
        App().DeleteTestRegistryKey();
        s_sounds.clear();
        s_trayCalls.clear();
        StoreBaseline();
        StoreRaw(c.section, c.name, c.type, c.data.data(), static_cast<DWORD>(c.data.size()));

        Open();
        EXPECT_STREQ(c.shown, Shown());
        RunDown(c.rangeMs);
        EXPECT_FALSE(m_dlg->m_countdown.IsRunning());
        EXPECT_STREQ(c.shown, Shown()); // notify once: the full range again
        EXPECT_EQ(c.sounds, s_sounds.size());
        const std::vector<std::wstring> balloons = Balloons();
        if (c.balloon) {
            ASSERT_EQ(1u, balloons.size());
            EXPECT_EQ(c.balloon, balloons[0]);
        } else {
            EXPECT_TRUE(balloons.empty());
        }

        Close();
        RawValue kept = Stored(c.section, c.name);
        EXPECT_EQ(c.keptType, kept.type);
        if (c.keptText)
            EXPECT_EQ(c.keptText, kept.Text());
        else
            EXPECT_EQ(c.keptNumber, kept.Number());
        ExpectBaselineKeptBut(c.name);
        m_dlg.reset();
    }
}

TEST_F(StoredValuesTest, NumbersOutsideEveryListAreUsedAsStoredAndKept) {
    struct Case {
        const char* what;
        const wchar_t* section;
        const wchar_t* name;
        DWORD value;
        const wchar_t* shown;
        ULONGLONG rangeMs;
        size_t sounds;
        size_t balloons;
        bool repeats;
    } cases[] = {
        // A range index past the list gives a range of nothing: it runs out at once.
        {"index 25", kRangeSection, kRangeIndex, 25, L"00:00:00 000", 0, 1, 1, false},
        {"index -1", kRangeSection, kRangeIndex, static_cast<DWORD>(-1), L"00:00:00 000", 0, 1, 1,
         false},
        // 99 hours run as 99 hours; the readout, like any clock face, shows the hours of the
        // day part of the span.
        {"custom 99 hours", kRangeSection, kCustomHours, 99, L"03:01:05 000",
         (99ull * 3600 + 65) * 1000, 1, 1, false},
        // A custom range that adds up to less than nothing is a range of nothing, and shows so.
        {"custom minutes -2", kRangeSection, kCustomMinutes, static_cast<DWORD>(-2),
         L"00:00:00 000", 0, 1, 1, false},
        {"custom seconds -70", kRangeSection, kCustomSeconds, static_cast<DWORD>(-70),
         L"00:00:00 000", 0, 1, 1, false},
        {"custom hours -1", kRangeSection, kCustomHours, static_cast<DWORD>(-1), L"00:00:00 000", 0,
         1, 1, false},
        {"event type 5", kEventSection, kEventType, 5, L"00:01:05 000", 65000, 1, 1, false},
        {"notify times 7", kEventSection, kNotifyTimes, 7, L"00:01:05 000", 65000, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App().DeleteTestRegistryKey();
        s_sounds.clear();
        s_trayCalls.clear();
        StoreBaseline();
        StoreNumber(c.section, c.name, c.value);

        Open();
        EXPECT_STREQ(c.shown, Shown());
        RunDown(c.rangeMs);
        EXPECT_EQ(c.repeats, m_dlg->m_countdown.IsRunning());
        EXPECT_EQ(c.repeats, m_dlg->m_countdown.IsContinuousPlaying());
        EXPECT_STREQ(c.repeats ? L"00:00:00 000" : c.shown, Shown());
        EXPECT_EQ(c.sounds, s_sounds.size());
        EXPECT_EQ(c.balloons, Balloons().size());
        if (c.repeats) {
            m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CONTINUOUS);
            EXPECT_EQ(c.sounds + 1, s_sounds.size());
            Click(IDC_BTN_START_STOP);
            EXPECT_STREQ(c.shown, Shown());
        }
        // It keeps working: a second run gives the same.
        s_sounds.clear();
        RunDown(c.rangeMs);
        EXPECT_EQ(c.sounds, s_sounds.size());

        Close();
        RawValue kept = Stored(c.section, c.name);
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), kept.type);
        EXPECT_EQ(c.value, kept.Number());
        ExpectBaselineKeptBut(c.name);
        m_dlg.reset();
    }
}

TEST_F(StoredValuesTest, ATextOfAnOddNumberOfBytesIsReadAndKept) {
    // Written by some other tool: the characters, then a stray byte and no terminator.
    StoreBaseline();
    const BYTE bytes[] = {'C', 0, 'o', 0, 'f', 0, 'f', 0, 'e', 0, 'e', 0, 0x7F};
    StoreRaw(kEventSection, kMessage, REG_SZ, bytes, sizeof(bytes));
    Open();
    EXPECT_STREQ(L"Coffee", m_dlg->m_strNotifyMessage);
    RunDown(65000);
    ASSERT_EQ(1u, Balloons().size());
    EXPECT_EQ(L"Coffee", Balloons()[0]);
    Close();
    EXPECT_EQ(L"Coffee", Stored(kEventSection, kMessage).Text());
}
