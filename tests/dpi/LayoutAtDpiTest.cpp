// The main window, the About box and the settings sheet at the DPI of the Wine prefix the suite
// runs in (96, 120, 144 or 192: see tests/CMakeLists.txt), looked at from outside: their pixels
// as the window shows them must have every text whole, every button icon at the system's
// small-icon size for that DPI and centred with its caption, and the readouts uncut.
#include "DpiRun.h"
#include "WindowShot.h"

#include "app/AboutDlg.h"
#include "alerts/TimeIsUpWnd.h"
#include "app/VantoraDlg.h"
#include "framework/Dpi.h"
#include "framework/DpiRescaler.h"
#include "framework/SoundPlayer.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TrayIconPicture.h"
#include "timers/NewTimerDlg.h"
#include "timers/TimerWnd.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
RECT ClientPlace(const CWindowShot& shot, HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT windowRect{};
    ::GetWindowRect(::GetAncestor(window, GA_ROOT), &windowRect);
    ::OffsetRect(&client, -windowRect.left, -windowRect.top);
    (void)shot;
    return client;
}

std::string Describe(HWND control) {
    std::string text;
    for (wchar_t c : ShownText(control))
        text += c < 128 ? static_cast<char>(c) : '?';
    return "control " + std::to_string(::GetDlgCtrlID(control)) + " \"" + text + "\"";
}

// A text shows whole when as much ink as its width shows inside its control, and the control
// lies inside its parent: a text cut by its control or by the window's border shows less.
void ExpectTextWhole(const CWindowShot& shot, HWND control) {
    std::wstring text = ShownText(control);
    if (text.empty())
        return;
    HWND parent = ::GetParent(control);
    RECT place = shot.PlaceOf(control);
    RECT inside = ClientPlace(shot, parent);
    RECT visible{};
    ::IntersectRect(&visible, &place, &inside);
    COLORREF background = shot.MostCommon(visible);
    RECT ink = shot.Ink(visible, background);
    std::string what = Describe(control);
    EXPECT_GE(ink.right - ink.left, TextInkWidth(control, text) - 1) << what << ": text cut";
    EXPECT_LE(place.right, inside.right) << what << ": runs past its parent's right border";
    EXPECT_LE(place.bottom, inside.bottom) << what << ": runs past its parent's bottom border";
}

// A check box or radio button shows its text whole beside its box: as much ink as the box and
// the text, none of it at the control's right edge, where a text too long for its control is cut.
int ExpectChoicesWhole(const CWindowShot& shot, HWND dialog) {
    int checked = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = L"";
        ::GetClassNameW(child, className, 16);
        const LONG type = ::GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
        if (lstrcmpiW(className, L"Button") != 0 || !::IsWindowVisible(child) ||
            (type != BS_AUTOCHECKBOX && type != BS_AUTORADIOBUTTON))
            continue;
        const RECT place = shot.PlaceOf(child);
        const RECT ink = shot.Ink(place, shot.MostCommon(place));
        const std::string what = Describe(child);
        EXPECT_GE(ink.right - ink.left, TextInkWidth(child, ShownText(child)))
            << what << ": text cut";
        EXPECT_LT(ink.right, place.right - 1) << what << ": text reaches the right edge";
        const RECT inside = ClientPlace(shot, ::GetParent(child));
        EXPECT_LE(place.right, inside.right) << what << ": runs past its parent's right border";
        EXPECT_LE(place.bottom, inside.bottom) << what << ": runs past its parent's bottom border";
        ++checked;
    }
    return checked;
}

