/*
 * Exercises the hyperlink static control through a subclass that exposes its protected state. Each
 * test builds a parent and a link, drives it with window messages, posted timer ticks or clicks,
 * and checks its fonts, fitted size, painted pixels, cursor and tooltip. Shell, launch and beep
 * calls go through the control's replaceable s_shellCalls table, which CShellRecorder swaps for
 * recording functions while it lives, so opening a link launches nothing. The registry association
 * for ".htm" comes from CHtmAssociation and message boxes from CMessageBoxCatcher, both scoped to
 * their test. Painting is checked pixel by pixel against a plain static's text drawn the same way
 * on a canvas.
 */
#include "controls/HyperLinkText.h"

#include "ControlTestKit.h"
#include "framework/DC.h"
#include "framework/Dialog.h"
#include "framework/WinApp.h"
#include "resource.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Canvas fill that the control never paints, so any pixel the control leaves untouched shows up as
// a difference from the reference canvas.
constexpr COLORREF kUnpainted = RGB(1, 2, 3);
// Exact text colours for the unvisited, visited and hovered looks; ColourTest and the click tests
// count pixels of these values.
constexpr COLORREF kLinkColour = RGB(0, 0, 238);
constexpr COLORREF kVisitedColour = RGB(85, 26, 139);
constexpr COLORREF kHoverColour = RGB(255, 0, 0);
// Id of the control's hover-watch timer: tests post WM_TIMER with it, and use KillTimer with it to
// learn whether the timer is running.
constexpr UINT_PTR kHoverTimer = 100;
// Used both as window text and as expected target, since attaching takes the target from the text.
const wchar_t kTarget[] = L"https://vantora.example/";

// Opens the control's protected state to the tests.
class CTestLink : public CHyperLinkText {
public:
    using CHyperLinkText::m_handCursor;
    using CHyperLinkText::m_hover;
    using CHyperLinkText::m_normalFont;
    using CHyperLinkText::m_target;
    using CHyperLinkText::m_toolTip;
    using CHyperLinkText::m_underline;
    using CHyperLinkText::m_underlineFont;
    using CHyperLinkText::m_visited;
    using CHyperLinkText::OpenErrorText;

    // Made as a dialog makes its statics, with the dialogs' font, then attached.
    BOOL Create(CWnd& parent, const wchar_t* text, const CRect& rect, DWORD style = SS_LEFT,
                UINT id = IDC_LINK_HOMEPAGE) {
        // A plain STATIC is created first and subclassed afterwards, as DDX_Control does with a
        // dialog's statics; a child's control id travels in the menu-handle argument.
        HWND hWnd = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | style, rect.left,
                                    rect.top, rect.Width(), rect.Height(), parent,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                    AfxGetInstanceHandle(), nullptr);
        // Failed creation is reported before any subclassing is tried.
        if (!hWnd)
            return FALSE;
        ::SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
        // Subclassing is where the control reads its text and font, so WM_SETFONT must come first;
        // otherwise the derived fonts would be built from the default GUI font instead of the
        // dialog font.
        return SubclassWindow(hWnd);
    }
};

// Stands in for the shell while it lives and records what the control asked of it.
class CShellRecorder {
public:
    // The table in force is saved so the destructor can put it back for later tests.
    CShellRecorder() : m_saved(CHyperLinkText::s_shellCalls) {
        // The recording functions are plain callbacks with no context, so they reach the recorder
        // only through this static; one recorder at a time may live.
        s_this = this;
        CHyperLinkText::s_shellCalls = {ShellExecuteRecorded, WinExecRecorded, MessageBeepRecorded};
    }
    // Restores the saved table and clears s_this, so a callback after this point would dereference
    // null.
    ~CShellRecorder() {
        CHyperLinkText::s_shellCalls = m_saved;
        s_this = nullptr;
    }
    // A copy would share s_this, and its destructor would restore the table while the original
    // still expects to record.
    CShellRecorder(const CShellRecorder&) = delete;
    CShellRecorder& operator=(const CShellRecorder&) = delete;

    // One recorded shell-execute request, with every string argument copied so it outlives the
    // caller's buffers.
    struct ShellCall {
        HWND owner;
        std::wstring verb; // "(null)" for none
        std::wstring file;
        std::wstring parameters;
        std::wstring directory;
        int show;
    };
    struct ExecCall {
        std::string commandLine;
        UINT show;
    };

    // Codes the fake shell and fake launcher return; both are above the APIs' success thresholds,
    // so OpenLink treats them as success unless a test overrides them.
    INT_PTR m_shellResult = 42;
    UINT m_execResult = 33;
    std::vector<ShellCall> m_shellCalls;
    std::vector<ExecCall> m_execCalls;
    std::vector<UINT> m_beeps;

private:
    // Null arguments become a marker text, because building a std::wstring from a null pointer is
    // undefined.
    static std::wstring Text(LPCWSTR text) { return text ? text : L"(null)"; }
    static HINSTANCE WINAPI ShellExecuteRecorded(HWND owner, LPCWSTR verb, LPCWSTR file,
                                                 LPCWSTR parameters, LPCWSTR directory, INT show) {
        s_this->m_shellCalls.push_back(
            {owner, Text(verb), Text(file), Text(parameters), Text(directory), show});
        // The chosen code goes back cast to the HINSTANCE the real shell call returns, which is
        // how OpenLink reads success or failure.
        return reinterpret_cast<HINSTANCE>(s_this->m_shellResult);
    }
    static UINT WINAPI WinExecRecorded(LPCSTR commandLine, UINT show) {
        // The launcher takes a narrow command line, so it is stored as std::string for comparison
        // with narrow literals.
        s_this->m_execCalls.push_back({commandLine, show});
        return s_this->m_execResult;
    }
    // Records each beep type and reports success, so no sound is made.
    static BOOL WINAPI MessageBeepRecorded(UINT type) {
        s_this->m_beeps.push_back(type);
        return TRUE;
    }

