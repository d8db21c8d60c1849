/*
 * Tests the hook that takes over the system's popup menu windows of class "#32768". Real popups
 * are opened over a topmost window of one known colour, and while each is shown the tests read
 * screen pixels and inspect its MenuWindowRecord. The fixture sets a classic grey menu colour and
 * builds a four-item popup with a separator, converted to owner-drawn items. TrackWhileShown
 * drives the modal menu loop through CModalDriver steps, runs a check once the popup has painted,
 * and closes it with EndMenu. Some tests create "#32768" windows directly, which lets them move,
 * resize or print the window without a menu loop.
 */
#include "MenuTestSupport.h"

#include "framework/DC.h"
#include "framework/Wnd.h"
#include "menu/CustomDrawMenu.h"
#include "menu/MenuDrawStyle.h"
#include "menu/MenuEnvironment.h"
#include "menu/MenuWindowHook.h"
#include "menu/MenuWindowRecord.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// A colour far from the menu colours, so that the shadow's darkening of the screen below can be
// computed from it.
constexpr COLORREF kUnderColor = RGB(200, 100, 50);
constexpr COLORREF kClassicMenu = RGB(212, 208, 200);

// A window of one known colour for popups to open over, which routes its menus' measuring.
class CUnderWindow : public CWnd {
public:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        switch (message) {
        case WM_ERASEBKGND: {
            CDC dc(reinterpret_cast<HDC>(wParam));
            CRect client;
            GetClientRect(&client);
            dc.FillSolidRect(&client, kUnderColor);
            *pResult = 1;
            return TRUE;
        }
        case WM_MEASUREITEM:
            *pResult = RouteMeasureItem(this, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
            return TRUE;
        default:
            return CWnd::OnWndMsg(message, wParam, lParam, pResult);
        }
    }
};

COLORREF ScreenPixel(int x, int y) {
    // Reads the screen itself, so the popup must be painted and on top when this is called.
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return color;
}

void SetMenuColor(COLORREF color) {
    INT element = COLOR_MENU;
    SetSysColors(1, &element, &color);
}

class MenuWindowHookTest : public testing::Test {
protected:
    void SetUp() override {
        m_originalMenu = GetSysColor(COLOR_MENU);
        SetMenuColor(kClassicMenu);
        // Topmost and visible at 50, 50, sized 600 x 500, so that the popup opened at 150, 120
        // lies over it.
        ASSERT_TRUE(m_under.CreateEx(WS_EX_TOPMOST, nullptr, L"under", WS_POPUP | WS_VISIBLE, 50,
                                     50, 600, 500, nullptr, nullptr));
        m_under.UpdateWindow();
        // Lets the window paint its colour before any popup covers it.
        PumpMessages();
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 100, L"&First command");
        AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(popup, MF_STRING, 101, L"&Second command\tCtrl+S");
        AppendMenuW(popup, MF_STRING, 102, L"&Third");
        m_menu.Attach(popup);
        m_menu.ConvertItems();
    }
    void TearDown() override {
        m_menu.DestroyOwnerDrawnMenu();
        m_under.DestroyWindow();
        SetMenuColor(m_originalMenu);
    }

    // Opens the popup over the window, runs the check once its window shows, and closes it.
    void TrackWhileShown(CMenu& menu, std::function<void(HWND)> check) {
        CModalDriver driver(8000);
        ULONGLONG seen = 0;
        // Waits until the menu window has been seen for more than 300 ms, counted from the first
        // time it is found.
        driver.Then([&] {
            if (!FindThreadWindow(L"#32768", nullptr))
                return false;
            if (!seen)
                seen = GetTickCount64();
            return GetTickCount64() - seen > 300;
        });
        driver.Then([&] {
            HWND window = FindThreadWindow(L"#32768", nullptr);
            if (!window)
                return false;
            // Let the popup paint before it is looked at.
            ::UpdateWindow(window);
            GdiFlush();
            m_window = window;
            check(window);
            // Closes the menu so that TrackPopupMenu returns.
            EndMenu();
            return true;
        });
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, 150, 120, m_under);
        EXPECT_TRUE(driver.Finished());
    }

    CUnderWindow m_under;
    CCustomDrawMenu m_menu;
    HWND m_window = nullptr;
    COLORREF m_originalMenu = 0;
};
} // namespace