// The Alerts page shows the longest of its lines about the sound file: the chosen file, this
// test program, is no sound.
void StoreAlertSoundThatIsNoWave(CWinApp& app) {
    const wchar_t section[] = L"TimerSettings\\TimerAlertOptions";
    wchar_t self[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    app.WriteProfileInt(section, L"TimerAlertOptions_Sound_Source", 1);
    app.WriteProfileString(section, L"TimerAlertOptions_Sound_FilePath", self);
}

bool IsTextStatic(HWND control) {
    // The readouts are statics that paint segments; their window text is the name a screen
    // reader reads, never drawn.
    const int id = ::GetDlgCtrlID(control);
    if (id == IDC_TIMER_DISPLAY || id == IDC_CLOCK_DISPLAY || id == IDC_TIMERWND_DISPLAY)
        return false;
    wchar_t className[32] = {};
    ::GetClassNameW(control, className, 32);
    if (lstrcmpiW(className, L"Static") != 0 || !::IsWindowVisible(control))
        return false;
    switch (::GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_LEFTNOWORDWRAP:
    case SS_SIMPLE:
        return true;
    default:
        return false;
    }
}

// Every plain text of a dialog (labels, link texts, the date line).
int ExpectStaticsWhole(const CWindowShot& shot, HWND dialog) {
    int checked = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (IsTextStatic(child) && !ShownText(child).empty()) {
            ExpectTextWhole(shot, child);
            ++checked;
        }
    return checked;
}

// A link button shows its icon exactly as the icon's own image of the system's small-icon size
// for `dpi`, at its left edge and centred in its height, and its caption whole beside it,
// centred with it and clear of the button's edges.
void ExpectLinkButton(const CWindowShot& shot, HWND button, UINT iconId, UINT dpi) {
    std::string what = Describe(button);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const int size = Dpi::SmallIconSize(dpi);
    RECT place = shot.PlaceOf(button);
    const int height = place.bottom - place.top;
    const int top = place.top + (height - size) / 2;

    HICON icon = static_cast<HICON>(::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(iconId),
                                                 IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    ASSERT_NE(nullptr, icon);
    std::vector<COLORREF> expected = RenderIcon(icon, size, face);
    ::DestroyIcon(icon);
    int differing = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (shot.At(place.left + x, top + y) != expected[static_cast<size_t>(y) * size + x])
                ++differing;
    EXPECT_EQ(0, differing) << what << ": icon not the " << size << " x " << size
                            << " image centred at the left";

    RECT captionArea{place.left + size, place.top, place.right, place.bottom};
    RECT ink = shot.Ink(captionArea, face);
    EXPECT_GE(ink.right - ink.left, TextInkWidth(button, ShownText(button)) - 1)
        << what << ": caption cut";
    EXPECT_GT(ink.top, place.top) << what << ": caption touches the top edge";
    EXPECT_LT(ink.bottom, place.bottom) << what << ": caption touches the bottom edge";
    EXPECT_LT(ink.right, place.right) << what << ": caption touches the right edge";
    const int inkMiddle = (ink.top + ink.bottom) / 2;
    const int iconMiddle = top + size / 2;
    EXPECT_LE(std::abs(inkMiddle - iconMiddle), Dpi::ScaleTo(dpi, 3))
        << what << ": caption not centred with the icon";
    RECT inside = ClientPlace(shot, ::GetParent(button));
    EXPECT_LE(place.right, inside.right) << what << ": past its parent's border";
    EXPECT_LE(place.bottom, inside.bottom) << what << ": past its parent's border";
}

struct ButtonIcon {
    UINT id;
    UINT icon;
};
const ButtonIcon kMainButtons[] = {{IDC_BTN_START_STOP, IDI_BTN_START},
                                   {IDC_BTN_RESET, IDI_BTN_RESET},
                                   {IDC_BTN_TIMER_SETTINGS, IDI_BTN_SETTINGS},
                                   {IDC_BTN_ALWAYS_ON_TOP, IDI_BTN_TOPMOST_ON},
                                   {IDC_BTN_DONATE, IDI_BTN_DONATE}};
const ButtonIcon kAboutButtons[] = {{IDOK, IDI_BTN_OK},
                                    {IDC_BTN_ABOUT_DONATE, IDI_BTN_ABOUT_DONATE}};

// Saved next to the test executable when a check fails, for a person to look at.
void KeepShotOnFailure(const CWindowShot& shot, const wchar_t* name) {
    if (!testing::Test::HasFailure())
        return;
    shot.SaveBmp(std::wstring(name) + L"-" + std::to_wstring(RunDpi()) + L".bmp");
}

// The keyboard focus moves to a static text, so that no button or link draws its focus rectangle
// round its caption: these checks are about where the captions fall, and the focus cue has tests
// of its own. (Focus given to the dialog itself would go straight back to its first button.)
void TakeFocusOffControls(HWND dialog) {
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = L"";
        ::GetClassNameW(child, className, 16);
        if (_wcsicmp(className, L"Static") == 0) {
            ::SetFocus(child);
            break;
        }
    }
    Repaint(dialog);
}

class MainWindowAtDpi : public testing::Test {
protected:
    void SetUp() override {
        App().DeleteTestRegistryKey();
        CSoundPlayer::s_pfnPlaySound = NoSound;
        CSystemTray::s_pfnShellNotifyIcon = NoTray;
        Reopen();
    }
    // The window made anew, reading the settings stored by then.
    void Reopen() {
        m_dlg = std::make_unique<CVantoraDlg>();
        m_dlg->m_countdownClock = [this] { return m_now; };
        ASSERT_TRUE(m_dlg->Create(IDD_VANTORA_DIALOG));
        TakeFocusOffControls(m_dlg->m_hWnd);
    }
    void TearDown() override {
        m_dlg.reset();
        CSoundPlayer::s_pfnPlaySound = ::PlaySoundW;
        CSystemTray::s_pfnShellNotifyIcon = ::Shell_NotifyIconW;
        App().DeleteTestRegistryKey();
    }
    static CTestApp& App() { return *static_cast<CTestApp*>(AfxGetApp()); }
    HWND Item(UINT id) const { return ::GetDlgItem(m_dlg->m_hWnd, static_cast<int>(id)); }

    std::unique_ptr<CVantoraDlg> m_dlg;
    ULONGLONG m_now = 1000000; // the countdown's clock
};
} // namespace

TEST(DpiOfTheRun, ThePrefixShowsWindowsAtTheRunsDpi) {
    EXPECT_EQ(RunDpi(), Dpi::ForWindow(nullptr));
    EXPECT_EQ(::MulDiv(16, static_cast<int>(RunDpi()), 96), Dpi::SmallIconSize(RunDpi()));
}

TEST_F(MainWindowAtDpi, ButtonsShowSmallIconsCentredWithWholeCaptions) {
    const UINT dpi = Dpi::ForWindow(m_dlg->m_hWnd);
    CWindowShot shot(m_dlg->m_hWnd);
    for (const ButtonIcon& button : kMainButtons)
        ExpectLinkButton(shot, Item(button.id), button.icon, dpi);
    KeepShotOnFailure(shot, L"main-buttons");
}

TEST_F(MainWindowAtDpi, TextsShowWhole) {
    CWindowShot shot(m_dlg->m_hWnd);
    EXPECT_EQ(1, ExpectStaticsWhole(shot, m_dlg->m_hWnd)); // the date line
    KeepShotOnFailure(shot, L"main-texts");
}

// The countdown's hours, minutes and seconds and the clock's time lie inside their readouts:
// no lit segment touches a readout's edge, and the segments fill its height.
void ExpectReadoutsUncut(const CWindowShot& shot, HWND dialog,
                         std::initializer_list<UINT> readouts = {IDC_TIMER_DISPLAY,
                                                                 IDC_CLOCK_DISPLAY}) {
    for (UINT id : readouts) {
        RECT place = shot.PlaceOf(::GetDlgItem(dialog, static_cast<int>(id)));
        RECT inside = ClientPlace(shot, dialog);
        EXPECT_LE(place.right, inside.right) << id;
        EXPECT_LE(place.bottom, inside.bottom) << id;
        // Lit segments are pure green; everything else in the readout is black or dim green.
        RECT lit{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
        for (LONG y = place.top; y < place.bottom; ++y)
            for (LONG x = place.left; x < place.right; ++x)
                if (shot.At(x, y) == RGB(0, 255, 0)) {
                    lit.left = std::min(lit.left, x);
                    lit.top = std::min(lit.top, y);
                    lit.right = std::max(lit.right, x + 1);
                    lit.bottom = std::max(lit.bottom, y + 1);
                }
        ASSERT_NE(LONG_MAX, lit.left) << id << ": nothing lit";
        const int height = place.bottom - place.top;
        EXPECT_GT(lit.top, place.top) << id;
        EXPECT_LT(lit.bottom, place.bottom) << id;
        EXPECT_GE(lit.bottom - lit.top, height * 3 / 4) << id << ": segments not scaled";
        // Eight characters, hours to seconds, end well inside the right edge.
        EXPECT_LT(lit.right, place.right - 1) << id;
    }
}

TEST_F(MainWindowAtDpi, ReadoutsShowTheirDigitsUncut) {
    CWindowShot shot(m_dlg->m_hWnd);
    ExpectReadoutsUncut(shot, m_dlg->m_hWnd);
    KeepShotOnFailure(shot, L"main-readouts");
}

// Counting on after zero, the readout has a minus sign more: its last digit still shows whole,
// however long it counts on (from ten hours on it shows hours and minutes).
TEST_F(MainWindowAtDpi, CountingOnShowsItsLastDigitUncut) {
    App().WriteProfileInt(L"TimerSettings\\TimerAlertOptions", L"TimerAlertOptions_CountOn_Enabled",
                          1);
    App().WriteProfileInt(L"TimerSettings\\TimerRangeOptions",
                          L"TimerRangeOptions_TimerRange_ComboIndex", 1); // "10 seconds"
    constexpr ULONGLONG kHourMs = 3600 * 1000ULL;
    struct Case {
        ULONGLONG sinceZeroMs;
        const wchar_t* shown;
    } cases[] = {
        {88000, L"-0:01:28"},         {10 * kHourMs - 1000, L"-9:59:59"},
        {10 * kHourMs, L"-10:00"},    {999 * kHourMs + 59 * 60000, L"-999:59"},
        {5000 * kHourMs, L"-999:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.shown)));
        Reopen();
        m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_START_STOP, BN_CLICKED), 0);
        for (ULONGLONG step : {10000ULL, c.sinceZeroMs}) {
            m_now += step;
            m_dlg->SendMessage(WM_TIMER, CVantoraDlg::IDT_COUNTDOWN);
        }
        ASSERT_STREQ(c.shown, m_dlg->m_Timer.m_text);
        Repaint(m_dlg->m_hWnd);
        CWindowShot shot(m_dlg->m_hWnd);
        ExpectReadoutsUncut(shot, m_dlg->m_hWnd);
        KeepShotOnFailure(shot, L"main-counting-on");
    }
}

