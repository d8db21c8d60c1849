// Where the windows open: the main window where it was when it last closed, when that place is
// still on the work area, else in the middle of its monitor's work area; the settings sheet and
// the About box over the middle of the main window, never outside the work area.
#include "app/MainWindowFixture.h"
#include "resource.h"
#include "support/ModalDriver.h"

#include <climits>
#include <functional>

namespace {
CRect WindowRect(HWND window) {
    CRect rect;
    GetWindowRect(window, &rect);
    return rect;
}

CRect WorkAreaOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

// Centred means: the same middle, give or take the pixel an odd difference in size leaves.
void ExpectCentredOn(const CRect& area, const CRect& window) {
    EXPECT_NEAR(area.CenterPoint().x, window.CenterPoint().x, 1);
    EXPECT_NEAR(area.CenterPoint().y, window.CenterPoint().y, 1);
}

void ExpectInside(const CRect& area, const CRect& window) {
    EXPECT_GE(window.left, area.left);
    EXPECT_GE(window.top, area.top);
    EXPECT_LE(window.right, area.right);
    EXPECT_LE(window.bottom, area.bottom);
}

// Opens a modal window with `open`, reads its rectangle while it is up, then cancels it.
CRect RectOfModal(const wchar_t* caption, const std::function<void()>& open) {
    CRect rect;
    CModalDriver driver;
    driver.Then([&] {
        HWND window = FindThreadWindow(L"#32770", caption);
        if (!window)
            return false;
        rect = WindowRect(window);
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    open();
    EXPECT_TRUE(driver.Finished()) << "the window did not open";
    return rect;
}

const wchar_t kPlaceSection[] = L"Window";

using WindowPlacementTest = MainWindowTest;

TEST_F(WindowPlacementTest, MainWindowOpensInTheMiddleOfTheWorkArea) {
    Open();
    ExpectCentredOn(WorkAreaOf(*m_dlg), WindowRect(*m_dlg));
}

// The place as a hand or an earlier copy left it in the profile; the window opens there only
// when all of it lies on the work area.
TEST_F(WindowPlacementTest, MainWindowOpensAtAKeptPlaceOnlyWhenItLiesOnTheWorkArea) {
    Open();
    const CRect area = WorkAreaOf(*m_dlg);
    const CSize size = WindowRect(*m_dlg).Size();
    const auto at = [](int left, int top) {
        return [left, top] {
            App().WriteProfileInt(kPlaceSection, L"Left", left);
            App().WriteProfileInt(kPlaceSection, L"Top", top);
        };
    };
    const struct Case {
        const char* what;
        std::function<void()> store;
        bool atKept;
        CPoint kept;
    } cases[] = {
        {"a first start", [] {}, false, {}},
        {"inside the work area",
         at(area.left + 40, area.top + 30),
         true,
         {area.left + 40, area.top + 30}},
        {"at the work area's top left corner",
         at(area.left, area.top),
         true,
         {area.left, area.top}},
        {"flush with the bottom right corner",
         at(area.right - size.cx, area.bottom - size.cy),
         true,
         {area.right - size.cx, area.bottom - size.cy}},
        {"a pixel past the right edge", at(area.right - size.cx + 1, area.top + 30), false, {}},
        {"a pixel past the bottom edge", at(area.left + 40, area.bottom - size.cy + 1), false, {}},
        {"a pixel above the top", at(area.left + 40, area.top - 1), false, {}},
        {"a pixel left of the left edge", at(area.left - 1, area.top + 30), false, {}},
        {"far off every screen", at(-5000, -5000), false, {}},
        {"at the largest numbers", at(INT_MAX, INT_MAX), false, {}},
        {"at the smallest numbers", at(INT_MIN, INT_MIN), false, {}},
        {"the left edge as text",
         [] {
             App().WriteProfileString(kPlaceSection, L"Left", L"40");
             App().WriteProfileInt(kPlaceSection, L"Top", 30);
         },
         false,
         {}},
        {"the top missing", [] { App().WriteProfileInt(kPlaceSection, L"Left", 40); }, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_dlg.reset();
        App().DeleteTestRegistryKey();
        c.store();
        Open();
        const CRect opened = WindowRect(*m_dlg);
        if (c.atKept) {
            EXPECT_EQ(c.kept, opened.TopLeft());
        } else {
            ExpectCentredOn(area, opened);
        }
    }
}

// However the program ends, the next start opens the window where the user left it; for a
// window minimised at the end, that is where it comes back to.
TEST_F(WindowPlacementTest, MainWindowOpensWhereItWasWhenItLastClosed) {
    const struct Case {
        const char* what;
        std::function<void(CVantoraDlg&)> end;
    } cases[] = {
        {"the close box", [](CVantoraDlg& dlg) { dlg.SendMessage(WM_CLOSE); }},
        {"Exit", [](CVantoraDlg& dlg) { dlg.SendMessage(WM_COMMAND, ID_MENU_EXIT); }},
        {"Escape, which ends the dialog without a close",
         [](CVantoraDlg& dlg) {
             dlg.SendMessage(WM_COMMAND, IDCANCEL);
             dlg.DestroyWindow(); // as the modal loop does once the dialog has ended
         }},
        {"the end of the session, which may end the process without a close",
         [](CVantoraDlg& dlg) { dlg.SendMessage(WM_ENDSESSION, TRUE, 0); }},
        {"the close box, minimised into the tray",
         [](CVantoraDlg& dlg) {
             dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
             dlg.SendMessage(WM_CLOSE);
         }},
        {"the close box, minimised on the taskbar with no tray icon",
         [this](CVantoraDlg& dlg) {
             s_shellAnswer = FALSE;
             dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
             EXPECT_TRUE(dlg.IsIconic());
             dlg.SendMessage(WM_CLOSE);
             s_shellAnswer = TRUE;
         }},
        {"the close box, hidden in the tray",
         [](CVantoraDlg& dlg) {
             dlg.SendMessage(WM_COMMAND, ID_TRAY_MINIMISE);
             dlg.SendMessage(WM_CLOSE);
         }},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App().DeleteTestRegistryKey();
        Open();
        const CRect area = WorkAreaOf(*m_dlg);
        // A place of its own for each row, well inside the work area and off its middle.
        const CPoint place(area.left + 20 + 7 * row, area.top + 15 + 5 * row);
        ++row;
        m_dlg->SetWindowPos(nullptr, place.x, place.y, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        c.end(*m_dlg);
        m_dlg.reset();
        Open(); // the next start
        EXPECT_EQ(place, WindowRect(*m_dlg).TopLeft());
        m_dlg.reset();
    }
}

struct ModalCase {
    const wchar_t* caption;
    UINT command;
};

class ModalPlacementTest : public MainWindowTest, public testing::WithParamInterface<ModalCase> {
protected:
    CRect OpenModal() {
        return RectOfModal(GetParam().caption,
                           [this] { m_dlg->SendMessage(WM_COMMAND, GetParam().command); });
    }
};

TEST_P(ModalPlacementTest, OpensOverTheMiddleOfTheMainWindowAndInsideTheWorkArea) {
    Open();
    // As in the program, whose application object knows its main window.
    CWnd* previousMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = m_dlg.get();
    CRect area = WorkAreaOf(*m_dlg);
    CRect main = WindowRect(*m_dlg);
    // Somewhere off the middle, well inside the work area.
    m_dlg->SetWindowPos(nullptr, area.left + 300, area.top + 250, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect shown = OpenModal();
    ExpectCentredOn(WindowRect(*m_dlg), shown);
    ExpectInside(area, shown);

    // Near the bottom right corner the middle of the main window would push it off the work
    // area; it stays inside instead.
    m_dlg->SetWindowPos(nullptr, area.right - main.Width() / 2, area.bottom - main.Height() / 3, 0,
                        0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    shown = OpenModal();
    ExpectInside(area, shown);
    EXPECT_EQ(area.right, shown.right);
    EXPECT_EQ(area.bottom, shown.bottom);
    AfxGetApp()->m_pMainWnd = previousMain;
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalPlacementTest,
                         testing::Values(ModalCase{L"Timer Settings", IDC_BTN_TIMER_SETTINGS},
                                         ModalCase{L"About Vantora", ID_MENU_ABOUT}),
                         [](const testing::TestParamInfo<ModalCase>& info) {
                             return info.param.command == ID_MENU_ABOUT ? "AboutBox" : "Sheet";
                         });
} // namespace