    // Inline static so the class needs no out-of-line definition; null while no recorder lives.
    static inline CShellRecorder* s_this = nullptr;
    CHyperLinkText::ShellCalls m_saved;
};

// Measures text in an underlined copy of the dialog font on a memory DC; tests compare this with
// the window size because the control fits itself to its underlined text.
CSize MeasureWithUnderline(const wchar_t* text) {
    LOGFONTW logFont{};
    GetObjectW(DialogFont(), sizeof(logFont), &logFont);
    logFont.lfUnderline = TRUE;
    HFONT font = CreateFontIndirectW(&logFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    // The old font goes back into the DC before it is deleted, and the new font is freed only
    // after it is deselected.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return CSize(size);
}

// Paints the control as the screen would: background first, then the text.
void PaintLink(CTestLink& link, const CCanvas& canvas) {
    // Background first so the control's erase handling fills the canvas; without it the area
    // around the glyphs would stay kUnpainted and fail the comparison.
    SendMessageW(link, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc()), 0);
    PrintClient(link, canvas);
}

// The text as a left-aligned static draws it, in the font and the colour, over the canvas.
void DrawStaticText(const CCanvas& canvas, const CString& text, HFONT font, COLORREF colour,
                    const CRect& client) {
    // The caller's font is selected and later restored so the canvas DC is left as found.
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetTextColor(canvas.dc(), colour);
    // Transparent mode changes only glyph pixels and keeps the canvas fill behind them.
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT area = client;
    DrawTextW(canvas.dc(), text, -1, &area, DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK);
    SelectObject(canvas.dc(), old);
}

// Returns the font's LOGFONTW; fields stay zero if the handle is not a font.
LOGFONTW LogFontOf(HFONT font) {
    LOGFONTW logFont{};
    GetObjectW(font, sizeof(logFont), &logFont);
    return logFont;
}

// Attaching must add SS_NOTIFY, which a static needs before it reports clicks, take the target
// from the text, register one tooltip tool (id 1) showing the target, and build two font copies.
TEST(HyperLinkTextTest, AttachingAsksForClicksAndTakesTheTargetFromTheText) {
    CTestParent parent;
    CTestLink link;
    ASSERT_TRUE(link.Create(parent, kTarget, CRect(20, 20, 220, 36)));

    EXPECT_TRUE(link.GetStyle() & SS_NOTIFY);
    EXPECT_STREQ(kTarget, link.m_target);
    EXPECT_STREQ(kTarget, link.GetWindowText());
    ASSERT_NE(nullptr, link.m_toolTip.GetSafeHwnd());
    EXPECT_EQ(1, link.m_toolTip.GetToolCount());
    EXPECT_STREQ(kTarget, link.m_toolTip.GetText(&link, 1));

    // Two fonts made from the control's own; the control keeps its own until hovered.
    LOGFONTW own = LogFontOf(DialogFont());
    LOGFONTW normal = LogFontOf(link.m_normalFont);
    LOGFONTW underlined = LogFontOf(link.m_underlineFont);
    EXPECT_STREQ(own.lfFaceName, normal.lfFaceName);
    EXPECT_EQ(own.lfHeight, normal.lfHeight);
    EXPECT_FALSE(normal.lfUnderline);
    EXPECT_STREQ(own.lfFaceName, underlined.lfFaceName);
    EXPECT_EQ(own.lfHeight, underlined.lfHeight);
    EXPECT_TRUE(underlined.lfUnderline);
    // Until hovered, the window still shows the dialog font itself rather than either copy.
    EXPECT_EQ(DialogFont(), link.GetFont());
}

// SetLink called before attaching: with empty window text the control writes the target in as its
// text and sizes itself to that text, underlined.
TEST(HyperLinkTextTest, StaticWithoutTextShowsItsTarget) {
    CTestParent parent;
    CTestLink link;
    link.SetLink(L"mailto:feedback@vantora.example");
    ASSERT_TRUE(link.Create(parent, L"", CRect(20, 20, 220, 36)));
    EXPECT_STREQ(L"mailto:feedback@vantora.example", link.GetWindowText());
    EXPECT_STREQ(L"mailto:feedback@vantora.example", link.m_target);
    CSize extent = MeasureWithUnderline(L"mailto:feedback@vantora.example");
    EXPECT_EQ(extent.cx, RectInParent(link).Width());
}

