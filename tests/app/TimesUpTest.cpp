// The "Time is up" window at work in the program: with "Show a window when time is up" on, a
// countdown that runs out (the main one or a named timer) brings it up without the focus, with a
// row for each countdown that is up; its buttons act on the right countdown, whatever ends a
// countdown elsewhere takes its row away, and the last row gone takes the window. The snooze time
// chosen there is kept in the profile; countdowns that ran out while the program was closed are
// listed without a sound.
#include "alerts/TimeIsUpWnd.h"
#include "app/MainWindowFixture.h"
#include "resource.h"
#include "support/KeyPress.h"
#include "support/TypingWindow.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

class TimesUpTest : public MainWindowTest {
public:
    // For the cases' own steps.
    using MainWindowTest::Click;
    using MainWindowTest::m_dlg;
    CNamedTimers& Timers() { return m_dlg->m_namedTimers; }

protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        StoreAlert(L"TimeUpWindow_Enabled", 1);
        StoreEvent(0, 1); // the sound alone, every second until Stop
    }

    CTimeIsUpWnd* Window() const { return m_dlg->m_timesUp.GetWindow(); }
    bool WindowShown() const { return Window() && ::IsWindowVisible(Window()->m_hWnd); }
    HWND Item(UINT id) const { return ::GetDlgItem(Window()->m_hWnd, static_cast<int>(id)); }
    // The names in the window's list, as it shows them.
    std::vector<std::wstring> Listed() const {
        std::vector<std::wstring> names;
        if (!WindowShown())
            return names;
        const HWND list = Item(IDC_TIMESUP_LIST);
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            wchar_t text[128] = L"";
            ListView_GetItemText(list, row, 0, text, 128);
            names.emplace_back(text);
        }
        return names;
    }
    void ClickInWindow(UINT id) {
        ::SendMessageW(Item(id), BM_CLICK, 0, 0);
        PumpMessages();
    }
    void SelectRow(int row) {
        ListView_SetItemState(Item(IDC_TIMESUP_LIST), row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // The user picks a snooze time from the drop-down.
    void ChooseSnooze(int index) {
        const HWND combo = Item(IDC_TIMESUP_SNOOZE_TIME);
        ::SendMessageW(combo, CB_SETCURSEL, index, 0);
        Window()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TIMESUP_SNOOZE_TIME, CBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(combo));
    }

    const CCountdown& Tea() { return Timers().m_list.Find(L"Tea")->Countdown(); }
    const CCountdown& Main() { return m_dlg->m_countdown; }
    // The main countdown runs 0:02, Tea 0:03; both run out (Tea a second later), both alert
    // every second until Stop.
    void BothRunOut() {
        ASSERT_TRUE(m_dlg->TakeRequest(NamedRequest(L"", {2})));
        ASSERT_TRUE(m_dlg->TakeRequest(NamedRequest(L"Tea", {3})));
        Tick(2000);
        TickTimers(1000);
        ASSERT_TRUE(Main().IsContinuousPlaying());
        ASSERT_TRUE(Tea().IsContinuousPlaying());
    }
    void TickTimers(ULONGLONG milliseconds) {
        m_now += milliseconds;
        m_utcNow += static_cast<long long>(milliseconds) * 10000;
        m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_TICK);
    }
    // One second of the alerts that repeat, the main countdown's and the timers'; the sounds it
    // played.
    size_t SoundsOfARepeat() {
        s_sounds.clear();
        m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CONTINUOUS);
        m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_REPEAT);
        return s_sounds.size();
    }
};

