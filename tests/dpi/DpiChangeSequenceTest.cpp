// The main window, the About box and the settings sheet moved between monitors of different DPIs,
// with the changes the system sends, and with the false ones another program could send.
//
// Every layout after a change is worked out from the window as it was made, so any sequence of
// changes that ends at a DPI must leave the window exactly as one change straight to that DPI
// does, and a sequence that ends where the window started must leave it exactly as it was made:
// the places of its controls, their fonts, the readouts' cells and the buttons' icons. A prefix
// shows every window at its own DPI, so "as made at that DPI" is checked at the run's DPI (the
// suite runs at 96, 120, 144 and 192), and the other DPIs against one change straight there.
#include "DpiRun.h"
#include "app/AboutDlg.h"
#include "app/VantoraDlg.h"
#include "controls/HyperLinkButton.h"
#include "framework/Dpi.h"
#include "framework/SoundPlayer.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
// Stands for the DPI the run's prefix shows windows at, which is the DPI they are made at.
constexpr UINT kMadeDpi = 0;
// In a sheet's sequence: show the second page (made then, at the DPI of that moment) and go back.
constexpr UINT kShowSecondPage = 1;

std::string Narrow(const wchar_t* text) {
    std::string narrow;
    for (; *text; ++text)
        narrow += *text < 128 ? static_cast<char>(*text) : '?';
    return narrow;
}

std::string FontLine(HWND window) {
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    if (!font || !::GetObjectW(font, sizeof(logFont), &logFont))
        return "no font";
    return "font " + std::to_string(logFont.lfHeight) + " " + std::to_string(logFont.lfWeight) +
           (logFont.lfItalic ? " italic" : "") + (logFont.lfUnderline ? " underlined" : "") + " " +
           Narrow(logFont.lfFaceName);
}

std::string RectLine(const RECT& rect) {
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

// What a person sees of the window's layout, one line a window: its client size and font, and
// every control below it with its place in its parent and its font; a link button with the size
// of its icon.
std::vector<std::string> LayoutOf(HWND window) {
    std::vector<std::string> lines;
    RECT client{};
    ::GetClientRect(window, &client);
    lines.push_back("client " + RectLine(client) + " " + FontLine(window));
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            auto* out = reinterpret_cast<std::vector<std::string>*>(param);
            RECT rect{};
            ::GetWindowRect(child, &rect);
            ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
            wchar_t className[32] = L"";
            ::GetClassNameW(child, className, 32);
            std::string line = "control " + std::to_string(::GetDlgCtrlID(child)) + " " +
                               Narrow(className) + " " + RectLine(rect) + " " + FontLine(child);
            if (auto* button = dynamic_cast<CHyperLinkButton*>(CWnd::FromHandlePermanent(child)))
                line += " icon " + std::to_string(button->GetIconSize());
            out->push_back(line);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&lines));
    return lines;
}

std::vector<std::string> MainLayoutOf(CVantoraDlg& dlg) {
    std::vector<std::string> lines = LayoutOf(dlg.m_hWnd);
    for (CSevenSegmentDisplay* readout :
         std::initializer_list<CSevenSegmentDisplay*>{&dlg.m_Timer, &dlg.m_Clock})
        lines.push_back("readout " + std::to_string(readout->GetDlgCtrlID()) + " stroke " +
                        std::to_string(readout->m_thickness) + " segment " +
                        std::to_string(readout->m_segLength) + " pen " +
                        std::to_string(readout->m_penWidth));
    return lines;
}

void ExpectSameLayout(const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual, const std::string& what) {
    ASSERT_EQ(expected.size(), actual.size()) << what << ": another number of windows";
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], actual[i]) << what;
}

std::string Describe(const std::vector<UINT>& sequence) {
    std::string text = "changes through";
    for (UINT dpi : sequence)
        text += dpi == kShowSecondPage ? std::string(" (second page)")
                                       : " " + std::to_string(dpi == kMadeDpi ? RunDpi() : dpi);
    return text;
}