// Moved to a monitor of another DPI, the window takes the rectangle the system suggests and
// lays itself out again: controls in proportion, icons of the new small-icon size.
TEST_F(MainWindowAtDpi, DpiChangeTakesTheSuggestedRectangleAndScalesTheLayout) {
    const UINT from = Dpi::ForWindow(m_dlg->m_hWnd);
    const UINT to = from * 3 / 2;
    auto scale = [&](LONG v) { return ::MulDiv(v, static_cast<int>(to), static_cast<int>(from)); };
    RECT window{};
    ::GetWindowRect(m_dlg->m_hWnd, &window);
    RECT suggested{window.left, window.top, window.left + scale(window.right - window.left),
                   window.top + scale(window.bottom - window.top)};
    RECT readout{};
    const int thickness = m_dlg->m_Timer.m_thickness;
    ASSERT_GT(thickness, 0) << "the readout was never painted";
    ::GetWindowRect(Item(IDC_TIMER_DISPLAY), &readout);
    ::MapWindowPoints(nullptr, m_dlg->m_hWnd, reinterpret_cast<POINT*>(&readout), 2);

    m_dlg->SendMessage(WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    Repaint(m_dlg->m_hWnd);

    RECT now{};
    ::GetWindowRect(m_dlg->m_hWnd, &now);
    EXPECT_TRUE(::EqualRect(&suggested, &now));
    RECT scaled{};
    ::GetWindowRect(Item(IDC_TIMER_DISPLAY), &scaled);
    ::MapWindowPoints(nullptr, m_dlg->m_hWnd, reinterpret_cast<POINT*>(&scaled), 2);
    EXPECT_NEAR(scale(readout.left), scaled.left, 1);
    EXPECT_NEAR(scale(readout.top), scaled.top, 1);
    EXPECT_NEAR(scale(readout.right), scaled.right, 1);
    EXPECT_NEAR(scale(readout.bottom), scaled.bottom, 1);
    // The readout's segments keep their proportion to it.
    EXPECT_EQ(std::max(1, thickness * static_cast<int>(to) / static_cast<int>(from)),
              m_dlg->m_Timer.m_thickness);

    CWindowShot shot(m_dlg->m_hWnd);
    for (const ButtonIcon& button : kMainButtons)
        ExpectLinkButton(shot, Item(button.id), button.icon, to);
    EXPECT_EQ(1, ExpectStaticsWhole(shot, m_dlg->m_hWnd));
    ExpectReadoutsUncut(shot, m_dlg->m_hWnd);
    KeepShotOnFailure(shot, L"main-dpi-change");
}

TEST(AboutBoxAtDpi, TextsAndLinksShowWholeInsideTheBox) {
    CAboutDlg about;
    CModalDriver driver;
    bool looked = false;
    driver.Then([&] {
        HWND box = FindThreadWindow(L"#32770", L"About Vantora");
        if (!box)
            return false;
        TakeFocusOffControls(box);
        const UINT dpi = Dpi::ForWindow(box);
        CWindowShot shot(box);
        EXPECT_EQ(6, ExpectStaticsWhole(shot, box));
        for (const ButtonIcon& button : kAboutButtons)
            ExpectLinkButton(shot, ::GetDlgItem(box, static_cast<int>(button.id)), button.icon,
                             dpi);
        // The address ends a margin short of the box's border.
        RECT link = shot.PlaceOf(::GetDlgItem(box, IDC_LINK_FEEDBACK));
        RECT client = ClientPlace(shot, box);
        EXPECT_LE(link.right, client.right - Dpi::ScaleTo(dpi, 6));
        KeepShotOnFailure(shot, L"about");
        looked = true;
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    about.DoModal();
    EXPECT_TRUE(looked);
    EXPECT_FALSE(driver.TimedOut());
}

namespace {
// The labels of each page of the settings sheet, by its template, and the name its shot is kept
// under when a check fails.
struct SheetPage {
    UINT templateId;
    int labels;
    int choices; // check boxes and radio buttons
    const wchar_t* shotName;
};
const SheetPage kSheetPages[] = {{IDD_TIMER_RANGE, 5, 0, L"sheet-range"},
                                 {IDD_TIMER_EVENT, 3, 0, L"sheet-event"},
                                 {IDD_TIMER_ALERTS, 3, 8, L"sheet-alerts"},
                                 {IDD_TIMER_KEYS, 5, 0, L"sheet-keys"}};

// The Alerts page's last group: what runs at zero. Its controls lie inside its box and inside the
// page, clear of one another, and Browse shows its caption whole inside its borders.
void ExpectAtZeroGroupFits(const CWindowShot& shot, HWND page) {
    HWND group = nullptr;
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if ((::GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
            ShownText(child) == L"At Zero")
            group = child;
    ASSERT_NE(nullptr, group);
    const RECT box = shot.PlaceOf(group);
    const RECT inside = ClientPlace(shot, page);
    EXPECT_LE(box.right, inside.right) << "the group runs past the page's right border";
    EXPECT_LE(box.bottom, inside.bottom) << "the group runs past the page's bottom border";
    std::vector<RECT> places;
    for (int id : {IDC_CHECK_TIME_UP_WINDOW, IDC_EDIT_RUN_PATH, IDC_BTN_RUN_BROWSE,
                   IDC_EDIT_RUN_ARGUMENTS}) {
        HWND control = ::GetDlgItem(page, id);
        ASSERT_NE(nullptr, control) << id;
        const RECT place = shot.PlaceOf(control);
        const std::string what = Describe(control);
        EXPECT_TRUE(place.left > box.left && place.right < box.right && place.top > box.top &&
                    place.bottom < box.bottom)
            << what << " lies outside its group";
        for (const RECT& other : places) {
            RECT overlap{};
            EXPECT_FALSE(::IntersectRect(&overlap, &place, &other)) << what << " overlaps another";
        }
        places.push_back(place);
    }
    HWND browse = ::GetDlgItem(page, IDC_BTN_RUN_BROWSE);
    RECT face = shot.PlaceOf(browse);
    const int border = Dpi::ScaleTo(Dpi::ForWindow(page), 3);
    ::InflateRect(&face, -border, -border);
    const RECT ink = shot.Ink(face, shot.MostCommon(face));
    EXPECT_GE(ink.right - ink.left, TextInkWidth(browse, ShownText(browse)) - 1)
        << Describe(browse) << ": text cut";
}

const SheetPage* FindSheetPage(CVantoraDlg& dlg, int index) {
    const UINT id = dlg.m_TimerSettings.GetPage(index)->m_nIDTemplate;
    for (const SheetPage& page : kSheetPages)
        if (page.templateId == id)
            return &page;
    ADD_FAILURE() << "page " << index << " (template " << id << ") is not in the table";
    return nullptr;
}
} // namespace

TEST_F(MainWindowAtDpi, SettingsSheetPagesShowTheirLabelsWhole) {
    StoreAlertSoundThatIsNoWave(App());
    Reopen();
    const int pageCount = m_dlg->m_TimerSettings.GetPageCount();
    int pagesSeen = 0;
    CModalDriver driver;
    for (int index = 0; index < pageCount; ++index)
        driver.Then([&, index] {
            HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
            if (!sheet)
                return false;
            PropSheet_SetCurSel(sheet, nullptr, index);
            HWND page = PropSheet_GetCurrentPageHwnd(sheet);
            Repaint(sheet);
            CWindowShot shot(sheet);
            const SheetPage* expected = FindSheetPage(*m_dlg, index);
            if (!expected)
                return true;
            EXPECT_EQ(expected->labels, ExpectStaticsWhole(shot, page)) << "page " << index;
            KeepShotOnFailure(shot, expected->shotName);
            EXPECT_EQ(expected->choices, ExpectChoicesWhole(shot, page)) << "page " << index;
            if (expected->templateId == IDD_TIMER_ALERTS)
                ExpectAtZeroGroupFits(shot, page);
            ++pagesSeen;
            return true;
        });
    driver.Then([] {
        HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
        ::SendMessageW(::GetDlgItem(sheet, IDCANCEL), BM_CLICK, 0, 0);
        return true;
    });
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_TIMER_SETTINGS, BN_CLICKED), 0);
    EXPECT_EQ(static_cast<int>(std::size(kSheetPages)), pagesSeen);
    EXPECT_FALSE(driver.TimedOut());
}

namespace {
int CharacterHeightOf(HFONT font) {
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return metrics.tmHeight - metrics.tmInternalLeading;
}
} // namespace

// The dialog face is a bitmap face of a few sizes: asked for at the new DPI it would come out
// the old size or doubled. The font made for a DPI change has characters as tall in proportion.
TEST(FontForAnotherDpi, KeepsItsCharactersInProportion) {
    struct Case {
        int height; // lfHeight of the shown font
        UINT from;
        UINT to;
    };
    const Case cases[] = {{-11, 96, 120},  {-11, 96, 144},  {-11, 96, 192}, {-13, 120, 180},
                          {-16, 144, 216}, {-21, 192, 288}, {-21, 192, 96}, {-16, 144, 96}};
    for (const Case& c : cases) {
        HFONT shown = ::CreateFontW(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                    0, L"MS Sans Serif");
        HFONT scaled = CDpiRescaler::MakeScaledFont(shown, c.from, c.to);
        ASSERT_NE(nullptr, scaled);
        const int expected =
            ::MulDiv(CharacterHeightOf(shown), static_cast<int>(c.to), static_cast<int>(c.from));
        EXPECT_NEAR(expected, CharacterHeightOf(scaled), 1)
            << c.height << " at " << c.from << " to " << c.to << " DPI";
        ::DeleteObject(scaled);
        ::DeleteObject(shown);
    }
}

namespace {
// The toolbar images the Help menu's items show, 16 x 15 each in the bitmap of the toolbar
// resource, and the box of each image's own pixels (those not of the mask colour, which the
// top-left pixel has).
RECT ToolbarImageInk(int image) {
    HBITMAP bitmap = ::LoadBitmapW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    const COLORREF mask = ::GetPixel(memory, 0, 0);
    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (LONG y = 0; y < 15; ++y)
        for (LONG x = 0; x < 16; ++x)
            if (::GetPixel(memory, 16 * image + x, y) != mask) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
    return box;
}

// Menu icons are drawn at the whole multiple of their 16-pixel images nearest the system's
// small-icon size, so that they stay sharp.
int MenuIconFactor(UINT dpi) {
    return std::max(1, (Dpi::SmallIconSize(dpi) + 8) / 16);
}

struct MenuItemLook {
    int position;
    const wchar_t* text; // as shown, without the mnemonic mark
    int image;           // in the toolbar bitmap, or -1
};

// One item of an open popup seen from outside: its icon is the first run of ink from the left,
// ended by a gap; its text is the ink after that gap.
void ExpectMenuItem(const CWindowShot& shot, HMENU menu, const MenuItemLook& item, UINT dpi,
                    HFONT menuFont) {
    const std::string what = "menu item " + std::to_string(item.position);
    RECT place{};
    ASSERT_TRUE(::GetMenuItemRect(nullptr, menu, static_cast<UINT>(item.position), &place));
    RECT window{};
    ::GetWindowRect(::WindowFromPoint({place.left + 1, place.top + 1}), &window);
    ::OffsetRect(&place, -window.left, -window.top);
    const COLORREF fill = shot.At(place.right - 2, place.top);

    LONG textStart = place.left;
    RECT icon{};
    if (item.image >= 0) {
        auto inkIn = [&](LONG x) {
            RECT column{x, place.top, x + 1, place.bottom};
            const RECT ink = shot.Ink(column, fill);
            return ink.right > ink.left;
        };
        LONG x = place.left;
        while (x < place.right && !inkIn(x))
            ++x;
        const LONG iconLeft = x;
        LONG gap = 0;
        for (; x < place.right && gap < Dpi::ScaleTo(dpi, 4); ++x)
            gap = inkIn(x) ? 0 : gap + 1;
        textStart = x;
        RECT iconArea{iconLeft, place.top, x - gap, place.bottom};
        icon = shot.Ink(iconArea, fill);
        RECT own = ToolbarImageInk(item.image);
        const int factor = MenuIconFactor(dpi);
        EXPECT_EQ((own.right - own.left) * factor, icon.right - icon.left)
            << what << ": icon width";
        EXPECT_EQ((own.bottom - own.top) * factor, icon.bottom - icon.top)
            << what << ": icon height";
        EXPECT_GT(icon.top, place.top) << what << ": icon touches the item's top";
        EXPECT_LT(icon.bottom, place.bottom) << what << ": icon touches the item's bottom";
        EXPECT_GT(icon.left, place.left) << what << ": icon touches the item's left end";
    }

    RECT textArea{textStart, place.top, place.right, place.bottom};
    RECT ink = shot.Ink(textArea, fill);
    EXPECT_GE(ink.right - ink.left, TextInkWidth(menuFont, item.text) - 1) << what << ": text cut";
    EXPECT_GT(ink.top, place.top) << what << ": text touches the item's top";
    EXPECT_LT(ink.bottom, place.bottom) << what << ": text touches the item's bottom";
    EXPECT_LT(ink.right, place.right) << what << ": text touches the item's right end";
}
} // namespace

// The Help menu opened with a click on the menu bar, as a user opens it: every item's text whole
// inside its item, and its icon scaled with the DPI, inside the icon column.
TEST_F(MainWindowAtDpi, HelpMenuShowsWholeTextsAndIconsOfTheDpi) {
    const UINT dpi = Dpi::ForWindow(nullptr);
    HMENU help = ::GetSubMenu(::GetMenu(m_dlg->m_hWnd), 0);
    ASSERT_NE(nullptr, help);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    HFONT menuFont = ::CreateFontIndirectW(&metrics.lfMenuFont);
    const MenuItemLook items[] = {
        {0, L"Home page", 1}, {2, L"Donate by Paypal", 2}, {3, L"About", -1}, {5, L"Exit", 3}};
    bool looked = false;
    CModalDriver driver;
    driver.Then([] { return FindThreadWindow(L"#32768", nullptr) != nullptr; });
    driver.Then([&] {
        HWND popup = FindThreadWindow(L"#32768", nullptr);
        CWindowShot shot(popup);
        for (const MenuItemLook& item : items)
            ExpectMenuItem(shot, help, item, dpi, menuFont);
        KeepShotOnFailure(shot, L"help-menu");
        looked = true;
        ::EndMenu();
        return true;
    });
    // Away from the popup, so that no item is hot.
    ::SetCursorPos(0, 0);
    RECT bar{};
    ::GetMenuItemRect(m_dlg->m_hWnd, ::GetMenu(m_dlg->m_hWnd), 0, &bar);
    m_dlg->SendMessage(WM_NCLBUTTONDOWN, HTMENU,
                       MAKELPARAM((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2));
    ::DeleteObject(menuFont);
    EXPECT_TRUE(looked);
    EXPECT_FALSE(driver.TimedOut());
}

namespace {
// The width of an icon's image, or 0 without one.
int IconWidth(HICON icon) {
    return CTrayIconPicture::Width(icon);
}

// The sizes of the icons the program hands the shell for its notification-area icon.
std::vector<int> s_trayIconSizes;
BOOL WINAPI RecordTrayIcon(DWORD, NOTIFYICONDATAW* data) {
    if ((data->uFlags & NIF_ICON) && data->hIcon)
        s_trayIconSizes.push_back(IconWidth(data->hIcon));
    return TRUE;
}
} // namespace

// The notification area shows small icons: the program hands the shell its icon's own image of
// the small-icon size of the DPI, not a larger one for the shell to shrink.
TEST_F(MainWindowAtDpi, TrayIconIsTheSmallIconOfTheDpi) {
    m_dlg.reset();
    s_trayIconSizes.clear();
    CSystemTray::s_pfnShellNotifyIcon = RecordTrayIcon;
    m_dlg = std::make_unique<CVantoraDlg>();
    ASSERT_TRUE(m_dlg->Create(IDD_VANTORA_DIALOG));
    // Minimised, the window goes into the notification area: the icon is shown there.
    m_dlg->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    PumpMessages();
    ASSERT_FALSE(s_trayIconSizes.empty());
    const int small = Dpi::SmallIconSize(Dpi::ForWindow(nullptr));
    for (int size : s_trayIconSizes)
        EXPECT_EQ(small, size);
}

namespace {

int CaptionSmallIconWidth(HWND window) {
    return IconWidth(reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_SMALL, 0)));
}
} // namespace

// The caption and the taskbar button show the small icon: the icon's own image of the small-icon
// size of the window's DPI, made again when the DPI changes; not the large one shrunk.
TEST_F(MainWindowAtDpi, CaptionSmallIconIsTheIconOfTheDpi) {
    const UINT from = Dpi::ForWindow(m_dlg->m_hWnd);
    EXPECT_EQ(Dpi::SmallIconSize(from), CaptionSmallIconWidth(m_dlg->m_hWnd));
    const UINT to = from * 3 / 2;
    RECT window{};
    ::GetWindowRect(m_dlg->m_hWnd, &window);
    m_dlg->SendMessage(WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&window));
    EXPECT_EQ(Dpi::SmallIconSize(to), CaptionSmallIconWidth(m_dlg->m_hWnd));
    // The large icon stays the one the window was given.
    EXPECT_EQ(
        ::GetSystemMetrics(SM_CXICON),
        IconWidth(reinterpret_cast<HICON>(::SendMessageW(m_dlg->m_hWnd, WM_GETICON, ICON_BIG, 0))));
}

