/*
 * Checks CString formatting, string-table loading, slicing and replacement against fixed expected
 * text. Each test builds its own strings, so the tests share no state.
 */
#include "framework/String.h"

#include <gtest/gtest.h>

TEST(StringTest, FormatUsesWideStringsForPercentS) {
    CString s;
    s.Format(L"%s_TimerRange_ComboIndex", L"TimerRangeOptions");
    EXPECT_STREQ(L"TimerRangeOptions_TimerRange_ComboIndex", s);
}

TEST(StringTest, FormatGrowsPastItsFirstBuffer) {
    CString long_text(L'x', 5000);
    CString s;
    s.Format(L"[%s]", long_text.GetString());
    // 5000 copies of x plus the two brackets give 5002 characters, with the closing bracket at
    // index 5001.
    EXPECT_EQ(5002, s.GetLength());
    EXPECT_EQ(L']', s[5001]);
}

TEST(StringTest, FormatKeepsPercentCodesOfArgumentsLiteral) {
    CString s;
    s.Format(L"%s", L"%d %s %n");
    EXPECT_STREQ(L"%d %s %n", s);
}

TEST(StringTest, LoadsApplicationTitleFromStringTable) {
    CString s;
    ASSERT_TRUE(s.LoadString(57344));
    EXPECT_STREQ(L"Vantora", s);
    EXPECT_FALSE(s.LoadString(4242));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(StringTest, SlicingClampsOutOfRangeArguments) {
    CString s(L"Timer done");
    EXPECT_STREQ(L"Timer", s.Left(5));
    EXPECT_STREQ(L"done", s.Mid(6));
    EXPECT_STREQ(L"", s.Mid(60));
    EXPECT_STREQ(L"Timer done", s.Left(99));
    EXPECT_STREQ(L"one", s.Right(3));
}

TEST(StringTest, ReplaceAndTrim) {
    CString s(L"  a%1b%1  ");
    // Each of the two %1 becomes %1%1, and the count of replacements is returned. Trim then drops
    // the spaces at both ends.
    EXPECT_EQ(2, s.Replace(L"%1", L"%1%1"));
    EXPECT_STREQ(L"a%1%1b%1%1", s.Trim());
}
