// The system menus that the program draws itself show their commands in the states the system
// gives an untouched window's menu: what can be chosen, what is grey, which item is bold.
#include "ScreenPicture.h"
#include "app/AboutDlg.h"
#include "app/MainWindowFixture.h"
#include "resource.h"
#include "support/ModalDriver.h"

#include <functional>

namespace {
struct CommandState {
    bool found = false;
    bool enabled = false;
    bool isDefault = false;
};

struct SystemMenuStates {
    CommandState restore;
    CommandState minimize;
    CommandState close;
    CRect restoreItem; // on screen, while the menu was open
    CScreenPicture* picture = nullptr;
};

// Opens the window's system menu from the keyboard, as Alt+Space does, and runs the check
// while it shows.
void WithSystemMenuOpen(HWND window, const std::function<void(HWND popup)>& check) {
    SetForegroundWindow(window);
    PumpMessages();
    CModalDriver driver(8000);
    ULONGLONG seen = 0;
    driver.Then([&] {
        HWND popup = FindThreadWindow(L"#32768", nullptr);
        if (!popup)
            return false;
        seen = seen ? seen : GetTickCount64();
        if (GetTickCount64() - seen < 300)
            return false; // let it paint
        check(popup);
        EndMenu();
        return true;
    });
    PostMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, L' ');
    ULONGLONG deadline = GetTickCount64() + 10000;
    while (!driver.Finished() && GetTickCount64() < deadline) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
    EXPECT_TRUE(driver.Finished());
    PumpMessages();
}

// The position of a command in an untouched system menu of the same kind of window.
struct Positions {
    int restore = -1;
    int minimize = -1;
    int close = -1;
};

CommandState StateAt(HMENU menu, int position) {
    CommandState state;
    if (position < 0)
        return state;
    UINT flags = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    state.found = flags != static_cast<UINT>(-1);
    state.enabled = !(flags & (MF_GRAYED | MF_DISABLED));
    state.isDefault = GetMenuDefaultItem(menu, TRUE, 0) == static_cast<UINT>(position);
    return state;
}

// Reads the three commands of the window's system menu while it is open, by position.
SystemMenuStates ReadOpenMenu(HWND window, const Positions& at, bool takePicture) {
    SystemMenuStates states;
    WithSystemMenuOpen(window, [&](HWND popup) {
        HMENU menu = GetSystemMenu(window, FALSE);
        states.restore = StateAt(menu, at.restore);
        states.minimize = StateAt(menu, at.minimize);
        states.close = StateAt(menu, at.close);
        // No window named: the system finds the menu's own popup window.
        GetMenuItemRect(nullptr, menu, static_cast<UINT>(at.restore), &states.restoreItem);
        if (takePicture) {
            CRect whole;
            GetWindowRect(popup, &whole);
            states.picture = new CScreenPicture(whole);
        }
    });
    return states;
}

Positions PositionsIn(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    Positions at;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        UINT id = GetMenuItemID(menu, i);
        if (id == SC_RESTORE)
            at.restore = i;
        else if (id == SC_MINIMIZE)
            at.minimize = i;
        else if (id == SC_CLOSE)
            at.close = i;
    }
    return at;
}

void ExpectSame(const CommandState& expected, const CommandState& actual, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(expected.found);
    ASSERT_TRUE(actual.found);
    EXPECT_EQ(expected.enabled, actual.enabled);
    EXPECT_EQ(expected.isDefault, actual.isDefault);
}

struct MenuCase {
    const char* name;
    UINT templateId;
    bool restoreEnabled;
    bool minimizeEnabled;
};

class SystemMenuStatesTest : public MainWindowTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(SystemMenuStatesTest, CommandsShowTheStatesOfAnUntouchedSystemMenu) {
    const MenuCase& c = GetParam();
    // The same template in a plain dialog: its system menu is the system's own.
    CDialog plain;
    ASSERT_TRUE(plain.Create(c.templateId, nullptr));
    plain.ShowWindow(SW_SHOW);
    Positions at = PositionsIn(plain);
    SystemMenuStates reference = ReadOpenMenu(plain, at, false);
    plain.DestroyWindow();

    std::unique_ptr<CAboutDlg> about;
    HWND window = nullptr;
    if (c.templateId == IDD_ABOUTBOX) {
        about = std::make_unique<CAboutDlg>();
        ASSERT_TRUE(about->Create(IDD_ABOUTBOX, nullptr));
        about->ShowWindow(SW_SHOW);
        window = *about;
    } else {
        Open();
        window = *m_dlg;
    }
    SystemMenuStates ours = ReadOpenMenu(window, at, true);
    std::unique_ptr<CScreenPicture> picture(ours.picture);

    ExpectSame(reference.restore, ours.restore, "Restore");
    ExpectSame(reference.minimize, ours.minimize, "Minimize");
    ExpectSame(reference.close, ours.close, "Close");
    // What a person sees on this kind of window.
    EXPECT_EQ(c.restoreEnabled, ours.restore.enabled);
    EXPECT_EQ(c.minimizeEnabled, ours.minimize.enabled);
    EXPECT_TRUE(ours.close.enabled);
    EXPECT_TRUE(ours.close.isDefault);
    // A grey Restore has no pixel of the menu's text colour, text or glyph.
    ASSERT_TRUE(picture);
    ASSERT_FALSE(ours.restoreItem.IsRectEmpty());
    int textPixels = picture->Count(GetSysColor(COLOR_MENUTEXT), ours.restoreItem);
    int greyPixels = picture->Count(GetSysColor(COLOR_GRAYTEXT), ours.restoreItem);
    if (c.restoreEnabled) {
        EXPECT_GT(textPixels, 0);
    } else {
        EXPECT_EQ(0, textPixels);
        EXPECT_GT(greyPixels, 0);
    }
    if (about)
        about->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Windows, SystemMenuStatesTest,
                         testing::Values(MenuCase{"main window", IDD_VANTORA_DIALOG, false, true},
                                         MenuCase{"About box", IDD_ABOUTBOX, false, false}),
                         [](const testing::TestParamInfo<MenuCase>& info) {
                             return info.param.templateId == IDD_ABOUTBOX ? "AboutBox"
                                                                          : "MainWindow";
                         });
} // namespace
