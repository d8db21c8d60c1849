// The keyboard's side of the main window and the About box: the Tab key shows where the focus
// is, Alt shows the mnemonics that work, and the About box's links open from the keyboard.
#include "ScreenPicture.h"
#include "app/AboutDlg.h"
#include "app/BuildSettings.h"
#include "app/MainWindowFixture.h"
#include "framework/ShellExecutor.h"
#include "resource.h"
#include "support/ModalDriver.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {
// A key as the modal loop hands it on: first the windows' PreTranslateMessage chain, then the
// dialog's own, which lets the dialog manager act on it.
void PressKey(CDialog& dialog, UINT message, WPARAM key, LPARAM flags = 1) {
    MSG msg{};
    msg.hwnd = GetFocus() ? GetFocus() : dialog.GetSafeHwnd();
    msg.message = message;
    msg.wParam = key;
    msg.lParam = flags;
    if (!CWnd::WalkPreTranslate(&msg) && !dialog.PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    PumpMessages();
}

CRect ScreenRectOf(HWND window) {
    CRect rect;
    GetWindowRect(window, &rect);
    return rect;
}

CRect Bounds(const std::vector<POINT>& points) {
    CRect bounds(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (const POINT& p : points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x + 1);
        bounds.bottom = std::max(bounds.bottom, p.y + 1);
    }
    return bounds;
}

// What the focus rectangle looks like: a dotted outline, every pixel on the border of its
// bounding box and every other pixel of its top edge changed, around the window's text.
void ExpectFocusRectangle(const std::vector<POINT>& changed, const CRect& window) {
    ASSERT_FALSE(changed.empty()) << "no focus rectangle";
    CRect box = Bounds(changed);
    EXPECT_TRUE(window.PtInRect(box.TopLeft()) && box.right <= window.right &&
                box.bottom <= window.bottom)
        << "the rectangle leaves its window";
    EXPECT_GE(box.Width(), 8);
    EXPECT_GE(box.Height(), 8);
    int onTop = 0;
    for (const POINT& p : changed) {
        bool border =
            p.x == box.left || p.x == box.right - 1 || p.y == box.top || p.y == box.bottom - 1;
        EXPECT_TRUE(border) << "changed inside the outline at " << p.x << "," << p.y;
        onTop += p.y == box.top ? 1 : 0;
    }
    EXPECT_NEAR(box.Width() / 2, onTop, 1) << "the top edge is not dotted";
}

// Keeps a picture as a .bmp file in the folder VANTORA_SCREENSHOT_DIR names, when it is set.
void SaveForTheGuide(const CScreenPicture& picture, const wchar_t* name) {
    const wchar_t* folder = _wgetenv(L"VANTORA_SCREENSHOT_DIR");
    if (folder && name) {
        EXPECT_TRUE(picture.Save((std::wstring(folder) + L"\\" + name + L".bmp").c_str()));
    }
}

class KeyboardCuesTest : public MainWindowTest {
protected:
    void OpenShown() {
        Open();
        m_dlg->ShowWindow(SW_SHOW);
        SetForegroundWindow(*m_dlg);
        PumpMessages();
        PaintNow(*m_dlg);
    }
    HWND Item(UINT id) const { return ::GetDlgItem(*m_dlg, static_cast<int>(id)); }
};

// A Tab moves the focus on; the button it left loses its rectangle and the next one gets it.
TEST_F(KeyboardCuesTest, EachTabShowsTheFocusRectangleOnTheButtonThatHasTheFocus) {
    OpenShown();
    const UINT buttons[] = {IDC_BTN_START_STOP, IDC_BTN_RESET, IDC_BTN_TIMER_SETTINGS,
                            IDC_BTN_ALWAYS_ON_TOP, IDC_BTN_DONATE};
    auto isButton = [&](HWND focus) {
        return std::any_of(std::begin(buttons), std::end(buttons),
                           [&](UINT id) { return Item(id) == focus; });
    };
    CRect whole = ScreenRectOf(*m_dlg);
    auto tab = [&] {
        PressKey(*m_dlg, WM_KEYDOWN, VK_TAB);
        PressKey(*m_dlg, WM_KEYUP, VK_TAB, 0xC0000001);
        PaintNow(*m_dlg);
    };
    tab();
    HWND focused = GetFocus();
    ASSERT_TRUE(isButton(focused));
    CScreenPicture before(whole);
    SaveForTheGuide(before, L"focus-main");
    std::set<HWND> visited{focused};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        tab();
        HWND next = GetFocus();
        ASSERT_TRUE(isButton(next)) << "the focus left the buttons";
        ASSERT_NE(focused, next);
        visited.insert(next);
        CScreenPicture after(whole);
        // The button that had the focus loses exactly its rectangle, the new one gains one.
        ExpectFocusRectangle(before.Differences(after, ScreenRectOf(focused)),
                             ScreenRectOf(focused));
        ExpectFocusRectangle(before.Differences(after, ScreenRectOf(next)), ScreenRectOf(next));
        // The other buttons stay as they were.
        for (UINT id : buttons) {
            if (Item(id) != focused && Item(id) != next) {
                EXPECT_TRUE(before.Differences(after, ScreenRectOf(Item(id))).empty()) << id;
            }
        }
        focused = next;
        before = after;
    }
    EXPECT_EQ(4u, visited.size());
}

