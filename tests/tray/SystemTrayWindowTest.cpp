// Hiding a real window into the tray and bringing it back, the caption animation, and where
// the animation aims: the notification area found below the taskbar window, or the guesses
// made without one.
#include "support/TestApp.h"
#include "tray/TrayTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
// Exposes the pieces of the tray-area search.
class TrayArea : public CSystemTray {
public:
    using CSystemTray::FindTrayArea;
    using CSystemTray::TrayCornerOfTaskbar;
    using CSystemTray::TrayCornerOfWorkArea;
};

// EqualRect returns a BOOL; comparing it with FALSE turns it into a bool.
bool SameRect(const RECT& a, const RECT& b) {
    return ::EqualRect(&a, &b) != FALSE;
}

std::string Text(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// The return value of SystemParametersInfoW is not checked. If the call fails, iMinAnimate stays 0
// and reads as off.
BOOL SystemAnimatesMinimise() {
    ANIMATIONINFO info{};
    info.cbSize = sizeof(info);
    ::SystemParametersInfoW(SPI_GETANIMATION, sizeof(info), &info, 0);
    return info.iMinAnimate != 0;
}

// A captioned top-level popup at 100,120, sized 320 by 240. WS_EX_APPWINDOW gives it a taskbar
// button.
class MainLikeWindow : public CWnd {
public:
    BOOL Create() {
        return CreateEx(WS_EX_APPWINDOW, nullptr, L"Vantora",
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 100, 120,
                        320, 240, nullptr, nullptr);
    }
    RECT Rect() const {
        RECT r{};
        GetWindowRect(&r);
        return r;
    }
};

// Windows of the given class names, made in this process so the search can walk them.
class FakeWindowClass {
public:
    // Keeps the name pointer without copying it, so the string must outlive the object. Callers
    // pass literals.
    explicit FakeWindowClass(const wchar_t* name) : m_name(name) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = name;
        ::RegisterClassExW(&wc);
    }
    // Unregistered so that the next test can register the same name again.
    ~FakeWindowClass() { ::UnregisterClassW(m_name, AfxGetInstanceHandle()); }
    FakeWindowClass(const FakeWindowClass&) = delete;
    FakeWindowClass& operator=(const FakeWindowClass&) = delete;

private:
    const wchar_t* m_name;
};

class FakeWindow {
public:
    // Top-level fakes are topmost tool windows. Child fakes take coordinates relative to the
    // parent's client area, which here is the whole window.
    FakeWindow(const wchar_t* className, HWND parent, int x, int y, int cx, int cy)
        : m_hWnd(::CreateWindowExW(parent ? 0 : WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className, L"",
                                   parent ? WS_CHILD : WS_POPUP, x, y, cx, cy, parent, nullptr,
                                   AfxGetInstanceHandle(), nullptr)) {}
    // Tests destroy children before their parent, in reverse order of declaration. The null check
    // covers a failed creation.
    ~FakeWindow() {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;
    HWND get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};
} // namespace