TEST_F(MenuWindowHookTest, HookIsInstalledAtStartUp) {
    EXPECT_TRUE(IsMenuHookInstalled());
}

TEST_F(MenuWindowHookTest, PopupWindowIsSubclassedWhileShownAndReleasedAfter) {
    CErrorRecorder errors;
    PreparePopup(m_under, &m_menu);
    bool checked = false;
    // While shown, the window must hold a record of this menu, the old window procedure in a
    // property whose atom exists, MenuWindowProc as its procedure, no WS_BORDER, and no popup left
    // pending.
    TrackWhileShown(m_menu, [&](HWND window) {
        MenuWindowRecord* record = FindMenuWindowRecord(window);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(m_menu.GetSafeHmenu(), record->m_hMenu);
        EXPECT_TRUE(record->m_bCustomBorder);
        EXPECT_TRUE(record->m_bFramePainted);
        EXPECT_TRUE(record->m_dwFlags & MenuWindowRecord::kStylesChanged);
        EXPECT_NE(nullptr, GetPropW(window, L"OldMenuProc"));
        EXPECT_NE(0, GlobalFindAtomW(L"OldMenuProc"));
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(MenuWindowProc),
                  GetWindowLongPtrW(window, GWLP_WNDPROC));
        EXPECT_EQ(nullptr, GetPendingPopup());
        EXPECT_FALSE(GetWindowLongPtrW(window, GWL_STYLE) & WS_BORDER);
        checked = true;
    });
    EXPECT_TRUE(checked);
    // After closing, every record, the property and its atom are gone.
    EXPECT_EQ(0, GetMenuWindowCount());
    // The window handle may no longer exist once the menu has closed.
    if (IsWindow(m_window)) {
        EXPECT_EQ(nullptr, GetPropW(m_window, L"OldMenuProc"));
    }
    EXPECT_EQ(0, GlobalFindAtomW(L"OldMenuProc"));
    // Any reported error fails the test and prints what was recorded.
    EXPECT_EQ(0, CErrorRecorder::s_count) << CErrorRecorder::s_texts.GetString();
}

TEST_F(MenuWindowHookTest, FrameAndOwnShadowWithTheSystemShadowOff) {
    // With the system shadow on, the frame takes another layout; see the test at 671.
    ASSERT_FALSE(IsSystemMenuShadowOn()) << "this check needs the system menu shadow off";
    PreparePopup(m_under, &m_menu);
    COLORREF back = GetMenuBackgroundColor(m_menu);
    COLORREF window = GetSysColor(COLOR_WINDOW);
    COLORREF dark = DarkenColor(128, back);
    COLORREF light = Blend86(window, back);
    COLORREF column = Blend86(back, window);
    TrackWhileShown(m_menu, [&](HWND popup) {
        CRect rect;
        GetWindowRect(popup, &rect);
        CRect client;
        GetClientRect(popup, &client);
        int w = rect.Width();
        int h = rect.Height();
        // The system's frame is replaced: 2 pixels of ours on the top left, 5 and 6 with the
        // shadow on the right and at the bottom.
        EXPECT_EQ(w - 7, client.Width());
        EXPECT_EQ(h - 8, client.Height());
        auto at = [&](int x, int y) { return ScreenPixel(rect.left + x, rect.top + y); };
        // The dark outer line runs at x = 0 and y = 0, and at w - 5 and h - 5, just inside the 4
        // shadow columns and rows.
        EXPECT_EQ(dark, at(0, h / 2));
        EXPECT_EQ(dark, at(w / 2, 0));
        EXPECT_EQ(dark, at(w - 5, h / 2));
        EXPECT_EQ(dark, at(w / 2, h - 5));
        EXPECT_EQ(column, at(1, h / 2));
        EXPECT_EQ(light, at(w / 2, 1));
        // (The light line's right and bottom edges lie in the last client column and row,
        // which the system's own client painting may cover.)
        // The shadow darkens what the popup covers, most next to the window.
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(kUnderColor, at(w - k, 2));
            EXPECT_EQ(DarkenColor(6 * k * 2, kUnderColor), at(w - k, 5));
            EXPECT_EQ(DarkenColor(30 * k, kUnderColor), at(w - k, h / 2));
            EXPECT_EQ(DarkenColor(30 * k, kUnderColor), at(w / 2, h - k));
            EXPECT_EQ(kUnderColor, at(2, h - k));
        }
        // Writes a file only when VANTORA_SCREENSHOT_DIR is set.
        SaveScreenshot(L"popup-frame");
    });
}