// Caption-coloured pixels below the letters' baseline under the first letter of the caption,
// left of its end: none of these letters reaches down there, only a mnemonic's underline.
int PixelsUnderTheFirstLetter(const CScreenPicture& picture, HWND button) {
    CRect rect = ScreenRectOf(button);
    HDC dc = GetDC(button);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    wchar_t text[64] = L"";
    GetWindowTextW(button, text, 64);
    const wchar_t* letter = text[0] == L'&' ? text + 1 : text;
    SIZE size{};
    GetTextExtentPoint32W(dc, letter, 1, &size);
    SelectObject(dc, old);
    ReleaseDC(button, dc);
    CRect under(rect.left, rect.top + 2 + metrics.tmAscent, rect.left + 18 + size.cx, rect.bottom);
    return picture.Count(RGB(40, 70, 140), under);
}

TEST_F(KeyboardCuesTest, AltShowsTheMnemonicsThatWorkAndAltSOpensTheSettings) {
    OpenShown();
    CScreenPicture shown(ScreenRectOf(*m_dlg));
    struct Case {
        UINT id;
        bool mnemonic;
    };
    const Case cases[] = {{IDC_BTN_START_STOP, false},
                          {IDC_BTN_RESET, true},
                          {IDC_BTN_TIMER_SETTINGS, true},
                          {IDC_BTN_ALWAYS_ON_TOP, false},
                          {IDC_BTN_DONATE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int underline = PixelsUnderTheFirstLetter(shown, Item(c.id));
        if (c.mnemonic) {
            EXPECT_GE(underline, 3);
        } else {
            EXPECT_EQ(0, underline);
        }
    }

    // And Alt+S does what the underline promises: the settings sheet opens (not the menu).
    bool opened = false;
    CModalDriver driver;
    driver.Then([&] {
        if (FindThreadWindow(L"#32768", nullptr)) {
            EndMenu();
            return true;
        }
        HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
        if (!sheet)
            return false;
        opened = true;
        PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    PressKey(*m_dlg, WM_SYSCHAR, L's', 0x20000001);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(driver.TimedOut());
}

// Enter on a button with the focus presses that button, as on every push button, and a key held
// down presses it once; the window stays. With the focus on the window itself Enter still ends
// it, and Escape ends it wherever the focus is.
TEST_F(KeyboardCuesTest, EnterPressesTheButtonThatHasTheFocus) {
    const auto running = [](CVantoraDlg& dlg) { return dlg.m_countdown.IsRunning(); };
    const auto stopped = [](CVantoraDlg& dlg) { return !dlg.m_countdown.IsRunning(); };
    struct Case {
        const char* what;
        UINT focus; // 0: no control, the key goes to the window itself
        WPARAM key;
        int repeats;
        std::function<bool(CVantoraDlg&)> after; // the countdown, running before the key
        bool ends;
    } cases[] = {
        {"Enter on Start/Stop", IDC_BTN_START_STOP, VK_RETURN, 0, stopped, false},
        {"Enter held down on Start/Stop", IDC_BTN_START_STOP, VK_RETURN, 4, stopped, false},
        {"Enter on Reset", IDC_BTN_RESET, VK_RETURN, 0, stopped, false},
        {"Enter on Always on top", IDC_BTN_ALWAYS_ON_TOP, VK_RETURN, 0,
         [](CVantoraDlg& dlg) { return !(dlg.GetExStyle() & WS_EX_TOPMOST); }, false},
        {"Enter on the window", 0, VK_RETURN, 0, running, true},
        {"Escape on Start/Stop", IDC_BTN_START_STOP, VK_ESCAPE, 0, running, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenShown();
        Click(IDC_BTN_START_STOP);
        ASSERT_TRUE(m_dlg->m_countdown.IsRunning());
        SetFocus(c.focus ? Item(c.focus) : nullptr);
        PressKey(*m_dlg, WM_KEYDOWN, c.key);
        for (int repeat = 0; repeat < c.repeats; ++repeat)
            PressKey(*m_dlg, WM_KEYDOWN, c.key, 0x40000001);
        PressKey(*m_dlg, WM_KEYUP, c.key, 0xC0000001);
        EXPECT_TRUE(c.after(*m_dlg));
        // Ended, the modeless window hides.
        EXPECT_EQ(!c.ends, m_dlg->IsWindowVisible() != FALSE);
        m_dlg.reset();
    }
}

std::vector<std::wstring> s_opened;

HINSTANCE WINAPI RecordOpen(HWND, const wchar_t* verb, const wchar_t* file, const wchar_t*,
                            const wchar_t*, INT) {
    s_opened.push_back(std::wstring(verb ? verb : L"") + L" " + file);
    return reinterpret_cast<HINSTANCE>(33);
}

class AboutKeyboardTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        s_opened.clear();
        m_previous = CShellExecutor::s_pfnShellExecute;
        CShellExecutor::s_pfnShellExecute = RecordOpen;
        ASSERT_TRUE(m_about.Create(IDD_ABOUTBOX, nullptr));
        m_about.ShowWindow(SW_SHOW);
        SetForegroundWindow(m_about);
        PumpMessages();
        PaintNow(m_about);
    }
    void TearDown() override {
        if (m_about.GetSafeHwnd())
            m_about.DestroyWindow();
        CShellExecutor::s_pfnShellExecute = m_previous;
        MainWindowTest::TearDown();
    }
    // Tabs until the window has the focus; false after a whole round without it.
    bool TabTo(HWND window) {
        for (int i = 0; i < 8 && GetFocus() != window; ++i)
            PressKey(m_about, WM_KEYDOWN, VK_TAB);
        return GetFocus() == window;
    }

    CAboutDlg m_about;
    CShellExecutor::ShellExecuteFunction m_previous = nullptr;
};

TEST_F(AboutKeyboardTest, TabReachesBothLinksAndEnterOrSpaceOpensThem) {
    HWND home = m_about.m_lnkHomePage.GetSafeHwnd();
    HWND feedback = m_about.m_lnkFeedback.GetSafeHwnd();
    ASSERT_TRUE(TabTo(home));
    PressKey(m_about, WM_KEYDOWN, VK_RETURN);
    PressKey(m_about, WM_KEYUP, VK_RETURN, 0xC0000001);
    ASSERT_TRUE(m_about.IsWindowVisible()) << "Enter pressed the default button instead";
    ASSERT_TRUE(TabTo(feedback));
    PressKey(m_about, WM_KEYDOWN, VK_SPACE);
    PressKey(m_about, WM_KEYUP, VK_SPACE, 0xC0000001);
    const std::vector<std::wstring> expected = {
        std::wstring(L"open ") + m_about.m_lnkHomePage.GetWindowText().GetString(),
        std::wstring(L"open mailto:") + VANTORA_FEEDBACK_ADDRESS};
    EXPECT_EQ(expected, s_opened);
    EXPECT_TRUE(m_about.IsWindowVisible());
}

// A key held down repeats its WM_KEYDOWN (with the "was down" bit set) until it is let go: the
// link opens once for the press, not once more for every repeat.
TEST_F(AboutKeyboardTest, HoldingEnterOrSpaceOpensTheLinkOnce) {
    constexpr LPARAM kRepeat = 0x40000001;
    for (WPARAM key : {VK_RETURN, VK_SPACE}) {
        s_opened.clear();
        ASSERT_TRUE(TabTo(m_about.m_lnkHomePage.GetSafeHwnd()));
        PressKey(m_about, WM_KEYDOWN, key);
        for (int repeat = 0; repeat < 5; ++repeat)
            PressKey(m_about, WM_KEYDOWN, key, kRepeat);
        PressKey(m_about, WM_KEYUP, key, 0xC0000001);
        EXPECT_EQ(1u, s_opened.size()) << "key " << key;
    }
    EXPECT_TRUE(m_about.IsWindowVisible());
}

TEST_F(AboutKeyboardTest, TheLinkWithTheFocusShowsTheFocusRectangle) {
    HWND home = m_about.m_lnkHomePage.GetSafeHwnd();
    HWND feedback = m_about.m_lnkFeedback.GetSafeHwnd();
    ASSERT_TRUE(TabTo(home));
    PaintNow(m_about);
    CRect whole = ScreenRectOf(m_about);
    CScreenPicture onHome(whole);
    SaveForTheGuide(onHome, L"focus-about");
    ASSERT_TRUE(TabTo(feedback));
    PaintNow(m_about);
    CScreenPicture onFeedback(whole);
    ExpectFocusRectangle(onHome.Differences(onFeedback, ScreenRectOf(home)), ScreenRectOf(home));
    ExpectFocusRectangle(onHome.Differences(onFeedback, ScreenRectOf(feedback)),
                         ScreenRectOf(feedback));
    EXPECT_EQ(onHome.Differences(onFeedback, whole).size(),
              onHome.Differences(onFeedback, ScreenRectOf(home)).size() +
                  onHome.Differences(onFeedback, ScreenRectOf(feedback)).size());
}
} // namespace
