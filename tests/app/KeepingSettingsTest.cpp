// What the user accepts with OK is in the profile at once, so no way of ending the program
// takes it back. At close a copy of the program writes only what it changed or what the profile
// lacks: two copies running side by side never overwrite each other's accepted values with the
// stale ones they loaded at start.
#include "app/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "resource.h"

#include <commctrl.h>

#include <utility>

namespace {
const wchar_t kRangeSection[] = L"TimerSettings\\TimerRangeOptions";
const wchar_t kEventSection[] = L"TimerSettings\\TimerEventOptions";
const wchar_t kRangeIndex[] = L"TimerRangeOptions_TimerRange_ComboIndex";
const wchar_t kEventType[] = L"TimerEventOptions_TimerEvent_EventTypeComboIndex";
const wchar_t kMessage[] = L"TimerEventOptions_TimerEvent_EventNotifyMessageContent";
const wchar_t kHistoryCurrent[] = L"TimerEventOptions_NotifyMessageContentMRU";

// Opens the window's settings, lets act work on the open sheet, and accepts with OK.
void AcceptSettings(CVantoraDlg& dlg, const std::function<void(HWND sheet)>& act) {
    CModalDriver driver;
    driver.Then([&] {
        HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
        if (!sheet)
            return false;
        act(sheet);
        PostMessageW(GetDlgItem(sheet, IDOK), BM_CLICK, 0, 0);
        return true;
    });
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_TIMER_SETTINGS, BN_CLICKED), 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.TimedOut());
}

// Picks a range on the first page as the list does when the user picks it.
void PickRange(HWND sheet, int index) {
    SendMessageW(sheet, PSM_SETCURSEL, 0, 0);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND list = GetDlgItem(page, IDC_COMBO_TIMER_RANGE);
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_COMBO_TIMER_RANGE, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(list));
}

// Picks "Custom..." on the first page and types the hours, minutes and seconds.
void TypeCustomRange(HWND sheet, int hours, int minutes, int seconds) {
    PickRange(sheet, 0);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    SetDlgItemInt(page, IDC_EDIT_HOURS, static_cast<UINT>(hours), FALSE);
    SetDlgItemInt(page, IDC_EDIT_MINUTES, static_cast<UINT>(minutes), FALSE);
    SetDlgItemInt(page, IDC_EDIT_SECONDS, static_cast<UINT>(seconds), FALSE);
}

// Types a message on the second page.
void TypeMessage(HWND sheet, const wchar_t* message) {
    SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    SetWindowTextW(GetDlgItem(page, IDC_COMBO_NOTIFY_MESSAGE), message);
}

// Picks an event type on the second page.
void PickEventType(HWND sheet, int index) {
    SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND list = GetDlgItem(page, IDC_COMBO_EVENT_TYPE);
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_COMBO_EVENT_TYPE, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(list));
}
} // namespace

class KeepingSettingsTest : public MainWindowTest {
protected:
    // The message "Tea" as the program stores it: with the history's current text, which the
    // event page brings back when it opens.
    static void StoreTea() {
        StoreEvent(0, 0, L"Tea");
        App().WriteProfileString(kEventSection, kHistoryCurrent, L"Tea");
    }

    static DWORD StoredNumber(const wchar_t* section, const wchar_t* name) {
        return App().GetProfileInt(section, name, -1);
    }
};

TEST_F(KeepingSettingsTest, WhatOkAcceptsIsStoredAtOnce) {
    StoreRange(5); // "10 minutes"
    StoreTea();
    Open();
    AcceptSettings(*m_dlg, [](HWND sheet) {
        PickRange(sheet, 1); // "10 seconds"
        PickEventType(sheet, 2);
    });
    // Still running: whatever ends it now (Enter, Escape, a kill) keeps these.
    EXPECT_EQ(1u, StoredNumber(kRangeSection, kRangeIndex));
    EXPECT_EQ(2u, StoredNumber(kEventSection, kEventType));
    EXPECT_STREQ(L"Tea", App().GetProfileString(kEventSection, kMessage, L"absent"));
    m_dlg.reset(); // ends without closing, as Enter and Escape do
    EXPECT_EQ(1u, StoredNumber(kRangeSection, kRangeIndex));
}

TEST_F(KeepingSettingsTest, TwoCopiesKeepEachOthersAcceptedValues) {
    StoreRange(5);
    StoreTea();
    Open();
    std::unique_ptr<CVantoraDlg> second = std::make_unique<CVantoraDlg>();
    ASSERT_TRUE(second->Create(IDD_VANTORA_DIALOG));

    // Each copy's user accepts a change of a different value.
    AcceptSettings(*m_dlg, [](HWND sheet) { PickRange(sheet, 1); });
    AcceptSettings(*second, [](HWND sheet) { PickEventType(sheet, 1); });
    EXPECT_EQ(1u, StoredNumber(kRangeSection, kRangeIndex));
    EXPECT_EQ(1u, StoredNumber(kEventSection, kEventType));

    // Closed in either order, neither copy puts back what it loaded at its start.
    second->SendMessage(WM_CLOSE);
    EXPECT_EQ(1u, StoredNumber(kRangeSection, kRangeIndex));
    EXPECT_EQ(1u, StoredNumber(kEventSection, kEventType));
    m_dlg->SendMessage(WM_CLOSE);
    EXPECT_EQ(1u, StoredNumber(kRangeSection, kRangeIndex));
    EXPECT_EQ(1u, StoredNumber(kEventSection, kEventType));
    EXPECT_STREQ(L"Tea", App().GetProfileString(kEventSection, kMessage, L"absent"));
    second.reset();
}

