// The settings sheet on screen, driven by real messages: tabs, selections, typing, up-down
// clicks, OK, Cancel and Escape; working and committed values, validation boxes.
#include "SheetFixture.h"

#include "framework/WinApp.h"

#include "resource.h"

namespace {
// Registry subkey that LoadSettings reads for the range page. The tests write custom indices and
// custom parts here, and they expect it to stay empty when nothing has been saved.
const wchar_t kRangeSection[] = L"TimerSettings\\TimerRangeOptions";
// Registry subkey for the event page. It holds the event values, the numbered history items and
// the current text under the bare history name.
const wchar_t kEventSection[] = L"TimerSettings\\TimerEventOptions";

// Adds nothing to SheetFixture. The tests below take the owner window m_main, the icon m_hIcon,
// ShowSheet and WaitForPage from it.
class TimerSettingsSheetTest : public SheetFixture {};

// The shown sheet is owned by the main window, which stays disabled while the sheet is up. It has
// four multiline tabs with only OK and Cancel visible, and only its first page is created at
// first.
TEST_F(TimerSettingsSheetTest, ShowsItsTabsAndClosesWithOk) {
    // LoadSettings runs before showing, so the pages start from values read out of the registry.
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    // Steps chained with Then run one after another while ShowSheet's modal loop is running. That
    // is why every check on live windows sits inside a Do step.
    CModalDriver driver;
    // Set only at the end of the step, so the test also fails if the sheet closed before this step
    // ran.
    bool checked = false;
    driver.Then(WaitForPage(sheet, 0)).Then(Do([&] {
        HWND hSheet = sheet.GetSafeHwnd();
        EXPECT_STREQ(L"Timer Settings", WindowText(hSheet));
        // GW_OWNER gives the owner window. The sheet must be owned by the main window, not be its
        // child.
        EXPECT_EQ(GetWindow(hSheet, GW_OWNER), m_main.GetSafeHwnd());
        EXPECT_FALSE(m_main.IsWindowEnabled());
        HWND tab = PropSheet_GetTabControl(hSheet);
        EXPECT_EQ(4, TabCtrl_GetItemCount(tab));
        // TCS_MULTILINE lets the four tabs wrap into rows instead of scrolling.
        EXPECT_TRUE(GetWindowLongPtrW(tab, GWL_STYLE) & TCS_MULTILINE);
        // One TCITEMW and one 64-character buffer serve all four reads. TabCtrl_GetItem copies
        // each tab's title into text.
        wchar_t text[64] = L"";
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        TabCtrl_GetItem(tab, 0, &item);
        EXPECT_STREQ(L"Timer Range", text);
        TabCtrl_GetItem(tab, 1, &item);
        EXPECT_STREQ(L"Timer Event", text);
        TabCtrl_GetItem(tab, 2, &item);
        EXPECT_STREQ(L"Alerts", text);
        TabCtrl_GetItem(tab, 3, &item);
        EXPECT_STREQ(L"Keys", text);
        // OK and Cancel only: no Apply, no Help.
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(hSheet, IDOK)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(hSheet, IDCANCEL)));
        // The control may be absent or present but hidden; either counts as not offered.
        HWND apply = GetDlgItem(hSheet, 0x3021);
        EXPECT_TRUE(!apply || !IsWindowVisible(apply));
        HWND help = GetDlgItem(hSheet, IDHELP);
        EXPECT_TRUE(!help || !IsWindowVisible(help));
        // The icon given by the fixture may be set as the big or the small one, so a match on
        // either is enough.
        LRESULT icon = reinterpret_cast<LRESULT>(m_hIcon);
        EXPECT_TRUE(SendMessageW(hSheet, WM_GETICON, ICON_BIG, 0) == icon ||
                    SendMessageW(hSheet, WM_GETICON, ICON_SMALL, 0) == icon);
        // Only the start page exists.
        EXPECT_NE(nullptr, user::Page(sheet, 0));
        EXPECT_EQ(nullptr, user::Page(sheet, 1));
        checked = true;
        // OK ends the modal loop, and ShowSheet then returns IDOK.
        user::ClickButton(sheet, IDOK);
    }));
    EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
    EXPECT_TRUE(checked);
    // After return the owner is enabled again and the sheet window is destroyed, so GetSafeHwnd
    // gives null.
    EXPECT_TRUE(m_main.IsWindowEnabled());
    EXPECT_EQ(nullptr, sheet.GetSafeHwnd());
}
} // namespace