namespace {
// The ink widths of a dialog's plain texts as the shot shows them.
std::vector<std::pair<HWND, int>> TextInkWidths(const CWindowShot& shot, HWND dialog) {
    std::vector<std::pair<HWND, int>> widths;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (IsTextStatic(child) && !ShownText(child).empty()) {
            RECT place = shot.PlaceOf(child);
            RECT ink = shot.Ink(place, shot.MostCommon(place));
            widths.emplace_back(child, ink.right - ink.left);
        }
    return widths;
}

// The texts grew with the DPI: each about as much wider as the DPI is higher (fonts come in
// whole pixels, and a face may give way to another, so not exactly).
void ExpectTextsGrew(const CWindowShot& shot, const std::vector<std::pair<HWND, int>>& before,
                     UINT from, UINT to) {
    const double ratio = static_cast<double>(to) / from;
    for (const auto& [control, width] : before) {
        RECT place = shot.PlaceOf(control);
        RECT ink = shot.Ink(place, shot.MostCommon(place));
        const int now = ink.right - ink.left;
        EXPECT_GE(now, width * ratio * 0.85) << Describe(control) << ": text not scaled";
        EXPECT_LE(now, width * ratio * 1.25) << Describe(control) << ": text grew too much";
    }
}

// Sends the window the change of DPI the system sends when it moves to a monitor of half as
// many dots per inch again, with the rectangle the system suggests; returns that rectangle.
RECT ChangeDpi(HWND window, UINT from, UINT to) {
    RECT now{};
    ::GetWindowRect(window, &now);
    RECT suggested{
        now.left, now.top,
        now.left + ::MulDiv(now.right - now.left, static_cast<int>(to), static_cast<int>(from)),
        now.top + ::MulDiv(now.bottom - now.top, static_cast<int>(to), static_cast<int>(from))};
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    Repaint(window);
    return suggested;
}
} // namespace