UINT FinalDpi(const std::vector<UINT>& sequence) {
    UINT last = kMadeDpi;
    for (UINT dpi : sequence)
        if (dpi != kShowSecondPage)
            last = dpi;
    return last == kMadeDpi ? RunDpi() : last;
}

// A window as it was made, and the changes of DPI the system sends it. The rectangle suggested
// for a DPI is the window's rectangle as made, scaled to that DPI: the window's own size is what
// the system decides, the same for every way to a DPI, so what differs is the window's doing.
class CDpiMover {
public:
    explicit CDpiMover(HWND window) : m_window(window) { ::GetWindowRect(window, &m_made); }

    void MoveTo(UINT dpi) {
        if (dpi == kMadeDpi)
            dpi = RunDpi();
        const int made = static_cast<int>(RunDpi());
        RECT suggested{
            m_made.left, m_made.top,
            m_made.left + ::MulDiv(m_made.right - m_made.left, static_cast<int>(dpi), made),
            m_made.top + ::MulDiv(m_made.bottom - m_made.top, static_cast<int>(dpi), made)};
        ::SendMessageW(m_window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                       reinterpret_cast<LPARAM>(&suggested));
        Repaint(m_window);
    }

private:
    HWND m_window;
    RECT m_made{};
};

// The sequences: those that end at the DPI the window was made at, and those that end at another,
// through 96, 120, 144, 192 and 288 DPI (a change to the DPI the window has already is one the
// system can send too). Round trips wore the fonts and the readouts thinner at every change when
// each change scaled the last one's rounded sizes.
const std::vector<UINT> kSequences[] = {
    {288, kMadeDpi},
    {144, 96, 144, 96, 144, 96, kMadeDpi},
    {144, 96, 120, 96, kMadeDpi},
    {192, 120, 288, 144, kMadeDpi},
    {120, 192, 96, 288},
    {96, 192, 144},
};

// Each sequence's layout next to the layout one change straight to its last DPI gives (none when
// that is the DPI the window was made at), each of those worked out once.
void ExpectEachSequenceEndsAsOneChange(
    const std::function<std::vector<std::string>(const std::vector<UINT>&)>& layoutAfter,
    bool showSecondPage = false) {
    std::map<UINT, std::vector<std::string>> straight;
    for (std::vector<UINT> sequence : kSequences) {
        const UINT last = FinalDpi(sequence);
        if (!straight.count(last))
            straight[last] =
                layoutAfter(last == RunDpi() ? std::vector<UINT>{} : std::vector<UINT>{last});
        if (showSecondPage)
            sequence.insert(sequence.begin() + 1, kShowSecondPage);
        ExpectSameLayout(straight[last], layoutAfter(sequence), Describe(sequence));
    }
}

class DpiChangeSequence : public testing::Test {
protected:
    void SetUp() override {
        App().DeleteTestRegistryKey();
        CSoundPlayer::s_pfnPlaySound = NoSound;
        CSystemTray::s_pfnShellNotifyIcon = NoTray;
    }
    void TearDown() override {
        CSoundPlayer::s_pfnPlaySound = ::PlaySoundW;
        CSystemTray::s_pfnShellNotifyIcon = ::Shell_NotifyIconW;
        App().DeleteTestRegistryKey();
    }
    static CTestApp& App() { return *static_cast<CTestApp*>(AfxGetApp()); }

    static std::unique_ptr<CVantoraDlg> OpenMain() {
        auto dlg = std::make_unique<CVantoraDlg>();
        if (!dlg->Create(IDD_VANTORA_DIALOG))
            return nullptr;
        Repaint(dlg->m_hWnd);
        return dlg;
    }

    // The main window's layout after `sequence`, in a window made for it.
    static std::vector<std::string> MainAfter(const std::vector<UINT>& sequence) {
        std::unique_ptr<CVantoraDlg> dlg = OpenMain();
        if (!dlg)
            return {"not made"};
        CDpiMover mover(dlg->m_hWnd);
        for (UINT dpi : sequence)
            mover.MoveTo(dpi);
        return MainLayoutOf(*dlg);
    }

