// The Settings button runs the timer settings sheet; what it accepts is read back only on OK,
// and a new range first shows at the next reset.
#include "app/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "resource.h"

namespace {
// Picks a preset on the Timer Range page as a user would and clicks the sheet's `button`.
void PickRangeAndPress(CVantoraDlg& dlg, int preset, int button) {
    CModalDriver driver;
    driver.Then([&] {
        HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
        if (!sheet)
            return false;
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        HWND combo = GetDlgItem(page, IDC_COMBO_TIMER_RANGE);
        if (!combo)
            return false;
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(preset), 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_COMBO_TIMER_RANGE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        SendMessageW(GetDlgItem(sheet, button), BM_CLICK, 0, 0);
        return true;
    });
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_TIMER_SETTINGS, BN_CLICKED), 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.TimedOut());
}
} // namespace

TEST_F(MainWindowTest, ANewRangeShowsOnlyAfterTheNextReset) {
    StoreRange(5); // "10 minutes"
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(1000);
    PickRangeAndPress(*m_dlg, 1, IDOK); // "10 seconds"
    EXPECT_EQ(10, m_dlg->m_countdown.GetRangeSeconds());
    EXPECT_TRUE(m_dlg->m_countdown.IsRunning());
    EXPECT_STREQ(L"00:09:59 000", Shown()); // the running countdown is left alone
    Tick(1000);
    EXPECT_STREQ(L"00:09:58 000", Shown());
    Click(IDC_BTN_RESET);
    EXPECT_STREQ(L"00:00:10 000", Shown());
}

TEST_F(MainWindowTest, CancelledSheetChangesNothing) {
    StoreRange(5);
    Open();
    PickRangeAndPress(*m_dlg, 1, IDCANCEL);
    EXPECT_EQ(600, m_dlg->m_countdown.GetRangeSeconds());
    Click(IDC_BTN_RESET);
    EXPECT_STREQ(L"00:10:00 000", Shown());
}

TEST_F(MainWindowTest, TheSheetsOkKeepsTheCommandLinesTimesUnlessAnotherRangeIsPicked) {
    StoreRange(5); // "10 minutes"
    Open();
    CommandLineRequest request;
    request.times = {10, 5};
    request.rounds = 2;
    request.paused = true;
    ASSERT_TRUE(m_dlg->TakeRequest(request));
    PickRangeAndPress(*m_dlg, 5, IDOK); // the stored range as it was
    EXPECT_EQ(10, m_dlg->m_countdown.GetRangeSeconds());
    EXPECT_STREQ(L"Vantora (1/4)", m_dlg->GetWindowText());
    PickRangeAndPress(*m_dlg, 3, IDOK); // "1 minute"
    EXPECT_EQ(60, m_dlg->m_countdown.GetRangeSeconds());
    EXPECT_STREQ(L"Vantora", m_dlg->GetWindowText());
    Click(IDC_BTN_RESET);
    EXPECT_STREQ(L"00:01:00 000", Shown());
}
