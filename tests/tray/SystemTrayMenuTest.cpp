// The shell's callbacks through the icon's real window: the popup menu of the icon's id with
// its default item, the double-click that runs the default command, and the callbacks that
// are ignored.
#include "support/TestApp.h"
#include "tray/TrayTestSupport.h"

#include "framework/Menu.h"
#include "tray/TrayTestResource.h"

#include <gtest/gtest.h>

namespace {
// The tray's callback message. Tests send it themselves, with the icon id in wParam and the mouse
// message in lParam, as the shell would.
constexpr UINT kCallbackMessage = WM_APP + 10;
// Used as an icon id that has no menu, so the menu lookup fails.
constexpr UINT kNoSuchMenu = 4242;

// Keeps what the tray hands to PrepareMenu.
class PreparingTray : public CSystemTray {
public:
    // Records each call, the handle of the menu it was given and that menu's default command at
    // that moment. With flags 0 and FALSE, GetDefaultItem returns a command id, or -1 when there
    // is no default.
    void PrepareMenu(CMenu* pMenu) override {
        ++prepared;
        preparedMenu = pMenu->GetSafeHmenu();
        preparedDefault = pMenu->GetDefaultItem(0, FALSE);
    }
    int prepared = 0;
    HMENU preparedMenu = nullptr;
    // Starts at -1, the no-default value, so a test can tell an unrun PrepareMenu from a default
    // of 0.
    UINT preparedDefault = static_cast<UINT>(-1);
};

class SystemTrayMenuTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.Create());
        // The icon id passed here also selects the menu resource whose items the tests expect.
        ASSERT_TRUE(tray.Create(nullptr, kCallbackMessage, L"Vantora",
                                ::LoadIconW(nullptr, IDI_APPLICATION), IDR_TEST_TRAYMENU, TRUE,
                                L" ", L" ", NIIF_INFO, 15));
        tray.SetNotifyTarget(&target);
        // Pumps and clears so that messages caused by creating the tray are not counted by any
        // test.
        PumpMessages();
        target.messages.clear();
    }

    // Sends the callback synchronously, so the value the tray's handler returns comes back to the
    // test. The id defaults to the icon's own id, which is also the id of the menu it loads.
    LRESULT Callback(UINT mouseMessage, WPARAM id = IDR_TEST_TRAYMENU) {
        return tray.SendMessage(kCallbackMessage, id, mouseMessage);
    }

    // Members are destroyed in reverse order, so this recorder outlives both the tray and the
    // target window.
    ShellRecorder shell; // no test here touches the real notification area
    TargetWindow target;
    // Declared after the target, so the tray is destroyed before the window it sends commands to.
    PreparingTray tray;
};
} // namespace

TEST_F(SystemTrayMenuTest, ADoubleClickPostsTheDefaultCommand) {
    struct Case {
        const char* name;
        bool set;
        UINT item;
        BOOL byPosition;
        UINT command;
    };
    // The cases share one tray and run in order, so each default stays set for the next case. The
    // first case depends on no default having been set and expects position 0. Position 3 is About
    // because the separator at position 2 counts as an item.
    const Case cases[] = {
        {"before any default is set: the first item", false, 0, TRUE, ID_TEST_MINIMISE},
        {"by command: Restore", true, ID_TEST_RESTORE, FALSE, ID_TEST_RESTORE},
        {"by command: Minimise", true, ID_TEST_MINIMISE, FALSE, ID_TEST_MINIMISE},
        {"by position: the fourth item", true, 3, TRUE, ID_TEST_ABOUT},
        {"by position: back to the first", true, 0, TRUE, ID_TEST_MINIMISE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.set) {
            EXPECT_TRUE(tray.SetDefaultMenuItem(c.item, c.byPosition));
        }
        target.messages.clear();

        // The handler returns 1 when it has acted on the callback for this icon.
        EXPECT_EQ(1, Callback(WM_LBUTTONDBLCLK));
        // The command is posted, not sent, so it only shows up after pumping.
        PumpMessages();

        EXPECT_EQ(std::vector<UINT>{c.command}, target.Commands());
        ASSERT_EQ(1u, target.messages.size());
        // A zero lParam and a zero high word of wParam make it a WM_COMMAND as a menu sends it.
        EXPECT_EQ(0, target.messages[0].lParam);
        EXPECT_EQ(0u, HIWORD(target.messages[0].wParam));
        // Nothing resets the counter in this test, so any PrepareMenu call during the loop would
        // show up here.
        EXPECT_EQ(0, tray.prepared); // no menu is shown for a double-click
    }
}