    static std::vector<std::string> AboutAfter(const std::vector<UINT>& sequence) {
        CAboutDlg about;
        if (!about.Create(IDD_ABOUTBOX, nullptr))
            return {"not made"};
        about.ShowWindow(SW_SHOW);
        Repaint(about.m_hWnd);
        CDpiMover mover(about.m_hWnd);
        for (UINT dpi : sequence)
            mover.MoveTo(dpi);
        std::vector<std::string> layout = LayoutOf(about.m_hWnd);
        about.DestroyWindow();
        return layout;
    }

    // The settings sheet opened from the main window; its layout after `sequence` with both
    // pages shown once more at the end, the second page first.
    std::vector<std::string> SheetAfter(CVantoraDlg& dlg, const std::vector<UINT>& sequence) {
        std::vector<std::string> layout{"never looked at"};
        // A long sequence lays the sheet out many times over inside one step.
        CModalDriver driver(60000);
        driver.Then([&] {
            HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
            if (!sheet)
                return false;
            Repaint(sheet);
            CDpiMover mover(sheet);
            auto showBothPages = [sheet] {
                for (int index : {1, 0}) {
                    PropSheet_SetCurSel(sheet, nullptr, index);
                    Repaint(sheet);
                }
            };
            for (UINT dpi : sequence)
                if (dpi == kShowSecondPage)
                    showBothPages();
                else
                    mover.MoveTo(dpi);
            showBothPages();
            layout = LayoutOf(sheet);
            ::SendMessageW(::GetDlgItem(sheet, IDCANCEL), BM_CLICK, 0, 0);
            return true;
        });
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_TIMER_SETTINGS, BN_CLICKED), 0);
        EXPECT_FALSE(driver.TimedOut());
        return layout;
    }
};
} // namespace

TEST_F(DpiChangeSequence, MainWindowEndsAsOneChangeToTheLastDpiLeavesIt) {
    ExpectEachSequenceEndsAsOneChange(MainAfter);
}

TEST_F(DpiChangeSequence, AboutBoxEndsAsOneChangeToTheLastDpiLeavesIt) {
    ExpectEachSequenceEndsAsOneChange(AboutAfter);
}

// The second page is made in the middle of the sequence, laid out for the DPI of that moment.
TEST_F(DpiChangeSequence, SettingsSheetEndsAsOneChangeToTheLastDpiLeavesIt) {
    std::unique_ptr<CVantoraDlg> dlg = OpenMain();
    ASSERT_NE(nullptr, dlg);
    ExpectEachSequenceEndsAsOneChange(
        [&](const std::vector<UINT>& sequence) { return SheetAfter(*dlg, sequence); }, true);
}

