// The settings values without any window: defaults, the preset table, loading and saving with
// the exact registry layout, and stored values outside their ranges.
#include "RegistryProbe.h"

#include "settings/TimerSettingsPropertySheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

namespace {
// Each page keeps its values in its own key below TimerSettings; each value name is the page's
// prefix, an underscore, then the rest of the name.
const wchar_t kRangeSection[] = L"TimerSettings\\TimerRangeOptions";
const wchar_t kEventSection[] = L"TimerSettings\\TimerEventOptions";
const wchar_t kKeysSection[] = L"TimerSettings\\TimerKeyOptions";
const wchar_t kRangeIndex[] = L"TimerRangeOptions_TimerRange_ComboIndex";
const wchar_t kCustomHours[] = L"TimerRangeOptions_TimerRange_CustomHours";
const wchar_t kCustomMinutes[] = L"TimerRangeOptions_TimerRange_CustomMinutes";
const wchar_t kCustomSeconds[] = L"TimerRangeOptions_TimerRange_CustomSeconds";
const wchar_t kEventType[] = L"TimerEventOptions_TimerEvent_EventTypeComboIndex";
const wchar_t kNotifyTimes[] = L"TimerEventOptions_TimerEvent_EventNotifyTimesComboIndex";
const wchar_t kNotifyMessage[] = L"TimerEventOptions_TimerEvent_EventNotifyMessageContent";

using RangePage = CTimerSettingsTimerRangeOptionsPropertyPage;

class TimerSettingsModelTest : public testing::Test {
protected:
    // Each test starts and ends with no settings in the profile.
    void SetUp() override { RegistryProbe::Clear(); }
    void TearDown() override { RegistryProbe::Clear(); }