namespace {
using RangePage = CTimerSettingsTimerRangeOptionsPropertyPage;
using EventPage = CTimerSettingsTimerEventsPropertyPage;

// Base name of the history values. HistoryItem(n) appends the index for item n, and the bare name
// holds the current text of the content box.
const wchar_t kHistoryCurrent[] = L"TimerEventOptions_NotifyMessageContentMRU";
// The six custom time controls, in edit and up-down pairs. The tests expect them enabled only
// while item 0 ("Custom...") is picked in the range combo.
const int kCustomControls[] = {IDC_EDIT_HOURS,   IDC_SPIN_HOURS,   IDC_EDIT_MINUTES,
                               IDC_SPIN_MINUTES, IDC_EDIT_SECONDS, IDC_SPIN_SECONDS};

int CurSel(HWND combo) {
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

// Builds a history value name; for example, HistoryItem(1) is kHistoryCurrent followed by "1".
CString HistoryItem(int index) {
    CString name;
    name.Format(L"%s%d", kHistoryCurrent, index);
    return name;
}

// The working index m_nDlgRangeIndex follows each pick at once, while the committed m_nRangeIndex
// stays at 9 until OK. After Cancel the working values are reset from the committed ones.
TEST_F(TimerSettingsSheetTest, PickingARangeUpdatesTheWorkingIndexAndTheEnabling) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    RangePage* range = sheet.GetTimerRangePage();
    CModalDriver driver;
    driver.Then(WaitForPage(sheet, 0)).Then(Do([&] {
        HWND combo = user::Control(sheet, 0, IDC_COMBO_TIMER_RANGE);
        // ASSERT rather than EXPECT, because the picks below reach index 20, the last of 21 items.
        ASSERT_EQ(21, SendMessageW(combo, CB_GETCOUNT, 0, 0));
        // With no range values written here, the loaded values select item 9 and put 59 into the
        // seconds field.
        EXPECT_EQ(9, CurSel(combo));
        EXPECT_STREQ(L"59", WindowText(user::Control(sheet, 0, IDC_EDIT_SECONDS)));
        for (int id : kCustomControls)
            EXPECT_FALSE(IsWindowEnabled(user::Control(sheet, 0, id))) << id;

        // Picking "Custom..." (index 0) updates the working index through the selection change,
        // not only on a later exchange.
        user::PickItem(combo, 0);
        EXPECT_EQ(0, range->m_nDlgRangeIndex);
        EXPECT_EQ(9, range->m_nRangeIndex);
        for (int id : kCustomControls)
            EXPECT_TRUE(IsWindowEnabled(user::Control(sheet, 0, id))) << id;

        // Typed before a preset is picked, to show that disabling the fields does not clear them.
        user::SetText(user::Control(sheet, 0, IDC_EDIT_MINUTES), L"7");
        user::PickItem(combo, 20);
        EXPECT_EQ(20, range->m_nDlgRangeIndex);
        for (int id : kCustomControls)
            EXPECT_FALSE(IsWindowEnabled(user::Control(sheet, 0, id))) << id;
        // Disabled fields keep what they hold.
        EXPECT_STREQ(L"7", WindowText(user::Control(sheet, 0, IDC_EDIT_MINUTES)));
        user::ClickButton(sheet, IDCANCEL);
    }));
    // Cancel resets the working values, so the typed 7 never stays in m_nDlgCustomMinutes and the
    // working index is back to 9.
    EXPECT_EQ(IDCANCEL, ShowSheet(sheet, driver));
    EXPECT_EQ(9, range->m_nDlgRangeIndex);
    EXPECT_EQ(0, range->m_nDlgCustomMinutes);
}

// OK commits only pages whose windows were created, so the event page's working value is not
// copied to its committed one. OK alone writes nothing to the registry.
TEST_F(TimerSettingsSheetTest, OkWithoutTheEventTabCommitsOnlyTheRangePage) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    RangePage* range = sheet.GetTimerRangePage();
    EventPage* event = sheet.GetTimerEventPage();
    // A working value that only a commit of the event page would carry over.
    event->m_nDlgEventType = 2;
    CModalDriver driver;
    driver.Then(WaitForPage(sheet, 0)).Then(Do([&] {
        user::PickItem(user::Control(sheet, 0, IDC_COMBO_TIMER_RANGE), 10); // "2 hours"
        user::ClickButton(sheet, IDOK);
    }));
    EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
    // The committed range index is 10, and the hours of that preset come back as 2 from GetHours.
    EXPECT_EQ(10, range->GetRangeIndex());
    EXPECT_EQ(2, range->GetHours());
    // The custom parts are committed as they stand, also with a preset chosen.
    EXPECT_EQ(0, range->GetCustomHours());
    EXPECT_EQ(59, range->GetCustomSeconds());
    // The committed event type stays at its loaded 0, while the working 2 survives untouched.
    EXPECT_EQ(0, event->GetEventType());
    EXPECT_EQ(2, event->m_nDlgEventType);
    // Neither values nor history reached the registry.
    EXPECT_TRUE(RegistryProbe::ValueNames(kEventSection).empty());
    EXPECT_TRUE(RegistryProbe::ValueNames(kRangeSection).empty());

    // Nor does Cancel reach a page that was not shown.
    CModalDriver cancel;
    cancel.Then(WaitForPage(sheet, 0)).Then(Do([&] { user::ClickButton(sheet, IDCANCEL); }));
    EXPECT_EQ(IDCANCEL, ShowSheet(sheet, cancel));
    // Cancel resets only created pages: the event page keeps its working 2, and the range page's
    // working index equals the value committed by the earlier OK (10).
    EXPECT_EQ(2, event->m_nDlgEventType);
    EXPECT_EQ(10, range->m_nDlgRangeIndex);
}