namespace {
// A WM_DPICHANGED another program could send: its DPIs and the rectangle its pointer points at.
struct FalseChange {
    const char* what;
    WPARAM wParam;
    std::function<LPARAM()> rectangle;
};

// Memory the program may not read: a page without access, a page only reserved, and a rectangle
// whose second half lies on a page without access.
class CUnreadable {
public:
    CUnreadable() {
        m_noAccess = ::VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
        m_reserved = ::VirtualAlloc(nullptr, 4096, MEM_RESERVE, PAGE_READWRITE);
        m_straddling = ::VirtualAlloc(nullptr, 8192, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        DWORD old = 0;
        if (m_straddling)
            ::VirtualProtect(static_cast<char*>(m_straddling) + 4096, 4096, PAGE_NOACCESS, &old);
    }
    ~CUnreadable() {
        for (void* block : {m_noAccess, m_reserved, m_straddling})
            if (block)
                ::VirtualFree(block, 0, MEM_RELEASE);
    }
    CUnreadable(const CUnreadable&) = delete;
    CUnreadable& operator=(const CUnreadable&) = delete;

    LPARAM NoAccess() const { return reinterpret_cast<LPARAM>(m_noAccess); }
    LPARAM Reserved() const { return reinterpret_cast<LPARAM>(m_reserved); }
    // A sane rectangle's first two fields on a readable page, its last two past its end.
    LPARAM Straddling(const RECT& sane) const {
        auto* at = reinterpret_cast<LONG*>(static_cast<char*>(m_straddling) + 4096 - 8);
        at[0] = sane.left;
        at[1] = sane.top;
        return reinterpret_cast<LPARAM>(at);
    }
    bool Ready() const { return m_noAccess && m_reserved && m_straddling; }

private:
    void* m_noAccess = nullptr;
    void* m_reserved = nullptr;
    void* m_straddling = nullptr;
};

// A rectangle on the primary monitor, which every false change below keeps where it is sane.
RECT SaneRectangle() {
    return {100, 100, 600, 500};
}

std::vector<FalseChange> FalseChanges(const CUnreadable& unreadable, RECT& rect) {
    const UINT twice = RunDpi() * 2;
    auto pointTo = [&rect](RECT value) {
        return [&rect, value] {
            rect = value;
            return reinterpret_cast<LPARAM>(&rect);
        };
    };
    const RECT sane = SaneRectangle();
    return {
        {"DPI below 48", MAKEWPARAM(47, 47), pointTo(sane)},
        {"DPI above 960", MAKEWPARAM(961, 961), pointTo(sane)},
        {"DPI 65535", MAKEWPARAM(65535, 65535), pointTo(sane)},
        {"DPI 0", MAKEWPARAM(0, 0), pointTo(sane)},
        {"vertical DPI out of range", MAKEWPARAM(twice, 2000), pointTo(sane)},
        {"null rectangle", MAKEWPARAM(twice, twice), [] { return LPARAM(0); }},
        {"pointer into the first page", MAKEWPARAM(twice, twice), [] { return LPARAM(0x10); }},
        {"pointer to a page without access", MAKEWPARAM(twice, twice),
         [&unreadable] { return unreadable.NoAccess(); }},
        {"pointer to a reserved page", MAKEWPARAM(twice, twice),
         [&unreadable] { return unreadable.Reserved(); }},
        {"rectangle running onto a page without access", MAKEWPARAM(twice, twice),
         [&unreadable, sane] { return unreadable.Straddling(sane); }},
        {"rectangle off every monitor", MAKEWPARAM(twice, twice),
         pointTo({-30000, -30000, -29000, -29500})},
        {"rectangle upside down", MAKEWPARAM(twice, twice),
         pointTo({sane.right, sane.bottom, sane.left, sane.top})},
        {"empty rectangle", MAKEWPARAM(twice, twice), pointTo({100, 100, 100, 500})},
        {"rectangle wider than any window", MAKEWPARAM(twice, twice),
         pointTo({-2000000000, 100, 2000000000, 500})},
    };
}

// Sends each false change to the window and expects it to change nothing: not its place, not its
// layout. A true change at the end must change both, or the checks could not see a change.
void ExpectFalseChangesIgnored(HWND window,
                               const std::function<std::vector<std::string>()>& layout) {
    CUnreadable unreadable;
    ASSERT_TRUE(unreadable.Ready());
    RECT rect{};
    RECT before{};
    ::GetWindowRect(window, &before);
    const std::vector<std::string> layoutBefore = layout();
    for (const FalseChange& change : FalseChanges(unreadable, rect)) {
        ::SendMessageW(window, WM_DPICHANGED, change.wParam, change.rectangle());
        Repaint(window);
        RECT now{};
        ::GetWindowRect(window, &now);
        EXPECT_TRUE(::EqualRect(&before, &now)) << change.what << ": the window moved";
        ExpectSameLayout(layoutBefore, layout(), change.what);
    }
    RECT sane = SaneRectangle();
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(RunDpi() * 2, RunDpi() * 2),
                   reinterpret_cast<LPARAM>(&sane));
    Repaint(window);
    RECT now{};
    ::GetWindowRect(window, &now);
    EXPECT_TRUE(::EqualRect(&sane, &now)) << "a true change was not taken";
    EXPECT_NE(layoutBefore, layout()) << "a true change changed nothing";
}
} // namespace