    // The duration the range page gives, in seconds: the one-hour preset gives 1 × 3600 + 0 + 0 =
    // 3600.
    static int DurationSeconds(const RangePage& page) {
        return page.GetHours() * 3600 + page.GetMinutes() * 60 + page.GetSeconds();
    }
};

struct PresetRow {
    int index;
    int hours, minutes, seconds;
};

TEST_F(TimerSettingsModelTest, PresetTableMatchesTheRangeList) {
    // Index 0 is the custom entry and maps to zero in every column; 20 is the longest preset at 23
    // hours; 21, 25, -1 and 1000 lie outside the list and also give zero.
    const PresetRow rows[] = {
        {0, 0, 0, 0},   {1, 0, 0, 10}, {2, 0, 0, 30}, {3, 0, 1, 0},   {4, 0, 5, 0},
        {5, 0, 10, 0},  {6, 0, 15, 0}, {7, 0, 30, 0}, {8, 0, 45, 0},  {9, 1, 0, 0},
        {10, 2, 0, 0},  {11, 3, 0, 0}, {12, 4, 0, 0}, {13, 5, 0, 0},  {14, 6, 0, 0},
        {15, 7, 0, 0},  {16, 8, 0, 0}, {17, 9, 0, 0}, {18, 10, 0, 0}, {19, 15, 0, 0},
        {20, 23, 0, 0}, {21, 0, 0, 0}, {25, 0, 0, 0}, {-1, 0, 0, 0},  {1000, 0, 0, 0}};
    for (const PresetRow& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(row.hours, RangePage::PresetHours(row.index));
        EXPECT_EQ(row.minutes, RangePage::PresetMinutes(row.index));
        EXPECT_EQ(row.seconds, RangePage::PresetSeconds(row.index));
    }
}

TEST_F(TimerSettingsModelTest, ConstructedValuesBeforeLoading) {
    CTimerSettingsPropertySheet sheet(57345);
    RangePage* range = sheet.GetTimerRangePage();
    CTimerSettingsTimerEventsPropertyPage* event = sheet.GetTimerEventPage();
    // Before LoadSettings the pages know no profile section and hold the constructor's values:
    // index 9, custom seconds 0.
    EXPECT_TRUE(range->m_strProfileSection.IsEmpty());
    EXPECT_TRUE(range->m_strValuePrefix.IsEmpty());
    EXPECT_EQ(9, range->m_nRangeIndex);
    EXPECT_EQ(9, range->m_nDlgRangeIndex);
    EXPECT_EQ(0, range->GetCustomHours());
    EXPECT_EQ(0, range->GetCustomMinutes());
    EXPECT_EQ(0, range->GetCustomSeconds());
    EXPECT_EQ(0, range->m_nDlgCustomSeconds);
    // Index 9 is the one-hour preset, so the duration is 3600 although every custom part is zero.
    EXPECT_EQ(3600, DurationSeconds(*range));
    EXPECT_TRUE(event->m_strProfileSection.IsEmpty());
    EXPECT_EQ(0, event->GetEventType());
    EXPECT_EQ(0, event->GetNotifyTimes());
    EXPECT_TRUE(event->GetNotifyMessage().IsEmpty());
    // The sheet holds its pages in tab order.
    ASSERT_EQ(4, sheet.GetPageCount());
    EXPECT_EQ(range, sheet.GetPage(0));
    EXPECT_EQ(event, sheet.GetPage(1));
    EXPECT_EQ(sheet.GetTimerAlertsPage(), sheet.GetPage(2));
    EXPECT_EQ(sheet.GetKeysPage(), sheet.GetPage(3));
    EXPECT_EQ(1142u, range->m_nIDTemplate);
    EXPECT_EQ(1144u, event->m_nIDTemplate);
    EXPECT_EQ(1340u, sheet.GetKeysPage()->m_nIDTemplate);
}

TEST_F(TimerSettingsModelTest, LoadingWithoutStoredDataGivesTheDefaults) {
    CTimerSettingsPropertySheet sheet(57345);
    // With an empty profile the load sets the sections and prefixes and puts in the defaults; the
    // custom seconds become 59, unlike the constructor's 0.
    sheet.LoadSettings();
    RangePage* range = sheet.GetTimerRangePage();
    CTimerSettingsTimerEventsPropertyPage* event = sheet.GetTimerEventPage();
    EXPECT_STREQ(kRangeSection, range->m_strProfileSection);
    EXPECT_STREQ(L"TimerRangeOptions", range->m_strValuePrefix);
    EXPECT_EQ(9, range->GetRangeIndex());
    EXPECT_EQ(0, range->GetCustomHours());
    EXPECT_EQ(0, range->GetCustomMinutes());
    EXPECT_EQ(59, range->GetCustomSeconds());
    EXPECT_EQ(59, range->m_nDlgCustomSeconds);
    // Index 9 still selects the one-hour preset, so hours, minutes and seconds read 1, 0, 0 and
    // the custom 59 seconds play no part.
    EXPECT_EQ(1, range->GetHours());
    EXPECT_EQ(0, range->GetMinutes());
    EXPECT_EQ(0, range->GetSeconds());
    EXPECT_STREQ(kEventSection, event->m_strProfileSection);
    EXPECT_STREQ(L"TimerEventOptions", event->m_strValuePrefix);
    EXPECT_EQ(0, event->GetEventType());
    EXPECT_EQ(0, event->GetNotifyTimes());
    EXPECT_STREQ(L"", event->GetNotifyMessage());
}

TEST_F(TimerSettingsModelTest, LoadSetsCommittedAndWorkingCopiesFromStoredValues) {
    RegistryProbe::WriteDword(kRangeSection, kRangeIndex, 0);
    RegistryProbe::WriteDword(kRangeSection, kCustomHours, 2);
    RegistryProbe::WriteDword(kRangeSection, kCustomMinutes, 3);
    RegistryProbe::WriteDword(kRangeSection, kCustomSeconds, 4);
    RegistryProbe::WriteDword(kEventSection, kEventType, 2);
    RegistryProbe::WriteDword(kEventSection, kNotifyTimes, 1);
    RegistryProbe::WriteString(kEventSection, kNotifyMessage, L"  Tea is ready ");
    CTimerSettingsPropertySheet sheet(57345);
    sheet.LoadSettings();
    RangePage* range = sheet.GetTimerRangePage();
    CTimerSettingsTimerEventsPropertyPage* event = sheet.GetTimerEventPage();
    // Loading fills both the committed value and the working copy the dialog edits with the same
    // stored number.
    EXPECT_EQ(0, range->m_nRangeIndex);
    EXPECT_EQ(0, range->m_nDlgRangeIndex);
    EXPECT_EQ(2, range->m_nDlgCustomHours);
    EXPECT_EQ(3, range->m_nDlgCustomMinutes);
    EXPECT_EQ(4, range->m_nDlgCustomSeconds);
    // Index 0 uses the custom parts: 2 × 3600 + 3 × 60 + 4 = 7384.
    EXPECT_EQ(2 * 3600 + 3 * 60 + 4, DurationSeconds(*range));
    EXPECT_EQ(2, event->m_nEventType);
    EXPECT_EQ(2, event->m_nDlgEventType);
    EXPECT_EQ(1, event->m_nNotifyTimes);
    EXPECT_EQ(1, event->m_nDlgNotifyTimes);
    // The message comes back with its blanks as stored, untrimmed.
    EXPECT_STREQ(L"  Tea is ready ", event->m_strNotifyMessage);
    EXPECT_STREQ(L"  Tea is ready ", event->m_strDlgNotifyMessage);
}

struct StoredRangeCase {
    int index, hours, minutes, seconds;
    int expectedDuration;
};

TEST_F(TimerSettingsModelTest, StoredValuesOutsideTheirRangesAreUsedAsStored) {
    // The load applies no range check: each stored number comes back unchanged, and the duration
    // follows from the index, a preset ignoring the custom parts, as {20, 99, 99, 99} gives 23 ×
    // 3600 = 82800.
    const StoredRangeCase cases[] = {
        {0, 0, 0, 0, 0},              // custom zero: accepted, zero duration
        {25, 5, 5, 5, 0},             // unknown preset: zero duration
        {-1, 5, 5, 5, 0},             // unknown preset, negative
        {0, 99, 0, 0, 99 * 3600},     // custom hours beyond 23
        {0, 0, 75, 61, 75 * 60 + 61}, // custom minutes and seconds beyond 59
        {20, 99, 99, 99, 23 * 3600},  // a preset ignores the custom parts
    };
    for (const StoredRangeCase& c : cases) {
        SCOPED_TRACE(c.index);
        // Negative indexes go in as their 32-bit two's-complement pattern, which the load reads
        // back as the signed number.
        RegistryProbe::WriteDword(kRangeSection, kRangeIndex, static_cast<DWORD>(c.index));
        RegistryProbe::WriteDword(kRangeSection, kCustomHours, static_cast<DWORD>(c.hours));
        RegistryProbe::WriteDword(kRangeSection, kCustomMinutes, static_cast<DWORD>(c.minutes));
        RegistryProbe::WriteDword(kRangeSection, kCustomSeconds, static_cast<DWORD>(c.seconds));
        CTimerSettingsPropertySheet sheet(57345);
        sheet.LoadSettings();
        EXPECT_EQ(c.index, sheet.GetTimerRangePage()->GetRangeIndex());
        EXPECT_EQ(c.hours, sheet.GetTimerRangePage()->GetCustomHours());
        EXPECT_EQ(c.expectedDuration, DurationSeconds(*sheet.GetTimerRangePage()));
    }
    // The event page's numbers are likewise kept beyond any list's length.
    RegistryProbe::WriteDword(kEventSection, kEventType, 5);
    RegistryProbe::WriteDword(kEventSection, kNotifyTimes, 7);
    CTimerSettingsPropertySheet sheet(57345);
    sheet.LoadSettings();
    EXPECT_EQ(5, sheet.GetTimerEventPage()->GetEventType());
    EXPECT_EQ(7, sheet.GetTimerEventPage()->GetNotifyTimes());
}

TEST_F(TimerSettingsModelTest, SaveWritesTheExactLayout) {
    CTimerSettingsPropertySheet sheet(57345);
    sheet.LoadSettings();
    RangePage* range = sheet.GetTimerRangePage();
    CTimerSettingsTimerEventsPropertyPage* event = sheet.GetTimerEventPage();
    range->m_nRangeIndex = 0;
    range->m_nCustomHours = 1;
    range->m_nCustomMinutes = 2;
    range->m_nCustomSeconds = 3;
    // Were the working copy saved, the stored hours would read 17 instead of 1; the same goes for
    // the message below.
    range->m_nDlgCustomHours = 17; // working copies are never saved
    event->m_nEventType = 1;
    event->m_nNotifyTimes = 1;
    event->m_strNotifyMessage = L"Time for tea";
    event->m_strDlgNotifyMessage = L"not this";
    sheet.GetKeysPage()->m_nKeys[CTimerSettingsKeysPropertyPage::StartStopKey] =
        0x64B; // Ctrl+Alt+K
    sheet.SaveSettings();

    // Each section is a path: two nested keys.
    EXPECT_EQ(std::vector<CString>{L"TimerSettings"}, RegistryProbe::SubKeys(L""));
    std::vector<CString> nested = RegistryProbe::SubKeys(L"TimerSettings");
    std::sort(nested.begin(), nested.end(),
              [](const CString& a, const CString& b) { return wcscmp(a, b) < 0; });
    EXPECT_EQ((std::vector<CString>{L"TimerAlertOptions", L"TimerEventOptions", L"TimerKeyOptions",
                                    L"TimerRangeOptions"}),
              nested);
    // The counts pin the layout: four range values, three event values, four keys and thirteen
    // alert values, and nothing else in those keys.
    EXPECT_EQ(4u, RegistryProbe::ValueNames(kRangeSection).size());
    EXPECT_EQ(3u, RegistryProbe::ValueNames(kEventSection).size());
    EXPECT_EQ(4u, RegistryProbe::ValueNames(kKeysSection).size());
    EXPECT_EQ(13u, RegistryProbe::ValueNames(L"TimerSettings\\TimerAlertOptions").size());

    const struct {
        const wchar_t* section;
        const wchar_t* name;
        DWORD value;
    } dwords[] = {{kRangeSection, kRangeIndex, 0},
                  {kRangeSection, kCustomHours, 1},
                  {kRangeSection, kCustomMinutes, 2},
                  {kRangeSection, kCustomSeconds, 3},
                  {kEventSection, kEventType, 1},
                  {kEventSection, kNotifyTimes, 1},
                  {kKeysSection, L"TimerKeyOptions_Keys_StartStopHotkey", 0x64B},
                  {kKeysSection, L"TimerKeyOptions_Keys_ResetHotkey", 0},
                  {kKeysSection, L"TimerKeyOptions_Keys_ShowHideHotkey", 0},
                  {kKeysSection, L"TimerKeyOptions_Keys_SnoozeHotkey", 0}};
    for (const auto& expected : dwords) {
        SCOPED_TRACE(expected.name);
        StoredValue stored = RegistryProbe::Read(expected.section, expected.name);
        ASSERT_TRUE(stored.exists);
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), stored.type);
        // Every number is a REG_DWORD of exactly 4 bytes.
        EXPECT_EQ(4u, stored.size);
        EXPECT_EQ(expected.value, stored.AsDword());
    }
    StoredValue message = RegistryProbe::Read(kEventSection, kNotifyMessage);
    ASSERT_TRUE(message.exists);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), message.type);
    EXPECT_EQ((12u + 1u) * sizeof(wchar_t), message.size); // the terminator is counted
    EXPECT_STREQ(L"Time for tea", message.AsString());
}