// A pre-stored history item "Older text" lets the test see the push. After OK the new text is item
// 0, the old one moves to item 1, and the current text is written at once.
TEST_F(TimerSettingsSheetTest, OkCommitsBothPagesAndTheHistoryOnceTheEventTabWasShown) {
    // Written before LoadSettings, so the content box is filled with this one history item.
    RegistryProbe::WriteString(kEventSection, HistoryItem(0), L"Older text");
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    EventPage* event = sheet.GetTimerEventPage();
    CModalDriver driver;
    driver.Then(WaitForPage(sheet, 0))
        .Then(Do([&] { user::ClickTab(sheet, 1); }))
        .Then(WaitForPage(sheet, 1))
        .Then(Do([&] {
            HWND content = user::Control(sheet, 1, IDC_COMBO_NOTIFY_MESSAGE);
            EXPECT_FALSE(IsWindowEnabled(content)); // "Play sound"
            EXPECT_EQ(0, CurSel(user::Control(sheet, 1, IDC_COMBO_EVENT_TYPE)));
            EXPECT_EQ(0, CurSel(user::Control(sheet, 1, IDC_COMBO_NOTIFY_TIMES)));
            EXPECT_EQ(
                3, SendMessageW(user::Control(sheet, 1, IDC_COMBO_EVENT_TYPE), CB_GETCOUNT, 0, 0));
            EXPECT_EQ(1, SendMessageW(content, CB_GETCOUNT, 0, 0));
            // The type pick enables the box at once, from the selection change, and updates the
            // working type.
            user::PickItem(user::Control(sheet, 1, IDC_COMBO_EVENT_TYPE), 1);
            EXPECT_TRUE(IsWindowEnabled(content)); // at once, before OK
            EXPECT_EQ(1, event->m_nDlgEventType);
            user::PickItem(user::Control(sheet, 1, IDC_COMBO_NOTIFY_TIMES), 1);
            // Leading and trailing spaces are kept in the message but trimmed for the history, as
            // the checks below show.
            user::SetText(content, L"  Tea is ready  ");
            user::ClickButton(sheet, IDOK);
        }));
    EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
    EXPECT_EQ(1, event->GetEventType());
    EXPECT_EQ(1, event->GetNotifyTimes());
    // The message keeps its spaces; the history holds it trimmed, on top.
    EXPECT_STREQ(L"  Tea is ready  ", event->GetNotifyMessage());
    // New text goes to index 0 and the older entry moves down to index 1.
    EXPECT_STREQ(L"Tea is ready", RegistryProbe::Read(kEventSection, HistoryItem(0)).AsString());
    EXPECT_STREQ(L"Older text", RegistryProbe::Read(kEventSection, HistoryItem(1)).AsString());
    EXPECT_STREQ(L"Tea is ready", RegistryProbe::Read(kEventSection, kHistoryCurrent).AsString());
    // The event values themselves wait for SaveSettings.
    EXPECT_FALSE(
        RegistryProbe::Read(kEventSection, L"TimerEventOptions_TimerEvent_EventTypeComboIndex")
            .exists);
}

// Text in the content box is committed and pushed to the history even while event type 0 keeps the
// box disabled.
TEST_F(TimerSettingsSheetTest, DisabledContentIsStillCommittedAndAddedToTheHistory) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    CModalDriver driver;
    driver.Then(WaitForPage(sheet, 0))
        .Then(Do([&] { user::ClickTab(sheet, 1); }))
        .Then(WaitForPage(sheet, 1))
        .Then(Do([&] {
            HWND content = user::Control(sheet, 1, IDC_COMBO_NOTIFY_MESSAGE);
            EXPECT_FALSE(IsWindowEnabled(content));
            // Setting text on a disabled combo still changes what the page reads at OK.
            user::SetText(content, L"Kettle");
            user::ClickButton(sheet, IDOK);
        }));
    EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
    EXPECT_EQ(0, sheet.GetTimerEventPage()->GetEventType());
    EXPECT_STREQ(L"Kettle", sheet.GetTimerEventPage()->GetNotifyMessage());
    EXPECT_STREQ(L"Kettle", RegistryProbe::Read(kEventSection, HistoryItem(0)).AsString());
}

// How the user leaves the sheet without accepting it.
enum class Dismissal { CancelButton, EscapeKey, CloseBox };

// All three ways out of the sheet reset the working values of both pages from the committed ones.
// They leave the stored history alone, and the next showing presents the committed values again.
TEST_F(TimerSettingsSheetTest, CancelEscapeAndCloseBoxRestoreTheWorkingValues) {
    for (Dismissal way : {Dismissal::CancelButton, Dismissal::EscapeKey, Dismissal::CloseBox}) {
        // On failure gtest prints the Dismissal's underlying number (0, 1 or 2) to tell the ways
        // apart.
        SCOPED_TRACE(static_cast<int>(way));
        // Each pass starts from a cleared registry holding only "Stored" as item 0 and as the
        // current text.
        RegistryProbe::Clear();
        RegistryProbe::WriteString(kEventSection, HistoryItem(0), L"Stored");
        RegistryProbe::WriteString(kEventSection, kHistoryCurrent, L"Stored");
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        RangePage* range = sheet.GetTimerRangePage();
        EventPage* event = sheet.GetTimerEventPage();
        CModalDriver driver;
        driver.Then(WaitForPage(sheet, 0))
            .Then(Do([&] {
                user::PickItem(user::Control(sheet, 0, IDC_COMBO_TIMER_RANGE), 0);
                user::SetText(user::Control(sheet, 0, IDC_EDIT_HOURS), L"5");
                user::ClickTab(sheet, 1);
            }))
            .Then(WaitForPage(sheet, 1))
            .Then(Do([&] {
                // Switching tabs runs the range page's exchange, so the typed 5 is already in the
                // working value before any button.
                EXPECT_EQ(5, range->m_nDlgCustomHours); // exchanged on leaving the page
                user::PickItem(user::Control(sheet, 1, IDC_COMBO_EVENT_TYPE), 2);
                user::PickItem(user::Control(sheet, 1, IDC_COMBO_NOTIFY_TIMES), 1);
                HWND content = user::Control(sheet, 1, IDC_COMBO_NOTIFY_MESSAGE);
                user::SetText(content, L"Typed but not kept");
                // Cancel is a button click and Escape is a key press. The close box is a posted
                // WM_SYSCOMMAND with SC_CLOSE, handled by the sheet's loop after this step
                // returns.
                if (way == Dismissal::CancelButton)
                    user::ClickButton(sheet, IDCANCEL);
                else if (way == Dismissal::EscapeKey)
                    user::PressEscape(user::Control(sheet, 1, IDC_COMBO_EVENT_TYPE));
                else
                    PostMessageW(sheet.GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
            }));
        // Each of the three ways makes ShowSheet return IDCANCEL.
        EXPECT_EQ(IDCANCEL, ShowSheet(sheet, driver));
        // Committed and working range values are both back at 9, and the typed custom hours are
        // back at 0.
        EXPECT_EQ(9, range->GetRangeIndex());
        EXPECT_EQ(9, range->m_nDlgRangeIndex);
        EXPECT_EQ(0, range->m_nDlgCustomHours);
        EXPECT_EQ(0, event->GetEventType());
        EXPECT_EQ(0, event->m_nDlgEventType);
        EXPECT_EQ(0, event->m_nDlgNotifyTimes);
        // The working message is empty because no message was ever committed or stored in this
        // pass.
        EXPECT_STREQ(L"", event->m_strDlgNotifyMessage);
        // The history in the registry is as it was.
        EXPECT_STREQ(L"Stored", RegistryProbe::Read(kEventSection, kHistoryCurrent).AsString());
        // No second history item exists, so the typed text was never pushed.
        EXPECT_FALSE(RegistryProbe::Read(kEventSection, HistoryItem(1)).exists);

        // The next showing presents the committed values and the old current text.
        CModalDriver again;
        again.Then(WaitForPage(sheet, 0))
            .Then(Do([&] {
                EXPECT_EQ(9, CurSel(user::Control(sheet, 0, IDC_COMBO_TIMER_RANGE)));
                EXPECT_STREQ(L"0", WindowText(user::Control(sheet, 0, IDC_EDIT_HOURS)));
                user::ClickTab(sheet, 1);
            }))
            .Then(WaitForPage(sheet, 1))
            .Then(Do([&] {
                EXPECT_EQ(0, CurSel(user::Control(sheet, 1, IDC_COMBO_EVENT_TYPE)));
                EXPECT_STREQ(L"Stored",
                             WindowText(user::Control(sheet, 1, IDC_COMBO_NOTIFY_MESSAGE)));
                user::ClickButton(sheet, IDCANCEL);
            }));
        EXPECT_EQ(IDCANCEL, ShowSheet(sheet, again));
    }
}

// The sheet reopens on tab 0 with page 1 not yet created, even though the previous showing ended
// on tab 1.
TEST_F(TimerSettingsSheetTest, EveryShowingStartsOnTheRangeTab) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    // Two showings of one sheet object. The second needs the first to have ended on tab 1 for the
    // check to mean anything.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        CModalDriver driver;
        driver.Then(WaitForPage(sheet, 0))
            .Then(Do([&] {
                EXPECT_EQ(0, sheet.GetActiveIndex());
                EXPECT_EQ(nullptr, user::Page(sheet, 1));
                user::ClickTab(sheet, 1);
            }))
            .Then(WaitForPage(sheet, 1))
            .Then(Do([&] { user::ClickButton(sheet, IDOK); }));
        EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
    }
}

