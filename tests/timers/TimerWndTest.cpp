// The compact window of a named timer, as a real window on its real template: what it shows of a
// countdown, what it tells its owner, and that it never takes the keyboard focus on its own.
#include "app/ReadoutWatch.h"
#include "support/AccessibleProbe.h"
#include "support/KeyPress.h"
#include "support/TestApp.h"
#include "support/TypingWindow.h"
#include "timers/TimerWnd.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr LONGLONG kTicksPerMillisecond = 10000;

CHighTime At(ULONGLONG ms) {
    return CHighTime::FromTicks(static_cast<LONGLONG>(ms) * kTicksPerMillisecond);
}

struct RecordingOwner : CTimerWnd::Owner {
    int startStops = 0;
    int resets = 0;
    int closes = 0;
    int minimised = 0;
    void OnTimerStartStop(CTimerWnd&) override { ++startStops; }
    void OnTimerReset(CTimerWnd&) override { ++resets; }
    void OnTimerClose(CTimerWnd&) override { ++closes; }
    void OnTimerMinimised(CTimerWnd&) override { ++minimised; }
};

class TimerWndTest : public testing::Test {
protected:
    void SetUp() override {
        m_window = std::make_unique<CTimerWnd>(m_owner);
        ASSERT_TRUE(m_window->Create(L"Tea"));
    }
    void TearDown() override { m_window.reset(); }

    HWND Item(UINT id) const { return ::GetDlgItem(m_window->m_hWnd, static_cast<int>(id)); }
    std::wstring Text(HWND hWnd) const {
        wchar_t text[128] = L"";
        ::GetWindowTextW(hWnd, text, 128);
        return text;
    }

    RecordingOwner m_owner;
    std::unique_ptr<CTimerWnd> m_window;
};
} // namespace

TEST_F(TimerWndTest, MadeHiddenWithTheNameAsItsCaption) {
    EXPECT_FALSE(::IsWindowVisible(m_window->m_hWnd));
    EXPECT_EQ(L"Tea", Text(m_window->m_hWnd));
    m_window->SetName(L"Parking meter");
    EXPECT_EQ(L"Parking meter", Text(m_window->m_hWnd));
    EXPECT_EQ(L"&Start", Text(Item(IDC_TIMERWND_START_STOP)));
    EXPECT_EQ(L"&Reset", Text(Item(IDC_TIMERWND_RESET)));
}

// The user types into another program; the timer window comes, placed and on top, and the
// program the user types into keeps the focus.
TEST_F(TimerWndTest, AppearsWithoutTakingTheFocus) {
    const CTypingWindow typingWindow;
    const HWND typing = typingWindow.Handle();
    ASSERT_EQ(typing, ::GetForegroundWindow());

    CCountdown countdown;
    countdown.SetRange(240);
    countdown.Reset();
    countdown.Start(At(1000));
    m_window->PlaceBeside(RECT{100, 100, 300, 300}, {});
    m_window->SetTopMost(true);
    m_window->ShowWithoutFocus();
    m_window->Show(countdown);
    PumpMessages();

    EXPECT_TRUE(::IsWindowVisible(m_window->m_hWnd));
    EXPECT_EQ(typing, ::GetForegroundWindow());
    EXPECT_EQ(typing, ::GetActiveWindow());
    EXPECT_EQ(typing, ::GetFocus());
}