TEST_F(TimerSettingsModelTest, NegativeValuesRoundTripAsSigned) {
    CTimerSettingsPropertySheet first(57345);
    first.LoadSettings();
    first.GetTimerRangePage()->m_nRangeIndex = -1;
    first.GetTimerEventPage()->m_nEventType = -3;
    first.SaveSettings();
    // -1 is saved as the DWORD 0xFFFFFFFF and reads back as -1.
    EXPECT_EQ(0xFFFFFFFFu, RegistryProbe::Read(kRangeSection, kRangeIndex).AsDword());
    CTimerSettingsPropertySheet second(57345);
    second.LoadSettings();
    EXPECT_EQ(-1, second.GetTimerRangePage()->GetRangeIndex());
    EXPECT_EQ(-3, second.GetTimerEventPage()->GetEventType());
}

TEST_F(TimerSettingsModelTest, EmptyMessageIsWrittenAsEmptyString) {
    RegistryProbe::WriteString(kEventSection, kNotifyMessage, L"old text");
    CTimerSettingsPropertySheet sheet(57345);
    sheet.LoadSettings();
    sheet.GetTimerEventPage()->m_strNotifyMessage.Empty();
    sheet.SaveSettings();
    StoredValue message = RegistryProbe::Read(kEventSection, kNotifyMessage);
    ASSERT_TRUE(message.exists);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), message.type);
    // An empty message is still stored, as a REG_SZ holding only its terminator: 1 × 2 = 2 bytes.
    EXPECT_EQ(sizeof(wchar_t), message.size);
    EXPECT_STREQ(L"", message.AsString());
}

