// What the main window leaves for after its first picture: the menu's icons are built by the
// first message the shown window takes, which paints the window before it builds them.
#include "app/MainWindowFixture.h"
#include "resource.h"

#include <commctrl.h>

#include <functional>

namespace {
// The record of the menu item that carries `command`, or null.
CCustomDrawMenuItemData* MenuRecordOf(CCustomDrawMenu& bar, UINT command) {
    int position = -1;
    CCustomDrawMenu* menu = bar.FindCommand(command, position);
    return menu ? menu->GetRecord(position) : nullptr;
}

BOOL CALLBACK NoteChildWaitingForPaint(HWND child, LPARAM waiting) {
    if (::IsWindowVisible(child) && ::GetUpdateRect(child, nullptr, FALSE))
        ++*reinterpret_cast<int*>(waiting);
    return TRUE;
}

// The window and the visible windows inside it that have a part waiting to be painted.
int WindowsWaitingForPaint(HWND window) {
    int waiting = ::GetUpdateRect(window, nullptr, FALSE) ? 1 : 0;
    ::EnumChildWindows(window, NoteChildWaitingForPaint, reinterpret_cast<LPARAM>(&waiting));
    return waiting;
}

struct TooltipSearch {
    HWND tool;
    HWND found;
};

BOOL CALLBACK MatchTooltipOf(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TooltipSearch*>(param);
    wchar_t className[64] = L"";
    ::GetClassNameW(window, className, 64);
    if (lstrcmpiW(className, TOOLTIPS_CLASSW) != 0)
        return TRUE;
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = search->tool;
    tool.uId = 1;
    if (!::SendMessageW(window, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
        return TRUE;
    search->found = window;
    return FALSE;
}

// The tooltip window of the thread that has a tool for `button`; null when there is none.
HWND TooltipFor(HWND button) {
    TooltipSearch search{button, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), MatchTooltipOf, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Takes the posted messages of the thread one by one, as the message loop does, until `done`
// holds; returns how many it took. Paint and timer messages are left where they are.
int TakePostedMessagesUntil(const std::function<bool()>& done) {
    int taken = 0;
    MSG msg;
    while (!done() && taken < 100 &&
           ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE)) {
        if (msg.message == WM_PAINT || msg.message == WM_TIMER)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        ++taken;
    }
    return taken;
}
} // namespace

class StartupOrderTest : public MainWindowTest {};

TEST_F(StartupOrderTest, MenuIconsComeWithTheFirstMessageAfterTheWindowIsPainted) {
    Open();
    m_dlg->ShowWindow(SW_SHOWNORMAL);
    CCustomDrawMenuItemData* home = MenuRecordOf(m_dlg->m_MenuBar, ID_MENU_HOMEPAGE);
    ASSERT_NE(nullptr, home);
    // Nothing is built while the window is made: it has not painted yet.
    EXPECT_EQ(nullptr, home->m_pIcons);
    ASSERT_GT(WindowsWaitingForPaint(m_dlg->m_hWnd), 0);

    TakePostedMessagesUntil([&] { return home->m_pIcons != nullptr; });
    ASSERT_NE(nullptr, home->m_pIcons);
    // The message that built them painted every part of the window first; no paint message
    // went through a loop on the way.
    EXPECT_EQ(0, WindowsWaitingForPaint(m_dlg->m_hWnd));

    struct Case {
        UINT command;
        int image;
    } cases[] = {{ID_MENU_HOMEPAGE, 3}, {ID_MENU_DONATE, 6}, {ID_MENU_EXIT, 9}};
    for (const Case& c : cases) {
        CCustomDrawMenuItemData* record = MenuRecordOf(m_dlg->m_MenuBar, c.command);
        ASSERT_NE(nullptr, record) << c.command;
        EXPECT_EQ(c.image, record->m_nImage) << c.command;
        EXPECT_EQ(home->m_pIcons, record->m_pIcons) << c.command;
    }
}

TEST_F(StartupOrderTest, ButtonTooltipsWaitForTheMouseAndKeepTheirTexts) {
    Open();
    PumpMessages();
    struct Case {
        CHyperLinkButton* button;
        const wchar_t* tip;
    } cases[] = {{&m_dlg->m_btnAlwaysOnTop, L"Always on top (Enabled)"},
                 {&m_dlg->m_btnHelp, L"Get help (E)"},
                 {&m_dlg->m_btnReset, L"Reset timer"},
                 {&m_dlg->m_btnTimerSettings, L"Timer settings"}};
    // No button has a tooltip window before the mouse comes to it.
    for (const Case& c : cases) {
        EXPECT_STREQ(c.tip, c.button->GetTooltipText());
        EXPECT_EQ(nullptr, TooltipFor(c.button->m_hWnd)) << c.tip;
    }

    MSG move{m_dlg->m_btnReset.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2), GetTickCount(), {}};
    m_dlg->m_btnReset.PreTranslateMessage(&move);
    HWND tip = TooltipFor(m_dlg->m_btnReset.m_hWnd);
    ASSERT_NE(nullptr, tip);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_dlg->m_btnReset.m_hWnd;
    tool.uId = 1;
    wchar_t text[80] = L"";
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(L"Reset timer", text);
}