// Created without WM_SETFONT, so the control finds no font of its own and must base both copies on
// the stock default GUI font.
TEST(HyperLinkTextTest, ControlWithoutAFontUsesTheDefaultGuiFont) {
    CTestParent parent;
    HWND hWnd = CreateWindowExW(0, L"STATIC", kTarget, WS_CHILD | SS_LEFT, 10, 10, 200, 20, parent,
                                nullptr, AfxGetInstanceHandle(), nullptr);
    CTestLink link;
    ASSERT_TRUE(link.SubclassWindow(hWnd));
    LOGFONTW gui = LogFontOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    EXPECT_STREQ(gui.lfFaceName, LogFontOf(link.m_normalFont).lfFaceName);
    EXPECT_EQ(gui.lfHeight, LogFontOf(link.m_underlineFont).lfHeight);
}

// One alignment case: a gtest-safe name and the static style bits to create the link with.
struct FitCase {
    const char* name;
    DWORD style;
};

class FitTest : public testing::TestWithParam<FitCase> {};

// The link starts in a 240 by 30 rectangle and must shrink to its underlined text plus any border,
// keeping the edge or centre its alignment implies.
TEST_P(FitTest, WindowShrinksToItsTextKeepingWhatItsAlignmentKeeps) {
    const FitCase& c = GetParam();
    CTestParent parent;
    CTestLink link;
    const CRect before(40, 30, 280, 60);
    ASSERT_TRUE(link.Create(parent, kTarget, before, c.style));

    CRect client;
    link.GetClientRect(&client);
    CRect fitted = RectInParent(link);
    // Non-client size: the difference between window and client rectangles, zero unless WS_BORDER
    // adds a frame.
    CSize border(fitted.Width() - client.Width(), fitted.Height() - client.Height());
    CSize extent = MeasureWithUnderline(kTarget);
    int width = extent.cx + border.cx;
    int height = extent.cy + border.cy;

    CRect expected = before;
    // SS_CENTERIMAGE keeps the vertical centre by taking half the spare height off each side; for
    // example, a text height of 16 in 30 pixels gives dy 7, so top 37 and bottom 53. Otherwise the
    // top edge stays.
    if (c.style & SS_CENTERIMAGE) {
        int dy = (before.Height() - height) / 2;
        expected.top += dy;
        expected.bottom -= dy;
    } else {
        expected.bottom = before.top + height;
    }
    // Horizontally: centre splits the spare width, right keeps the right edge, and left or any
    // other type keeps the left edge.
    switch (c.style & SS_TYPEMASK) {
    case SS_CENTER: {
        // Integer halving of an odd spare width, as in 240 minus 201 giving dx 19 and width 202,
        // leaves the expected box one pixel wider than the text, which the tolerance below allows.
        int dx = (before.Width() - width) / 2;
        expected.left += dx;
        expected.right -= dx;
        break;
    }
    case SS_RIGHT:
        expected.left = before.right - width;
        break;
    default:
        expected.right = before.left + width;
        break;
    }
    EXPECT_EQ(expected, fitted);
    // The window fits the text within a pixel of rounding.
    EXPECT_LE(std::abs(fitted.Width() - width), 1);
    EXPECT_LE(std::abs(fitted.Height() - height), 1);
}

// Named instantiations so each failing alignment reports its own name.
INSTANTIATE_TEST_SUITE_P(Alignments, FitTest,
                         testing::Values(FitCase{"left", SS_LEFT}, FitCase{"right", SS_RIGHT},
                                         FitCase{"centre", SS_CENTER},
                                         FitCase{"centre_image", SS_LEFT | SS_CENTERIMAGE},
                                         FitCase{"right_centre_image", SS_RIGHT | SS_CENTERIMAGE},
                                         FitCase{"bordered", SS_LEFT | WS_BORDER}),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             return std::string(info.param.name);
                         });

// SetTipText changes only the tooltip, not the target; SetLink then replaces both target and
// tooltip and refits the window to the current text, not to the new target.
TEST(HyperLinkTextTest, SetLinkRefitsAndRetipsButSetTipTextKeepsTheTarget) {
    CTestParent parent;
    CTestLink link;
    ASSERT_TRUE(link.Create(parent, kTarget, CRect(20, 20, 260, 36)));
    link.SetTipText(L"Learn more information from our website.");
    EXPECT_STREQ(L"Learn more information from our website.", link.m_toolTip.GetText(&link, 1));
    EXPECT_STREQ(kTarget, link.m_target);

    link.SetWindowText(L"short");
    link.SetLink(L"https://vantora.example/short");
    EXPECT_STREQ(L"https://vantora.example/short", link.m_target);
    EXPECT_STREQ(L"https://vantora.example/short", link.m_toolTip.GetText(&link, 1));
    // The width follows "short", the window text set just before, proving the refit measures the
    // text.
    EXPECT_EQ(MeasureWithUnderline(L"short").cx, RectInParent(link).Width());
}

// Hover and visited states to set up, and the one colour the text must then show.
struct ColourCase {
    bool hover;
    bool visited;
    COLORREF colour;
};

class ColourTest : public testing::TestWithParam<ColourCase> {};