// A stored range index of 25 lies past the last item (20). The combo shows no selection and the
// working index is -1. OK is refused from either tab until an item is picked, and the committed 25
// stays until then.
TEST_F(TimerSettingsSheetTest, StoredRangeIndexOutsideTheListIsRefusedUntilAnItemIsPicked) {
    RegistryProbe::WriteDword(kRangeSection, L"TimerRangeOptions_TimerRange_ComboIndex", 25);
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    RangePage* range = sheet.GetTimerRangePage();
    // Records each message box shown while it lives, with text, caption and owner, in Seen. The
    // clicks below return with the box already gone.
    CMessageBoxCloser boxes;
    CModalDriver driver;
    driver.Then(WaitForPage(sheet, 0))
        .Then(Do([&] {
            // The page cannot select item 25, so CB_GETCURSEL reports -1 and the working index
            // holds -1 too.
            EXPECT_EQ(-1, CurSel(user::Control(sheet, 0, IDC_COMBO_TIMER_RANGE)));
            EXPECT_EQ(-1, range->m_nDlgRangeIndex);
            for (int id : kCustomControls)
                EXPECT_FALSE(IsWindowEnabled(user::Control(sheet, 0, id))) << id;
            // Leaving the range page with index -1 is allowed; only OK checks the index.
            user::ClickTab(sheet, 1);
        }))
        .Then(WaitForPage(sheet, 1))
        .Then(Do([&] {
            // OK from the other tab: the range page comes back to say why.
            user::ClickButton(sheet, IDOK);
            ASSERT_EQ(1u, boxes.Seen().size());
            EXPECT_STREQ(L"Timer range is invalid", boxes.Seen()[0].text);
            EXPECT_STREQ(L"Timer Range Options", boxes.Seen()[0].caption);
            EXPECT_EQ(sheet.GetSafeHwnd(), boxes.Seen()[0].owner);
            // The refusal brings the range page back to the front, even though OK was pressed on
            // tab 1.
            EXPECT_EQ(0, sheet.GetActiveIndex());
            // The committed index is still the stored 25, because the refusal happens before
            // anything is committed.
            EXPECT_EQ(25, range->GetRangeIndex());
            user::ClickButton(sheet, IDOK); // still refused
            EXPECT_EQ(2u, boxes.Seen().size());
            // Picking item 3 gives a valid index, so the next OK succeeds without a third box.
            user::PickItem(user::Control(sheet, 0, IDC_COMBO_TIMER_RANGE), 3);
            user::ClickButton(sheet, IDOK);
        }));
    EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
    EXPECT_EQ(2u, boxes.Seen().size());
    EXPECT_EQ(3, range->GetRangeIndex());
    // Item 3 amounts to 60 seconds, counting minutes as 60 seconds each. Hours are not part of
    // this check.
    EXPECT_EQ(60, range->GetMinutes() * 60 + range->GetSeconds());
}