TEST_F(SystemTrayMenuTest, ARightButtonReleaseShowsTheMenuAtTheCursorWithTheDefaultItem) {
    struct Case {
        const char* name;
        bool set;
        UINT item;
        BOOL byPosition;
        UINT boldCommand;
    };
    const Case cases[] = {
        {"before any default is set", false, 0, TRUE, ID_TEST_MINIMISE},
        {"after a minimise", true, ID_TEST_RESTORE, FALSE, ID_TEST_RESTORE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.set)
            tray.SetDefaultMenuItem(c.item, c.byPosition);
        // The position is read back so the check compares against where the cursor really is, not
        // the requested point.
        ASSERT_TRUE(::SetCursorPos(400, 300));
        POINT cursor{};
        ::GetCursorPos(&cursor);
        target.messages.clear();
        tray.prepared = 0;

        LRESULT result = 0;
        // The popup's modal loop runs inside the synchronous callback. What the watcher saw is
        // copied out before it is destroyed.
        PopupMenuWatcher::Seen seen;
        {
            PopupMenuWatcher watcher;
            result = Callback(WM_RBUTTONUP);
            seen = watcher.seen;
        }
        PumpMessages();

        EXPECT_EQ(1, result);
        ASSERT_TRUE(seen.shown);
        // The separator appears with id 0.
        EXPECT_EQ(
            (std::vector<UINT>{ID_TEST_MINIMISE, ID_TEST_RESTORE, 0, ID_TEST_ABOUT, ID_TEST_EXIT}),
            seen.ids);
        EXPECT_EQ(c.boldCommand, seen.defaultItem);
        // The popup's top-left corner is at the cursor.
        EXPECT_EQ(cursor.x, seen.rect.left);
        EXPECT_EQ(cursor.y, seen.rect.top);
        EXPECT_EQ(1, tray.prepared);
        // PrepareMenu gets the same menu that is then shown, with the default already applied.
        EXPECT_EQ(seen.menu, tray.preparedMenu);
        EXPECT_EQ(c.boldCommand, tray.preparedDefault);
        // The target owns the menu, so its update handlers run, and it is nudged afterwards.
        EXPECT_EQ(1, target.Count(WM_INITMENUPOPUP));
        EXPECT_EQ(1, target.Count(WM_NULL));
        EXPECT_TRUE(target.Commands().empty()); // closed without a choice
        // The loaded menu is destroyed once the popup is gone.
        EXPECT_FALSE(::IsMenu(seen.menu));
    }
}