TEST_F(KeepingSettingsTest, AtCloseWhatTheProfileLacksIsWrittenAndTheRestLeftAlone) {
    StoreRange(5);
    Open();
    // Meanwhile another copy stores a range of its own.
    App().WriteProfileInt(kRangeSection, kRangeIndex, 7);
    m_dlg->SendMessage(WM_CLOSE);
    EXPECT_EQ(7u, StoredNumber(kRangeSection, kRangeIndex));
    // The event values were never stored: this copy writes the ones it used.
    EXPECT_EQ(0u, StoredNumber(kEventSection, kEventType));
    EXPECT_STREQ(L"", App().GetProfileString(kEventSection, kMessage, L"absent"));
}

// A range is one choice: two copies that accept different ranges leave the one accepted last,
// never hours of one and seconds of the other. A part equal to what the copy read at its start
// goes with the rest, since the other copy may have stored another value there since; a copy
// that changed nothing of the range leaves the other's.
TEST_F(KeepingSettingsTest, TwoCopiesNeverMergeTheirRanges) {
    struct Range {
        int index; // 0: the custom hours, minutes and seconds typed
        int hours, minutes, seconds;
    };
    const struct Case {
        const char* name;
        Range first, second;
        const wchar_t* shown; // at the next start
    } cases[] = {
        {"seconds in one, hours in the other", {0, 0, 0, 30}, {0, 1, 0, 59}, L"01:00:59"},
        {"hours as the second read them, the first's in the profile",
         {0, 1, 0, 30},
         {0, 0, 0, 30},
         L"00:00:30"},
        {"the second changes nothing of the range", {0, 1, 0, 30}, {0, 0, 0, 59}, L"01:00:30"},
        {"a preset, then a custom range", {5, 0, 0, 0}, {0, 1, 0, 59}, L"01:00:59"},
        {"a custom range, then a preset", {0, 1, 0, 30}, {1, 0, 0, 0}, L"00:00:10"},
    };
    const auto accept = [](CVantoraDlg& dlg, const Range& range) {
        AcceptSettings(dlg, [&range](HWND sheet) {
            if (range.index == 0)
                TypeCustomRange(sheet, range.hours, range.minutes, range.seconds);
            else
                PickRange(sheet, range.index);
        });
    };
    for (const Case& c : cases) {
        for (bool firstClosesFirst : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (firstClosesFirst ? "" : ", closed the other way"));
            App().DeleteTestRegistryKey();
            StoreRange(0, 0, 0, 59); // both copies start with the custom 0:00:59
            Open();
            auto second = std::make_unique<CVantoraDlg>();
            ASSERT_TRUE(second->Create(IDD_VANTORA_DIALOG));

            accept(*m_dlg, c.first);
            accept(*second, c.second);
            CVantoraDlg* closing[] = {m_dlg.get(), second.get()};
            if (!firstClosesFirst)
                std::swap(closing[0], closing[1]);
            for (CVantoraDlg* dlg : closing)
                dlg->SendMessage(WM_CLOSE);
            second.reset();

            Open(); // the next start
            EXPECT_EQ(CString(c.shown), Shown().Left(8));
        }
    }
}

// At close a copy writes only the message it changed: another copy's message, accepted later,
// stays, whichever copy closes first.
TEST_F(KeepingSettingsTest, TwoCopiesThatAcceptDifferentMessagesKeepTheOneAcceptedLast) {
    for (bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst ? "the first closes first" : "the second closes first");
        App().DeleteTestRegistryKey();
        StoreTea();
        Open();
        auto second = std::make_unique<CVantoraDlg>();
        ASSERT_TRUE(second->Create(IDD_VANTORA_DIALOG));

        AcceptSettings(*m_dlg, [](HWND sheet) { TypeMessage(sheet, L"Coffee"); });
        AcceptSettings(*second, [](HWND sheet) { TypeMessage(sheet, L"Cocoa"); });
        EXPECT_STREQ(L"Cocoa", App().GetProfileString(kEventSection, kMessage, L"absent"));

        CVantoraDlg* closing[] = {m_dlg.get(), second.get()};
        if (!firstClosesFirst)
            std::swap(closing[0], closing[1]);
        for (CVantoraDlg* dlg : closing) {
            dlg->SendMessage(WM_CLOSE);
            EXPECT_STREQ(L"Cocoa", App().GetProfileString(kEventSection, kMessage, L"absent"));
        }
        second.reset();
        Open();
        EXPECT_EQ(CString(L"Cocoa"), m_dlg->m_strNotifyMessage);
    }
}
