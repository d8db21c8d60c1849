// Named timers beside the main countdown, driven through the main window as the command line, a
// second launch and the tray reach them: one timer to a name, a window each, alerts under the
// timer's name, the tray's tip and menu, the limit of thirty, and their keeping.
#include "app/MainWindowFixture.h"
#include "framework/Menu.h"
#include "resource.h"
#include "settings/TimerListProfile.h"
#include "support/ModalDriver.h"

#include <string>

namespace {
std::wstring Caption(HWND window) {
    wchar_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return text;
}
} // namespace

class NamedTimersTest : public MainWindowTest {
protected:
    CNamedTimers& Timers() { return m_dlg->m_namedTimers; }
    const CNamedTimer* Timer(const wchar_t* name) { return Timers().m_list.Find(name); }
    bool Take(const CommandLineRequest& request) { return m_dlg->TakeRequest(request); }
    // Moves the clock on and delivers one step of the named timers.
    void TickTimers(ULONGLONG milliseconds) {
        m_now += milliseconds;
        m_utcNow += static_cast<long long>(milliseconds) * 10000;
        m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_TICK);
    }
    HWND WindowOf(const wchar_t* name) {
        const CNamedTimer* timer = Timer(name);
        CTimerWnd* window = timer ? Timers().WindowOf(timer->GetId()) : nullptr;
        return window ? window->m_hWnd : nullptr;
    }
    // What the message loop does after Open: the main window's first picture, then the timer
    // messages that open the windows of the timers taken back, as many as they take.
    void FinishStartup() {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        for (size_t step = 0; step < CTimerList::kMaxTimers && Timers().AnyWindowWaiting(); ++step)
            m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_OPEN_WINDOWS);
    }
    // Three timers of four minutes kept by a run that ended as a kill ends it, five seconds ago.
    void KeepThreeTimers() {
        m_takeBackKept = false;
        Open();
        for (const wchar_t* name : {L"Tea", L"Eggs", L"Rice"})
            ASSERT_TRUE(Take(NamedRequest(name, {240})));
        m_dlg.reset();
        m_takeBackKept = true;
        m_now += 5000;
        m_utcNow += 5000LL * 10000;
    }
};

TEST_F(NamedTimersTest, ANameStartsOneTimerInItsOwnWindowAndAgainRestartsIt) {
    Open();
    ASSERT_TRUE(Take(NamedRequest(L"Tea", {240})));
    const CNamedTimer* tea = Timer(L"Tea");
    ASSERT_NE(nullptr, tea);
    EXPECT_TRUE(tea->Countdown().IsRunning());
    HWND window = WindowOf(L"Tea");
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(L"Tea", Caption(window));
    // The main countdown is not touched.
    EXPECT_FALSE(m_dlg->m_countdown.IsRunning());

    TickTimers(30000);
    ASSERT_TRUE(Take(NamedRequest(L"TEA", {9})));
    EXPECT_EQ(1u, Timers().m_list.Count());
    EXPECT_EQ(9, Timer(L"tea")->GetSeconds());
    EXPECT_EQ(9000, Timer(L"tea")->Countdown().RemainingMs());
    EXPECT_EQ(window, WindowOf(L"Tea")); // the same window
}

TEST_F(NamedTimersTest, ATimerRunsOutWithABalloonUnderItsNameAndItsOwnMessage) {
    StoreEvent(2, 0); // sound and balloon, once
    Open();
    CommandLineRequest tea = NamedRequest(L"Tea", {3});
    ASSERT_TRUE(Take(tea));
    CommandLineRequest parking = NamedRequest(L"Parking", {5});
    parking.message = L"Feed the meter";
    ASSERT_TRUE(Take(parking));
    s_balloons.clear();
    s_sounds.clear();

    TickTimers(2000);
    EXPECT_TRUE(s_balloons.empty());
    TickTimers(1000);
    ASSERT_EQ(1u, s_balloons.size());
    EXPECT_EQ(L"Tea", s_balloons[0].title);
    EXPECT_EQ(L"Tea: time is up.", s_balloons[0].text);
    EXPECT_EQ(1u, s_sounds.size());
    // Once: stopped at its full time again, still there.
    EXPECT_FALSE(Timer(L"Tea")->Countdown().IsRunning());
    EXPECT_EQ(3000, Timer(L"Tea")->Countdown().RemainingMs());
    EXPECT_TRUE(Timer(L"Parking")->Countdown().IsRunning());

    TickTimers(2000);
    ASSERT_EQ(2u, s_balloons.size());
    EXPECT_EQ(L"Parking", s_balloons[1].title);
    EXPECT_EQ(L"Feed the meter", s_balloons[1].text);
    EXPECT_EQ(2u, s_sounds.size());
}