// A custom range of no time would make Start do nothing: OK is refused with the least time
// named, from whichever tab it is pressed, until there is one second at least. The custom fields
// do not count while a preset is picked.
TEST_F(TimerSettingsSheetTest, ACustomRangeUnderOneSecondIsRefused) {
    // One row per scenario. The fields are text as typed (hours, minutes, seconds), the index
    // picked last, and whether OK must be refused.
    const struct Case {
        const char* what;
        bool stored; // the values come from the profile rather than typed
        int index;
        const wchar_t* hours;
        const wchar_t* minutes;
        const wchar_t* seconds;
        bool refused;
    } cases[] = {
        {"typed, no time", false, 0, L"0", L"0", L"0", true},
        {"typed, empty-looking zeros", false, 0, L"00", L"000", L"0", true},
        {"stored, no time", true, 0, L"0", L"0", L"0", true},
        {"typed, one second", false, 0, L"0", L"0", L"1", false},
        {"typed, one minute", false, 0, L"0", L"1", L"0", false},
        {"typed, one hour", false, 0, L"1", L"0", L"0", false},
        {"a preset over custom fields of no time", false, 3, L"0", L"0", L"0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegistryProbe::Clear();
        // The stored case writes index 0 and three zero parts, so the page opens on "Custom..."
        // with no time and nothing is typed.
        if (c.stored) {
            RegistryProbe::WriteDword(kRangeSection, L"TimerRangeOptions_TimerRange_ComboIndex",
                                      static_cast<DWORD>(c.index));
            for (const wchar_t* name : {L"TimerRangeOptions_TimerRange_CustomHours",
                                        L"TimerRangeOptions_TimerRange_CustomMinutes",
                                        L"TimerRangeOptions_TimerRange_CustomSeconds"})
                RegistryProbe::WriteDword(kRangeSection, name, 0);
        }
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        RangePage* range = sheet.GetTimerRangePage();
        CMessageBoxCloser boxes;
        CModalDriver driver;
        driver.Then(WaitForPage(sheet, 0))
            .Then(Do([&] {
                // Item 0 is picked first so the fields are enabled for typing. Then c.index is
                // picked, which leaves the zero fields under preset 3 in the last case.
                if (!c.stored) {
                    HWND combo = user::Control(sheet, 0, IDC_COMBO_TIMER_RANGE);
                    user::PickItem(combo, 0); // "Custom..." enables the fields
                    user::SetText(user::Control(sheet, 0, IDC_EDIT_HOURS), c.hours);
                    user::SetText(user::Control(sheet, 0, IDC_EDIT_MINUTES), c.minutes);
                    user::SetText(user::Control(sheet, 0, IDC_EDIT_SECONDS), c.seconds);
                    user::PickItem(combo, c.index);
                }
                // The tab change is not refused even for zero time; the one-second check happens
                // only at OK, as the single box below shows.
                user::ClickTab(sheet, 1);
            }))
            .Then(WaitForPage(sheet, 1))
            .Then(Do([&] {
                user::ClickButton(sheet, IDOK);
                // Accepted cases need nothing more, since OK has already closed the sheet.
                if (!c.refused)
                    return;
                ASSERT_EQ(1u, boxes.Seen().size());
                EXPECT_STREQ(L"The time must be at least 1 second", boxes.Seen()[0].text);
                EXPECT_STREQ(L"Timer Range Options", boxes.Seen()[0].caption);
                EXPECT_EQ(sheet.GetSafeHwnd(), boxes.Seen()[0].owner);
                EXPECT_EQ(0, sheet.GetActiveIndex()); // the range page came forward
                // The refused sheet is closed with Cancel, so ShowSheet returns IDCANCEL for these
                // cases.
                user::ClickButton(sheet, IDCANCEL);
            }));
        EXPECT_EQ(c.refused ? IDCANCEL : IDOK, ShowSheet(sheet, driver));
        if (c.refused)
            continue;
        EXPECT_TRUE(boxes.Seen().empty());
        EXPECT_EQ(c.index, range->GetRangeIndex());
        // For example, "typed, one minute" gives 0*3600 + 1*60 + 0 = 60, which is at least 1.
        EXPECT_GE(range->GetHours() * 3600 + range->GetMinutes() * 60 + range->GetSeconds(), 1);
    }
}

// One stored event index that lies outside its list, with the message expected when OK is refused.
struct EventRejection {
    const wchar_t* valueName;
    DWORD stored;
    const wchar_t* text;
};

// Tab 1 is shown once so the event page exists, then tab 0 is shown again. OK must then be refused
// by the event page, which comes forward while keeping the stored index committed.
TEST_F(TimerSettingsSheetTest, StoredEventIndicesOutsideTheListsAreRefused) {
    const EventRejection cases[] = {
        {L"TimerEventOptions_TimerEvent_EventTypeComboIndex", 7, L"Timer event type is invalid"},
        {L"TimerEventOptions_TimerEvent_EventNotifyTimesComboIndex", 5,
         L"Timer event notify times is invalid"},
    };
    // Each case starts from a cleared registry holding only its one out-of-range value.
    for (const EventRejection& c : cases) {
        SCOPED_TRACE(c.text);
        RegistryProbe::Clear();
        RegistryProbe::WriteDword(kEventSection, c.valueName, c.stored);
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        EventPage* event = sheet.GetTimerEventPage();
        CMessageBoxCloser boxes;
        CModalDriver driver;
        driver.Then(WaitForPage(sheet, 0))
            .Then(Do([&] { user::ClickTab(sheet, 1); }))
            .Then(WaitForPage(sheet, 1))
            .Then(Do([&] { user::ClickTab(sheet, 0); }))
            .Then(WaitForPage(sheet, 0))
            .Then(Do([&] {
                user::ClickButton(sheet, IDOK);
                ASSERT_EQ(1u, boxes.Seen().size());
                EXPECT_STREQ(c.text, boxes.Seen()[0].text);
                EXPECT_STREQ(L"Timer Event Options", boxes.Seen()[0].caption);
                EXPECT_EQ(sheet.GetSafeHwnd(), boxes.Seen()[0].owner);
                EXPECT_EQ(1, sheet.GetActiveIndex()); // the event page came forward
                // The case with 7 checks the event type, and the other checks the notify times.
                EXPECT_EQ(static_cast<int>(c.stored),
                          c.stored == 7 ? event->GetEventType() : event->GetNotifyTimes());
                user::ClickButton(sheet, IDCANCEL);
            }));
        EXPECT_EQ(IDCANCEL, ShowSheet(sheet, driver));
        // Nothing of the refused page was committed, the history included.
        EXPECT_FALSE(RegistryProbe::Read(kEventSection, kHistoryCurrent).exists);
    }
}

// The up-down has no upper stop. Stepping hours past 23 first reports the invalid value, then
// steps on. Leaving the page or pressing OK is refused with the focus on hours, until a valid time
// is entered.
TEST_F(TimerSettingsSheetTest, UpDownStepsWithoutUpperStopAndTheFrameworkReportsTheRange) {
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    RangePage* range = sheet.GetTimerRangePage();
    CMessageBoxCloser boxes;
    CModalDriver driver;
    driver.Then(WaitForPage(sheet, 0)).Then(Do([&] {
        HWND hours = user::Control(sheet, 0, IDC_EDIT_HOURS);
        HWND seconds = user::Control(sheet, 0, IDC_EDIT_SECONDS);
        // "Custom..." enables the fields and up-downs.
        user::PickItem(user::Control(sheet, 0, IDC_COMBO_TIMER_RANGE), 0);
        user::SetText(hours, L"23");
        user::SetText(seconds, L"0");
        // A down click at 0 leaves the field at 0.
        user::ClickUpDown(user::Control(sheet, 0, IDC_SPIN_SECONDS), false);
        EXPECT_STREQ(L"0", WindowText(seconds)); // the down arrow stops at 0
        user::ClickUpDown(user::Control(sheet, 0, IDC_SPIN_SECONDS), true);
        EXPECT_STREQ(L"1", WindowText(seconds));
        // 23 is valid, so this click moves to 24 without any box.
        user::ClickUpDown(user::Control(sheet, 0, IDC_SPIN_HOURS), true);
        EXPECT_STREQ(L"24", WindowText(hours));
        EXPECT_TRUE(boxes.Seen().empty());
        // 24 does not validate: the message first, then the step goes on to 25.
        user::ClickUpDown(user::Control(sheet, 0, IDC_SPIN_HOURS), true);
        ASSERT_EQ(1u, boxes.Seen().size());
        EXPECT_STREQ(L"Please enter an integer between 0 and 23.", boxes.Seen()[0].text);
        EXPECT_STREQ(L"Vantora", boxes.Seen()[0].caption);
        EXPECT_EQ(sheet.GetSafeHwnd(), boxes.Seen()[0].owner);
        EXPECT_STREQ(L"25", WindowText(hours));
        // The working hours already hold 25 from the step.
        EXPECT_EQ(25, range->m_nDlgCustomHours);
        // Leaving the page and OK are refused with the same message.
        user::ClickTab(sheet, 1);
        ASSERT_EQ(2u, boxes.Seen().size());
        EXPECT_STREQ(L"Please enter an integer between 0 and 23.", boxes.Seen()[1].text);
        // The tab change was refused, so page 0 stays active and the focus is put on the bad
        // field.
        EXPECT_EQ(0, sheet.GetActiveIndex());
        EXPECT_EQ(hours, GetFocus());
        user::ClickButton(sheet, IDOK);
        ASSERT_EQ(3u, boxes.Seen().size());
        EXPECT_EQ(hours, GetFocus());
        // The committed custom hours stay at 0, because OK was refused.
        EXPECT_EQ(0, range->GetCustomHours());
        // Stepping down from 25 validates 25 first, which shows the fourth box.
        user::ClickUpDown(user::Control(sheet, 0, IDC_SPIN_HOURS), false); // 25 -> 24
        EXPECT_EQ(4u, boxes.Seen().size());
        // Hours are set to 0 directly, and minutes step up from 0 to 1. OK then succeeds without a
        // further box.
        user::SetText(hours, L"0");
        user::ClickUpDown(user::Control(sheet, 0, IDC_SPIN_MINUTES), true);
        user::ClickButton(sheet, IDOK);
    }));
    EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
    EXPECT_EQ(4u, boxes.Seen().size());
    EXPECT_EQ(0, range->GetRangeIndex());
    EXPECT_EQ(0, range->GetHours());
    EXPECT_EQ(1, range->GetMinutes());
    EXPECT_EQ(1, range->GetSeconds());
}

// An empty field gets the plain integer message, while 60 seconds or -1 minutes get the 0–59 range
// message. Leaving the page is refused with the focus on the bad field, and page 1 is never
// created.
TEST_F(TimerSettingsSheetTest, EmptyOrUnreadableFieldsAskForAnInteger) {
    const struct {
        int id;
        const wchar_t* text;
        const wchar_t* message;
    } cases[] = {{IDC_EDIT_MINUTES, L"", L"Please enter an integer."},
                 {IDC_EDIT_SECONDS, L"60", L"Please enter an integer between 0 and 59."},
                 {IDC_EDIT_MINUTES, L"-1", L"Please enter an integer between 0 and 59."}};
    for (const auto& c : cases) {
        // Traced by control id, since two cases use the minutes field.
        SCOPED_TRACE(c.id);
        CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
        sheet.LoadSettings();
        CMessageBoxCloser boxes;
        CModalDriver driver;
        driver.Then(WaitForPage(sheet, 0)).Then(Do([&] {
            // "Custom..." enables the fields, so that the focus can go to the bad one.
            user::PickItem(user::Control(sheet, 0, IDC_COMBO_TIMER_RANGE), 0);
            HWND field = user::Control(sheet, 0, c.id);
            user::SetText(field, c.text);
            user::ClickTab(sheet, 1);
            ASSERT_EQ(1u, boxes.Seen().size());
            EXPECT_STREQ(c.message, boxes.Seen()[0].text);
            EXPECT_EQ(0, sheet.GetActiveIndex());
            EXPECT_EQ(nullptr, user::Page(sheet, 1));
            EXPECT_EQ(field, GetFocus());
            user::ClickButton(sheet, IDCANCEL);
        }));
        EXPECT_EQ(IDCANCEL, ShowSheet(sheet, driver));
    }
}

// A stored custom hours of 99 blocks OK even while preset 9 is picked and the fields are disabled.
// After Cancel the committed 99 is kept.
TEST_F(TimerSettingsSheetTest, StoredCustomValueOutOfRangeBlocksEvenWithAPresetSelected) {
    RegistryProbe::WriteDword(kRangeSection, L"TimerRangeOptions_TimerRange_CustomHours", 99);
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    CMessageBoxCloser boxes;
    CModalDriver driver;
    driver.Then(WaitForPage(sheet, 0)).Then(Do([&] {
        EXPECT_EQ(9, CurSel(user::Control(sheet, 0, IDC_COMBO_TIMER_RANGE)));
        // The hours field is disabled, but its value is still validated on OK.
        EXPECT_FALSE(IsWindowEnabled(user::Control(sheet, 0, IDC_EDIT_HOURS)));
        user::ClickButton(sheet, IDOK);
        ASSERT_EQ(1u, boxes.Seen().size());
        EXPECT_STREQ(L"Please enter an integer between 0 and 23.", boxes.Seen()[0].text);
        user::ClickButton(sheet, IDCANCEL);
    }));
    EXPECT_EQ(IDCANCEL, ShowSheet(sheet, driver));
    EXPECT_EQ(99, sheet.GetTimerRangePage()->GetCustomHours());
}

// The stored message "Stored message" is loaded, but no current text is stored. The box opens
// empty, and OK commits the empty box as the message. Empty text is not pushed to the history, but
// it is written as an empty REG_SZ current text.
TEST_F(TimerSettingsSheetTest, EmptyContentCommitsAnEmptyMessageAndAnEmptyCurrentText) {
    RegistryProbe::WriteString(kEventSection,
                               L"TimerEventOptions_TimerEvent_EventNotifyMessageContent",
                               L"Stored message");
    RegistryProbe::WriteString(kEventSection, HistoryItem(0), L"First");
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    EventPage* event = sheet.GetTimerEventPage();
    EXPECT_STREQ(L"Stored message", event->GetNotifyMessage());
    CModalDriver driver;
    driver.Then(WaitForPage(sheet, 0))
        .Then(Do([&] { user::ClickTab(sheet, 1); }))
        .Then(WaitForPage(sheet, 1))
        .Then(Do([&] {
            // No current text stored: the box opens empty, whatever the message is.
            EXPECT_STREQ(L"", WindowText(user::Control(sheet, 1, IDC_COMBO_NOTIFY_MESSAGE)));
            // The working message still holds the stored text; only OK replaces it with the box's
            // empty text.
            EXPECT_STREQ(L"Stored message", event->m_strDlgNotifyMessage);
            user::ClickButton(sheet, IDOK);
        }));
    EXPECT_EQ(IDOK, ShowSheet(sheet, driver));
    EXPECT_STREQ(L"", event->GetNotifyMessage());
    EXPECT_STREQ(L"First", RegistryProbe::Read(kEventSection, HistoryItem(0)).AsString());
    // Item 1 is absent, so the history was not shifted by the empty text.
    EXPECT_FALSE(RegistryProbe::Read(kEventSection, HistoryItem(1)).exists);
    StoredValue current = RegistryProbe::Read(kEventSection, kHistoryCurrent);
    ASSERT_TRUE(current.exists);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), current.type);
    EXPECT_STREQ(L"", current.AsString());
}