// Moved to a monitor of another DPI, the About box takes the suggested rectangle and scales its
// texts and links: everything whole, the buttons' icons of the new small-icon size.
TEST(AboutBoxAtDpi, DpiChangeTakesTheSuggestedRectangleAndScalesTheBox) {
    CAboutDlg about;
    CModalDriver driver;
    bool looked = false;
    driver.Then([&] {
        HWND box = FindThreadWindow(L"#32770", L"About Vantora");
        if (!box)
            return false;
        TakeFocusOffControls(box);
        const UINT from = Dpi::ForWindow(box);
        const UINT to = from * 3 / 2;
        const auto before = TextInkWidths(CWindowShot(box), box);
        const RECT suggested = ChangeDpi(box, from, to);
        RECT now{};
        ::GetWindowRect(box, &now);
        EXPECT_TRUE(::EqualRect(&suggested, &now)) << "the suggested rectangle not taken";
        CWindowShot shot(box);
        EXPECT_EQ(6, ExpectStaticsWhole(shot, box));
        ExpectTextsGrew(shot, before, from, to);
        for (const ButtonIcon& button : kAboutButtons)
            ExpectLinkButton(shot, ::GetDlgItem(box, static_cast<int>(button.id)), button.icon, to);
        KeepShotOnFailure(shot, L"about-dpi-change");
        looked = true;
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    about.DoModal();
    EXPECT_TRUE(looked);
    EXPECT_FALSE(driver.TimedOut());
}

// The settings sheet the same: the suggested rectangle, its pages' labels whole and scaled, the
// page shown first and the page made only after the change alike.
TEST_F(MainWindowAtDpi, SettingsSheetDpiChangeTakesTheSuggestedRectangleAndScalesThePages) {
    StoreAlertSoundThatIsNoWave(App());
    Reopen();
    UINT from = 0;
    UINT to = 0;
    int characterHeight = 0; // of the pages' font before the change
    int pagesSeen = 0;
    CModalDriver driver;
    driver.Then([&] {
        HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
        if (!sheet)
            return false;
        from = Dpi::ForWindow(sheet);
        to = from * 3 / 2;
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        characterHeight =
            CharacterHeightOf(reinterpret_cast<HFONT>(::SendMessageW(page, WM_GETFONT, 0, 0)));
        const auto before = TextInkWidths(CWindowShot(sheet), page);
        const RECT suggested = ChangeDpi(sheet, from, to);
        RECT now{};
        ::GetWindowRect(sheet, &now);
        EXPECT_TRUE(::EqualRect(&suggested, &now)) << "the suggested rectangle not taken";
        CWindowShot shot(sheet);
        ExpectTextsGrew(shot, before, from, to);
        KeepShotOnFailure(shot, L"sheet-dpi-change");
        return true;
    });
    const int pageCount = m_dlg->m_TimerSettings.GetPageCount();
    for (int index = 0; index < pageCount; ++index)
        driver.Then([&, index] {
            HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
            PropSheet_SetCurSel(sheet, nullptr, index);
            HWND page = PropSheet_GetCurrentPageHwnd(sheet);
            Repaint(sheet);
            CWindowShot shot(sheet);
            const SheetPage* expected = FindSheetPage(*m_dlg, index);
            if (!expected)
                return true;
            EXPECT_EQ(expected->labels, ExpectStaticsWhole(shot, page)) << "page " << index;
            EXPECT_EQ(expected->choices, ExpectChoicesWhole(shot, page)) << "page " << index;
            if (expected->templateId == IDD_TIMER_ALERTS)
                ExpectAtZeroGroupFits(shot, page);
            // The labels are drawn in a font of the new DPI, the page made later too: as tall
            // in proportion, or somewhat smaller where the face had to give way to another.
            HWND label = ::GetWindow(page, GW_CHILD);
            while (label && !IsTextStatic(label))
                label = ::GetWindow(label, GW_HWNDNEXT);
            EXPECT_NE(nullptr, label) << "page " << index << " has no label";
            if (!label)
                return true;
            const int height =
                CharacterHeightOf(reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
            const int proportional =
                ::MulDiv(characterHeight, static_cast<int>(to), static_cast<int>(from));
            EXPECT_LE(height, proportional + 1) << "page " << index;
            EXPECT_GE(height, proportional * 3 / 4) << "page " << index;
            KeepShotOnFailure(shot, (std::wstring(expected->shotName) + L"-dpi").c_str());
            ++pagesSeen;
            return true;
        });
    driver.Then([] {
        HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
        ::SendMessageW(::GetDlgItem(sheet, IDCANCEL), BM_CLICK, 0, 0);
        return true;
    });
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_TIMER_SETTINGS, BN_CLICKED), 0);
    EXPECT_EQ(static_cast<int>(std::size(kSheetPages)), pagesSeen);
    EXPECT_FALSE(driver.TimedOut());
}

namespace {
struct NoOwner : CTimerWnd::Owner {
    void OnTimerStartStop(CTimerWnd&) override {}
    void OnTimerReset(CTimerWnd&) override {}
    void OnTimerClose(CTimerWnd&) override {}
    void OnTimerMinimised(CTimerWnd&) override {}
};

CHighTime AtMs(ULONGLONG ms) {
    return CHighTime::FromTicks(static_cast<LONGLONG>(ms) * 10000);
}

// The compact window of a named timer shows its readout uncut (the longest time and the longest
// time counting on), both buttons with their icons and whole captions, everything inside the
// client area.
void ExpectTimerWindowWhole(CTimerWnd& window, UINT dpi, const wchar_t* shotName) {
    Repaint(window.m_hWnd);
    CWindowShot shot(window.m_hWnd);
    ExpectReadoutsUncut(shot, window.m_hWnd, {IDC_TIMERWND_DISPLAY});
    const bool running = ::GetWindowTextLengthW(window.m_btnStartStop.m_hWnd) == 5; // "&Stop"
    ExpectLinkButton(shot, window.m_btnStartStop.m_hWnd, running ? IDI_BTN_STOP : IDI_BTN_START,
                     dpi);
    ExpectLinkButton(shot, window.m_btnReset.m_hWnd, IDI_BTN_RESET, dpi);
    // The buttons do not meet.
    const RECT startStop = shot.PlaceOf(window.m_btnStartStop.m_hWnd);
    const RECT reset = shot.PlaceOf(window.m_btnReset.m_hWnd);
    EXPECT_LT(startStop.right, reset.left);
    const RECT client = ClientPlace(shot, window.m_hWnd);
    EXPECT_GE(startStop.left, client.left);
    KeepShotOnFailure(shot, shotName);
}

class TimerWindowAtDpi : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_window.Create(L"Parking meter"));
        m_window.ShowWithoutFocus();
        TakeFocusOffControls(m_window.m_hWnd);
    }
    NoOwner m_owner;
    CTimerWnd m_window{m_owner};
};
} // namespace