// The painted control must match a static's text drawn in the expected colour on the button face,
// pixel for pixel.
TEST_P(ColourTest, TextStandsOnTheButtonFaceInTheColourOfItsState) {
    const ColourCase& c = GetParam();
    CTestParent parent;
    CTestLink link;
    ASSERT_TRUE(link.Create(parent, kTarget, CRect(20, 20, 260, 36)));
    // Visited is set before any hover, so the hover cases also show which state wins.
    link.SetVisited(c.visited ? TRUE : FALSE);
    // One move inside the client is enough to enter hover; no tick follows, so the real cursor
    // position does not matter here.
    if (c.hover)
        SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    ASSERT_EQ(c.hover, link.m_hover != FALSE);

    CRect client;
    link.GetClientRect(&client);
    CCanvas canvas(client.Width(), client.Height(), kUnpainted);
    PaintLink(link, canvas);
    // What a static shows of the text in the control's own font, in that colour on the face:
    // however the font draws its letters, the control must give exactly these pixels.
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Reference canvas filled with the button face the control must erase to, with the text drawn
    // over it in the expected colour.
    CCanvas expected(client.Width(), client.Height(), face);
    DrawStaticText(expected, link.GetWindowText(), link.GetFont(), c.colour, client);
    // Keeps the comparison from passing emptily: the reference must contain the text colour and be
    // mostly face, so a blank or solid control could not match it.
    EXPECT_GT(expected.CountColour(c.colour, client), 20);
    EXPECT_GT(expected.CountColour(face, client), expected.CountColour(c.colour, client));
    // On failure, the control's own pixels are printed as an ASCII picture.
    EXPECT_EQ(0, canvas.CountDifferences(expected, client)) << AsciiPicture(canvas);
}

// Both hovered cases expect the hover colour, so hover outranks visited.
INSTANTIATE_TEST_SUITE_P(States, ColourTest,
                         testing::Values(ColourCase{false, false, kLinkColour},
                                         ColourCase{false, true, kVisitedColour},
                                         ColourCase{true, false, kHoverColour},
                                         ColourCase{true, true, kHoverColour}));

// Converts client coordinates to screen and moves the real system cursor there.
void MoveCursorTo(CWnd& link, int x, int y) {
    POINT point{x, y};
    link.ClientToScreen(&point);
    SetCursorPos(point.x, point.y);
}

// A timer tick as the system would deliver it: posted, so it carries the pointer's position.
void TimerTick(CWnd& link) {
    // Posted with the hover timer's id and then pumped, so the control's timer handler runs
    // through the message loop.
    PostMessageW(link, WM_TIMER, kHoverTimer, 0);
    PumpMessages();
}

// mode goes straight to SetUnderline; the flags give whether the window shows the underline font
// while hovered and after the hover ends.
struct HoverCase {
    int mode;
    bool underlinedWhileHovering;
    bool underlinedAfter;
};

class HoverTest : public testing::TestWithParam<HoverCase> {};

// Hover is entered by a message, then ended only by a timer tick that finds the real cursor
// outside, with no leave message in between.
TEST_P(HoverTest, HoverLookEndsAtTheFirstTickThatFindsThePointerOutside) {
    const HoverCase& c = GetParam();
    CTestParent parent;
    CTestLink link;
    ASSERT_TRUE(link.Create(parent, kTarget, CRect(20, 20, 260, 36)));
    link.SetUnderline(c.mode);
    EXPECT_EQ(c.mode, link.m_underline);
    // Handles are taken before hovering so the checks prove the window switches between these same
    // two fonts.
    HFONT underline = link.m_underlineFont;
    HFONT normal = link.m_normalFont;

    // The real cursor is put on the text so the first tick finds it inside and keeps the hover.
    MoveCursorTo(link, 3, 3);
    SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    ASSERT_TRUE(link.m_hover);
    EXPECT_EQ(c.underlinedWhileHovering ? underline : normal, link.GetFont());

    // While the pointer stays on the text the ticks change nothing.
    TimerTick(link);
    EXPECT_TRUE(link.m_hover);

    // The pointer jumps away without a single move over the text: the next tick notices.
    MoveCursorTo(link, 3, 60);
    TimerTick(link);
    EXPECT_FALSE(link.m_hover);
    EXPECT_EQ(c.underlinedAfter ? underline : normal, link.GetFont());
    // KillTimer fails when no timer with that id exists, so FALSE shows the control stopped its
    // watch on leaving.
    EXPECT_FALSE(KillTimer(link, kHoverTimer)) << "the watch timer is stopped";
}

// From the cases: -1 underlines only while hovered, 0 never underlines, 1 always underlines.
INSTANTIATE_TEST_SUITE_P(UnderlineModes, HoverTest,
                         testing::Values(HoverCase{-1, true, false}, HoverCase{0, false, false},
                                         HoverCase{1, true, true}));

