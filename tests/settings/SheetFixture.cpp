/*
 * Gives each settings-sheet test an empty profile and a visible main window registered as the
 * application's main window, and undoes both in reverse at the end. ShowSheet runs the sheet's
 * modal loop while the driver's steps act on it, then checks the driver's state. The functions in
 * user turn each action into mouse, key or control messages sent or posted to the live controls.
 * WaitForPage and Do build the driver's steps: callables that report true once they are done.
 */
#include "SheetFixture.h"

#include "framework/PropertyPage.h"
#include "framework/WinApp.h"

#include "resource.h"

void SheetFixture::SetUp() {
    // Cleared before the window exists, so values left by an earlier test cannot reach this one.
    RegistryProbe::Clear();
    ASSERT_TRUE(m_main.CreateEx(0, nullptr, L"Vantora test main window",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 320, 200, nullptr,
                                nullptr));
    AfxGetApp()->m_pMainWnd = &m_main;
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void SheetFixture::TearDown() {
    // Reset before DestroyWindow so the application never holds a pointer to a destroyed window.
    AfxGetApp()->m_pMainWnd = nullptr;
    m_main.DestroyWindow();
    RegistryProbe::Clear();
}

INT_PTR SheetFixture::ShowSheet(CTimerSettingsPropertySheet& sheet, CModalDriver& driver) {
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_USEHICON;
    sheet.m_psh.hIcon = m_hIcon;
    sheet.EnableStackedTabs(TRUE);
    // DoModal returns only when the sheet closes, so the checks below see how far the driver got.
    INT_PTR result = sheet.DoModal();
    EXPECT_TRUE(driver.Finished()) << "the sheet closed before the test's last step";
    EXPECT_FALSE(driver.TimedOut());
    return result;
}

namespace user {
HWND Page(CTimerSettingsPropertySheet& sheet, int index) {
    CPropertyPage* page = sheet.GetPage(index);
    return page ? page->GetSafeHwnd() : nullptr;
}

HWND Control(CTimerSettingsPropertySheet& sheet, int page, int id) {
    return GetDlgItem(Page(sheet, page), id);
}

namespace {
LPARAM Center(const RECT& rect) {
    return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}
} // namespace

void ClickTab(CTimerSettingsPropertySheet& sheet, int index) {
    HWND tab = PropSheet_GetTabControl(sheet.GetSafeHwnd());
    RECT item{};
    // The rectangle is in the tab control's client coordinates, which mouse messages to it expect;
    // a tab at {10, 0, 70, 20} is clicked at (40, 10).
    TabCtrl_GetItemRect(tab, index, &item);
    SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, Center(item));
    SendMessageW(tab, WM_LBUTTONUP, 0, Center(item));
}

void PickItem(HWND combo, int index) {
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(combo, &info);
    RECT item{};
    SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    SendMessageW(info.hwndList, WM_MOUSEMOVE, 0, Center(item));
    SendMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, Center(item));
    SendMessageW(info.hwndList, WM_LBUTTONUP, 0, Center(item));
}

void SetText(HWND edit, const wchar_t* text) {
    SetWindowTextW(edit, text);
}

void Type(HWND edit, const wchar_t* text) {
    // Key strokes only: the loop's translation makes the characters, as for real keys.
    for (const wchar_t* ch = text; *ch; ++ch) {
        // Only the low byte of VkKeyScanW, the virtual key, is kept and its shift byte dropped, so
        // only lower-case text types as written.
        WPARAM key = *ch == L'\b' ? VK_BACK : static_cast<WPARAM>(VkKeyScanW(*ch) & 0xFF);
        PostMessageW(edit, WM_KEYDOWN, key, 1);
        // The key-up lParam sets the previous-state and transition bits as well as a repeat count
        // of 1.
        PostMessageW(edit, WM_KEYUP, key, 0xC0000001);
    }
}

void ClickUpDown(HWND upDown, bool up) {
    RECT client{};
    GetClientRect(upDown, &client);
    // For a vertical up-down control, a quarter and three quarters of the height hit the up and
    // down halves: 40 pixels high gives y 10 or y 30.
    LPARAM point = MAKELPARAM(client.right / 2, up ? client.bottom / 4 : client.bottom * 3 / 4);
    SendMessageW(upDown, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(upDown, WM_LBUTTONUP, 0, point);
}

void ClickButton(CTimerSettingsPropertySheet& sheet, int id) {
    SendMessageW(GetDlgItem(sheet.GetSafeHwnd(), id), BM_CLICK, 0, 0);
}

void PressEscape(HWND target) {
    PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0xC0000001);
}
} // namespace user

CModalDriver::Step WaitForPage(CTimerSettingsPropertySheet& sheet, int index) {
    // The sheet is captured by reference, so it must outlive the driver's use of this step; the
    // result is true only once the sheet has a window, the page is active and has its own window.
    return [&sheet, index] {
        return sheet.GetSafeHwnd() && sheet.GetActiveIndex() == index &&
               user::Page(sheet, index) != nullptr;
    };
}

CModalDriver::Step Do(std::function<void()> action) {
    return [action] {
        action();
        return true;
    };
}