TEST_F(TimerWindowAtDpi, ReadoutAndButtonsShowWhole) {
    const UINT dpi = Dpi::ForWindow(m_window.m_hWnd);
    const struct Case {
        const char* what;
        std::function<void(CCountdown&)> run;
    } cases[] = {
        {"stopped at 23:59:59", [](CCountdown&) {}},
        {"running",
         [](CCountdown& c) {
             c.Start(AtMs(0));
             c.Tick(AtMs(1000));
         }},
        {"counting on -9:59:59",
         [](CCountdown& c) {
             c.SetCountOn(true);
             c.Start(AtMs(0));
             c.Tick(AtMs(86399000));
             c.Tick(AtMs(86399000 + 35999000));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCountdown countdown;
        countdown.SetRange(86399);
        countdown.Reset();
        c.run(countdown);
        m_window.Show(countdown);
        ExpectTimerWindowWhole(m_window, dpi, L"timer-window");
    }
}

// Moved to a monitor of another DPI, the timer window takes the suggested rectangle and lays
// itself out again as the main window does.
TEST_F(TimerWindowAtDpi, DpiChangeTakesTheSuggestedRectangleAndScalesTheLayout) {
    CCountdown countdown;
    countdown.SetRange(86399);
    countdown.Reset();
    m_window.Show(countdown);
    Repaint(m_window.m_hWnd);
    const UINT from = Dpi::ForWindow(m_window.m_hWnd);
    const UINT to = from * 3 / 2;
    const int thickness = m_window.m_Timer.m_thickness;
    ASSERT_GT(thickness, 0) << "the readout was never painted";
    RECT window{};
    ::GetWindowRect(m_window.m_hWnd, &window);
    RECT suggested{window.left, window.top,
                   window.left + ::MulDiv(window.right - window.left, static_cast<int>(to),
                                          static_cast<int>(from)),
                   window.top + ::MulDiv(window.bottom - window.top, static_cast<int>(to),
                                         static_cast<int>(from))};

    m_window.SendMessage(WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));

    RECT now{};
    ::GetWindowRect(m_window.m_hWnd, &now);
    EXPECT_TRUE(::EqualRect(&suggested, &now));
    EXPECT_EQ(std::max(1, thickness * static_cast<int>(to) / static_cast<int>(from)),
              m_window.m_Timer.m_thickness);
    ExpectTimerWindowWhole(m_window, to, L"timer-window-dpi");
}

// The New Timer dialog: every label and note whole, every field and button inside the dialog.
TEST(NewTimerDialogAtDpi, LabelsShowWholeAndFieldsLieInside) {
    CNewTimerDlg dialog;
    CModalDriver driver;
    bool looked = false;
    driver.Then([&] {
        HWND box = FindThreadWindow(L"#32770", L"New Timer");
        if (!box)
            return false;
        TakeFocusOffControls(box);
        CWindowShot shot(box);
        // Name, Time, the forms of a time, Message, Sound, Warning and the note beside it, Run at
        // zero.
        EXPECT_EQ(8, ExpectStaticsWhole(shot, box));
        const RECT client = ClientPlace(shot, box);
        for (int id : {IDC_NEWTIMER_NAME, IDC_NEWTIMER_TIME, IDC_NEWTIMER_MESSAGE,
                       IDC_NEWTIMER_SOUND, IDC_NEWTIMER_BROWSE, IDC_NEWTIMER_WARNING,
                       IDC_NEWTIMER_RUN, IDC_NEWTIMER_RUN_BROWSE, IDOK, IDCANCEL}) {
            const RECT place = shot.PlaceOf(::GetDlgItem(box, id));
            EXPECT_TRUE(place.left >= client.left && place.top >= client.top &&
                        place.right <= client.right && place.bottom <= client.bottom)
                << id;
        }
        KeepShotOnFailure(shot, L"new-timer");
        looked = true;
        ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    dialog.DoModal();
    EXPECT_TRUE(looked);
    EXPECT_FALSE(driver.TimedOut());
}

namespace {
struct IgnoringOwner : CTimeIsUpWnd::Owner {
    void OnSnooze(const std::vector<int>&, unsigned) override {}
    void OnRestart(const std::vector<int>&) override {}
    void OnStop(const std::vector<int>&) override {}
    void OnCloseAll(const std::vector<int>&) override {}
};

// 2026-12-13 13:05:00 UTC, as FILETIME ticks.
constexpr unsigned long long kRanOutUtc = 134416407000000000ULL;
constexpr unsigned long long kTicksPerSecond = TimeIsUpText::kTicksPerSecond;

// The longest texts a row has in common use: a name of some length, a moment of another day that
// passed while the program was closed, and a count of hours and minutes.
const std::vector<TimeIsUpRow> kTimeIsUpRows = {
    {0, L"Countdown", kRanOutUtc, false},
    {3, L"Parking meter on Main Street", kRanOutUtc - 86400 * kTicksPerSecond, true},
};

// A push button or the drop-down's field holds its text whole when the text is narrower than
// the room the control leaves for it.
void ExpectRoomFor(HWND control, const std::wstring& text, int room) {
    EXPECT_LE(TextInkWidth(control, text), room) << Describe(control) << ": text cut";
}

// The "Time is up" window: its note whole, every control inside it, each button's caption and
// the drop-down's longest choice with room, and each cell of the list in a column wide enough
// for it, the columns together no wider than the list (nothing to scroll sideways).
void ExpectTimeIsUpWindowWhole(CTimeIsUpWnd& window, const wchar_t* shotName) {
    const HWND hWnd = window.m_hWnd;
    Repaint(hWnd);
    CWindowShot shot(hWnd);
    EXPECT_EQ(1, ExpectStaticsWhole(shot, hWnd));
    const RECT client = ClientPlace(shot, hWnd);
    for (int id : {IDC_TIMESUP_LIST, IDC_TIMESUP_NOTE, IDC_TIMESUP_SNOOZE, IDC_TIMESUP_SNOOZE_TIME,
                   IDC_TIMESUP_RESTART, IDC_TIMESUP_STOP}) {
        const RECT place = shot.PlaceOf(::GetDlgItem(hWnd, id));
        EXPECT_TRUE(place.left >= client.left && place.top >= client.top &&
                    place.right <= client.right && place.bottom <= client.bottom)
            << id;
    }
    int previousRight = client.left;
    for (int id :
         {IDC_TIMESUP_SNOOZE, IDC_TIMESUP_SNOOZE_TIME, IDC_TIMESUP_RESTART, IDC_TIMESUP_STOP}) {
        const HWND control = ::GetDlgItem(hWnd, id);
        const RECT place = shot.PlaceOf(control);
        EXPECT_GT(place.left, previousRight) << Describe(control) << ": meets its neighbour";
        previousRight = place.right;
        if (id != IDC_TIMESUP_SNOOZE_TIME)
            ExpectRoomFor(control, ShownText(control),
                          place.right - place.left - 2 * ::GetSystemMetrics(SM_CXEDGE) -
                              Dpi::Scale(hWnd, 4));
    }
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof(combo);
    ASSERT_TRUE(::GetComboBoxInfo(window.m_cboSnoozeTime.m_hWnd, &combo));
    ExpectRoomFor(window.m_cboSnoozeTime.m_hWnd, L"15 minutes",
                  combo.rcItem.right - combo.rcItem.left);

    const HWND list = ::GetDlgItem(hWnd, IDC_TIMESUP_LIST);
    const int rows = ListView_GetItemCount(list);
    EXPECT_EQ(static_cast<int>(kTimeIsUpRows.size()), rows);
    int columnsWidth = 0;
    for (int column = 0; column < 3; ++column) {
        const int width = ListView_GetColumnWidth(list, column);
        columnsWidth += width;
        for (int row = 0; row < rows; ++row) {
            wchar_t text[256] = L"";
            ListView_GetItemText(list, row, column, text, 256);
            // The list view leaves a margin at each side of a cell's text.
            EXPECT_GE(width, ListView_GetStringWidth(list, text) + 6)
                << "column " << column << " cuts row " << row;
        }
    }
    RECT listClient{};
    ::GetClientRect(list, &listClient);
    EXPECT_LE(columnsWidth, listClient.right) << "the columns run past the list";
    KeepShotOnFailure(shot, shotName);
}

class TimeIsUpWindowAtDpi : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_window.Create());
        m_window.SetRows(kTimeIsUpRows);
        m_window.Refresh(kRanOutUtc + (3 * 3600 + 59 * 60) * kTicksPerSecond);
        m_window.ShowOn(nullptr);
        TakeFocusOffControls(m_window.m_hWnd);
    }
    IgnoringOwner m_owner;
    CTimeIsUpWnd m_window{m_owner};
};
} // namespace