TEST_F(NamedTimersTest, RepeatingAlertsRepeatUntilThatTimersStop) {
    StoreEvent(0, 1); // the sound, every second until Stop
    Open();
    ASSERT_TRUE(Take(NamedRequest(L"Tea", {2})));
    ASSERT_TRUE(Take(NamedRequest(L"Eggs", {60})));
    s_sounds.clear();
    TickTimers(2000);
    EXPECT_EQ(1u, s_sounds.size());
    ASSERT_TRUE(Timer(L"Tea")->Countdown().IsContinuousPlaying());
    m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_REPEAT);
    m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_REPEAT);
    EXPECT_EQ(3u, s_sounds.size());

    ASSERT_TRUE(Take(NamedRequest(L"Tea", {}, RequestCommand::Stop)));
    EXPECT_FALSE(Timer(L"Tea")->Countdown().IsRunning());
    m_dlg->SendMessage(WM_TIMER, CNamedTimers::IDT_REPEAT);
    EXPECT_EQ(3u, s_sounds.size());
    EXPECT_TRUE(Timer(L"Eggs")->Countdown().IsRunning()); // the other one runs on
}

TEST_F(NamedTimersTest, CommandsActOnTheNamedTimerAndAnUnknownNameIsRefused) {
    Open();
    ASSERT_TRUE(Take(NamedRequest(L"Tea", {240})));
    TickTimers(1000);
    ASSERT_TRUE(Take(NamedRequest(L"tea", {}, RequestCommand::Stop)));
    EXPECT_FALSE(Timer(L"Tea")->Countdown().IsRunning());
    EXPECT_EQ(239000, Timer(L"Tea")->Countdown().RemainingMs());
    ASSERT_TRUE(Take(NamedRequest(L"Tea", {}, RequestCommand::Toggle)));
    EXPECT_TRUE(Timer(L"Tea")->Countdown().IsRunning());
    ASSERT_TRUE(Take(NamedRequest(L"Tea", {}, RequestCommand::Reset)));
    EXPECT_FALSE(Timer(L"Tea")->Countdown().IsRunning());
    EXPECT_EQ(240000, Timer(L"Tea")->Countdown().RemainingMs());

    EXPECT_EQ(L"There is no timer named \"Nope\"; nothing was done.",
              Timers().Take(NamedRequest(L"Nope", {}, RequestCommand::Stop)));
    EXPECT_FALSE(Take(NamedRequest(L"Nope", {}, RequestCommand::Start)));

    HWND window = WindowOf(L"Tea");
    ASSERT_TRUE(Take(NamedRequest(L"Tea", {}, RequestCommand::Close)));
    EXPECT_EQ(nullptr, Timer(L"Tea"));
    EXPECT_FALSE(::IsWindow(window));

    // The window's own close box ends its timer the same way.
    ASSERT_TRUE(Take(NamedRequest(L"Eggs", {420})));
    window = WindowOf(L"Eggs");
    ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(nullptr, Timer(L"Eggs"));
    EXPECT_FALSE(::IsWindow(window));
    TickTimers(100);
    EXPECT_EQ(0u, Timers().m_list.Count());
}

TEST_F(NamedTimersTest, TheThirtyFirstTimerIsRefusedWithTheLimitNamed) {
    Open();
    for (int i = 1; i <= 30; ++i)
        ASSERT_TRUE(Take(NamedRequest((L"Timer " + std::to_wstring(i)).c_str(), {60 + i})));
    const std::wstring refused = Timers().Take(NamedRequest(L"One more", {60}));
    EXPECT_NE(std::wstring::npos, refused.find(L"30")) << refused;
    EXPECT_EQ(30u, Timers().m_list.Count());
    // A name already there still restarts.
    EXPECT_TRUE(Take(NamedRequest(L"Timer 7", {5})));
}