TEST_F(TimerSettingsModelTest, SaveBeforeLoadWritesNothing) {
    CTimerSettingsPropertySheet sheet(57345);
    sheet.GetTimerRangePage()->m_nRangeIndex = 3;
    // Without LoadSettings the pages have no section, so the save writes nothing, not even the
    // TimerSettings key.
    sheet.SaveSettings();
    EXPECT_FALSE(RegistryProbe::KeyExists(L"TimerSettings"));
    EXPECT_TRUE(RegistryProbe::SubKeys(L"").empty());
}

TEST_F(TimerSettingsModelTest, LoadIgnoresMissingSectionOrPrefix) {
    RegistryProbe::WriteDword(kRangeSection, kRangeIndex, 4);
    const struct {
        const wchar_t* section;
        const wchar_t* prefix;
    } ignored[] = {
        {nullptr, L"TimerRangeOptions"}, {L"", L"TimerRangeOptions"}, {kRangeSection, nullptr}};
    // A null or empty section, or a null prefix, makes LoadSettings do nothing: the section stays
    // empty and the constructor's index 9 and custom seconds 0 remain, not the loaded default of
    // 59.
    for (const auto& call : ignored) {
        RangePage page;
        page.LoadSettings(call.section, call.prefix);
        EXPECT_TRUE(page.m_strProfileSection.IsEmpty());
        EXPECT_EQ(9, page.GetRangeIndex());
        EXPECT_EQ(0, page.GetCustomSeconds());
        CTimerSettingsTimerEventsPropertyPage event;
        event.LoadSettings(call.section, call.prefix);
        EXPECT_TRUE(event.m_strProfileSection.IsEmpty());
    }
    // An empty prefix is accepted: the names then start with the underscore.
    RegistryProbe::WriteDword(kRangeSection, L"_TimerRange_ComboIndex", 12);
    RangePage page;
    // With the empty prefix the stored 12 is found; index 12 is the four-hour preset, so the hours
    // read 4.
    page.LoadSettings(kRangeSection, L"");
    EXPECT_EQ(12, page.GetRangeIndex());
    EXPECT_EQ(4, page.GetHours());
}

