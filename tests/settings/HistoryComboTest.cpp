// The message history: adding, trimming, duplicates, the limit, and reading and writing the
// list with its current text in the registry.
#include "ComboHost.h"

namespace {
const wchar_t kSection[] = L"TimerSettings\\TimerEventOptions";
const wchar_t kPrefix[] = L"TimerEventOptions_NotifyMessageContentMRU";

// For example, ItemName(3) gives the prefix with "3" appended.
CString ItemName(int index) {
    CString name;
    name.Format(L"%s%d", kPrefix, index);
    return name;
}

using ItemList = std::vector<CString>;

class HistoryComboTest : public ComboHostFixture {
protected:
    void Fill(std::initializer_list<const wchar_t*> items) {
        for (const wchar_t* item : items)
            m_combo.AddString(item);
    }
};

// By default Create strips CBS_SORT so the list keeps its most-recent-first order. Constructing
// with TRUE lets the sorted style stay.
TEST_F(HistoryComboTest, CreatingTheWindowDropsTheSortedStyle) {
    CHistoryComboWithToolTip sorted;
    ASSERT_TRUE(sorted.Create(kComboStyle | CBS_SORT, CRect(10, 40, 170, 200), &m_host, 1031));
    EXPECT_FALSE(sorted.GetStyle() & CBS_SORT);
    CHistoryComboWithToolTip allowed(TRUE);
    ASSERT_TRUE(allowed.Create(kComboStyle | CBS_SORT, CRect(10, 70, 170, 200), &m_host, 1032));
    EXPECT_TRUE(allowed.GetStyle() & CBS_SORT);
}

struct AddCase {
    const wchar_t* name;
    ItemList before;
    const wchar_t* added;
    // The value AddToHistory returns: 0 when the text goes on top, CB_ERR when nothing is added.
    int result;
    ItemList after;
};

TEST_F(HistoryComboTest, AddingPutsTheTrimmedTextOnTopAndDropsTheOlderCopy) {
    // The match against older copies ignores case, and the newly typed spelling replaces the old
    // one. Only spaces are trimmed, so a leading tab stays.
    const AddCase cases[] = {
        {L"other case replaces", {L"break", L"lunch"}, L"Break", 0, {L"Break", L"lunch"}},
        {L"spaces trimmed", {L"lunch"}, L"  tea time  ", 0, {L"tea time", L"lunch"}},
        {L"tabs stay", {}, L"\tkettle ", 0, {L"\tkettle"}},
        {L"spaces only", {L"lunch"}, L"   ", CB_ERR, {L"lunch"}},
        {L"empty", {L"lunch"}, L"", CB_ERR, {L"lunch"}},
        {L"present moves up", {L"a", L"b", L"c"}, L"c", 0, {L"c", L"a", L"b"}},
        // Only the first older copy goes: a duplicate loaded from the registry stays.
        {L"stored duplicates", {L"a", L"a"}, L"a", 0, {L"a", L"a"}},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list so earlier cases leave nothing behind.
        m_combo.ResetContent();
        for (const CString& item : c.before)
            m_combo.AddString(item);
        EXPECT_EQ(c.result, m_combo.AddToHistory(c.added));
        EXPECT_EQ(c.after, Items());
        if (c.result == 0) {
            // A successful add also selects item 0, so the edit field shows the trimmed text.
            EXPECT_EQ(0, m_combo.GetCurSel());
            EXPECT_STREQ(c.after[0], m_combo.GetWindowText());
        }
    }
}

TEST_F(HistoryComboTest, TheListKeepsTwentyItems) {
    ItemList expected;
    for (int i = 0; i < 20; ++i) {
        CString text;
        text.Format(L"item %d", i);
        m_combo.AddToHistory(text);
        expected.insert(expected.begin(), text);
    }
    ASSERT_EQ(expected, Items());
    // A new text drops the oldest.
    EXPECT_EQ(0, m_combo.AddToHistory(L"new"));
    expected.insert(expected.begin(), L"new");
    expected.pop_back();
    EXPECT_EQ(expected, Items());
    EXPECT_STREQ(L"item 1", Items().back());
    // A present text only moves.
    EXPECT_EQ(0, m_combo.AddToHistory(L"item 5"));
    // Moving a text already in the list drops nothing, so the count stays 20 and the bottom item
    // is unchanged.
    EXPECT_EQ(20, m_combo.GetCount());
    EXPECT_STREQ(L"item 5", Items()[0]);
    EXPECT_STREQ(L"new", Items()[1]);
    EXPECT_STREQ(L"item 1", Items().back());
}

TEST_F(HistoryComboTest, ReadingStopsAtTheFirstGapAndWritingLeavesItemsPastIt) {
    RegistryProbe::WriteString(kSection, ItemName(0), L"a");
    RegistryProbe::WriteString(kSection, ItemName(2), L"b");
    // The missing index 1 ends the read, so "b" at index 2 never enters the list. With no
    // current-text value stored, the call returns an empty text.
    EXPECT_STREQ(L"", m_combo.ReadHistory(kSection, kPrefix, TRUE, nullptr));
    EXPECT_EQ(ItemList{L"a"}, Items());
    m_combo.WriteHistory(FALSE);
    EXPECT_STREQ(L"a", RegistryProbe::Read(kSection, ItemName(0)).AsString());
    EXPECT_FALSE(RegistryProbe::Read(kSection, ItemName(1)).exists);
    // Index 2 survives the write here. In the next test the stale indexes 2 to 4, which follow the
    // written items with no gap, are deleted.
    EXPECT_STREQ(L"b", RegistryProbe::Read(kSection, ItemName(2)).AsString());
}

TEST_F(HistoryComboTest, WritingRemovesStaleItemsAndStoresTheCurrentText) {
    for (int i = 0; i < 5; ++i)
        RegistryProbe::WriteString(kSection, ItemName(i), CString(L"old ") + ItemName(i));
    m_combo.ReadHistory(kSection, kPrefix, TRUE, nullptr);
    ASSERT_EQ(5, m_combo.GetCount());
    m_combo.ResetContent();
    m_combo.AddString(L"x");
    // The spaces around "y" are trimmed when TRUE puts the current text on top of the list before
    // writing.
    m_combo.SetWindowText(L"  y ");
    m_combo.WriteHistory(TRUE);
    EXPECT_EQ((ItemList{L"y", L"x"}), Items());
    EXPECT_STREQ(L"y", RegistryProbe::Read(kSection, ItemName(0)).AsString());
    EXPECT_STREQ(L"x", RegistryProbe::Read(kSection, ItemName(1)).AsString());
    for (int i = 2; i < 5; ++i)
        EXPECT_FALSE(RegistryProbe::Read(kSection, ItemName(i)).exists) << i;
    StoredValue current = RegistryProbe::Read(kSection, kPrefix);
    // The current text is plain REG_SZ under the prefix itself.
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), current.type);
    EXPECT_STREQ(L"y", current.AsString());
}

