// Where the windows open: the main window in the middle of its monitor's work area, the
// settings sheet and the About box over the middle of the main window, never outside the work
// area.
#include "app/MainWindowFixture.h"
#include "resource.h"
#include "support/ModalDriver.h"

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

using WindowPlacementTest = MainWindowTest;

TEST_F(WindowPlacementTest, MainWindowOpensInTheMiddleOfTheWorkArea) {
    Open();
    ExpectCentredOn(WorkAreaOf(*m_dlg), WindowRect(*m_dlg));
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