// Two copies of the program, each with its own settings, over one profile: the range is written
// whole by the copy that changed any part of it, so the profile never holds a mix of the two.
TEST_F(TimerSettingsModelTest, TwoCopiesWriteTheRangeAsOneGroup) {
    struct Range {
        int index, hours, minutes, seconds;
    };
    const struct Case {
        const char* name;
        Range first, second; // committed in this order, each saved at once
        Range stored;
    } cases[] = {
        {"seconds in one, hours in the other", {0, 0, 0, 30}, {0, 1, 0, 59}, {0, 1, 0, 59}},
        {"a part equal to what was read", {0, 1, 0, 30}, {0, 0, 0, 30}, {0, 0, 0, 30}},
        {"a preset, then a custom range", {5, 0, 0, 59}, {0, 1, 0, 59}, {0, 1, 0, 59}},
        {"the second changes nothing", {0, 1, 0, 30}, {0, 0, 0, 59}, {0, 1, 0, 30}},
    };
    // Sets only the committed values, leaving the working copies alone, and saves at once.
    const auto commit = [](CTimerSettingsPropertySheet& sheet, const Range& range) {
        RangePage* page = sheet.GetTimerRangePage();
        page->m_nRangeIndex = range.index;
        page->m_nCustomHours = range.hours;
        page->m_nCustomMinutes = range.minutes;
        page->m_nCustomSeconds = range.seconds;
        sheet.SaveSettings();
    };
    // In the second case the second copy's hours, 0, equal what it read, yet they overwrite the
    // first copy's 1 because its seconds changed and the range goes as one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryProbe::Clear();
        // Every case starts from the stored range 0, 0, 0, 59, which both copies then read.
        RegistryProbe::WriteDword(kRangeSection, kRangeIndex, 0);
        RegistryProbe::WriteDword(kRangeSection, kCustomHours, 0);
        RegistryProbe::WriteDword(kRangeSection, kCustomMinutes, 0);
        RegistryProbe::WriteDword(kRangeSection, kCustomSeconds, 59);
        CTimerSettingsPropertySheet first(57345);
        CTimerSettingsPropertySheet second(57345);
        first.LoadSettings();
        second.LoadSettings();

        // In the first case both copies read 0, 0, 0, 59; the first changes the seconds and writes
        // 0, 0, 0, 30 whole; the second changes the hours and writes 0, 1, 0, 59 whole, so the mix
        // 0, 1, 0, 30 never appears.
        commit(first, c.first);
        // In the last case the second commits exactly what it read, so it writes nothing and the
        // first copy's range stays.
        commit(second, c.second);
        // Saved again at close, in either order: nothing changes.
        first.SaveSettings();
        // These repeat saves must leave every stored part as the commits left it, in every case.
        second.SaveSettings();

        EXPECT_EQ(static_cast<DWORD>(c.stored.index),
                  RegistryProbe::Read(kRangeSection, kRangeIndex).AsDword());
        EXPECT_EQ(static_cast<DWORD>(c.stored.hours),
                  RegistryProbe::Read(kRangeSection, kCustomHours).AsDword());
        EXPECT_EQ(static_cast<DWORD>(c.stored.minutes),
                  RegistryProbe::Read(kRangeSection, kCustomMinutes).AsDword());
        EXPECT_EQ(static_cast<DWORD>(c.stored.seconds),
                  RegistryProbe::Read(kRangeSection, kCustomSeconds).AsDword());
    }
}