// History items "Lunch" and "Timer done", with event type 1 so the content box is enabled. Typing
// "ti" completes without regard to case, the backspace removes the completion without completing
// again, and text with no match is left as typed.
TEST_F(TimerSettingsSheetTest, TypingCompletesFromTheHistoryAndBackspaceDoesNot) {
    RegistryProbe::WriteString(kEventSection, HistoryItem(0), L"Lunch");
    RegistryProbe::WriteString(kEventSection, HistoryItem(1), L"Timer done");
    RegistryProbe::WriteDword(kEventSection, L"TimerEventOptions_TimerEvent_EventTypeComboIndex",
                              1);
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    HWND edit = nullptr;
    CModalDriver driver;
    driver.Then(WaitForPage(sheet, 0))
        .Then(Do([&] { user::ClickTab(sheet, 1); }))
        .Then(WaitForPage(sheet, 1))
        .Then(Do([&] {
            HWND content = user::Control(sheet, 1, IDC_COMBO_NOTIFY_MESSAGE);
            COMBOBOXINFO info{};
            info.cbSize = sizeof(info);
            GetComboBoxInfo(content, &info);
            // hwndItem is the combo's edit child, which receives the keys and holds the selection.
            edit = info.hwndItem;
            SetFocus(edit);
            user::Type(edit, L"ti");
        }))
        .Then(Do([&] {
            EXPECT_STREQ(L"Timer done", WindowText(edit));
            DWORD start = 0, end = 0;
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(2u, start);
            // "Timer done" has 10 characters, so the completed tail from 2 to 10 is selected after
            // the 2 typed ones.
            EXPECT_EQ(10u, end);
            user::Type(edit, L"\b");
        }))
        .Then(Do([&] {
            // The typed "t" had been completed to "Timer done"; the "i" replaced the tail and
            // was completed again, so the backspace left the item's own capital.
            EXPECT_STREQ(L"Ti", WindowText(edit));
            DWORD start = 0, end = 0;
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(2u, start);
            // After the backspace the caret sits at 2 with no selection, so nothing was completed.
            EXPECT_EQ(2u, end);
            user::Type(edit, L"x");
        }))
        .Then(Do([&] {
            // No item starts with the text: it stays as typed.
            EXPECT_STREQ(L"Tix", WindowText(edit));
            user::ClickButton(sheet, IDCANCEL);
        }));
    EXPECT_EQ(IDCANCEL, ShowSheet(sheet, driver));
}
} // namespace