TEST_F(HistoryComboTest, EmptyCurrentTextIsStoredEmptyAndRestoredEmpty) {
    RegistryProbe::WriteString(kSection, ItemName(0), L"a");
    RegistryProbe::WriteString(kSection, kPrefix, L"a");
    EXPECT_STREQ(L"a", m_combo.ReadHistory(kSection, kPrefix, TRUE, nullptr));
    EXPECT_EQ(0, m_combo.GetCurSel());
    m_combo.SetWindowText(L"");
    m_combo.WriteHistory(TRUE);
    EXPECT_EQ(ItemList{L"a"}, Items());
    StoredValue current = RegistryProbe::Read(kSection, kPrefix);
    ASSERT_TRUE(current.exists);
    // An empty current text is kept as a value holding only the terminating character, not
    // deleted. This lets the next read tell "empty" apart from "never stored".
    EXPECT_EQ(sizeof(wchar_t), current.size);
    m_combo.SetWindowText(L"left over");
    // Reading the empty value back overwrites whatever was in the edit field and leaves nothing
    // selected.
    EXPECT_STREQ(L"", m_combo.ReadHistory(kSection, kPrefix, TRUE, nullptr));
    EXPECT_STREQ(L"", m_combo.GetWindowText());
    EXPECT_EQ(CB_ERR, m_combo.GetCurSel());
}