TEST_F(DpiChangeSequence, MainWindowIgnoresChangesNoMonitorCouldMake) {
    std::unique_ptr<CVantoraDlg> dlg = OpenMain();
    ASSERT_NE(nullptr, dlg);
    ExpectFalseChangesIgnored(dlg->m_hWnd, [&] { return MainLayoutOf(*dlg); });
}

TEST_F(DpiChangeSequence, AboutBoxIgnoresChangesNoMonitorCouldMake) {
    CAboutDlg about;
    ASSERT_TRUE(about.Create(IDD_ABOUTBOX, nullptr));
    about.ShowWindow(SW_SHOW);
    Repaint(about.m_hWnd);
    ExpectFalseChangesIgnored(about.m_hWnd, [&] { return LayoutOf(about.m_hWnd); });
    about.DestroyWindow();
}

TEST_F(DpiChangeSequence, SettingsSheetIgnoresChangesNoMonitorCouldMake) {
    std::unique_ptr<CVantoraDlg> dlg = OpenMain();
    ASSERT_NE(nullptr, dlg);
    bool looked = false;
    CModalDriver driver;
    driver.Then([&] {
        HWND sheet = FindThreadWindow(L"#32770", L"Timer Settings");
        if (!sheet)
            return false;
        Repaint(sheet);
        ExpectFalseChangesIgnored(sheet, [sheet] { return LayoutOf(sheet); });
        looked = true;
        ::SendMessageW(::GetDlgItem(sheet, IDCANCEL), BM_CLICK, 0, 0);
        return true;
    });
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_TIMER_SETTINGS, BN_CLICKED), 0);
    EXPECT_TRUE(looked);
    EXPECT_FALSE(driver.TimedOut());
}

// Pixel sizes at 96 DPI grow to the nearest whole pixel at the DPI, never the one below: a gap of
// 3 px is 4 px at 120 DPI and 5 px at 144.
TEST(DpiScale, RoundsToTheNearestPixel) {
    struct Case {
        UINT dpi;
        int pixelsAt96;
        int expected;
    };
    const Case cases[] = {{96, 3, 3},  {120, 3, 4},   {144, 3, 5},  {192, 3, 6},  {120, 2, 3},
                          {144, 1, 2}, {120, 10, 13}, {144, 7, 11}, {288, 5, 15}, {72, 3, 2},
                          {120, 4, 5}, {144, 4, 6},   {120, 0, 0},  {144, 13, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Dpi::ScaleTo(c.dpi, c.pixelsAt96))
            << c.pixelsAt96 << " px at " << c.dpi << " DPI";
}

// The bounds of what a change may say, each side of them: the lowest and highest DPIs a monitor
// can have are taken, one beyond is not; a rectangle with no height or no width is no place for
// a window.
TEST(DpiChangeReading, TakesTheBoundsOfTheDpiRangeAndNoEmptyRectangle) {
    const RECT sane = SaneRectangle();
    struct Case {
        const char* what;
        UINT dpiX;
        UINT dpiY;
        RECT rect;
        bool taken;
    } cases[] = {
        {"DPI 48", 48, 48, sane, true},
        {"DPI 47", 47, 47, sane, false},
        {"DPI 960", 960, 960, sane, true},
        {"DPI 961", 961, 961, sane, false},
        {"vertical DPI 48", 96, 48, sane, true},
        {"vertical DPI 47", 96, 47, sane, false},
        {"rectangle of zero height", 96, 96, {100, 100, 600, 100}, false},
        {"rectangle of zero width", 96, 96, {100, 100, 100, 500}, false},
        {"rectangle one pixel high", 96, 96, {100, 100, 600, 101}, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Dpi::Change> change =
            Dpi::ReadChange(MAKEWPARAM(c.dpiX, c.dpiY), reinterpret_cast<LPARAM>(&c.rect));
        EXPECT_EQ(c.taken, change.has_value());
        if (c.taken && change) {
            EXPECT_EQ(c.dpiX, change->dpi);
            EXPECT_TRUE(::EqualRect(&c.rect, &change->suggested));
        }
    }
}
