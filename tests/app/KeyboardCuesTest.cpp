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

void ShowCues(HWND dialog, bool show, WORD which) {
    SendMessageW(dialog, WM_CHANGEUISTATE, MAKEWPARAM(show ? UIS_CLEAR : UIS_SET, which), 0);
    PumpMessages();
    PaintNow(dialog);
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
    if (folder && name)
        EXPECT_TRUE(picture.Save((std::wstring(folder) + L"\\" + name + L".bmp").c_str()));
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

TEST_F(KeyboardCuesTest, EachTabShowsTheFocusRectangleOnTheButtonThatHasTheFocus) {
    OpenShown();
    const UINT buttons[] = {IDC_BTN_START_STOP, IDC_BTN_RESET, IDC_BTN_TIMER_SETTINGS,
                            IDC_BTN_ALWAYS_ON_TOP, IDC_BTN_DONATE};
    std::set<HWND> visited;
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        PressKey(*m_dlg, WM_KEYDOWN, VK_TAB);
        PressKey(*m_dlg, WM_KEYUP, VK_TAB, 0xC0000001);
        PaintNow(*m_dlg);
        HWND focus = GetFocus();
        ASSERT_TRUE(std::any_of(std::begin(buttons), std::end(buttons), [&](UINT id) {
            return Item(id) == focus;
        })) << "the focus left the buttons";
        visited.insert(focus);
        CRect whole = ScreenRectOf(*m_dlg);
        CScreenPicture shown(whole);
        SaveForTheGuide(shown, tab == 0 ? L"focus-start" : nullptr);
        // The same window with the cues off, as a mouse user sees it.
        ShowCues(*m_dlg, false, UISF_HIDEFOCUS);
        CScreenPicture hidden(whole);
        ShowCues(*m_dlg, true, UISF_HIDEFOCUS);

        ExpectFocusRectangle(shown.Differences(hidden, ScreenRectOf(focus)), ScreenRectOf(focus));
        // Nothing else changes.
        EXPECT_EQ(shown.Differences(hidden, whole).size(),
                  shown.Differences(hidden, ScreenRectOf(focus)).size());
    }
    EXPECT_EQ(3u, visited.size());
}

TEST_F(KeyboardCuesTest, AltShowsTheMnemonicsThatWorkAndAltSOpensTheSettings) {
    OpenShown();
    CRect whole = ScreenRectOf(*m_dlg);
    ShowCues(*m_dlg, false, UISF_HIDEACCEL | UISF_HIDEFOCUS);
    CScreenPicture hidden(whole);
    // Alt alone shows the mnemonics.
    PressKey(*m_dlg, WM_SYSKEYDOWN, VK_MENU, 0x20000001);
    PressKey(*m_dlg, WM_SYSKEYUP, VK_MENU, 0xC0000001);
    ShowCues(*m_dlg, true, UISF_HIDEACCEL);
    ShowCues(*m_dlg, false, UISF_HIDEFOCUS);
    CScreenPicture shown(whole);

    struct Case {
        UINT id;
        bool mnemonic;
    };
    const Case cases[] = {{IDC_BTN_START_STOP, false},
                          {IDC_BTN_RESET, true},
                          {IDC_BTN_TIMER_SETTINGS, true},
                          {IDC_BTN_ALWAYS_ON_TOP, false},
                          {IDC_BTN_DONATE, true}};
    size_t inButtons = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRect button = ScreenRectOf(Item(c.id));
        std::vector<POINT> changed = shown.Differences(hidden, button);
        inButtons += changed.size();
        if (!c.mnemonic) {
            EXPECT_TRUE(changed.empty());
            continue;
        }
        // A short line in the caption colour under the first letter, after the icon.
        ASSERT_FALSE(changed.empty()) << "no mnemonic shown";
        CRect line = Bounds(changed);
        EXPECT_LE(line.Height(), 2);
        EXPECT_GE(line.Width(), 3);
        EXPECT_LE(line.Width(), 12);
        EXPECT_GE(line.left, button.left + 16);
        EXPECT_LE(line.left, button.left + 20);
        for (const POINT& p : changed)
            EXPECT_EQ(RGB(40, 70, 140), shown.Pixel(p.x, p.y));
    }
    EXPECT_EQ(shown.Differences(hidden, whole).size(), inButtons);

    // And Alt+S does what the underline promises: the settings sheet opens.
    bool opened = false;
    CModalDriver driver;
    driver.Then([&] {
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

TEST_F(AboutKeyboardTest, TheLinkWithTheFocusShowsTheFocusRectangle) {
    HWND home = m_about.m_lnkHomePage.GetSafeHwnd();
    ASSERT_TRUE(TabTo(home));
    PaintNow(m_about);
    CRect whole = ScreenRectOf(m_about);
    CScreenPicture shown(whole);
    ShowCues(m_about, false, UISF_HIDEFOCUS);
    CScreenPicture hidden(whole);
    ExpectFocusRectangle(shown.Differences(hidden, ScreenRectOf(home)), ScreenRectOf(home));
    EXPECT_EQ(shown.Differences(hidden, whole).size(),
              shown.Differences(hidden, ScreenRectOf(home)).size());

    SaveForTheGuide(shown, L"focus-about");
}
} // namespace