TEST_F(NamedTimersTest, TheTrayTipAndMenuListTheTimers) {
    Open();
    ASSERT_TRUE(Take(NamedRequest(L"Tea", {192})));
    ASSERT_TRUE(Take(NamedRequest(L"Salt & Pepper", {60})));
    ASSERT_TRUE(Take(NamedRequest(L"Later", {3600})));
    ASSERT_TRUE(Take(NamedRequest(L"Later", {}, RequestCommand::Stop)));
    TickTimers(100);
    // Running ones only, soonest first, after what the tip tells of the main countdown.
    EXPECT_EQ(CString(L"Vantora\nSalt & Pepper 1:00\nTea 3:12"), TrayTip());

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TRAYMENU));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, popup);
    const int before = popup->GetMenuItemCount();
    Timers().AddToTrayMenu(*popup);
    ASSERT_EQ(before + 4, popup->GetMenuItemCount()); // three timers and a line
    EXPECT_EQ(CString(L"Tea 3:12"), popup->GetMenuString(0, MF_BYPOSITION));
    EXPECT_EQ(CString(L"Salt && Pepper 1:00"), popup->GetMenuString(1, MF_BYPOSITION));
    EXPECT_EQ(CString(L"Later 1:00:00"), popup->GetMenuString(2, MF_BYPOSITION));
    EXPECT_TRUE(popup->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(popup->GetMenuState(2, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(popup->GetMenuState(3, MF_BYPOSITION) & MF_SEPARATOR);

    // Choosing one brings its window back from hiding.
    HWND later = WindowOf(L"Later");
    ::ShowWindow(later, SW_HIDE);
    m_dlg->SendMessage(WM_COMMAND, popup->GetMenuItemID(2));
    EXPECT_TRUE(::IsWindowVisible(later));
}

// Timers started at moments of their own change their seconds at moments of their own: the
// tip's lines of the timers follow them once a second, not at each of their changes; while the
// main countdown runs and shows its own time in the tip, they are made at its changes, so that the
// tip changes once a second, not twice.
TEST_F(NamedTimersTest, TheTrayTipFollowsTheTimersAtMostOnceASecond) {
    for (const bool mainRuns : {false, true}) {
        SCOPED_TRACE(mainRuns ? "main countdown running" : "main countdown stopped");
        StoreRange(1); // ten seconds
        Open();
        if (mainRuns)
            Click(IDC_BTN_START_STOP);
        ASSERT_TRUE(Take(NamedRequest(L"Tea", {60})));
        TickTimers(300);
        ASSERT_TRUE(Take(NamedRequest(L"Rice", {120})));
        TickTimers(300);
        ASSERT_TRUE(Take(NamedRequest(L"Eggs", {180})));
        // What the tip says after the main countdown's own line.
        auto timerLines = [this] {
            const std::wstring tip = TrayTip().GetString();
            return tip.substr(tip.find(L'\n'));
        };
        int changes = 0;
        int tipChanges = 0;  // of the whole tip, as the shell is told it
        int mainChanges = 0; // of the main countdown's own line
        std::wstring lines = timerLines();
        CString tip = TrayTip();
        auto mainLine = [](const CString& text) {
            const std::wstring whole = text.GetString();
            return whole.substr(0, whole.find(L'\n'));
        };
        for (int tick = 0; tick < 30; ++tick) {
            TickTimers(100); // the clock's tick, which moves the named timers on
            if (mainRuns)
                m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_COUNTDOWN); // at the same moment
            changes += timerLines() != lines ? 1 : 0;
            lines = timerLines();
            tipChanges += TrayTip() != tip ? 1 : 0;
            mainChanges += mainLine(TrayTip()) != mainLine(tip) ? 1 : 0;
            tip = TrayTip();
        }
        // Three seconds: each of the three timers' lines changed three times, at nine moments.
        EXPECT_LE(changes, 3);
        EXPECT_GE(changes, 2);
        if (mainRuns) {
            // The main countdown's line changes at moments of its own (its first step here, then
            // 0.3, 1.3 and 2.3 s later): the timers' lines are made at those moments, so the tip
            // changes then and at no other.
            EXPECT_EQ(4, mainChanges);
            EXPECT_EQ(mainChanges, tipChanges);
            EXPECT_EQ(L"\nTea 0:57\nRice 1:58\nEggs 2:58", timerLines()); // as 2.4 s in
        } else {
            EXPECT_LE(tipChanges, 3);
            EXPECT_EQ(L"\nTea 0:57\nRice 1:57\nEggs 2:57", timerLines());
        }
    }
}

TEST_F(NamedTimersTest, TimersLeftByAnEndNotChosenComeBackAndTheUsersOwnEndForgetsThem) {
    m_takeBackKept = true;
    Open();
    ASSERT_TRUE(Take(NamedRequest(L"Tea", {240})));
    ASSERT_TRUE(Take(NamedRequest(L"Eggs", {420})));
    ASSERT_TRUE(Take(NamedRequest(L"Eggs", {}, RequestCommand::Stop)));
    TickTimers(10000);
    m_dlg.reset(); // as a kill leaves it
    m_now += 5000;
    m_utcNow += 5000LL * 10000;

    Open();
    ASSERT_NE(nullptr, Timer(L"Tea"));
    ASSERT_NE(nullptr, Timer(L"Eggs"));
    EXPECT_TRUE(Timer(L"Tea")->Countdown().IsRunning());
    EXPECT_EQ(240000 - 15000, Timer(L"Tea")->Countdown().RemainingMs());
    EXPECT_FALSE(Timer(L"Eggs")->Countdown().IsRunning());
    EXPECT_EQ(420000, Timer(L"Eggs")->Countdown().RemainingMs());
    FinishStartup();
    EXPECT_TRUE(::IsWindowVisible(WindowOf(L"Tea")));
    EXPECT_TRUE(::IsWindowVisible(WindowOf(L"Eggs")));

    // A timer the user closed is gone for the next start too.
    ASSERT_TRUE(Take(NamedRequest(L"Eggs", {}, RequestCommand::Close)));
    m_dlg.reset();
    Open();
    EXPECT_NE(nullptr, Timer(L"Tea"));
    EXPECT_EQ(nullptr, Timer(L"Eggs"));

    // The close box: the user's own ending forgets them.
    m_dlg->SendMessage(WM_CLOSE);
    m_dlg.reset();
    Open();
    EXPECT_EQ(0u, Timers().m_list.Count());
}

// The main window comes first: the windows of the timers taken back open only after its first
// picture, yet every timer is known from the start.
TEST_F(NamedTimersTest, TakenBackTimersOpenTheirWindowsAfterTheMainWindowsFirstPicture) {
    KeepThreeTimers();
    Open();
    ASSERT_EQ(3u, Timers().m_list.Count());
    EXPECT_EQ(nullptr, WindowOf(L"Tea"));
    EXPECT_EQ(nullptr, WindowOf(L"Rice"));
    FinishStartup();
    for (const wchar_t* name : {L"Tea", L"Eggs", L"Rice"}) {
        ASSERT_TRUE(::IsWindow(WindowOf(name))) << name;
        EXPECT_TRUE(::IsWindowVisible(WindowOf(name))) << name;
        EXPECT_EQ(name, Caption(WindowOf(name)));
    }
    EXPECT_FALSE(Timers().AnyWindowWaiting());
}

// A request that names a taken-back timer before its window's turn acts on that timer, and the
// window it needs opens at once, once.
TEST_F(NamedTimersTest, ARequestBeforeItsTurnActsOnTheTakenBackTimer) {
    struct Case {
        const wchar_t* what;
        CommandLineRequest request;
        bool windowOpens;
        int remainingMs;
        bool running;
    };
    const Case cases[] = {
        {L"start again", NamedRequest(L"Eggs", {60}), true, 60000, true},
        {L"show", NamedRequest(L"Eggs", {}, RequestCommand::Show), true, 235000, true},
        {L"reset", NamedRequest(L"Eggs", {}, RequestCommand::Reset), false, 240000, false},
        {L"stop", NamedRequest(L"Eggs", {}, RequestCommand::Stop), false, 235000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeepThreeTimers();
        m_initialRequest = c.request;
        Open();
        m_initialRequest = {};
        EXPECT_EQ(3u, Timers().m_list.Count()); // never a second "Eggs"
        ASSERT_NE(nullptr, Timer(L"Eggs"));
        EXPECT_EQ(c.remainingMs, Timer(L"Eggs")->Countdown().RemainingMs());
        EXPECT_EQ(c.running, Timer(L"Eggs")->Countdown().IsRunning());
        EXPECT_EQ(c.windowOpens, WindowOf(L"Eggs") != nullptr);
        EXPECT_EQ(nullptr, WindowOf(L"Rice"));
        const HWND eggs = WindowOf(L"Eggs");
        FinishStartup();
        if (eggs) {
            EXPECT_EQ(eggs, WindowOf(L"Eggs")); // the same window, not a second one
        }
        EXPECT_TRUE(::IsWindowVisible(WindowOf(L"Eggs")));
        EXPECT_TRUE(::IsWindowVisible(WindowOf(L"Rice")));
    }
}

TEST_F(NamedTimersTest, CtrlNOpensNewTimerAndItsOkStartsTheTimer) {
    Open();
    CModalDriver driver;
    driver.Then([&] {
        HWND dialog = FindThreadWindow(L"#32770", L"New Timer");
        if (!dialog)
            return false;
        ::SetWindowTextW(::GetDlgItem(dialog, IDC_NEWTIMER_NAME), L"Pasta");
        ::SetWindowTextW(::GetDlgItem(dialog, IDC_NEWTIMER_TIME), L"9m");
        ::PostMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        return true;
    });
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    MSG message{m_dlg->m_hWnd, WM_KEYDOWN, 'N', 0, 0, {}};
    EXPECT_TRUE(static_cast<CWnd*>(m_dlg.get())->PreTranslateMessage(&message));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(driver.Finished());
    ASSERT_NE(nullptr, Timer(L"Pasta"));
    EXPECT_EQ(540, Timer(L"Pasta")->GetSeconds());
    EXPECT_TRUE(Timer(L"Pasta")->Countdown().IsRunning());
}
