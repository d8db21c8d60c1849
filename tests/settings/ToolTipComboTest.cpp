// The item and text popups of the combo box: when they show, where, how they hide, and the one
// popup window that all instances share.
#include "ComboHost.h"

#include "framework/DC.h"
#include "framework/SelectObject.h"

#include <cstddef>

namespace {
using Tip = CToolTipComboBox;

const wchar_t kLongText[] = L"A notification text far too long for the box";
const wchar_t kShortText[] = L"Tea";

// The size of a text in the popup's font, measured here independently of the code under test.
CSize StatusFontTextSize(const wchar_t* text) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    CFont font;
    font.CreateFontIndirect(&metrics.lfStatusFont);
    HDC screen = GetDC(nullptr);
    CRect rect;
    {
        CSelectObject selected(screen, font.GetSafeHandle());
        DrawTextW(screen, text, -1, &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    }
    ReleaseDC(nullptr, screen);
    return rect.Size();
}

CRect ScreenRect(HWND hWnd) {
    CRect rect;
    GetWindowRect(hWnd, &rect);
    return rect;
}

LPARAM Point(int x, int y) {
    return MAKELPARAM(x, y);
}

class ToolTipComboTest : public ComboHostFixture {
protected:
    void SetUp() override {
        ComboHostFixture::SetUp();
        m_combo.AddString(kShortText);
        m_combo.AddString(kLongText);
        m_list = m_combo.m_cbInfo.hwndList;
        m_edit = m_combo.m_cbInfo.hwndItem;
        Tip::s_nToolTipItem = -1;
        Tip::s_bTrackingMouse = FALSE;
    }

    HWND Popup() const { return Tip::s_wndToolTip.GetSafeHwnd(); }
    bool PopupShown() const { return IsWindowVisible(Popup()) != FALSE; }

    // Drops the list down and moves the mouse over the middle of an item.
    CRect DropAndHover(int index, int dx = 0) {
        m_combo.ShowDropDown(TRUE);
        CRect item;
        SendMessageW(m_list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
        SendMessageW(m_list, WM_MOUSEMOVE, 0,
                     Point(item.CenterPoint().x + dx, item.CenterPoint().y));
        return item;
    }

    HWND m_list = nullptr;
    HWND m_edit = nullptr;
};

TEST_F(ToolTipComboTest, AttachingHooksTheListAndTheEdit) {
    ASSERT_NE(nullptr, m_list);
    ASSERT_NE(nullptr, m_edit);
    EXPECT_EQ(sizeof(COMBOBOXINFO), m_combo.m_cbInfo.cbSize);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&Tip::ListBoxHookProc),
              GetWindowLongPtrW(m_list, GWLP_WNDPROC));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&Tip::EditHookProc),
              GetWindowLongPtrW(m_edit, GWLP_WNDPROC));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&Tip::ToolTipWndProc),
              GetWindowLongPtrW(Popup(), GWLP_WNDPROC));
    EXPECT_TRUE(Tip::s_mapOldWndProc.count(m_list));
    EXPECT_TRUE(Tip::s_mapOldWndProc.count(m_edit));
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(9000u, Tip::s_nToolTipHideDelay);
}