TEST_F(TimerWndTest, ShowsTheCountdownAsTheMainWindowDoes) {
    const struct Case {
        const char* what;
        std::function<void(CCountdown&)> run; // from a stopped countdown of 10 s at 0 ms
        const wchar_t* shown;                 // the readout's first eight characters
        const wchar_t* accessibleName;
        const wchar_t* button;
    } cases[] = {
        {"stopped at its full range", [](CCountdown&) {}, L"00:00:10", L"00:00:10", L"&Start"},
        {"running",
         [](CCountdown& c) {
             c.Start(At(0));
             c.Tick(At(3500));
         },
         L"00:00:06", L"00:00:06", L"&Stop"},
        {"paused",
         [](CCountdown& c) {
             c.Start(At(0));
             c.Tick(At(2000));
             c.Stop(At(2000));
         },
         L"00:00:08", L"00:00:08", L"&Start"},
        {"alerting until Stop: zero held",
         [](CCountdown& c) {
             c.SetContinuous(true);
             c.Start(At(0));
             c.Tick(At(10000));
         },
         L"00:00:00", L"00:00:00", L"&Stop"},
        {"counting on after zero",
         [](CCountdown& c) {
             c.SetCountOn(true);
             c.Start(At(0));
             c.Tick(At(10000));
             c.Tick(At(98000));
         },
         L"-0:01:28", L"-0:01:28", L"&Stop"},
        {"counting on for ten hours: hours and minutes",
         [](CCountdown& c) {
             c.SetCountOn(true);
             c.Start(At(0));
             c.Tick(At(10000));
             c.Tick(At(10000 + 36000000ULL + 61000));
         },
         L"-10:01", L"-10:01:01", L"&Stop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCountdown countdown;
        countdown.SetRange(10);
        countdown.Reset();
        c.run(countdown);
        m_window->Show(countdown);
        EXPECT_EQ(std::wstring(c.shown),
                  m_window->m_Timer.m_text.Left(static_cast<int>(wcslen(c.shown))).str());
        EXPECT_EQ(c.accessibleName, Text(m_window->m_Timer.m_hWnd));
        EXPECT_EQ(c.button, Text(Item(IDC_TIMERWND_START_STOP)));
    }
}

namespace {
// A pixel of the readout's client area on screen, and one set there by hand: a readout that draws
// itself again covers it.
COLORREF PixelOnScreen(HWND window) {
    HDC dc = ::GetDC(window);
    const COLORREF pixel = ::GetPixel(dc, 2, 2);
    ::ReleaseDC(window, dc);
    return pixel;
}

// The window shown with a countdown of four minutes started at 0 ms, painted.
void ShowFourMinutesRunning(CTimerWnd& window, CCountdown& countdown) {
    countdown.SetRange(240);
    countdown.Reset();
    countdown.Start(At(0));
    window.ShowWithoutFocus();
    window.Show(countdown);
    ::UpdateWindow(window.m_hWnd);
    PumpMessages();
}

void MarkOnScreen(HWND window, COLORREF mark) {
    HDC dc = ::GetDC(window);
    ::SetPixel(dc, 2, 2, mark);
    ::ReleaseDC(window, dc);
}
} // namespace

// Ten ticks a second reach the window; the readout is drawn at once, without a paint pass, and
// only when its cells change.
TEST_F(TimerWndTest, DrawsTheReadoutAtOnceOnlyWhenItsCellsChange) {
    CCountdown countdown;
    ShowFourMinutesRunning(*m_window, countdown);

    const HWND readout = m_window->m_Timer.m_hWnd;
    const COLORREF mark = RGB(255, 0, 255);
    CMessageCount paints(readout, WM_PAINT);
    for (ULONGLONG ms = 100; ms <= 2000; ms += 100) {
        MarkOnScreen(readout, mark);
        ASSERT_EQ(mark, PixelOnScreen(readout));
        countdown.Tick(At(ms));
        m_window->Show(countdown);
        // The cells change twice: to 3:59 at 100 ms and to 3:58 at 1100 ms.
        const bool changes = ms == 100 || ms == 1100;
        EXPECT_EQ(changes, PixelOnScreen(readout) != mark) << ms;
        if (changes) {
            EXPECT_EQ(0, PixelsUnlikeAFreshPaint(m_window->m_Timer, CVTRTimer::kGapFactor)) << ms;
        }
        EXPECT_FALSE(HasPendingPaint(readout)) << ms;
    }
    PumpMessages();
    EXPECT_EQ(0, paints.Count());
    EXPECT_EQ(CString(L"00:03:58"), m_window->m_Timer.m_text.Left(8));
}

// The readout draws once a second between paint passes with a device context of its own, not one
// of the shared cache that must be fitted to its window anew at each draw; a paint pass of part of
// it leaves no clipping behind for the draws that follow.
TEST_F(TimerWndTest, TheReadoutKeepsItsOwnDeviceContextAndDrawsWholeAfterAPartialPaint) {
    CCountdown countdown;
    ShowFourMinutesRunning(*m_window, countdown);
    const HWND readout = m_window->m_Timer.m_hWnd;

    // Taken twice without giving it back: the same context, as only a window's own can be.
    HDC first = ::GetDC(readout);
    HDC second = ::GetDC(readout);
    EXPECT_EQ(first, second);
    ::ReleaseDC(readout, second);
    ::ReleaseDC(readout, first);

    const RECT corner{0, 0, 4, 4};
    ::InvalidateRect(readout, &corner, FALSE);
    ::UpdateWindow(readout);
    countdown.Tick(At(1100));
    m_window->Show(countdown);
    EXPECT_FALSE(HasPendingPaint(readout));
    EXPECT_EQ(CString(L"00:03:58"), m_window->m_Timer.m_text.Left(8));
    EXPECT_EQ(0, PixelsUnlikeAFreshPaint(m_window->m_Timer, CVTRTimer::kGapFactor));

    // Assistive tools still take it for the static text it is, named by the time it shows.
    HWND plain = ::CreateWindowExW(0, L"Static", L"x", WS_CHILD | SS_LEFT, 0, 0, 20, 10,
                                   m_window->m_hWnd, nullptr, nullptr, nullptr);
    const long plainRole = AccessibleOf(plain).role;
    ::DestroyWindow(plain);
    const AccessibleFacts facts = AccessibleOf(readout);
    EXPECT_EQ(plainRole, facts.role);
    EXPECT_EQ(L"00:03:58", facts.name);
}

// A hidden window has nothing to draw on; shown again, it paints what the countdown has now.
TEST_F(TimerWndTest, AHiddenWindowShowsTheTimeLeftWhenItComesBack) {
    CCountdown countdown;
    ShowFourMinutesRunning(*m_window, countdown);

    m_window->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    ASSERT_FALSE(::IsWindowVisible(m_window->m_hWnd));
    countdown.Tick(At(61000));
    m_window->Show(countdown);

    m_window->ShowBack();
    ::UpdateWindow(m_window->m_hWnd);
    EXPECT_EQ(CString(L"00:02:59"), m_window->m_Timer.m_text.Left(8));
    EXPECT_EQ(0, PixelsUnlikeAFreshPaint(m_window->m_Timer, CVTRTimer::kGapFactor));
}

TEST_F(TimerWndTest, ButtonsAndTheCloseBoxGoToTheOwner) {
    m_window->ShowWithoutFocus();
    ::SendMessageW(Item(IDC_TIMERWND_START_STOP), BM_CLICK, 0, 0);
    ::SendMessageW(Item(IDC_TIMERWND_RESET), BM_CLICK, 0, 0);
    m_window->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    PumpMessages();
    EXPECT_EQ(1, m_owner.startStops);
    EXPECT_EQ(1, m_owner.resets);
    EXPECT_EQ(1, m_owner.closes);
    // The owner ends the timer and destroys the window; the window does not end itself.
    EXPECT_TRUE(::IsWindow(m_window->m_hWnd));
    EXPECT_EQ(0, m_owner.minimised);
}

// Minimised by its box or by the system, the window hides and tells its owner; ShowBack brings it
// back at its place, not minimised.
TEST_F(TimerWndTest, MinimisingHidesItUntilItIsShownBack) {
    m_window->PlaceBeside(RECT{100, 100, 300, 300}, {});
    m_window->ShowWithoutFocus();
    RECT before{};
    ::GetWindowRect(m_window->m_hWnd, &before);
    for (const bool byTheSystem : {false, true}) {
        SCOPED_TRACE(byTheSystem ? "minimised by the system" : "its minimise box");
        const int told = m_owner.minimised;
        if (byTheSystem)
            ::ShowWindow(m_window->m_hWnd, SW_MINIMIZE);
        else
            m_window->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
        PumpMessages();
        EXPECT_FALSE(::IsWindowVisible(m_window->m_hWnd));
        EXPECT_EQ(told + 1, m_owner.minimised);

        m_window->ShowBack();
        PumpMessages();
        EXPECT_TRUE(::IsWindowVisible(m_window->m_hWnd));
        EXPECT_FALSE(::IsIconic(m_window->m_hWnd));
        RECT after{};
        ::GetWindowRect(m_window->m_hWnd, &after);
        EXPECT_TRUE(::EqualRect(&before, &after));
    }
}

// The keyboard as in the main window: Space presses the button with the focus, the access keys
// work the buttons, Enter and Escape end nothing.
TEST_F(TimerWndTest, SpaceAndTheAccessKeysWorkTheButtons) {
    m_window->ShowBack();
    PumpMessages();
    // Tab goes from one button to the other.
    ::SetFocus(Item(IDC_TIMERWND_START_STOP));
    PressKey(WM_KEYDOWN, VK_TAB, 1);
    PressKey(WM_KEYUP, VK_TAB, 0xC0000001);
    EXPECT_EQ(Item(IDC_TIMERWND_RESET), ::GetFocus());
    PressKey(WM_KEYDOWN, VK_SPACE, 1);
    PressKey(WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_EQ(1, m_owner.resets);

    PressKey(WM_SYSCHAR, L's', 0x20000001);
    EXPECT_EQ(1, m_owner.startStops);
    PressKey(WM_SYSCHAR, L'r', 0x20000001);
    EXPECT_EQ(2, m_owner.resets);

    // Stop has the same access key as Start.
    CCountdown running;
    running.SetRange(60);
    running.Reset();
    running.Start(At(0));
    m_window->Show(running);
    PressKey(WM_SYSCHAR, L's', 0x20000001);
    EXPECT_EQ(2, m_owner.startStops);

    for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
        ::SetFocus(m_window->m_Timer.m_hWnd);
        PressKey(WM_KEYDOWN, key, 1);
        PressKey(WM_KEYUP, key, 0xC0000001);
    }
    EXPECT_TRUE(::IsWindowVisible(m_window->m_hWnd));
    EXPECT_EQ(0, m_owner.closes);
    EXPECT_EQ(2, m_owner.startStops);
    EXPECT_EQ(2, m_owner.resets);
}

TEST_F(TimerWndTest, FollowsAlwaysOnTop) {
    m_window->ShowWithoutFocus();
    m_window->SetTopMost(true);
    EXPECT_TRUE(::GetWindowLongW(m_window->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    m_window->SetTopMost(false);
    EXPECT_FALSE(::GetWindowLongW(m_window->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// Three real windows placed one after another beside a main window: each inside the work area of
// the main window's monitor, below or beside it, none over another or over the main window.
TEST_F(TimerWndTest, PlacedBesideTheMainWindowClearOfTheOthers) {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT main{work.left + 20, work.top + 20, work.left + 320, work.top + 340};
    RecordingOwner owner;
    std::vector<std::unique_ptr<CTimerWnd>> windows;
    std::vector<RECT> placed;
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
        auto window = std::make_unique<CTimerWnd>(owner);
        ASSERT_TRUE(window->Create(name));
        window->PlaceBeside(main, placed);
        window->ShowWithoutFocus();
        RECT rect{};
        ::GetWindowRect(window->m_hWnd, &rect);
        RECT both{};
        EXPECT_FALSE(::IntersectRect(&both, &rect, &main)) << "over the main window";
        for (const RECT& other : placed)
            EXPECT_FALSE(::IntersectRect(&both, &rect, &other)) << "over another timer window";
        EXPECT_TRUE(rect.left >= work.left && rect.top >= work.top && rect.right <= work.right &&
                    rect.bottom <= work.bottom);
        EXPECT_TRUE(rect.top >= main.bottom || rect.left >= main.right);
        placed.push_back(rect);
        windows.push_back(std::move(window));
    }
}

// The owner may end the timer's window from inside its close callback, as a window ends itself
// in its own WM_CLOSE.
TEST(TimerWndCloseTest, TheOwnerMayDestroyTheWindowWhenToldOfTheCloseBox) {
    struct DestroyingOwner : RecordingOwner {
        void OnTimerClose(CTimerWnd& window) override {
            RecordingOwner::OnTimerClose(window);
            window.DestroyWindow();
        }
    } owner;
    CTimerWnd window(owner);
    ASSERT_TRUE(window.Create(L"Tea"));
    const HWND hWnd = window.m_hWnd;
    window.ShowWithoutFocus();
    ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages();
    EXPECT_EQ(1, owner.closes);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, window.m_hWnd);
}
