// The balloon while alerts repeat every second: a balloon sent again while it shows is taken
// down and put up anew after the shell's delay, so it would never be seen. The same text goes
// again only when its time has run out; a changed text goes at once. The sound still repeats
// every second.
#include "app/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "resource.h"

#include <commctrl.h>

namespace {
// Types a new message on the Timer Event page of the window's settings and accepts it.
void AcceptMessage(CVantoraDlg& dlg, const wchar_t* message) {
    CModalDriver driver;
    driver.Then([&] {
        HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
        if (!sheet)
            return false;
        SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        SetWindowTextW(GetDlgItem(page, IDC_COMBO_NOTIFY_MESSAGE), message);
        PostMessageW(GetDlgItem(sheet, IDOK), BM_CLICK, 0, 0);
        return true;
    });
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_TIMER_SETTINGS, BN_CLICKED), 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.TimedOut());
}
} // namespace

class AlertBalloonTest : public MainWindowTest {
protected:
    // One second of repeated alerts.
    void Repeat() {
        m_now += 1000;
        m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CONTINUOUS);
    }
};

TEST_F(AlertBalloonTest, AShowingBalloonIsNotSentAgainUntilItsTimeRunsOut) {
    StoreRange(1);            // "10 seconds"
    StoreEvent(2, 1, L"Tea"); // sound and message, until Stop
    Open();
    Click(IDC_BTN_START_STOP);
    Tick(10000); // the first alert
    ASSERT_TRUE(m_dlg->m_bContinuousPlaying);
    ASSERT_EQ(1u, s_balloons.size());
    EXPECT_EQ(L"Tea", s_balloons[0].text);
    EXPECT_EQ(30000u, s_balloons[0].timeout);

    for (int second = 1; second < 30; ++second)
        Repeat();
    EXPECT_EQ(30u, s_sounds.size());  // the sound every second
    EXPECT_EQ(1u, s_balloons.size()); // the balloon left up for its 30 seconds

    Repeat(); // its time has run out: it goes again
    ASSERT_EQ(2u, s_balloons.size());
    EXPECT_EQ(L"Tea", s_balloons[1].text);
    Repeat();
    EXPECT_EQ(2u, s_balloons.size());

    // A new text goes with the next repeat, and then stays up in its turn.
    AcceptMessage(*m_dlg, L"Coffee");
    Repeat();
    ASSERT_EQ(3u, s_balloons.size());
    EXPECT_EQ(L"Coffee", s_balloons[2].text);
    Repeat();
    EXPECT_EQ(3u, s_balloons.size());
    EXPECT_EQ(34u, s_sounds.size());
}

TEST_F(AlertBalloonTest, ABalloonTheShellRefusedIsSentAgainAtTheNextAlert) {
    StoreRange(1);
    StoreEvent(1, 1, L"Tea");
    Open();
    s_shellAnswer = FALSE;
    Click(IDC_BTN_START_STOP);
    Tick(10000);
    ASSERT_EQ(1u, s_balloons.size());
    s_shellAnswer = TRUE;
    Repeat();
    EXPECT_EQ(2u, s_balloons.size());
    Repeat();
    EXPECT_EQ(2u, s_balloons.size());
}