// A profile that lacks one part of the range gets the whole range of this copy.
TEST_F(TimerSettingsModelTest, AProfileLackingAPartOfTheRangeGetsTheWholeRange) {
    RegistryProbe::WriteDword(kRangeSection, kRangeIndex, 0);
    RegistryProbe::WriteDword(kRangeSection, kCustomHours, 2);
    RegistryProbe::WriteDword(kRangeSection, kCustomMinutes, 3);
    CTimerSettingsPropertySheet sheet(57345);
    // The load finds no seconds and takes the default 59.
    sheet.LoadSettings();
    // Meanwhile another copy stores hours of its own.
    RegistryProbe::WriteDword(kRangeSection, kCustomHours, 7);
    // This copy committed nothing, yet because the profile it read lacked the seconds it writes
    // its whole range, 2, 3, 59, over the other copy's hours of 7.
    sheet.SaveSettings();
    EXPECT_EQ(2u, RegistryProbe::Read(kRangeSection, kCustomHours).AsDword());
    EXPECT_EQ(3u, RegistryProbe::Read(kRangeSection, kCustomMinutes).AsDword());
    EXPECT_EQ(59u, RegistryProbe::Read(kRangeSection, kCustomSeconds).AsDword());
}

TEST_F(TimerSettingsModelTest, ValueOfWrongTypeReadsAsDefault) {
    // A REG_SZ where a DWORD belongs is not parsed; the index falls back to its default 9.
    RegistryProbe::WriteString(kRangeSection, kRangeIndex, L"3");
    CTimerSettingsPropertySheet sheet(57345);
    sheet.LoadSettings();
    EXPECT_EQ(9, sheet.GetTimerRangePage()->GetRangeIndex());
}
} // namespace