namespace {
// The shared popup window s_wndToolTip already exists after LoadSettings. Hovering a long history
// item shows it, and it must be hidden once the sheet is gone.
TEST_F(TimerSettingsSheetTest, ThePopupOfALongHistoryItemGoesWithTheSheet) {
    RegistryProbe::WriteString(kEventSection, HistoryItem(0),
                               L"A message far too long to be read whole in the content box");
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    HWND popup = CToolTipComboBox::s_wndToolTip.GetSafeHwnd();
    ASSERT_TRUE(IsWindow(popup));
    bool shown = false;
    CModalDriver driver;
    driver.Then(WaitForPage(sheet, 0))
        .Then(Do([&] { user::ClickTab(sheet, 1); }))
        .Then(WaitForPage(sheet, 1))
        .Then(Do([&] {
            // Event type 1 enables the content box so its list can drop down.
            user::PickItem(user::Control(sheet, 1, IDC_COMBO_EVENT_TYPE), 1);
            HWND content = user::Control(sheet, 1, IDC_COMBO_NOTIFY_MESSAGE);
            SendMessageW(content, CB_SHOWDROPDOWN, TRUE, 0);
            COMBOBOXINFO info{};
            info.cbSize = sizeof(info);
            GetComboBoxInfo(content, &info);
            CRect item;
            // LB_GETITEMRECT gives item 0's rectangle in the list's client coordinates, which is
            // what WM_MOUSEMOVE's lParam expects.
            SendMessageW(info.hwndList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
            SendMessageW(info.hwndList, WM_MOUSEMOVE, 0,
                         MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
            // Read inside the step, while the list is still dropped down.
            shown = IsWindowVisible(popup) != FALSE;
            user::ClickButton(sheet, IDCANCEL);
        }));
    EXPECT_EQ(IDCANCEL, ShowSheet(sheet, driver));
    EXPECT_TRUE(shown);
    // After Cancel the popup window still exists but is hidden.
    EXPECT_FALSE(IsWindowVisible(popup));
}

// Drops the content box's list down and rests the mouse on its first item; answers whether the
// item's popup shows.
bool HoverFirstHistoryItem(HWND content) {
    SendMessageW(content, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(content, &info);
    CRect item;
    // The rectangle is in list client coordinates, so its center can go straight into the mouse
    // message.
    SendMessageW(info.hwndList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    SendMessageW(info.hwndList, WM_MOUSEMOVE, 0,
                 MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
    return IsWindowVisible(CToolTipComboBox::s_wndToolTip.GetSafeHwnd()) != FALSE;
}

// Escape closes the dropped list and hides its popup at once, without closing the sheet. The next
// hover shows the popup again.
TEST_F(TimerSettingsSheetTest, EscapeClosingTheHistoryListHidesItsPopupAtOnce) {
    RegistryProbe::WriteString(kEventSection, HistoryItem(0),
                               L"A message far too long to be read whole in the content box");
    CTimerSettingsPropertySheet sheet(IDS_TIMER_SETTINGS);
    sheet.LoadSettings();
    HWND popup = CToolTipComboBox::s_wndToolTip.GetSafeHwnd();
    HWND content = nullptr;
    bool shownBefore = false;
    // Starts as true so that the check at 699 fails if the step after the Escape never runs.
    bool shownAfterEscape = true;
    bool sheetStayed = false;
    bool shownAgain = false;
    CModalDriver driver;
    driver.Then(WaitForPage(sheet, 0))
        .Then(Do([&] { user::ClickTab(sheet, 1); }))
        .Then(WaitForPage(sheet, 1))
        .Then(Do([&] {
            user::PickItem(user::Control(sheet, 1, IDC_COMBO_EVENT_TYPE), 1);
            content = user::Control(sheet, 1, IDC_COMBO_NOTIFY_MESSAGE);
            COMBOBOXINFO info{};
            info.cbSize = sizeof(info);
            GetComboBoxInfo(content, &info);
            // The focus goes to the edit child so the Escape arrives where a real key press would.
            SetFocus(info.hwndItem);
            shownBefore = HoverFirstHistoryItem(content);
            // Escape reaches the box through the sheet's own loop, as a key press does.
            user::PressEscape(info.hwndItem);
        }))
        .Then([&] { return !SendMessageW(content, CB_GETDROPPEDSTATE, 0, 0); })
        .Then(Do([&] {
            shownAfterEscape = IsWindowVisible(popup) != FALSE;
            // The sheet must still be visible: the Escape was used up by the dropped list.
            sheetStayed = IsWindowVisible(sheet.GetSafeHwnd()) != FALSE;
            // The same item shows it again when the list drops down again.
            shownAgain = HoverFirstHistoryItem(content);
            // The list is closed again before Cancel, so the sheet is not closed with a list still
            // dropped down.
            SendMessageW(content, CB_SHOWDROPDOWN, FALSE, 0);
            user::ClickButton(sheet, IDCANCEL);
        }));
    EXPECT_EQ(IDCANCEL, ShowSheet(sheet, driver));
    EXPECT_TRUE(shownBefore);
    EXPECT_FALSE(shownAfterEscape);
    EXPECT_TRUE(sheetStayed);
    EXPECT_TRUE(shownAgain);
}
} // namespace