// A font set on the link (as the About box sets one at every change of DPI) is the one its plain
// and hover looks follow: hovered and left again, in every underline mode, it shows that font's
// size and face, and its window fits the text as that font sets it.
TEST(HyperLinkTextTest, LooksFollowTheFontSetOnTheLink) {
    struct FontCase {
        int height;
        const wchar_t* face;
        int weight;
    };
    // Heights, weights and faces that differ from the dialog font, so a look still built from the
    // old font would fail.
    const FontCase fonts[] = {
        {-17, L"Tahoma", FW_NORMAL}, {-8, L"Tahoma", FW_BOLD}, {-22, L"MS Shell Dlg", FW_NORMAL}};
    // Each underline mode is crossed with each font, in a fresh parent and link every time.
    for (int mode : {-1, 0, 1})
        for (const FontCase& f : fonts) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", height " << f.height);
            CTestParent parent;
            CTestLink link;
            ASSERT_TRUE(link.Create(parent, kTarget, CRect(20, 20, 460, 60)));
            link.SetUnderline(mode);
            HFONT set = CreateFontW(f.height, 0, 0, 0, f.weight, FALSE, FALSE, FALSE,
                                    DEFAULT_CHARSET, 0, 0, 0, 0, f.face);
            ASSERT_NE(nullptr, set);
            // The font is sent after attaching, so the control must rebuild both copies from it.
            SendMessageW(link, WM_SETFONT, reinterpret_cast<WPARAM>(set), TRUE);
            // The link keeps no hold on the font it was given.
            DeleteObject(set);

            // Checks height, weight, face and underline of whatever font the window shows at that
            // moment; when names the moment in the failure message.
            auto expectFont = [&](bool underlined, const char* when) {
                const LOGFONTW shown = LogFontOf(link.GetFont());
                EXPECT_EQ(f.height, shown.lfHeight) << when;
                EXPECT_EQ(f.weight, shown.lfWeight) << when;
                EXPECT_STREQ(f.face, shown.lfFaceName) << when;
                EXPECT_EQ(underlined, shown.lfUnderline != 0) << when;
            };
            // Before hover only mode 1 underlines, while hovered every mode but 0 does, and after
            // leaving it is mode 1 only again.
            expectFont(mode == 1, "set");
            MoveCursorTo(link, 2, 2);
            SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
            expectFont(mode != 0, "hovered");
            MoveCursorTo(link, 2, 300);
            TimerTick(link);
            expectFont(mode == 1, "left");

            // Fitted to the text in the underlined form of the new font.
            HDC dc = CreateCompatibleDC(nullptr);
            // Measured with the control's own underline font, which must by now be built from the
            // font that was set.
            HGDIOBJ old = SelectObject(dc, link.m_underlineFont);
            SIZE extent{};
            GetTextExtentPoint32W(dc, kTarget, static_cast<int>(wcslen(kTarget)), &extent);
            SelectObject(dc, old);
            DeleteDC(dc);
            EXPECT_EQ(extent.cx, RectInParent(link).Width());
            // Height must fit as well, since this link has no border.
            EXPECT_EQ(extent.cy, RectInParent(link).Height());
        }
}

// No timer runs before any move; the first WM_MOUSEMOVE starts it, and the successful KillTimer
// both proves that and stops it.
TEST(HyperLinkTextTest, FirstMoveStartsTheHundredMillisecondWatch) {
    CTestParent parent;
    CTestLink link;
    ASSERT_TRUE(link.Create(parent, kTarget, CRect(20, 20, 260, 36)));
    EXPECT_FALSE(KillTimer(link, kHoverTimer));
    SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(link.m_hover);
    EXPECT_TRUE(KillTimer(link, kHoverTimer));
}