TEST_F(ToolTipComboTest, ItemPopupCoversTheTextTwoPixelsOutsideItsItem) {
    CRect item = DropAndHover(1);
    ASSERT_TRUE(PopupShown());
    CRect itemOnScreen = item;
    MapWindowPoints(m_list, nullptr, reinterpret_cast<POINT*>(&itemOnScreen), 2);
    CSize text = StatusFontTextSize(kLongText);
    CRect popup = ScreenRect(Popup());
    EXPECT_EQ(itemOnScreen.left - 2, popup.left);
    EXPECT_EQ(itemOnScreen.top - 2, popup.top);
    EXPECT_EQ(text.cx + 4, popup.Width());
    EXPECT_EQ(text.cy + 4, popup.Height());
    EXPECT_STREQ(kLongText, Tip::s_wndToolTip.GetWindowText());
    EXPECT_EQ(1, Tip::s_nToolTipItem);
    // Above everything, never active, and the list holds the mouse.
    EXPECT_TRUE(GetWindowLongPtrW(Popup(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(GetWindowLongPtrW(Popup(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_NE(Popup(), GetActiveWindow());
    EXPECT_NE(Popup(), GetFocus());
    EXPECT_EQ(m_list, GetCapture());
    EXPECT_TRUE(m_combo.GetDroppedState());
}

TEST_F(ToolTipComboTest, MovingWithinAnItemLeavesThePopupAndAFittingItemHidesIt) {
    DropAndHover(1);
    ASSERT_TRUE(PopupShown());
    SetWindowPos(Popup(), nullptr, 3, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    DropAndHover(1, 5);
    EXPECT_EQ(CPoint(3, 4), ScreenRect(Popup()).TopLeft()); // not placed again
    DropAndHover(0);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(0, Tip::s_nToolTipItem);
    // The list keeps the dropped state although the hide released the capture.
    EXPECT_TRUE(m_combo.GetDroppedState());
}

TEST_F(ToolTipComboTest, LeavingTheListLetsTheSameItemShowAgainLeavingTheComboDoesNot) {
    DropAndHover(1);
    ASSERT_TRUE(PopupShown());
    // The box's own leave, as the mouse goes down into the open list, is not the list's.
    SendMessageW(m_combo, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(1, Tip::s_nToolTipItem);
    EXPECT_FALSE(Tip::s_bTrackingMouse);
    SendMessageW(m_list, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(-1, Tip::s_nToolTipItem);
    EXPECT_FALSE(Tip::s_bTrackingMouse);
    DropAndHover(1);
    EXPECT_TRUE(PopupShown());
}

// The messages in the order the system sends them when a user points at the box, drops the
// list down and moves onto a long item: the box's leave comes after the list's first move.
TEST_F(ToolTipComboTest, TheFirstHoverAfterTheListDropsDownKeepsItsPopup) {
    SendMessageW(m_combo, WM_MOUSEMOVE, 0, Point(5, 5));
    ASSERT_TRUE(Tip::s_bTrackingMouse);
    DropAndHover(1);
    ASSERT_TRUE(PopupShown());
    SendMessageW(m_combo, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(PopupShown());
    // Resting on the item and moving within it keeps it, and the list now watches for the
    // mouse leaving it.
    DropAndHover(1, 3);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(Tip::s_bTrackingMouse);
}

// With the real pointer resting on a long item: the popup that now lies under the pointer must
// not make the system think the mouse has left the list.
TEST_F(ToolTipComboTest, ThePopupStaysWhileThePointerRestsOnTheItem) {
    m_combo.ShowDropDown(TRUE);
    CRect item;
    SendMessageW(m_list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    CPoint point(item.left + 10, item.CenterPoint().y);
    CPoint onScreen = point;
    ClientToScreen(m_list, &onScreen);
    ASSERT_TRUE(SetCursorPos(onScreen.x, onScreen.y));
    SendMessageW(m_list, WM_MOUSEMOVE, 0, Point(point.x, point.y));
    ASSERT_TRUE(PopupShown());
    ASSERT_TRUE(Tip::s_bTrackingMouse);
    // The system looks for the pointer leaving a few times a second.
    ULONGLONG until = GetTickCount64() + 1000;
    while (GetTickCount64() < until && PopupShown()) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(1, Tip::s_nToolTipItem);
}

TEST_F(ToolTipComboTest, ThePopupGoesWithTheBox) {
    struct Case {
        const char* name;
        bool itemPopup;
    };
    for (const Case& c : {Case{"item", true}, Case{"edit", false}}) {
        SCOPED_TRACE(c.name);
        if (!m_combo.GetSafeHwnd()) {
            ASSERT_TRUE(m_combo.Create(kComboStyle, CRect(10, 10, 170, 200), &m_host, kComboId));
            m_combo.AddString(kLongText);
            m_list = m_combo.m_cbInfo.hwndList;
            m_edit = m_combo.m_cbInfo.hwndItem;
        }
        if (c.itemPopup) {
            DropAndHover(m_combo.GetCount() - 1);
        } else {
            m_combo.SetWindowText(kLongText);
            SendMessageW(m_edit, WM_MOUSEHOVER, 0, Point(2, 2));
        }
        ASSERT_TRUE(PopupShown());
        m_combo.DestroyWindow();
        EXPECT_FALSE(PopupShown());
        EXPECT_TRUE(IsWindow(Popup())); // shared, it stays for the next box
    }
}

TEST_F(ToolTipComboTest, AnItemExactlyAsWideAsItsTextShowsNoPopup) {
    m_combo.ShowDropDown(TRUE);
    CSize text = StatusFontTextSize(kLongText);
    CRect window = ScreenRect(m_list), client;
    GetClientRect(m_list, &client);
    int frame = window.Width() - client.Width();
    const struct {
        int clientWidth;
        bool shown;
    } cases[] = {{text.cx, false}, {text.cx - 1, true}, {text.cx + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clientWidth);
        SetWindowPos(m_list, nullptr, 0, 0, c.clientWidth + frame, window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(m_list, WM_MOUSELEAVE, 0, 0);
        CRect item;
        SendMessageW(m_list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
        ASSERT_EQ(c.clientWidth, item.Width());
        SendMessageW(m_list, WM_MOUSEMOVE, 0, Point(item.left + 2, item.CenterPoint().y));
        EXPECT_EQ(c.shown, PopupShown());
    }
}

TEST_F(ToolTipComboTest, TheHideTimerHidesThePopupAndReleasesTheCapture) {
    DropAndHover(1);
    ASSERT_TRUE(PopupShown());
    ASSERT_EQ(m_list, GetCapture());
    // The showing started the popup's timer 1; we take it over and deliver its tick ourselves.
    EXPECT_TRUE(KillTimer(Popup(), 1));
    EXPECT_TRUE(PopupShown());
    SendMessageW(Popup(), WM_TIMER, 1, 0);
    EXPECT_FALSE(PopupShown());
    EXPECT_NE(m_list, GetCapture());
}

TEST_F(ToolTipComboTest, EditPopupAppearsOnHoverForAWideTextOnly) {
    m_combo.SetWindowText(kShortText);
    SendMessageW(m_edit, WM_MOUSEHOVER, 0, Point(2, 2));
    EXPECT_FALSE(PopupShown());

    m_combo.SetWindowText(kLongText);
    SendMessageW(m_edit, WM_MOUSEMOVE, 0, Point(2, 2));
    EXPECT_TRUE(Tip::s_bTrackingMouse);
    SendMessageW(m_edit, WM_MOUSEHOVER, 0, Point(2, 2));
    ASSERT_TRUE(PopupShown());
    CRect client;
    GetClientRect(m_edit, &client);
    MapWindowPoints(m_edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
    CSize text = StatusFontTextSize(kLongText);
    CRect popup = ScreenRect(Popup());
    EXPECT_EQ(client.left - 2, popup.left);
    EXPECT_EQ(client.top - 2, popup.top);
    EXPECT_EQ(client.Height() + 4, popup.Height());
    EXPECT_EQ(text.cx + 4, popup.Width());
    EXPECT_EQ(m_edit, GetCapture());
    EXPECT_EQ(-1, Tip::s_nToolTipItem);

    // Moving out of the field, which holds the mouse, hides the popup.
    SendMessageW(m_edit, WM_MOUSEMOVE, 0, Point(-5, 2));
    EXPECT_FALSE(PopupShown());
    EXPECT_NE(m_edit, GetCapture());
}

TEST_F(ToolTipComboTest, TheLastInstanceTakesTheSharedPopupWithIt) {
    HWND shared = Popup();
    ASSERT_TRUE(IsWindow(shared));
    {
        CToolTipComboBox second;
        EXPECT_EQ(shared, Popup()); // reused, not made again
    }
    // An instance going destroys the popup; the next one makes a new one.
    EXPECT_FALSE(IsWindow(shared));
    EXPECT_EQ(nullptr, Popup());
    CToolTipComboBox third;
    EXPECT_TRUE(IsWindow(Popup()));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&Tip::ToolTipWndProc),
              GetWindowLongPtrW(Popup(), GWLP_WNDPROC));
}

TEST_F(ToolTipComboTest, ThePopupPaintsItsTextOnTheInfoColourInABlackFrame) {
    DropAndHover(1);
    ASSERT_TRUE(PopupShown());
    UpdateWindow(Popup());
    CRect rect = ScreenRect(Popup());
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(screen, rect.left, rect.top));
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(screen, rect.right - 1, rect.bottom - 1));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), GetPixel(screen, rect.left + 1, rect.top + 1));
    bool hasText = false;
    for (int x = rect.left + 2; x < rect.right - 2 && !hasText; ++x)
        hasText = GetPixel(screen, x, rect.CenterPoint().y) != GetSysColor(COLOR_INFOBK);
    EXPECT_TRUE(hasText);
    ReleaseDC(nullptr, screen);
}
} // namespace