TEST_F(MenuWindowHookTest, PopupsThatAreNotOursGetTheFrameButKeepSystemItems) {
    CMenu plain;
    plain.Attach(CreatePopupMenu());
    plain.AppendMenu(MF_STRING, 1, L"&Minimise");
    plain.AppendMenu(MF_STRING, 2, L"&Restore");
    // A popup that is not ours still gets the dark frame, taken from the grey set in SetUp.
    COLORREF dark = DarkenColor(128, GetSysColor(COLOR_MENU));
    TrackWhileShown(plain, [&](HWND popup) {
        MenuWindowRecord* record = FindMenuWindowRecord(popup);
        ASSERT_NE(nullptr, record);
        // A null menu handle marks a record for a popup that is not ours.
        EXPECT_EQ(nullptr, record->m_hMenu);
        CRect rect;
        GetWindowRect(popup, &rect);
        EXPECT_EQ(dark, ScreenPixel(rect.left, rect.top + rect.Height() / 2));
    });
    EXPECT_EQ(0, GetMenuWindowCount());
}

TEST_F(MenuWindowHookTest, OnlyWindowsOfTheMenuClassAreTaken) {
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // A window of another class gets no record and no property.
    EXPECT_FALSE(SubclassMenuWindow(other, FALSE));
    EXPECT_EQ(nullptr, FindMenuWindowRecord(other));
    EXPECT_EQ(nullptr, GetPropW(other, L"OldMenuProc"));
    other.DestroyWindow();
}