TEST_F(HistoryComboTest, CurrentTextSelectsItsItemOrIsSetAsText) {
    RegistryProbe::WriteString(kSection, ItemName(0), L"Lunch");
    RegistryProbe::WriteString(kSection, ItemName(1), L"Tea");
    RegistryProbe::WriteString(kSection, kPrefix, L"tea");
    EXPECT_STREQ(L"tea", m_combo.ReadHistory(kSection, kPrefix, TRUE, nullptr));
    // The stored "tea" selects "Tea". The edit field shows the list's spelling while the return
    // value keeps the stored one.
    EXPECT_EQ(1, m_combo.GetCurSel()); // the search ignores case
    EXPECT_STREQ(L"Tea", m_combo.GetWindowText());
    RegistryProbe::WriteString(kSection, kPrefix, L"Dinner");
    m_combo.ReadHistory(kSection, kPrefix, TRUE, nullptr);
    // A text that matches no item is set as plain edit text with no selection.
    EXPECT_EQ(CB_ERR, m_combo.GetCurSel());
    EXPECT_STREQ(L"Dinner", m_combo.GetWindowText());
    // Not remembering: the current text is neither read nor written.
    // ... and the answer is the missing value that ended the list.
    EXPECT_STREQ(L"", m_combo.ReadHistory(kSection, kPrefix, FALSE, nullptr));
    // Reading the same two items a second time leaves two items, not four.
    EXPECT_EQ(2, m_combo.GetCount());
    EXPECT_STREQ(L"", m_combo.GetWindowText());
    m_combo.SetWindowText(L"kept out");
    m_combo.WriteHistory(FALSE);
    // The earlier "Dinner" stays because a read with FALSE stops the later write from touching the
    // current-text value.
    EXPECT_STREQ(L"Dinner", RegistryProbe::Read(kSection, kPrefix).AsString());
}

TEST_F(HistoryComboTest, ReadingTakesAtMostTheLimit) {
    for (int i = 0; i < 25; ++i)
        RegistryProbe::WriteString(kSection, ItemName(i), ItemName(i));
    // The answer is the value read last.
    EXPECT_STREQ(ItemName(19), m_combo.ReadHistory(kSection, kPrefix, FALSE, nullptr));
    EXPECT_EQ(20, m_combo.GetCount());
}

TEST_F(HistoryComboTest, CurrentTextNameFollowsKeyThenPrefixThenLast) {
    m_combo.AddString(L"kept");
    EXPECT_STREQ(L"", m_combo.ReadHistory(nullptr, kPrefix, TRUE, nullptr));
    EXPECT_STREQ(L"", m_combo.ReadHistory(L"", kPrefix, TRUE, nullptr));
    EXPECT_STREQ(L"", m_combo.ReadHistory(kSection, nullptr, TRUE, nullptr));
    // A null or empty section, or a null prefix, leaves the combo unbound. The read changes no
    // items, and the following write puts nothing in the section.
    EXPECT_EQ(1, m_combo.GetCount()); // unbound calls change nothing
    m_combo.SetWindowText(L"unbound");
    m_combo.WriteHistory(TRUE);
    EXPECT_TRUE(RegistryProbe::ValueNames(kSection).empty());

    // The fourth argument names the current-text value, and it takes the place of the prefix.
    m_combo.ReadHistory(kSection, kPrefix, TRUE, L"Current");
    m_combo.SetWindowText(L"one");
    m_combo.WriteHistory(FALSE);
    EXPECT_STREQ(L"one", RegistryProbe::Read(kSection, L"Current").AsString());
    m_combo.ReadHistory(kSection, L"", TRUE, nullptr);
    m_combo.SetWindowText(L"two");
    m_combo.WriteHistory(FALSE);
    EXPECT_STREQ(L"two", RegistryProbe::Read(kSection, L"Last").AsString());
    // With an empty prefix and no name, the current text goes to "Last", and no item value named
    // by the index alone appears.
    EXPECT_FALSE(RegistryProbe::Read(kSection, L"0").exists);
}
} // namespace