// Needs the help program absent from the Windows directory; the control then has no hand cursor
// and WM_SETCURSOR returns FALSE.
TEST(HyperLinkTextTest, NoHandCursorWithoutTheHelpProgram) {
    wchar_t directory[MAX_PATH];
    GetWindowsDirectoryW(directory, MAX_PATH);
    ASSERT_EQ(INVALID_FILE_ATTRIBUTES,
              GetFileAttributesW((std::wstring(directory) + L"\\winhlp32.exe").c_str()));
    CTestParent parent;
    CTestLink link;
    ASSERT_TRUE(link.Create(parent, kTarget, CRect(20, 20, 260, 36)));
    EXPECT_EQ(nullptr, link.m_handCursor);
    EXPECT_EQ(FALSE, SendMessageW(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd),
                                  MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
}

// Puts a program file with a hand cursor 106 where the system's help program lives, made from
// a copy of a system program with the program's own hand cursor added.
class CHelpProgramWithHand {
public:
    // Any failed step returns early and leaves m_ready false, which the test using this asserts
    // on.
    CHelpProgramWithHand() {
        wchar_t directory[MAX_PATH];
        GetWindowsDirectoryW(directory, MAX_PATH);
        m_path = std::wstring(directory) + L"\\winhlp32.exe";
        std::wstring source = std::wstring(directory) + L"\\system32\\winhlp32.exe";
        // Fail-if-exists: a file already at the destination is never overwritten, and setup stops
        // there.
        if (!CopyFileW(source.c_str(), m_path.c_str(), TRUE))
            return;
        HMODULE self = AfxGetResourceHandle();
        // The hand cursor group is read from this program's own resources by its IDC_HANDCURSOR
        // id.
        HRSRC group = FindResourceW(self, MAKEINTRESOURCEW(IDC_HANDCURSOR), RT_GROUP_CURSOR);
        if (!group)
            return;
        auto* groupData = static_cast<BYTE*>(LockResource(LoadResource(self, group)));
        DWORD groupSize = SizeofResource(self, group);
        // The group names its one image by id (the last WORD of its entry).
        WORD imageId = *reinterpret_cast<WORD*>(groupData + 6 + 12);
        // The single image the group names must exist under that id, or setup stops.
        HRSRC image = FindResourceW(self, MAKEINTRESOURCEW(imageId), RT_CURSOR);
        if (!image)
            return;
        HANDLE update = BeginUpdateResourceW(m_path.c_str(), FALSE);
        // The image is written under its original id so the group entry, copied unchanged, still
        // refers to it.
        UpdateResourceW(update, RT_CURSOR, MAKEINTRESOURCEW(imageId), 0,
                        LockResource(LoadResource(self, image)), SizeofResource(self, image));
        // The group goes in under id 106, the id the test below needs the control to find.
        UpdateResourceW(update, RT_GROUP_CURSOR, MAKEINTRESOURCEW(106), 0, groupData, groupSize);
        // FALSE commits the writes; only a successful commit marks the file ready.
        m_ready = EndUpdateResourceW(update, FALSE) != FALSE;
    }
    // Removes the written copy when the test ends.
    ~CHelpProgramWithHand() { DeleteFileW(m_path.c_str()); }
    bool m_ready = false;

private:
    std::wstring m_path;
};

// With the help program in place the control loads a cursor, not an icon, and shows it for
// WM_SETCURSOR.
TEST(HyperLinkTextTest, HandCursorComesFromTheHelpProgramWhenItIsThere) {
    CHelpProgramWithHand helpProgram;
    ASSERT_TRUE(helpProgram.m_ready);
    CTestParent parent;
    CTestLink link;
    ASSERT_TRUE(link.Create(parent, kTarget, CRect(20, 20, 260, 36)));
    ASSERT_NE(nullptr, link.m_handCursor);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(link.m_handCursor, &info));
    EXPECT_FALSE(info.fIcon);
    // GetIconInfo hands its bitmaps to the caller, who must delete them.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);

    // Arrow first, so finding the hand afterwards proves the control set it.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(TRUE, SendMessageW(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd),
                                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(link.m_handCursor, GetCursor());
}

// The recorded shell returns 42, a success, so OpenLink returns it unchanged and never reaches the
// .htm fallback, though one is registered; the request is "open" with no owner, parameters or
// directory.
TEST(HyperLinkTextTest, OpenLinkStopsAtTheShellWhenItSucceeds) {
    CShellRecorder shell;
    CHtmAssociation htm;
    htm.SetOpenCommand(L"\"C:\\Browser\\browse.exe\" \"%1\"");
    CTestLink link;
    EXPECT_EQ(42, link.OpenLink(kTarget, SW_SHOW));
    ASSERT_EQ(1u, shell.m_shellCalls.size());
    const auto& call = shell.m_shellCalls[0];
    EXPECT_EQ(nullptr, call.owner);
    EXPECT_EQ(L"open", call.verb);
    EXPECT_EQ(kTarget, call.file);
    EXPECT_EQ(L"(null)", call.parameters);
    EXPECT_EQ(L"(null)", call.directory);
    EXPECT_EQ(SW_SHOW, call.show);
    EXPECT_TRUE(shell.m_execCalls.empty());
}

// An .htm open command and the narrow command line OpenLink must build from it for the target.
struct AssociationCase {
    const char* name;
    const wchar_t* command;
    const char* commandLine;
};

class AssociationTest : public testing::TestWithParam<AssociationCase> {};

// When the shell reports no association, OpenLink runs the .htm open command with the target,
// passes the show mode on, and returns the launcher's code.
TEST_P(AssociationTest, FailedShellFallsBackToTheHtmBrowserWithTheTarget) {
    const AssociationCase& c = GetParam();
    CShellRecorder shell;
    shell.m_shellResult = SE_ERR_NOASSOC;
    shell.m_execResult = 33;
    CHtmAssociation htm;
    htm.SetOpenCommand(c.command);
    CTestLink link;
    EXPECT_EQ(33, link.OpenLink(L"https://vantora.example/T", SW_SHOWNORMAL));
    ASSERT_EQ(1u, shell.m_shellCalls.size());
    ASSERT_EQ(1u, shell.m_execCalls.size());
    EXPECT_EQ(c.commandLine, shell.m_execCalls[0].commandLine);
    EXPECT_EQ(static_cast<UINT>(SW_SHOWNORMAL), shell.m_execCalls[0].show);
}

// Expected lines show the rewrite: the command is cut at %1, or at the quote just before it,
// anything after is dropped, and a space and the target are appended; a command without %1 is kept
// whole.
INSTANTIATE_TEST_SUITE_P(
    Commands, AssociationTest,
    testing::Values(AssociationCase{"quoted_argument", L"\"C:\\Browser\\browse.exe\" -url \"%1\"",
                                    "\"C:\\Browser\\browse.exe\" -url  https://vantora.example/T"},
                    AssociationCase{"bare_argument", L"C:\\Browser\\browse.exe %1 -new",
                                    "C:\\Browser\\browse.exe  https://vantora.example/T"},
                    AssociationCase{"no_argument", L"C:\\Browser\\browse.exe -nohome",
                                    "C:\\Browser\\browse.exe -nohome https://vantora.example/T"}),
    [](const testing::TestParamInfo<AssociationCase>& info) {
        return std::string(info.param.name);
    });