// The user types into another program; the main countdown runs out, then a named timer: the window
// comes up over it without the focus, and lists both.
TEST_F(TimesUpTest, ComesUpWithoutTheFocusWithARowForEachCountdownThatIsUp) {
    Open();
    ASSERT_TRUE(m_dlg->TakeRequest(NamedRequest(L"", {2})));
    ASSERT_TRUE(m_dlg->TakeRequest(NamedRequest(L"Tea", {3})));
    const CTypingWindow typingWindow;
    const HWND typing = typingWindow.Handle();
    ASSERT_EQ(typing, ::GetForegroundWindow());
    Tick(1000);
    EXPECT_FALSE(WindowShown());

    Tick(1000);
    PumpMessages();
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(std::vector<std::wstring>{L"Countdown"}, Listed());
    EXPECT_EQ(typing, ::GetForegroundWindow());
    EXPECT_EQ(typing, ::GetFocus());
    EXPECT_TRUE(::GetWindowLongW(Window()->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    ASSERT_EQ(1u, Window()->GetRows().size());
    // It ran out at the moment of its zero, now.
    EXPECT_EQ(static_cast<unsigned long long>(m_utcNow), Window()->GetRows()[0].ranOutUtc);
    EXPECT_FALSE(Window()->GetRows()[0].whileClosed);

    TickTimers(1000);
    PumpMessages();
    EXPECT_EQ((std::vector<std::wstring>{L"Countdown", L"Tea"}), Listed());
    EXPECT_EQ(typing, ::GetForegroundWindow());

    // The "ago" counts on with the clock readout's timer, once the second has changed.
    m_utcNow += 61LL * 10000000;
    m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_CLOCK);
    wchar_t ago[64] = L"";
    ListView_GetItemText(Item(IDC_TIMESUP_LIST), 0, 2, ago, 64);
    EXPECT_STREQ(L"1 min ago", ago);
}

// Whatever ends a countdown that is up, anywhere, takes its row; the last row takes the window.
TEST_F(TimesUpTest, RowsFollowTheCountdownsWhereverTheyAreEnded) {
    const struct Case {
        const char* what;
        std::function<void(TimesUpTest&)> end;
        std::vector<std::wstring> left;
    } cases[] = {
        {"the main window's Stop", [](TimesUpTest& t) { t.Click(IDC_BTN_START_STOP); }, {L"Tea"}},
        {"the main window's Reset", [](TimesUpTest& t) { t.Click(IDC_BTN_RESET); }, {L"Tea"}},
        {"stop from the command line",
         [](TimesUpTest& t) { t.m_dlg->TakeRequest(NamedRequest(L"", {}, RequestCommand::Stop)); },
         {L"Tea"}},
        {"the timer window's Reset",
         [](TimesUpTest& t) {
             CTimerWnd* tea = t.Timers().WindowOf(t.Timers().m_list.Find(L"Tea")->GetId());
             tea->SendMessage(WM_COMMAND, IDC_TIMERWND_RESET);
         },
         {L"Countdown"}},
        {"snooze of the timer from the command line",
         [](TimesUpTest& t) {
             CommandLineRequest snooze = NamedRequest(L"Tea", {}, RequestCommand::Snooze);
             snooze.snoozeSeconds = 60;
             t.m_dlg->TakeRequest(snooze);
         },
         {L"Countdown"}},
        {"the tray's Snooze",
         [](TimesUpTest& t) { t.m_dlg->SendMessage(WM_COMMAND, ID_TRAY_SNOOZE); },
         {}},
        {"the timer closed",
         [](TimesUpTest& t) {
             t.m_dlg->TakeRequest(NamedRequest(L"Tea", {}, RequestCommand::Close));
         },
         {L"Countdown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        BothRunOut();
        ASSERT_EQ((std::vector<std::wstring>{L"Countdown", L"Tea"}), Listed());
        c.end(*this);
        EXPECT_EQ(c.left, Listed());
        EXPECT_EQ(!c.left.empty(), WindowShown());
    }
}

// Snooze, Restart and Stop in the window act on the selected row's countdown alone; its alert stops
// repeating, the other one's goes on.
TEST_F(TimesUpTest, ButtonsActOnTheSelectedCountdownAndEndItsRepeats) {
    const struct Case {
        UINT button;
        int row; // 0 the main countdown, 1 Tea
        long long remainingMs;
        bool running;
    } cases[] = {
        {IDC_TIMESUP_SNOOZE, 0, 300000, true}, {IDC_TIMESUP_SNOOZE, 1, 300000, true},
        {IDC_TIMESUP_RESTART, 0, 2000, true},  {IDC_TIMESUP_RESTART, 1, 3000, true},
        {IDC_TIMESUP_STOP, 0, 2000, false},    {IDC_TIMESUP_STOP, 1, 3000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << ", row " << c.row);
        Open();
        BothRunOut();
        EXPECT_EQ(2u, SoundsOfARepeat());
        SelectRow(c.row);
        ClickInWindow(c.button);
        const CCountdown& acted = c.row == 0 ? Main() : Tea();
        const CCountdown& other = c.row == 0 ? Tea() : Main();
        EXPECT_EQ(c.remainingMs, acted.RemainingMs());
        EXPECT_EQ(c.running, acted.IsRunning());
        EXPECT_FALSE(acted.IsContinuousPlaying());
        EXPECT_TRUE(other.IsContinuousPlaying());
        EXPECT_EQ(1u, SoundsOfARepeat()) << "the other countdown's alone";
        EXPECT_EQ(std::vector<std::wstring>{c.row == 0 ? L"Tea" : L"Countdown"}, Listed());
    }
}

// The main countdown snoozed from the window counts the snooze down in its readout, then runs out
// and comes back into the window.
TEST_F(TimesUpTest, ASnoozedCountdownCountsTheSnoozeAndComesBack) {
    Open();
    ASSERT_TRUE(m_dlg->TakeRequest(NamedRequest(L"", {2})));
    Tick(2000);
    ASSERT_TRUE(WindowShown());
    ClickInWindow(IDC_TIMESUP_SNOOZE);
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(CString(L"00:05:00"), Shown().Left(8));
    EXPECT_EQ(CString(L"Stop"), ButtonText(IDC_BTN_START_STOP));
    EXPECT_EQ(0u, SoundsOfARepeat());
    Tick(60000);
    EXPECT_EQ(CString(L"00:04:00"), Shown().Left(8));
    Tick(240000);
    EXPECT_TRUE(Main().IsContinuousPlaying());
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(std::vector<std::wstring>{L"Countdown"}, Listed());
    EXPECT_EQ(static_cast<unsigned long long>(m_utcNow), Window()->GetRows()[0].ranOutUtc);

    // Once the user is in the window, its keys reach it through the program's message loop: R
    // restarts the countdown.
    ::SetForegroundWindow(Window()->m_hWnd);
    ::SetFocus(Item(IDC_TIMESUP_LIST));
    PumpMessages();
    PressKey(WM_KEYDOWN, 'R', 1);
    PressKey(WM_KEYUP, 'R', 0xC0000001);
    EXPECT_EQ(2000, Main().RemainingMs());
    EXPECT_TRUE(Main().IsRunning());
    EXPECT_FALSE(WindowShown());
}

// With no row selected the buttons act on every row; the close box (and Escape) stops every one.
TEST_F(TimesUpTest, WithNoRowSelectedOrByTheCloseBoxEveryCountdownIsActedOn) {
    Open();
    BothRunOut();
    ClickInWindow(IDC_TIMESUP_RESTART);
    EXPECT_EQ(2000, Main().RemainingMs());
    EXPECT_EQ(3000, Tea().RemainingMs());
    EXPECT_FALSE(WindowShown());

    Tick(2000);
    TickTimers(1000);
    ASSERT_EQ(2u, Listed().size());
    Window()->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    PumpMessages();
    EXPECT_FALSE(Main().IsRunning());
    EXPECT_FALSE(Tea().IsRunning());
    EXPECT_EQ(0u, SoundsOfARepeat());
    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(::IsWindow(Window()->m_hWnd)); // hidden, ready for the next zero
}

TEST_F(TimesUpTest, NothingOfItWithTheSettingOff) {
    StoreAlert(L"TimeUpWindow_Enabled", 0);
    Open();
    BothRunOut();
    EXPECT_EQ(nullptr, Window());
    EXPECT_EQ(2u, SoundsOfARepeat()); // the alerts as ever
    EXPECT_EQ(nullptr, ::FindWindowW(nullptr, L"Time is up"));
}

// A zero that alerts once, with nothing counting on, leaves no countdown up: the window lists it
// all the same, as the zero nobody may have seen, until the user acts on it or starts it again.
TEST_F(TimesUpTest, AZeroThatAlertsOnceIsListedUntilTheUserActs) {
    StoreEvent(0, 0); // the sound, once
    Open();
    ASSERT_TRUE(m_dlg->TakeRequest(NamedRequest(L"", {2})));
    s_sounds.clear();
    Tick(2000);
    ASSERT_FALSE(Main().IsRunning());
    EXPECT_EQ(1u, s_sounds.size());
    EXPECT_EQ(std::vector<std::wstring>{L"Countdown"}, Listed());
    ClickInWindow(IDC_TIMESUP_STOP);
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(Main().IsRunning());

    Click(IDC_BTN_START_STOP);
    Tick(2000);
    EXPECT_EQ(std::vector<std::wstring>{L"Countdown"}, Listed());
    Click(IDC_BTN_START_STOP); // started again
    EXPECT_FALSE(WindowShown());
}

// Counting on after zero is up too, from the moment of zero (a step that came late counts back to
// it), until the window's Stop ends it.
TEST_F(TimesUpTest, CountingOnIsUpFromItsZeroUntilStopped) {
    StoreEvent(0, 0);
    StoreAlert(L"CountOn_Enabled", 1);
    Open();
    ASSERT_TRUE(m_dlg->TakeRequest(NamedRequest(L"", {2})));
    Tick(5000); // three seconds past zero
    ASSERT_TRUE(Main().IsCountingOn());
    ASSERT_EQ(std::vector<std::wstring>{L"Countdown"}, Listed());
    EXPECT_EQ(static_cast<unsigned long long>(m_utcNow - 3000LL * 10000),
              Window()->GetRows()[0].ranOutUtc);
    Tick(1000);
    EXPECT_EQ(std::vector<std::wstring>{L"Countdown"}, Listed());
    ClickInWindow(IDC_TIMESUP_STOP);
    EXPECT_FALSE(Main().IsCountingOn());
    EXPECT_FALSE(Main().IsRunning());
    EXPECT_FALSE(WindowShown());
}

// The snooze time chosen in the window is kept beside the Alerts page's values, and the next
// window (of the next start) offers it.
TEST_F(TimesUpTest, TheSnoozeTimeChosenIsKeptForTheNextWindow) {
    Open();
    ASSERT_TRUE(m_dlg->TakeRequest(NamedRequest(L"", {2})));
    Tick(2000);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(5u, Window()->GetSnoozeMinutes());
    ChooseSnooze(2); // 10 minutes
    ClickInWindow(IDC_TIMESUP_SNOOZE);
    EXPECT_EQ(600000, Main().RemainingMs());
    EXPECT_EQ(10u, App().GetProfileInt(L"TimerSettings\\TimerAlertOptions",
                                       L"TimerAlertOptions_Snooze_Minutes", 0));

    Open();
    ASSERT_TRUE(m_dlg->TakeRequest(NamedRequest(L"", {2})));
    Tick(2000);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(10u, Window()->GetSnoozeMinutes());
    ClickInWindow(IDC_TIMESUP_SNOOZE);
    EXPECT_EQ(600000, Main().RemainingMs());
}

// Countdowns that ran out while the program was not running are listed at start, marked so, with
// no sound. Stop takes such a row away; Snooze runs the countdown for the snooze time.
TEST_F(TimesUpTest, CountdownsThatRanOutWhileClosedAreListedWithoutASound) {
    m_takeBackKept = true;
    Open();
    ASSERT_TRUE(m_dlg->TakeRequest(NamedRequest(L"", {2})));
    ASSERT_TRUE(m_dlg->TakeRequest(NamedRequest(L"Tea", {3})));
    m_dlg.reset(); // as a kill leaves it
    m_now += 60000;
    m_utcNow += 60000LL * 10000;
    s_sounds.clear();

    Open();
    PumpMessages();
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ((std::vector<std::wstring>{L"Countdown", L"Tea"}), Listed());
    for (const TimeIsUpRow& row : Window()->GetRows())
        EXPECT_TRUE(row.whileClosed) << row.name;
    const unsigned long long started = static_cast<unsigned long long>(m_utcNow) - 60000ULL * 10000;
    EXPECT_EQ(started + 2000ULL * 10000, Window()->GetRows()[0].ranOutUtc);
    EXPECT_EQ(started + 3000ULL * 10000, Window()->GetRows()[1].ranOutUtc);
    EXPECT_TRUE(s_sounds.empty());
    EXPECT_EQ(0u, SoundsOfARepeat());
    // The clock moves on: still listed, still silent.
    Tick(1000);
    TickTimers(1000);
    EXPECT_EQ(2u, Listed().size());
    EXPECT_TRUE(s_sounds.empty());

    SelectRow(0);
    ClickInWindow(IDC_TIMESUP_STOP);
    EXPECT_EQ(std::vector<std::wstring>{L"Tea"}, Listed());
    EXPECT_FALSE(Main().IsRunning());
    ClickInWindow(IDC_TIMESUP_SNOOZE);
    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(Tea().IsRunning());
    EXPECT_EQ(300000, Tea().RemainingMs());
}

// The program ends with the window shown: the window goes with the main window.
TEST_F(TimesUpTest, EndsWithTheMainWindow) {
    Open();
    BothRunOut();
    ASSERT_TRUE(WindowShown());
    const HWND window = Window()->m_hWnd;
    m_dlg->SendMessage(WM_CLOSE);
    m_dlg->DestroyWindow();
    EXPECT_FALSE(::IsWindow(window));
    m_dlg.reset();
    EXPECT_EQ(nullptr, ::FindWindowW(nullptr, L"Time is up"));
}