TEST_F(TimeIsUpWindowAtDpi, RowsNoteAndButtonsShowWhole) {
    ExpectTimeIsUpWindowWhole(m_window, L"time-is-up");
}

// Moved to a monitor of another DPI, the window takes the suggested rectangle, its texts grow
// with it, and the columns are fitted to the texts in the new font.
TEST_F(TimeIsUpWindowAtDpi, DpiChangeTakesTheSuggestedRectangleAndScalesTheLayout) {
    const HWND hWnd = m_window.m_hWnd;
    // At the work area's corner, so that the window grown half as large again stays on screen.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    m_window.SetWindowPos(nullptr, work.left, work.top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Repaint(hWnd);
    const UINT from = Dpi::ForWindow(hWnd);
    const UINT to = from * 3 / 2;
    const auto before = TextInkWidths(CWindowShot(hWnd), hWnd);
    const int nameColumn = ListView_GetColumnWidth(::GetDlgItem(hWnd, IDC_TIMESUP_LIST), 0);
    const RECT suggested = ChangeDpi(hWnd, from, to);
    RECT now{};
    ::GetWindowRect(hWnd, &now);
    EXPECT_TRUE(::EqualRect(&suggested, &now)) << "the suggested rectangle not taken";
    ExpectTextsGrew(CWindowShot(hWnd), before, from, to);
    EXPECT_GT(ListView_GetColumnWidth(::GetDlgItem(hWnd, IDC_TIMESUP_LIST), 0), nameColumn);
    ExpectTimeIsUpWindowWhole(m_window, L"time-is-up-dpi");
}