// With the shell failing and no usable .htm open command, OpenLink returns the shell's code and
// launches nothing.
TEST(HyperLinkTextTest, WithoutAnHtmAssociationTheShellsCodeStands) {
    CShellRecorder shell;
    shell.m_shellResult = ERROR_FILE_NOT_FOUND;
    CHtmAssociation htm;
    htm.Remove();
    CTestLink link;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, link.OpenLink(kTarget, SW_SHOW));
    EXPECT_TRUE(shell.m_execCalls.empty());

    // A ".htm" class without an open command is no better.
    htm.SetOpenCommand(L"unused");
    // Removes the registered class's shell subtree so the class stays but has no open command.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"VantoraTestLinkClass\\shell");
    RegDeleteKeyW(HKEY_CLASSES_ROOT, L"VantoraTestLinkClass\\shell");
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, link.OpenLink(kTarget, SW_SHOW));
    EXPECT_TRUE(shell.m_execCalls.empty());
}

struct ErrorCase {
    int code;
    const wchar_t* text;
};

class ErrorTextTest : public testing::TestWithParam<ErrorCase> {};

// Maps each shell code to its sentence; codes without one get the catch-all text with the number.
TEST_P(ErrorTextTest, EachCodeHasItsSentence) {
    const ErrorCase& c = GetParam();
    EXPECT_STREQ(c.text, CTestLink::OpenErrorText(c.code));
}

// Codes 4, 1, 33 and -5 have no sentence and fall to the catch-all, including a negative code and
// one above the listed range.
INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorTextTest,
    testing::Values(
        ErrorCase{0, L"The operating system is out\nof memory or resources."},
        ErrorCase{2, L"The specified file was not found."},
        ErrorCase{3, L"The specified path was not found."},
        ErrorCase{5, L"The operating system denied\naccess to the specified file."},
        ErrorCase{8, L"There was not enough memory to complete the operation."},
        ErrorCase{11, L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        ErrorCase{26, L"A sharing violation occurred. "},
        ErrorCase{27, L"The filename association is\nincomplete or invalid."},
        ErrorCase{28,
                  L"The DDE transaction could not\nbe completed because the request timed out."},
        ErrorCase{29, L"The DDE transaction failed."},
        ErrorCase{30, L"The DDE transaction could not\nbe completed because other DDE "
                      L"transactions\nwere being processed."},
        ErrorCase{31, L"There is no application associated\nwith the given filename extension."},
        ErrorCase{32, L"The specified dynamic-link library was not found."},
        ErrorCase{4, L"Unknown Error (4) occurred."}, ErrorCase{1, L"Unknown Error (1) occurred."},
        ErrorCase{33, L"Unknown Error (33) occurred."},
        ErrorCase{-5, L"Unknown Error (-5) occurred."}));

// Message boxes cost Wine about two seconds each, so the boxes themselves are checked for one
// known code and the catch-all; the clicking tests below show two more.
TEST(HyperLinkTextTest, ErrorBoxShowsThePrefixAndTheSentenceUnderTheProgramsTitle) {
    // Each box text is a fixed prefix, a blank line, then OpenErrorText's sentence.
    CMessageBoxCatcher boxes;
    CTestLink link;
    link.ShowOpenError(SE_ERR_DDEFAIL);
    link.ShowOpenError(4);
    ASSERT_EQ(2u, boxes.m_texts.size());
    EXPECT_STREQ(L"Unable to open hyperlink:\n\nThe DDE transaction failed.", boxes.m_texts[0]);
    EXPECT_STREQ(L"Unable to open hyperlink:\n\nUnknown Error (4) occurred.", boxes.m_texts[1]);
    EXPECT_STREQ(L"Vantora", boxes.m_captions[0]);
}

// Button down then up at (2, 2), then pumped, so anything posted by the click is handled before
// the test checks.
void Click(CWnd& link) {
    SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    PumpMessages();
}

// A failed open beeps once with MB_ICONEXCLAMATION, shows one box, and leaves the link unvisited.
TEST(HyperLinkTextTest, FailedClickBeepsAndExplainsAndLeavesTheLinkUnvisited) {
    CShellRecorder shell;
    shell.m_shellResult = ERROR_FILE_NOT_FOUND;
    CHtmAssociation htm;
    htm.Remove();
    CMessageBoxCatcher boxes;
    CTestParent parent;
    CTestLink link;
    ASSERT_TRUE(link.Create(parent, kTarget, CRect(20, 20, 260, 36)));
    // Hover entered first; by the end of the click it is cleared.
    SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));

    Click(link);
    ASSERT_EQ(1u, shell.m_shellCalls.size());
    EXPECT_EQ(kTarget, shell.m_shellCalls[0].file);
    EXPECT_EQ(SW_SHOW, shell.m_shellCalls[0].show);
    EXPECT_EQ(std::vector<UINT>{MB_ICONEXCLAMATION}, shell.m_beeps);
    ASSERT_EQ(1u, boxes.m_texts.size());
    EXPECT_STREQ(L"Unable to open hyperlink:\n\nThe specified file was not found.",
                 boxes.m_texts[0]);
    EXPECT_FALSE(link.m_visited);
    EXPECT_FALSE(link.m_hover);

    CRect client;
    link.GetClientRect(&client);
    CCanvas canvas(client.Width(), client.Height(), kUnpainted);
    PaintLink(link, canvas);
    // Not visited and no longer hovered, so the text paints in the plain link colour.
    EXPECT_GT(canvas.CountColour(kLinkColour, client), 20);
}

