// The balloon while alerts repeat every second: a balloon sent again while it shows is taken
// down and put up anew after the shell's delay, so it would never be seen. The same text goes
// again only when its time has run out or it is no longer showing; a changed text goes at once,
// and so does every alert that comes once. The sound still repeats every second.
#include "app/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "tray/TrayTestSupport.h"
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
    ASSERT_TRUE(m_dlg->m_countdown.IsContinuousPlaying());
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

// The shell takes a balloon down after a few seconds, so an alert that comes once shows its own
// balloon however soon it follows the one before.
TEST_F(AlertBalloonTest, EveryAlertThatComesOnceShowsItsBalloon) {
    StoreRange(1);            // "10 seconds"
    StoreEvent(1, 0, L"Tea"); // the message, once
    Open();
    for (size_t countdown = 1; countdown <= 3; ++countdown) {
        SCOPED_TRACE(countdown);
        Click(IDC_BTN_START_STOP);
        Tick(10000);
        ASSERT_FALSE(m_dlg->m_countdown.IsRunning());
        ASSERT_EQ(countdown, s_balloons.size());
        EXPECT_EQ(L"Tea", s_balloons.back().text);
    }
}

// While the alerts repeat, the balloon waits out its time only as long as it may be showing: once
// the shell has taken it down (closed, timed out, clicked, or gone with the icon), or the user
// stopped the alerts, the next alert shows it at once.
TEST_F(AlertBalloonTest, TheRepeatedBalloonGoesAgainAtOnceWhenItIsNoLongerShowing) {
    enum class Event {
        Nothing,
        ShellHid,
        TimedOut,
        Clicked,
        TaskbarBack,
        TaskbarBackWithoutTheIcon,
        WorkAreaLostTheIcon,
        Stop,
        Reset
    };
    const struct Case {
        const char* name;
        Event event;
        size_t balloons; // after the next alert
    } cases[] = {
        {"still showing", Event::Nothing, 1},
        {"the shell hid it", Event::ShellHid, 2},
        {"its time ran out", Event::TimedOut, 2},
        {"the user clicked it", Event::Clicked, 2},
        {"the taskbar came back", Event::TaskbarBack, 2},
        {"the taskbar came back without the icon", Event::TaskbarBackWithoutTheIcon, 2},
        {"the shell lost the icon at a work-area change", Event::WorkAreaLostTheIcon, 2},
        {"Stop, then the next countdown", Event::Stop, 2},
        {"Reset, then the next countdown", Event::Reset, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_balloons.clear();
        StoreRange(1);
        StoreEvent(1, 1, L"Tea"); // the message, until Stop
        Open();
        Click(IDC_BTN_START_STOP);
        Tick(10000);
        Repeat();
        ASSERT_EQ(1u, s_balloons.size());

        CSystemTray& tray = m_dlg->m_TrayIcon;
        const auto fromShell = [&tray](UINT notification) {
            tray.SendMessage(tray.m_nid.uCallbackMessage, tray.m_nid.uID, notification);
        };
        switch (c.event) {
        case Event::Nothing:
            break;
        case Event::ShellHid:
            fromShell(NIN_BALLOONHIDE);
            break;
        case Event::TimedOut:
            fromShell(NIN_BALLOONTIMEOUT);
            break;
        case Event::Clicked:
            fromShell(NIN_BALLOONUSERCLICK);
            break;
        case Event::TaskbarBack:
            tray.SendMessage(CSystemTray::s_nTaskbarCreatedMsg);
            ASSERT_FALSE(tray.m_bHidden);
            break;
        case Event::TaskbarBackWithoutTheIcon:
            s_shellAnswer = FALSE;
            tray.SendMessage(CSystemTray::s_nTaskbarCreatedMsg);
            s_shellAnswer = TRUE;
            ASSERT_TRUE(tray.m_bRemoved);
            break;
        case Event::WorkAreaLostTheIcon: {
            // The shell knows the icon no more: it refuses the change and takes it afresh.
            ShellRecorder shell;
            shell.results = {FALSE, TRUE, TRUE};
            tray.SendMessage(WM_SETTINGCHANGE, SPI_SETWORKAREA);
            ASSERT_EQ((std::vector<DWORD>{NIM_MODIFY, NIM_DELETE, NIM_ADD}), shell.Messages());
            break;
        }
        case Event::Stop:
        case Event::Reset:
            Click(c.event == Event::Stop ? IDC_BTN_START_STOP : IDC_BTN_RESET);
            ASSERT_FALSE(m_dlg->m_countdown.IsContinuousPlaying());
            Click(IDC_BTN_START_STOP);
            Tick(10000); // the next countdown's first alert
            break;
        }
        if (c.event != Event::Stop && c.event != Event::Reset)
            Repeat();
        EXPECT_EQ(c.balloons, s_balloons.size());
        EXPECT_EQ(L"Tea", s_balloons.back().text);
        // Sent again, it waits out its time as the first did.
        Repeat();
        EXPECT_EQ(c.balloons, s_balloons.size());
    }
}