TEST_F(MenuWindowHookTest, MovedMenuWindowKeepsItsRecordAndMovedAndResizedOneIsReleased) {
    // Created directly, with this menu's handle as the creation parameter, so that the hook takes
    // the window at creation.
    HWND window = CreateWindowExW(0, L"#32768", nullptr, WS_POPUP, 0, 0, 0, 0, m_under, nullptr,
                                  nullptr, m_menu.GetSafeHmenu());
    ASSERT_NE(nullptr, window);
    MenuWindowRecord* record = FindMenuWindowRecord(window);
    ASSERT_NE(nullptr, record);
    EXPECT_NE(nullptr, GetPropW(window, L"OldMenuProc"));

    SetWindowPos(window, nullptr, 100, 100, 80, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    // Asked for 100, 100, the record keeps 100, 99.
    EXPECT_EQ(CPoint(100, 99), record->m_ptPosition); // one up, over the bar item's edge
    HDC dc = GetWindowDC(window);
    CMenuDrawStyle::GetActiveStyle()->CaptureBackground(window, dc);
    ReleaseDC(window, dc);
    EXPECT_NE(nullptr, record->m_bmpBackground.GetSafeHandle());

    // A move without a size change keeps the record but drops the captured background.
    SetWindowPos(window, nullptr, 120, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(record, FindMenuWindowRecord(window));
    EXPECT_EQ(CPoint(120, 129), record->m_ptPosition);
    EXPECT_EQ(nullptr, record->m_bmpBackground.GetSafeHandle());

    // Moving and resizing together releases the record and restores the window.
    SetWindowPos(window, nullptr, 10, 10, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(nullptr, FindMenuWindowRecord(window));
    EXPECT_EQ(nullptr, GetPropW(window, L"OldMenuProc"));
    DestroyWindow(window);
    EXPECT_EQ(0, GetMenuWindowCount());
}

TEST_F(MenuWindowHookTest, WithTheSystemShadowOnTheFrameIsTheWholeWindowAndNoShadowIsPainted) {
    BOOL original = FALSE;
    // The current setting is saved so that it can be put back at the end.
    SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &original, 0);
    if (!SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<void*>(TRUE), 0) ||
        !IsSystemMenuShadowOn())
        GTEST_SKIP() << "the system menu shadow cannot be switched on here";
    PreparePopup(m_under, &m_menu);
    COLORREF back = GetMenuBackgroundColor(m_menu);
    COLORREF dark = DarkenColor(128, back);
    COLORREF column = Blend86(back, GetSysColor(COLOR_WINDOW));
    TrackWhileShown(m_menu, [&](HWND popup) {
        CRect rect;
        GetWindowRect(popup, &rect);
        CRect client;
        GetClientRect(popup, &client);
        int w = rect.Width();
        int h = rect.Height();
        // With the system shadow on, the frame is 2 pixels on every side: w - 4 and h - 4.
        EXPECT_EQ(w - 4, client.Width());
        EXPECT_EQ(h - 4, client.Height());
        auto at = [&](int x, int y) { return ScreenPixel(rect.left + x, rect.top + y); };
        EXPECT_EQ(dark, at(0, h / 2));
        EXPECT_EQ(dark, at(w - 1, h / 2));
        EXPECT_EQ(dark, at(w / 2, h - 1));
        EXPECT_EQ(column, at(1, h / 2));
        // Nothing of the window below is darkened beside the popup.
        EXPECT_EQ(kUnderColor, ScreenPixel(rect.right, rect.top + h / 2));
        EXPECT_EQ(kUnderColor, ScreenPixel(rect.left + w / 2, rect.bottom));
    });
    SystemParametersInfoW(SPI_SETDROPSHADOW, 0,
                          reinterpret_cast<void*>(static_cast<INT_PTR>(original)), 0);
}

TEST_F(MenuWindowHookTest, PrintingTheWindowPrintsOurFrame) {
    ASSERT_FALSE(IsSystemMenuShadowOn());
    // Names this menu as pending before its window is created.
    SetPendingPopup(m_menu);
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"#32768", nullptr, WS_POPUP, 0, 0, 0, 0,
                                  m_under, nullptr, nullptr, m_menu.GetSafeHmenu());
    ASSERT_NE(nullptr, window);
    SetWindowPos(window, nullptr, 300, 300, 120, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rect;
    GetWindowRect(window, &rect);
    // An odd fill, so pixels that WM_PRINT does not reach stay recognisable.
    CDibSurface printed(rect.Width(), rect.Height(), RGB(1, 2, 3));
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(printed.dc()),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    COLORREF back = GetMenuBackgroundColor(m_menu);
    // x = 0 is the dark outer line, x = 1 the column, and y = 1 the light line.
    EXPECT_EQ(DarkenColor(128, back), printed.Pixel(0, rect.Height() / 2));
    EXPECT_EQ(Blend86(back, GetSysColor(COLOR_WINDOW)), printed.Pixel(1, rect.Height() / 2));
    EXPECT_EQ(Blend86(GetSysColor(COLOR_WINDOW), back), printed.Pixel(rect.Width() / 2, 1));
    MenuWindowRecord* record = FindMenuWindowRecord(window);
    ASSERT_NE(nullptr, record);
    // The printing flag is cleared once WM_PRINT has returned.
    EXPECT_FALSE(record->m_dwFlags & MenuWindowRecord::kPrinting);
    DestroyWindow(window);
    EXPECT_EQ(0, GetMenuWindowCount());
}

TEST_F(MenuWindowHookTest, HighContrastFrameIsOneButtonTextLineWithoutShadow) {
    ASSERT_FALSE(IsSystemMenuShadowOn());
    SetHighContrastFlag(TRUE);
    PreparePopup(m_under, &m_menu);
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    TrackWhileShown(m_menu, [&](HWND popup) {
        CRect rect;
        GetWindowRect(popup, &rect);
        int w = rect.Width();
        int h = rect.Height();
        auto at = [&](int x, int y) { return ScreenPixel(rect.left + x, rect.top + y); };
        // In high contrast there is one line in the button text colour, at x = 0, w - 5 and h - 5;
        // x = 1 is already inside.
        EXPECT_EQ(text, at(0, h / 2));
        EXPECT_EQ(text, at(w - 5, h / 2));
        EXPECT_EQ(text, at(w / 2, h - 5));
        EXPECT_NE(text, at(1, h / 2));
        // The popup's last columns show what lies below, undarkened.
        EXPECT_EQ(kUnderColor, at(w - 1, h / 2));
        EXPECT_EQ(kUnderColor, at(w / 2, h - 1));
    });
    // Reached even when a check in the lambda fails, since a fatal assertion there only leaves the
    // lambda.
    SetHighContrastFlag(FALSE);
}