TEST(SystemTrayWindowTest, MinimiseHidesIntoTheTrayAndRestoreBringsBackWithoutAnimation) {
    // This system has the minimise animation off (and ignores attempts to turn it on).
    ASSERT_FALSE(SystemAnimatesMinimise());
    // The tray's own check agrees with the system setting.
    ASSERT_FALSE(CSystemTray::IsWindowAnimationEnabled());
    AnimationRecorder animation;
    MainLikeWindow wnd;
    ASSERT_TRUE(wnd.Create());
    const RECT before = wnd.Rect();

    // Without the force flag no animation runs, because the system has it off.
    CSystemTray::MinimiseToTray(&wnd);
    EXPECT_TRUE(animation.calls.empty());
    EXPECT_EQ(0u, wnd.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(wnd.IsWindowVisible());
    HWND owner = CSystemTray::s_wndOwner.GetSafeHwnd();
    ASSERT_NE(nullptr, owner);
    // The hidden window now sits below the shared owner. The owner is itself a hidden top-level
    // popup whose parent is the desktop.
    EXPECT_EQ(owner, ::GetAncestor(wnd.m_hWnd, GA_PARENT));
    EXPECT_FALSE(::IsWindowVisible(owner));
    EXPECT_EQ(static_cast<LONG_PTR>(WS_POPUP),
              ::GetWindowLongPtrW(owner, GWL_STYLE) & (WS_POPUP | WS_CHILD));
    EXPECT_EQ(::GetDesktopWindow(), ::GetAncestor(owner, GA_PARENT));

    // Restoring puts the window back below the desktop and activates it. The rectangle check shows
    // it is not moved.
    CSystemTray::RestoreFromTray(&wnd);
    EXPECT_TRUE(animation.calls.empty());
    EXPECT_NE(0u, wnd.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(wnd.IsWindowVisible());
    EXPECT_EQ(::GetDesktopWindow(), ::GetAncestor(wnd.m_hWnd, GA_PARENT));
    EXPECT_EQ(wnd.m_hWnd, ::GetActiveWindow());
    const RECT after = wnd.Rect();
    EXPECT_TRUE(SameRect(before, after)) << Text(before) << " became " << Text(after);
}

TEST(SystemTrayWindowTest, ForcedAnimationFliesBetweenTheWindowAndTheTrayArea) {
    AnimationRecorder animation;
    MainLikeWindow wnd;
    ASSERT_TRUE(wnd.Create());
    const RECT window = wnd.Rect();
    RECT trayArea{};
    // Computed the same way the tray does, before minimising, so the expected target rectangle is
    // known.
    CSystemTray::GetTrayAreaRect(&trayArea);

    CSystemTray::MinimiseToTray(&wnd, TRUE);
    ASSERT_EQ(1u, animation.calls.size());
    EXPECT_EQ(wnd.m_hWnd, animation.calls[0].hWnd);
    EXPECT_EQ(IDANI_CAPTION, animation.calls[0].animation);
    // Minimising flies the caption from the window to the tray area. Restoring flies it back with
    // from and to swapped.
    EXPECT_TRUE(SameRect(window, animation.calls[0].from)) << Text(animation.calls[0].from);
    EXPECT_TRUE(SameRect(trayArea, animation.calls[0].to)) << Text(animation.calls[0].to);
    EXPECT_FALSE(wnd.IsWindowVisible());

    CSystemTray::RestoreFromTray(&wnd, TRUE);
    ASSERT_EQ(2u, animation.calls.size());
    EXPECT_EQ(wnd.m_hWnd, animation.calls[1].hWnd);
    EXPECT_EQ(IDANI_CAPTION, animation.calls[1].animation);
    EXPECT_TRUE(SameRect(trayArea, animation.calls[1].from)) << Text(animation.calls[1].from);
    EXPECT_TRUE(SameRect(window, animation.calls[1].to)) << Text(animation.calls[1].to);
    EXPECT_TRUE(wnd.IsWindowVisible());
    EXPECT_EQ(::GetDesktopWindow(), ::GetAncestor(wnd.m_hWnd, GA_PARENT));
}

TEST(SystemTrayWindowTest, RestoringKeepsAMinimisedWindowMinimised) {
    AnimationRecorder animation;
    MainLikeWindow wnd;
    ASSERT_TRUE(wnd.Create());
    // Pumped so that the minimise has finished before the window is hidden.
    wnd.ShowWindow(SW_MINIMIZE);
    PumpMessages();
    ASSERT_TRUE(wnd.IsIconic());

    CSystemTray::MinimiseToTray(&wnd);
    EXPECT_FALSE(wnd.IsWindowVisible());
    CSystemTray::RestoreFromTray(&wnd);
    EXPECT_TRUE(wnd.IsWindowVisible());
    // Restoring shows the window again but does not un-minimise it.
    EXPECT_TRUE(wnd.IsIconic());
}

TEST(SystemTrayWindowTest, AllHiddenWindowsShareOneOwner) {
    MainLikeWindow first;
    MainLikeWindow second;
    ASSERT_TRUE(first.Create());
    ASSERT_TRUE(second.Create());
    ASSERT_TRUE(CSystemTray::HideTaskbarButton(&first));
    // The owner is a static window, created once and reused for each window that is hidden.
    HWND owner = CSystemTray::s_wndOwner.GetSafeHwnd();
    ASSERT_TRUE(CSystemTray::HideTaskbarButton(&second));
    EXPECT_EQ(owner, CSystemTray::s_wndOwner.GetSafeHwnd());
    EXPECT_EQ(owner, ::GetAncestor(first.m_hWnd, GA_PARENT));
    EXPECT_EQ(owner, ::GetAncestor(second.m_hWnd, GA_PARENT));
}

TEST(SystemTrayWindowTest, TheTrayAreaIsFoundBelowTheTaskbarWindow) {
    // Classes with the shell's names, registered in this process, so that FindWindowW and
    // EnumChildWindows reach the fake windows.
    FakeWindowClass taskbarClass(L"Shell_TrayWnd");
    FakeWindowClass notifyClass(L"TrayNotifyWnd");
    FakeWindowClass clockClass(L"TrayClockWClass");
    FakeWindowClass otherClass(L"ReBarWindow32Fake");
    struct Case {
        const char* name;
        RECT taskbar; // screen rectangle
        // Example: the notification area at 1100..1280 on a taskbar whose top is at 994 lies at
        // 1100,994,1280,1024 on screen. Its clock, at 100..180 inside it, covers x 1200..1280. So
        // the icons are taken as 1100..1200.
        RECT notify;  // relative to the taskbar; empty: no such window
        RECT clock;   // relative to the notification area; empty: no such window
        RECT expected;
    };
    // A clock ending 5 pixels above the bottom of the area still counts as beside the icons. At 6
    // pixels it counts as above them, and the icons become the strip below it: top 994+24=1018,
    // full width. On a vertical taskbar the top moves down past the clock, 700+20=720.
    const Case cases[] = {
        {"bottom taskbar, clock right of the icons",
         {0, 994, 1280, 1024},
         {1100, 0, 1280, 30},
         {100, 2, 180, 28},
         {1100, 994, 1200, 1024}},
        {"bottom taskbar, clock 5 pixels above the bottom",
         {0, 994, 1280, 1024},
         {1100, 0, 1280, 30},
         {100, 0, 180, 25},
         {1100, 994, 1200, 1024}},
        {"bottom taskbar, clock 6 pixels above the bottom",
         {0, 994, 1280, 1024},
         {1100, 0, 1280, 30},
         {100, 0, 180, 24},
         {1100, 1018, 1280, 1024}},
        {"vertical taskbar, clock on top of the icons",
         {1180, 0, 1280, 1024},
         {0, 700, 100, 1000},
         {0, 0, 100, 20},
         {1180, 720, 1280, 1000}},
        {"no clock", {0, 994, 1280, 1024}, {1100, 0, 1280, 30}, {}, {1100, 994, 1280, 1024}},
        {"no notification area", {0, 994, 1280, 1024}, {}, {}, {0, 994, 1280, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindow taskbar(L"Shell_TrayWnd", nullptr, c.taskbar.left, c.taskbar.top,
                           c.taskbar.right - c.taskbar.left, c.taskbar.bottom - c.taskbar.top);
        ASSERT_NE(nullptr, taskbar.get());
        // A sibling of another class is walked past.
        FakeWindow other(L"ReBarWindow32Fake", taskbar.get(), 0, 0, 50, 30);
        std::unique_ptr<FakeWindow> notify;
        std::unique_ptr<FakeWindow> clock;
        if (!::IsRectEmpty(&c.notify)) {
            notify = std::make_unique<FakeWindow>(L"TrayNotifyWnd", taskbar.get(), c.notify.left,
                                                  c.notify.top, c.notify.right - c.notify.left,
                                                  c.notify.bottom - c.notify.top);
        }
        if (notify && !::IsRectEmpty(&c.clock)) {
            clock = std::make_unique<FakeWindow>(L"TrayClockWClass", notify->get(), c.clock.left,
                                                 c.clock.top, c.clock.right - c.clock.left,
                                                 c.clock.bottom - c.clock.top);
        }

        // Starts as the taskbar's rectangle, so it stays that when no notification area is found,
        // as in the last case.
        RECT walked{};
        ::GetWindowRect(taskbar.get(), &walked);
        ::EnumChildWindows(taskbar.get(), TrayArea::FindTrayArea,
                           reinterpret_cast<LPARAM>(&walked));
        EXPECT_TRUE(SameRect(c.expected, walked)) << Text(walked);

        // The search itself finds the topmost taskbar window, which is this one.
        ASSERT_EQ(taskbar.get(), ::FindWindowW(L"Shell_TrayWnd", nullptr));
        RECT found{};
        // The full search gives the same result as walking the children directly.
        CSystemTray::GetTrayAreaRect(&found);
        EXPECT_TRUE(SameRect(c.expected, found)) << Text(found);
    }
}

TEST(SystemTrayWindowTest, WithoutTaskbarWindowTheCornerOfTheTaskbarIsTaken) {
    const RECT bottom{0, 994, 1280, 1024};
    const RECT left{0, 0, 60, 1024};
    struct Case {
        const char* name;
        UINT edge;
        RECT taskbar;
        RECT expected;
    };
    const RECT untouched{1, 2, 3, 4};
    // Worked example: a bottom edge of 0..1280 gives x from right-100 to right-16, so 1180..1264,
    // at full taskbar height. Left and right edges give y 924..1008 at full width. An edge of no
    // known kind leaves the rectangle as it was given.
    const Case cases[] = {
        {"left", ABE_LEFT, left, {0, 924, 60, 1008}},
        {"right", ABE_RIGHT, {1220, 0, 1280, 1024}, {1220, 924, 1280, 1008}},
        {"top", ABE_TOP, {0, 0, 1280, 30}, {1180, 0, 1264, 30}},
        {"bottom", ABE_BOTTOM, bottom, {1180, 994, 1264, 1024}},
        {"an edge of no kind", 7, bottom, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled in beforehand so a case that is not handled shows up as an unchanged rectangle.
        RECT r = untouched;
        TrayArea::TrayCornerOfTaskbar(c.edge, c.taskbar, &r);
        EXPECT_TRUE(SameRect(c.expected, r)) << Text(r);
    }
}

TEST(SystemTrayWindowTest, WithoutAnyTaskbarTheCornerOfTheWorkAreaIsTaken) {
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT r{};
    TrayArea::TrayCornerOfWorkArea(&r);
    // The guess is 150 pixels wide and 30 high, in the bottom-right corner of the work area.
    const RECT expected{work.right - 150, work.bottom - 30, work.right, work.bottom};
    EXPECT_TRUE(SameRect(expected, r)) << Text(r);
}