// A successful open makes no beep and no box and marks the link visited.
TEST(HyperLinkTextTest, SuccessfulClickTurnsTheLinkVisitedWithoutAWord) {
    CShellRecorder shell;
    CMessageBoxCatcher boxes;
    CTestParent parent;
    CTestLink link;
    ASSERT_TRUE(link.Create(parent, kTarget, CRect(20, 20, 260, 36)));

    Click(link);
    ASSERT_EQ(1u, shell.m_shellCalls.size());
    EXPECT_TRUE(shell.m_beeps.empty());
    EXPECT_TRUE(boxes.m_texts.empty());
    EXPECT_TRUE(link.m_visited);

    CRect client;
    link.GetClientRect(&client);
    CCanvas canvas(client.Width(), client.Height(), kUnpainted);
    PaintLink(link, canvas);
    EXPECT_GT(canvas.CountColour(kVisitedColour, client), 20);
    // No pixels of the unvisited colour remain: the visited colour replaces it fully.
    EXPECT_EQ(0, canvas.CountColour(kLinkColour, client));

    // A later failure still explains itself, but what was visited stays visited.
    shell.m_shellResult = SE_ERR_SHARE;
    // Association removed so the failing shell has no fallback and its code reaches the box.
    CHtmAssociation htm;
    htm.Remove();
    Click(link);
    // One box over both clicks, since the first click succeeded silently.
    ASSERT_EQ(1u, boxes.m_texts.size());
    EXPECT_STREQ(L"Unable to open hyperlink:\n\nA sharing violation occurred. ", boxes.m_texts[0]);
    EXPECT_TRUE(link.m_visited);
}

// The About box's two links, attached to the real template as the box attaches them.
class CLinkDialog : public CDialog {
public:
    // Uses the About template, so the links are the template's statics.
    CLinkDialog() : CDialog(IDD_ABOUTBOX) {}
    // DDX_Control subclasses each template static during dialog creation, through the same attach
    // path as CTestLink::Create.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_LINK_HOMEPAGE, m_lnkHomePage);
        DDX_Control(pDX, IDC_LINK_FEEDBACK, m_lnkFeedback);
    }
    CTestLink m_lnkHomePage;
    CTestLink m_lnkFeedback;
};

TEST(HyperLinkTextTest, AboutBoxLinksTakeTheirTargetsFromTheTemplateTexts) {
    CLinkDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_ABOUTBOX));
    CTestLink* links[] = {&dialog.m_lnkHomePage, &dialog.m_lnkFeedback};
    for (CTestLink* link : links) {
        ASSERT_NE(nullptr, link->GetSafeHwnd());
        CString text = link->GetWindowText();
        EXPECT_FALSE(text.IsEmpty());
        EXPECT_STREQ(text, link->m_target);
        EXPECT_TRUE(link->GetStyle() & SS_NOTIFY);
        // Left aligned: the left edge stays, the width is the text's.
        HFONT font = link->GetFont();
        LOGFONTW logFont = LogFontOf(font);
        logFont.lfUnderline = TRUE;
        CFont underlined;
        // Underlined copy of whatever font the dialog gave the link, measured through the link's
        // own client DC.
        underlined.CreateFontIndirect(&logFont);
        CClientDC dc(link);
        HGDIOBJ old = SelectObject(dc, underlined);
        CSize extent = dc.GetTextExtent(text);
        SelectObject(dc, old);
        EXPECT_EQ(extent.cx, RectInParent(*link).Width());
        EXPECT_EQ(extent.cy, RectInParent(*link).Height());
    }
    // Tips are set after attaching and must land on each link's own tool.
    dialog.m_lnkHomePage.SetTipText(L"Learn more information from our website.");
    dialog.m_lnkFeedback.SetTipText(L"I have some advices or bugs reporting.");
    EXPECT_STREQ(L"Learn more information from our website.",
                 dialog.m_lnkHomePage.m_toolTip.GetText(&dialog.m_lnkHomePage, 1));
    EXPECT_STREQ(L"I have some advices or bugs reporting.",
                 dialog.m_lnkFeedback.m_toolTip.GetText(&dialog.m_lnkFeedback, 1));
    // SetTipText left the target as the template text.
    EXPECT_STREQ(dialog.m_lnkFeedback.GetWindowText(), dialog.m_lnkFeedback.m_target);
    // The dialog was created modeless, so it is destroyed here before its link members are.
    dialog.DestroyWindow();
}
} // namespace