TEST_F(SystemTrayMenuTest, TheChosenItemReachesTheTargetAsACommand) {
    // The keys given to the watcher select Restore, as the expected command shows, and confirm it.
    PopupMenuWatcher watcher({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(1, Callback(WM_RBUTTONUP));
    PumpMessages();
    ASSERT_TRUE(watcher.seen.shown);
    EXPECT_EQ(std::vector<UINT>{ID_TEST_RESTORE}, target.Commands());
}

TEST_F(SystemTrayMenuTest, OtherCallbacksChangeNothing) {
    struct Case {
        const char* name;
        WPARAM id;
        LPARAM mouse;
        LRESULT result;
    };
    // Callbacks for another icon id return 0. Callbacks for this id that it does not act on return
    // 1, and still show nothing and send nothing.
    const Case cases[] = {
        {"double-click on another icon", IDR_TEST_TRAYMENU + 1, WM_LBUTTONDBLCLK, 0},
        {"right button on another icon", 7, WM_RBUTTONUP, 0},
        {"mouse moving over the icon", IDR_TEST_TRAYMENU, WM_MOUSEMOVE, 1},
        {"left button released", IDR_TEST_TRAYMENU, WM_LBUTTONUP, 1},
        {"right button pressed", IDR_TEST_TRAYMENU, WM_RBUTTONDOWN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.messages.clear();
        LRESULT result = 0;
        PopupMenuWatcher::Seen seen;
        {
            PopupMenuWatcher watcher;
            result = tray.SendMessage(kCallbackMessage, c.id, c.mouse);
            seen = watcher.seen;
        }
        PumpMessages();
        EXPECT_EQ(c.result, result);
        EXPECT_FALSE(seen.shown);
        EXPECT_EQ(0, tray.prepared);
        // Not even the WM_INITMENUPOPUP or WM_NULL of a shown menu reach the target.
        EXPECT_TRUE(target.messages.empty());
    }
}

TEST_F(SystemTrayMenuTest, TheMouseMessageIsTakenFromTheLowWord) {
    // Only the low word is read as the mouse message. The icon id in the high word does not stop
    // the double-click from counting.
    EXPECT_EQ(1, tray.SendMessage(kCallbackMessage, IDR_TEST_TRAYMENU,
                                  MAKELPARAM(WM_LBUTTONDBLCLK, IDR_TEST_TRAYMENU)));
    PumpMessages();
    EXPECT_EQ(std::vector<UINT>{ID_TEST_MINIMISE}, target.Commands());
}

TEST_F(SystemTrayMenuTest, WithoutATargetTheMainWindowGetsTheCommand) {
    // Without a set target, GetNotifyTarget falls back to the application's main window. With both
    // null, the double-click returns 0 and nothing is posted.
    tray.SetNotifyTarget(nullptr);
    CWinApp* app = AfxGetApp();
    ASSERT_EQ(nullptr, app->m_pMainWnd);
    EXPECT_EQ(nullptr, tray.GetNotifyTarget());
    EXPECT_EQ(0, Callback(WM_LBUTTONDBLCLK));

    // The getter finds the main window once it is set, without calling SetNotifyTarget again.
    app->m_pMainWnd = &target;
    EXPECT_EQ(&target, tray.GetNotifyTarget());
    EXPECT_EQ(1, Callback(WM_LBUTTONDBLCLK));
    // Cleared before pumping so later tests see no main window. The command was already posted to
    // the target.
    app->m_pMainWnd = nullptr;
    PumpMessages();
    EXPECT_EQ(std::vector<UINT>{ID_TEST_MINIMISE}, target.Commands());
}

TEST_F(SystemTrayMenuTest, ANotifyTargetIsKept) {
    TargetWindow other;
    ASSERT_TRUE(other.Create(L"Other target"));
    EXPECT_TRUE(tray.SetNotifyTarget(&other));
    EXPECT_EQ(&other, tray.GetNotifyTarget());
    EXPECT_EQ(1, Callback(WM_LBUTTONDBLCLK));
    PumpMessages();
    EXPECT_EQ(std::vector<UINT>{ID_TEST_MINIMISE}, other.Commands());
    EXPECT_TRUE(target.Commands().empty());
}

// There is no fixture because each case needs a tray created with its own icon id.
TEST(SystemTrayMenuMissingTest, WithoutThePopupNothingIsShownButACommandDefaultStillRuns) {
    struct Case {
        const char* name;
        UINT id;
    };
    const Case cases[] = {
        {"no menu of the icon's id", kNoSuchMenu},
        {"a menu without a submenu", IDR_TEST_NOTRAYMENU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRecorder shell;
        TargetWindow target;
        ASSERT_TRUE(target.Create());
        CSystemTray tray;
        ASSERT_TRUE(tray.Create(nullptr, kCallbackMessage, L"Vantora",
                                ::LoadIconW(nullptr, IDI_APPLICATION), c.id));
        tray.SetNotifyTarget(&target);
        PumpMessages();
        target.messages.clear();

        // The unchanged pair needs no menu; a new one is kept although there is none to show.
        EXPECT_TRUE(tray.SetDefaultMenuItem(0, TRUE));
        {
            PopupMenuWatcher watcher;
            EXPECT_EQ(0, tray.SendMessage(kCallbackMessage, c.id, WM_RBUTTONUP));
            EXPECT_FALSE(watcher.seen.shown);
        }
        // A default given by position needs the menu to resolve it to a command. With no menu the
        // call returns 0 and posts nothing.
        EXPECT_EQ(0, tray.SendMessage(kCallbackMessage, c.id, WM_LBUTTONDBLCLK));
        PumpMessages();
        EXPECT_TRUE(target.Commands().empty());

        EXPECT_FALSE(tray.SetDefaultMenuItem(ID_TEST_RESTORE, FALSE));
        // The stored pair is read directly, since SetDefaultMenuItem returned FALSE.
        EXPECT_EQ(static_cast<UINT>(ID_TEST_RESTORE), tray.m_nDefaultItem);
        EXPECT_FALSE(tray.m_bDefaultByPos);
        // A default given by command needs no menu, so it is posted as is.
        EXPECT_EQ(1, tray.SendMessage(kCallbackMessage, c.id, WM_LBUTTONDBLCLK));
        PumpMessages();
        EXPECT_EQ(std::vector<UINT>{ID_TEST_RESTORE}, target.Commands());
    }
}
