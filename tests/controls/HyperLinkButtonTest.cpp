/*
 * Google tests for CHyperLinkButton, an owner-drawn button. Each test builds buttons on a hidden
 * CTestParent or from the program's dialog templates, lets a first paint move and resize the
 * button around its centre, then paints it into canvases and compares pixels with a reference
 * drawn by GDI. CTestButton opens the protected state, so tests can check colours, icon, cursor,
 * hover and tooltip directly. Mouse behaviour is driven by sending messages straight to the
 * window, tooltips by calling PreTranslateMessage or running a real modal loop, font cleanup by
 * reading an enhanced metafile's records, and icon sharing through SharedIcons counts.
 */
#include "controls/HyperLinkButton.h"

#include "ControlTestKit.h"
#include "controls/SharedIcons.h"
#include "framework/Dpi.h"
#include "framework/Dialog.h"
#include "framework/WinApp.h"
#include "resource.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {
// A button's icon as it should show it: the icon's own image of the system's small-icon size.
HICON SmallIcon(UINT id) {
    static std::map<UINT, HICON> loaded; // kept for the whole run, like shared icons
    // operator[] inserts a null handle for a new id, so the reference binds to the map slot and
    // the load fills it; a failed load stays null and is tried again on the next call.
    HICON& icon = loaded[id];
    if (!icon) {
        const int size = ::GetSystemMetrics(SM_CXSMICON);
        icon = static_cast<HICON>(::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(id),
                                               IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    }
    return icon;
}

// The same colour as AsciiPicture's default untouched colour, so pixels the button never painted
// print as '.'.
constexpr COLORREF kUnpainted = RGB(1, 2, 3);
// The caption colour SetupButton gives, as SetupButtonGivesTheLinkLook checks.
constexpr COLORREF kLinkColour = RGB(40, 70, 140);
// The caption colour expected from a disabled button.
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Opens the button's protected state to the tests.
class CTestButton : public CHyperLinkButton {
public:
    using CHyperLinkButton::m_bkColor;
    using CHyperLinkButton::m_hasCursor;
    using CHyperLinkButton::m_hasIcon;
    using CHyperLinkButton::m_hCursor;
    using CHyperLinkButton::m_hIcon;
    using CHyperLinkButton::m_hover;
    using CHyperLinkButton::m_textColor;
    using CHyperLinkButton::m_toolTip;
    using CHyperLinkButton::m_underlineMode;

    // BS_OWNERDRAW has the system ask the parent to draw with WM_DRAWITEM on every paint. The
    // dialog font is set without a redraw, before any paint measures the caption. Returns FALSE
    // only when the window cannot be made.
    BOOL Create(CWnd& parent, const wchar_t* caption, const CRect& rect, UINT id = 1109) {
        if (!CreateEx(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                      rect.left, rect.top, rect.Width(), rect.Height(), parent,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
            return FALSE;
        SetFont(DialogFont(), FALSE);
        return TRUE;
    }
};

// Measures on a screen-compatible memory DC with DialogFont selected, the font the test buttons
// get, and restores the old font before the DC is deleted. Every character is counted, '&'
// included, so "&Reset" comes out wider than "Reset", which AmpersandTakesRoomButIsNotDrawn relies
// on.
CSize MeasureDialogText(const wchar_t* text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, DialogFont());
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return CSize(size);
}

// Where a button whose window rectangle was 'before' must stand after a paint.
CRect ExpectedSettledRect(const CRect& before, const wchar_t* caption, bool withIcon) {
    // Half the caption extent, plus 8 for half of a 16-pixel icon, on each side of the old centre,
    // then a 2-pixel margin. For a 40 x 13 caption with an icon around centre (70, 48): hw = 20 +
    // 8 = 28 and hh = 6, giving (40, 40, 100, 56). Integer halving drops a pixel for an odd
    // extent.
    CSize extent = MeasureDialogText(caption);
    int hw = extent.cx / 2 + (withIcon ? 8 : 0);
    int hh = extent.cy / 2;
    CPoint centre = before.CenterPoint();
    return CRect(centre.x - hw - 2, centre.y - hh - 2, centre.x + hw + 2, centre.y + hh + 2);
}

// Whether the window shows keyboard cues: the mnemonics are then underlined.
bool ShowsMnemonics(HWND window) {
    // WM_QUERYUISTATE returns the window's UISF_ flags; cues show while UISF_HIDEACCEL is clear.
    return !(SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL);
}

// The image a settled button must show: button face, icon at the top left, the caption at its
// origin as the system shows a caption with a mnemonic (the "&" not drawn, the letter after it
// underlined while the window shows keyboard cues).
void DrawReference(const CCanvas& canvas, const CRect& area, HICON icon, const wchar_t* caption,
                   CPoint origin, COLORREF colour, bool underline, bool mnemonics) {
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(canvas.dc(), &area, face);
    DeleteObject(face);
    if (icon)
        DrawIconEx(canvas.dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    LOGFONTW logFont{};
    GetObjectW(DialogFont(), sizeof(logFont), &logFont);
    // Underlining is a property of the font, so the whole caption gets a line, not only the
    // mnemonic letter.
    logFont.lfUnderline = underline ? TRUE : FALSE;
    HFONT font = CreateFontIndirectW(&logFont);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    // Transparent, so the face fill shows between the letters.
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), colour);
    // A box much larger than any caption, together with DT_NOCLIP, keeps the text from being
    // wrapped or cut, so only the origin matters.
    CRect at(origin.x, origin.y, origin.x + 400, origin.y + 100);
    DrawTextW(canvas.dc(), caption, -1, &at,
              DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP | (mnemonics ? 0 : DT_HIDEPREFIX));
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    GdiFlush();
}

// Paints the button once so that it settles, and returns its rectangle before that.
CRect Settle(CTestButton& button) {
    // The rectangle is read before the first paint, because that paint moves and resizes the
    // button; the scratch canvas is then thrown away.
    CRect before = RectInParent(button);
    CCanvas scratch(400, 100, kUnpainted);
    PrintClient(button, scratch);
    return before;
}

// Paints the button and a reference into canvases 8 pixels larger than the client area, so
// painting beyond the client shows up as differences, and counts the differing pixels over the
// whole canvas. The caption origin is (2, 2), or (18, 2) behind a 16-pixel icon, and mnemonics
// follow the button's current UI state. On any difference, both pictures are added to the failure
// message.
int DifferencesFromReference(CTestButton& button, HICON icon, const wchar_t* caption,
                             COLORREF colour, bool underline) {
    CRect client;
    button.GetClientRect(&client);
    CCanvas painted(client.Width() + 8, client.Height() + 8, kUnpainted);
    PrintClient(button, painted);
    CCanvas expected(client.Width() + 8, client.Height() + 8, kUnpainted);
    CPoint origin(icon ? 18 : 2, 2);
    DrawReference(expected, client, icon, caption, origin, colour, underline,
                  ShowsMnemonics(button));
    CRect whole(0, 0, painted.Width(), painted.Height());
    int differences = painted.CountDifferences(expected, whole);
    if (differences)
        ADD_FAILURE() << "painted:\n"
                      << AsciiPicture(painted) << "expected:\n"
                      << AsciiPicture(expected);
    return differences;
}

// Sent rather than posted, so the button's handler has run when this returns; x and y are in the
// button's client coordinates.
void MouseMove(HWND button, int x, int y) {
    SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

struct SettleCase {
    const wchar_t* caption;
    UINT icon; // 0: no icon
    // The rectangle passed to Create, in the parent's client coordinates.
    CRect created;
};

class SettleTest : public testing::TestWithParam<SettleCase> {};

TEST_P(SettleTest, SettlesAroundItsCentreAndDrawsIconAndCaptionAtTheirPlaces) {
    const SettleCase& c = GetParam();
    CTestParent parent;
    CTestButton button;
    ASSERT_TRUE(button.Create(parent, c.caption, c.created));
    button.SetCaptionColor(kLinkColour);
    if (c.icon)
        button.SetIconId(c.icon);

    // Settled first, because the expected rectangle is computed from the centre the button had
    // before its first paint.
    CRect before = Settle(button);
    CRect expected = ExpectedSettledRect(before, c.caption, c.icon != 0);
    EXPECT_EQ(expected, RectInParent(button));
    EXPECT_EQ(before.CenterPoint(), RectInParent(button).CenterPoint());

    HICON icon = c.icon ? SmallIcon(c.icon) : nullptr;
    if (c.icon) {
        ASSERT_NE(nullptr, icon);
    }
    // Underlined: a button that is not told otherwise always underlines.
    EXPECT_EQ(0, DifferencesFromReference(button, icon, c.caption, kLinkColour, true));
    // A second pass with nothing changed leaves the button where it is.
    EXPECT_EQ(expected, RectInParent(button));
}

// Covers a mnemonic, a doubled "&&" that shows one ampersand, a caption with spaces, and two
// captions with icons.
INSTANTIATE_TEST_SUITE_P(Captions, SettleTest,
                         testing::Values(SettleCase{L"&Reset", 0, CRect(40, 40, 100, 56)},
                                         SettleCase{L"A&&B", 0, CRect(40, 40, 70, 60)},
                                         SettleCase{L"Always on top", 0, CRect(57, 228, 129, 243)},
                                         SettleCase{L"Start", IDI_BTN_START,
                                                    CRect(17, 91, 62, 106)},
                                         SettleCase{L"&Donate by Paypal", IDI_BTN_ABOUT_DONATE,
                                                    CRect(23, 86, 188, 102)}));

TEST(HyperLinkButtonTest, AmpersandTakesRoomButIsNotDrawn) {
    CTestParent parent;
    CTestButton withMnemonic;
    CTestButton plain;
    ASSERT_TRUE(withMnemonic.Create(parent, L"&Reset", CRect(20, 20, 80, 36)));
    ASSERT_TRUE(plain.Create(parent, L"Reset", CRect(20, 60, 80, 76)));
    Settle(withMnemonic);
    Settle(plain);

    // The '&' is measured like any other character, so its width is what the mnemonic button gains
    // over the plain one.
    int ampersand = MeasureDialogText(L"&Reset").cx - MeasureDialogText(L"Reset").cx;
    ASSERT_GT(ampersand, 0);
    CRect a = RectInParent(withMnemonic);
    CRect b = RectInParent(plain);
    EXPECT_GT(a.Width(), b.Width());

    // Both show the same word at the same place; only the mnemonic's underline, while the
    // window shows keyboard cues, lies under the R.
    CCanvas first(a.Width(), a.Height(), kUnpainted);
    CCanvas second(a.Width(), a.Height(), kUnpainted);
    PrintClient(withMnemonic, first);
    PrintClient(plain, second);
    // Both canvases are as big as the wider button. word covers the plain caption's width, and
    // underR covers the R's columns from the 2-pixel margin, so with cues shown every differing
    // pixel of the word must lie under the R.
    CRect word(0, 0, b.Width(), b.Height());
    CRect underR(2, 2, 2 + MeasureDialogText(L"R").cx, b.Height());
    if (ShowsMnemonics(withMnemonic)) {
        EXPECT_GT(first.CountDifferences(second, underR), 0);
        EXPECT_EQ(first.CountDifferences(second, underR), first.CountDifferences(second, word));
    } else {
        EXPECT_EQ(0, first.CountDifferences(second, word));
    }
}

TEST(HyperLinkButtonTest, DisabledButtonDrawsItsCaptionGreyAndItsIconUnchanged) {
    CTestParent parent;
    CTestButton button;
    ASSERT_TRUE(button.Create(parent, L"&Reset", CRect(100, 100, 160, 115)));
    // After SetupButton with 1 the underline mode is 2, as SetupButtonGivesTheLinkLook shows, so
    // without hover the reference has no underline.
    SetupButton(button, IDI_BTN_RESET, 1);
    Settle(button);
    HICON icon = SmallIcon(IDI_BTN_RESET);
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(0, DifferencesFromReference(button, icon, L"&Reset", kLinkColour, false));

    // Disabling may change only the caption colour: the same reference in kGrey must match, so the
    // icon is drawn as before.
    button.EnableWindow(FALSE);
    EXPECT_EQ(0, DifferencesFromReference(button, icon, L"&Reset", kGrey, false));
    CRect client;
    button.GetClientRect(&client);
    // Exactly the client size here, so the colour counts cover only the button's own painting.
    CCanvas painted(client.Width(), client.Height(), kUnpainted);
    PrintClient(button, painted);
    EXPECT_EQ(0, painted.CountColour(kLinkColour, client));
    EXPECT_GT(painted.CountColour(kGrey, client), 0);
}

TEST(HyperLinkButtonTest, StartBecomingStopResizesAroundTheSameCentre) {
    CTestParent parent;
    CTestButton button;
    ASSERT_TRUE(button.Create(parent, L"Start", CRect(17, 91, 62, 106), 1108));
    SetupButton(button, IDI_BTN_START, 1);
    // The rectangle from Create, before the first paint; every later expected rectangle is
    // computed from its centre, which must stay fixed through the changes.
    CRect template_ = Settle(button);
    CPoint centre = template_.CenterPoint();
    ASSERT_EQ(ExpectedSettledRect(template_, L"Start", true), RectInParent(button));

    // What the main window does when the countdown starts.
    SetupButton(button, IDI_BTN_STOP, 1);
    button.SetWindowText(L"Stop");
    // Returns the already-settled rectangle, which is not needed; only the repaint with the new
    // caption and icon matters.
    Settle(button);
    CRect stop = RectInParent(button);
    EXPECT_EQ(ExpectedSettledRect(template_, L"Stop", true), stop);
    EXPECT_EQ(centre, stop.CenterPoint());
    EXPECT_EQ(
        0, DifferencesFromReference(button, SmallIcon(IDI_BTN_STOP), L"Stop", kLinkColour, false));

    // And back.
    SetupButton(button, IDI_BTN_START, 1);
    button.SetWindowText(L"Start");
    Settle(button);
    EXPECT_EQ(ExpectedSettledRect(template_, L"Start", true), RectInParent(button));
    EXPECT_EQ(0, DifferencesFromReference(button, SmallIcon(IDI_BTN_START), L"Start", kLinkColour,
                                          false));
}

// Paints the button as its parent is asked to, with the item state given.
void PaintWithState(CTestParent& parent, CTestButton& button, UINT state, const CCanvas& canvas) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(button.GetDlgCtrlID());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = button;
    item.hDC = canvas.dc();
    button.GetClientRect(&item.rcItem);
    parent.SendMessage(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    GdiFlush();
}

// Compares over a's size only, so b must be at least as large; points come out in row order.
std::vector<POINT> ChangedPixels(const CCanvas& a, const CCanvas& b) {
    std::vector<POINT> changed;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y))
                changed.push_back({x, y});
        }
    }
    return changed;
}

// Starts from the inverted rectangle (1000, 1000, -1, -1) and widens it over each point, with
// right and bottom exclusive: points (3, 4) and (7, 5) give (3, 4, 8, 6). With no points the
// inverted start comes back, so callers first check that the list is not empty.
CRect BoundsOf(const std::vector<POINT>& points) {
    CRect bounds(1000, 1000, -1, -1);
    for (const POINT& p : points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x + 1);
        bounds.bottom = std::max(bounds.bottom, p.y + 1);
    }
    return bounds;
}

TEST(HyperLinkButtonTest, FocusShowsTheSystemsDottedRectangleRoundTheCaptionUnlessHidden) {
    CTestParent parent;
    CTestButton button;
    ASSERT_TRUE(button.Create(parent, L"&Settings", CRect(60, 60, 130, 76)));
    SetupButton(button, IDI_BTN_SETTINGS, 1);
    Settle(button);
    CRect client;
    button.GetClientRect(&client);
    CCanvas focused(client.Width(), client.Height(), kUnpainted);
    CCanvas hidden(client.Width(), client.Height(), kUnpainted);
    CCanvas unfocused(client.Width(), client.Height(), kUnpainted);
    PaintWithState(parent, button, ODS_FOCUS, focused);
    PaintWithState(parent, button, ODS_FOCUS | ODS_NOFOCUSRECT, hidden);
    PaintWithState(parent, button, 0, unfocused);

    // ODS_NOFOCUSRECT must make a focused paint identical to an unfocused one.
    EXPECT_EQ(0, hidden.CountDifferences(unfocused, client));
    std::vector<POINT> changed = ChangedPixels(focused, unfocused);
    ASSERT_FALSE(changed.empty());
    // A dotted outline one pixel round the caption, which starts right of the 16-pixel icon.
    CRect outline = BoundsOf(changed);
    CSize caption = MeasureDialogText(L"&Settings");
    // The caption starts at 18 (2-pixel margin plus 16-pixel icon) and its text origin at y = 2,
    // so the outline lies one pixel outside both.
    EXPECT_EQ(17, outline.left);
    EXPECT_EQ(1, outline.top);
    // The right edge lies between the visible text width without '&' and the measured extent with
    // '&' plus one, whichever way the caption is measured.
    EXPECT_GE(outline.right, 18 + MeasureDialogText(L"Settings").cx);
    EXPECT_LE(outline.right, 18 + caption.cx + 1);
    EXPECT_LE(outline.bottom, client.bottom);
    // Every changed pixel must lie on the outline's border, and a dotted line sets every other
    // pixel, so the top row holds about half the width, within one.
    int onTop = 0;
    for (const POINT& p : changed) {
        EXPECT_TRUE(p.x == outline.left || p.x == outline.right - 1 || p.y == outline.top ||
                    p.y == outline.bottom - 1)
            << p.x << "," << p.y;
        onTop += p.y == outline.top ? 1 : 0;
    }
    EXPECT_NEAR(outline.Width() / 2, onTop, 1);
}

TEST(HyperLinkButtonTest, TheMnemonicIsUnderlinedUnlessTheItemStateHidesIt) {
    CTestParent parent;
    CTestButton button;
    ASSERT_TRUE(button.Create(parent, L"&Settings", CRect(60, 60, 130, 76)));
    SetupButton(button, IDI_BTN_SETTINGS, 1);
    Settle(button);
    CRect client;
    button.GetClientRect(&client);
    CCanvas shown(client.Width(), client.Height(), kUnpainted);
    CCanvas hidden(client.Width(), client.Height(), kUnpainted);
    // The two paints differ only by ODS_NOACCEL, so the changed pixels are exactly the mnemonic's
    // underline.
    PaintWithState(parent, button, 0, shown);
    PaintWithState(parent, button, ODS_NOACCEL, hidden);
    std::vector<POINT> changed = ChangedPixels(shown, hidden);
    ASSERT_FALSE(changed.empty());
    // A line in the caption colour under the S, below the letters' baseline.
    CRect line = BoundsOf(changed);
    // At most two rows tall, starting no further left than the caption start (18), no wider than
    // the S plus one, and in the lower half of the text.
    EXPECT_LE(line.Height(), 2);
    EXPECT_GE(line.left, 18);
    EXPECT_LE(line.right, 18 + MeasureDialogText(L"S").cx + 1);
    EXPECT_GE(line.top, 2 + MeasureDialogText(L"S").cy / 2);
    for (const POINT& p : changed)
        EXPECT_EQ(kLinkColour, shown.Pixel(p.x, p.y));
}

struct UnderlineCase {
    int mode;
    bool hovering;
    bool underlined;
};

class UnderlineTest : public testing::TestWithParam<UnderlineCase> {};

TEST_P(UnderlineTest, CaptionIsUnderlinedAsTheModeAndTheMouseSay) {
    const UnderlineCase& c = GetParam();
    CTestParent parent;
    CTestButton button;
    ASSERT_TRUE(button.Create(parent, L"&Settings", CRect(60, 60, 120, 75)));
    // No SetupButton here, so the caption keeps the default colour RGB(0, 0, 255) and there is no
    // icon.
    button.SetUnderlineMode(c.mode);
    Settle(button);
    ASSERT_FALSE(button.m_hover);
    if (c.hovering) {
        // Any move inside the client area starts hovering.
        MouseMove(button, 3, 3);
        ASSERT_TRUE(button.m_hover);
    }
    EXPECT_EQ(
        0, DifferencesFromReference(button, nullptr, L"&Settings", RGB(0, 0, 255), c.underlined));

    // The leave notification takes the hover look away again.
    SendMessageW(button, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(button.m_hover);
    // Once the mouse has left, only mode 1 still underlines.
    EXPECT_EQ(0,
              DifferencesFromReference(button, nullptr, L"&Settings", RGB(0, 0, 255), c.mode == 1));
}

// Mode 0 never underlines, mode 1 always does, and mode 2 only while hovering.
INSTANTIATE_TEST_SUITE_P(
    Modes, UnderlineTest,
    testing::Values(UnderlineCase{0, false, false}, UnderlineCase{0, true, false},
                    UnderlineCase{1, false, true}, UnderlineCase{1, true, true},
                    UnderlineCase{2, false, false}, UnderlineCase{2, true, true}));

TEST(HyperLinkButtonTest, MouseMoveAsksTheSystemForTheLeaveNotification) {
    CTestParent parent;
    CTestButton button;
    ASSERT_TRUE(button.Create(parent, L"Always on top", CRect(60, 60, 160, 75)));
    SetupButton(button, IDI_BTN_TOPMOST_ON, 1);
    Settle(button);
    // The system tracks only a window that is under the pointer.
    parent.ShowWindow(SW_SHOWNA);
    // Showing without activation, painting, moving the real pointer onto the button and pumping
    // lets the system see the pointer there before the button asks for tracking.
    parent.UpdateWindow();
    CRect screen;
    button.GetWindowRect(&screen);
    SetCursorPos(screen.left + 4, screen.top + 4);
    PumpMessages();

    MouseMove(button, 4, 4);
    ASSERT_TRUE(button.m_hover);
    // TME_QUERY fills the struct with the thread's current tracking request; the first member must
    // hold the size.
    TRACKMOUSEEVENT query{sizeof(query)};
    query.dwFlags = TME_QUERY;
    ASSERT_TRUE(TrackMouseEvent(&query));
    EXPECT_EQ(button.m_hWnd, query.hwndTrack);
    EXPECT_TRUE(query.dwFlags & TME_LEAVE);

    // Further moves while hovering ask for nothing new and keep the hover look.
    MouseMove(button, 6, 4);
    EXPECT_TRUE(button.m_hover);
    SendMessageW(button, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(button.m_hover);
}

TEST(HyperLinkButtonTest, HandCursorOverTheButtonAndClicksStillReachTheParent) {
    CTestParent parent;
    CTestButton button;
    ASSERT_TRUE(button.Create(parent, L"&Donate", CRect(171, 228, 216, 243), 1000));
    SetupButton(button, IDI_BTN_DONATE, 1);
    // The button must hold exactly the handle the application returns for IDC_HANDCURSOR.
    HCURSOR hand = AfxGetApp()->LoadCursor(IDC_HANDCURSOR);
    ASSERT_NE(nullptr, hand);
    ASSERT_TRUE(button.m_hasCursor);
    EXPECT_EQ(hand, button.m_hCursor);

    // The arrow is set first, so the check shows that the button's move handler put the hand back.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    MouseMove(button, 5, 5);
    EXPECT_EQ(hand, GetCursor());

    // The arrow is restored before each message, so each one must set the hand on its own: clicks
    // and double clicks of either button, not only moves.
    const UINT clicks[] = {WM_LBUTTONDOWN, WM_LBUTTONUP,     WM_RBUTTONDOWN,
                           WM_RBUTTONUP,   WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK};
    for (UINT message : clicks) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        // Only left-button-down carries MK_LBUTTON in wParam.
        SendMessageW(button, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(5, 5));
        EXPECT_EQ(hand, GetCursor()) << "message " << message;
    }
    // A button captures the mouse on WM_LBUTTONDOWN; the capture is released so the real click
    // below starts fresh.
    ReleaseCapture();

    // A plain click is a click like any button's.
    parent.m_commands.clear();
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // Lets anything posted reach the parent before exactly one command is expected.
    PumpMessages();
    ASSERT_EQ(1u, parent.m_commands.size());
    EXPECT_EQ(1000u, parent.m_commands[0].first);
    EXPECT_EQ(static_cast<UINT>(BN_CLICKED), parent.m_commands[0].second);
}

// The mouse comes to the button: the loop hands the message to PreTranslateMessage first.
void MouseComesTo(CTestButton& button) {
    // Built by hand and given straight to PreTranslateMessage without dispatch, so only the
    // tooltip handling runs; time and point are filled as in a queued message.
    MSG msg{button.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3), GetTickCount(), {3, 3}};
    button.PreTranslateMessage(&msg);
}

TEST(HyperLinkButtonTest, TooltipTextsAndANullTextChangingNothing) {
    CTestParent parent;
    CTestButton button;
    ASSERT_TRUE(button.Create(parent, L"&Reset", CRect(60, 60, 120, 75)));

    // A null text on a fresh button leaves the kept text empty.
    button.SetTooltipText(nullptr, TRUE);
    EXPECT_STREQ(L"", button.GetTooltipText());

    // The text is kept; the tooltip window waits for the mouse.
    button.SetTooltipText(L"Reset timer", TRUE);
    EXPECT_EQ(nullptr, button.m_toolTip.GetSafeHwnd());
    EXPECT_STREQ(L"Reset timer", button.GetTooltipText());
    // A null text leaves the kept text as it was, whatever the activate flag.
    button.SetTooltipText(nullptr, FALSE);
    EXPECT_STREQ(L"Reset timer", button.GetTooltipText());

    // A message that is not the mouse's makes no tooltip; the mouse's makes it with the text.
    MSG paint{button.m_hWnd, WM_PAINT, 0, 0, GetTickCount(), {}};
    button.PreTranslateMessage(&paint);
    EXPECT_EQ(nullptr, button.m_toolTip.GetSafeHwnd());
    MouseComesTo(button);
    ASSERT_NE(nullptr, button.m_toolTip.GetSafeHwnd());
    // The button's single tool is looked up with id 1.
    EXPECT_EQ(1, button.m_toolTip.GetToolCount());
    EXPECT_STREQ(L"Reset timer", button.m_toolTip.GetText(&button, 1));
    HWND made = button.m_toolTip.GetSafeHwnd();
    // A second mouse message reuses the tooltip window rather than making a new one.
    MouseComesTo(button);
    EXPECT_EQ(made, button.m_toolTip.GetSafeHwnd());

    // A new text replaces the old one on the same tool; an empty text leaves a silent tool.
    button.SetTooltipText(L"Always on top (Disabled)", TRUE);
    EXPECT_EQ(1, button.m_toolTip.GetToolCount());
    EXPECT_STREQ(L"Always on top (Disabled)", button.m_toolTip.GetText(&button, 1));
    EXPECT_STREQ(L"Always on top (Disabled)", button.GetTooltipText());
    button.SetTooltipText(L"", TRUE);
    EXPECT_EQ(1, button.m_toolTip.GetToolCount());
    EXPECT_STREQ(L"", button.m_toolTip.GetText(&button, 1));
}

TEST(HyperLinkButtonTest, TooltipMadeByTheMouseTakesTheLastTextSetBefore) {
    struct Case {
        BOOL activate;
        const wchar_t* text;
    };
    // Under this platform an inactive tooltip still pops up when asked to, so only the text can
    // be seen from outside; both states are taken through.
    for (const Case& c : {Case{TRUE, L"Timer settings"}, Case{FALSE, L"Get help (E)"}}) {
        CTestParent parent;
        CTestButton button;
        ASSERT_TRUE(button.Create(parent, L"&Settings", CRect(60, 60, 120, 75)));
        // The older text carries the opposite activate flag, so each case uses both flags once and
        // checks that the later text wins.
        button.SetTooltipText(L"an older text", !c.activate);
        button.SetTooltipText(c.text, c.activate);
        MouseComesTo(button);
        ASSERT_NE(nullptr, button.m_toolTip.GetSafeHwnd());
        EXPECT_STREQ(c.text, button.m_toolTip.GetText(&button, 1));
    }
}

TEST(HyperLinkButtonTest, SetupButtonGivesTheLinkLook) {
    CTestParent parent;
    CTestButton button;
    ASSERT_TRUE(button.Create(parent, L"&Settings", CRect(60, 60, 120, 75)));
    // A bare button has underline mode 1, blue text on the button face, and no icon or cursor.
    EXPECT_EQ(1, button.m_underlineMode);
    EXPECT_EQ(RGB(0, 0, 255), button.m_textColor);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), button.m_bkColor);
    EXPECT_FALSE(button.m_hasIcon);
    EXPECT_FALSE(button.m_hasCursor);

    // A 1 sets mode 2 (underline only on hover) and a 0 sets mode 0; the icon id, a loaded icon,
    // the hand cursor and the link colour come with it.
    SetupButton(button, IDI_BTN_SETTINGS, 1);
    EXPECT_EQ(2, button.m_underlineMode);
    EXPECT_TRUE(button.m_hasIcon);
    EXPECT_EQ(static_cast<UINT>(IDI_BTN_SETTINGS), button.GetIconId());
    EXPECT_NE(nullptr, button.m_hIcon);
    EXPECT_TRUE(button.m_hasCursor);
    EXPECT_EQ(AfxGetApp()->LoadCursor(IDC_HANDCURSOR), button.m_hCursor);
    EXPECT_EQ(kLinkColour, button.m_textColor);

    SetupButton(button, IDI_BTN_SETTINGS, 0);
    EXPECT_EQ(0, button.m_underlineMode);
}

// The width of an icon's colour image, or 0 when the handle is no icon (any more).
int IconWidth(HICON icon) {
    ICONINFO info{};
    // GetIconInfo makes copies of the colour and mask bitmaps, which the caller must delete, as
    // done below; a destroyed handle fails and gives 0.
    if (!icon || !::GetIconInfo(icon, &info))
        return 0;
    BITMAP colour{};
    ::GetObjectW(info.hbmColor, sizeof(colour), &colour);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return colour.bmWidth;
}

// Windows come and go with their buttons: the buttons that show one icon at one size all show
// the same icon, made once, and it outlives them; another size is an icon of its own, shared in
// turn.
TEST(HyperLinkButtonTest, ButtonsShowingOneIconShareItAndItOutlivesThem) {
    CTestParent parent;
    const int small = ::GetSystemMetrics(SM_CXSMICON);
    const HICON shared = SharedIcons::Get(IDI_BTN_RESET, small);
    ASSERT_NE(nullptr, shared);
    // The cache count once the small-size icon exists; twenty buttons made and destroyed must
    // neither add to it nor free the shared icon.
    const size_t held = SharedIcons::Count();
    for (int i = 0; i < 20; ++i) {
        CTestButton button;
        ASSERT_TRUE(button.Create(parent, L"&Reset", CRect(60, 60, 120, 75)));
        SetupButton(button, IDI_BTN_RESET, 1);
        EXPECT_EQ(shared, button.m_hIcon) << "button " << i;
        button.DestroyWindow();
    }
    EXPECT_EQ(held, SharedIcons::Count());
    // IconWidth returns 0 for a destroyed handle, so a full width shows that the shared icon still
    // lives.
    EXPECT_EQ(small, IconWidth(shared)) << "the icon went with a button";

    // At 192 DPI the small icon size differs from the system's, so both buttons move to a second
    // shared icon and the cache grows by exactly one.
    const UINT dpi = 192;
    const int large = Dpi::SmallIconSize(dpi);
    ASSERT_NE(small, large);
    CTestButton first;
    CTestButton second;
    ASSERT_TRUE(first.Create(parent, L"&Reset", CRect(60, 60, 120, 75)));
    ASSERT_TRUE(second.Create(parent, L"&Reset", CRect(60, 80, 120, 95)));
    SetupButton(first, IDI_BTN_RESET, 1);
    SetupButton(second, IDI_BTN_RESET, 1);
    first.SetDpi(dpi);
    second.SetDpi(dpi);
    EXPECT_NE(shared, first.m_hIcon);
    EXPECT_EQ(first.m_hIcon, second.m_hIcon);
    EXPECT_EQ(large, IconWidth(first.m_hIcon));
    EXPECT_EQ(large, first.GetIconSize());
    EXPECT_EQ(held + 1, SharedIcons::Count());
}

// The records of an enhanced metafile that a button painted into.
std::vector<const ENHMETARECORD*> Records(const std::vector<BYTE>& bits) {
    std::vector<const ENHMETARECORD*> records;
    // Steps through the bytes by each record's nSize and stops when less than a record header
    // remains or a record claims size 0, which would otherwise never advance.
    for (size_t offset = 0; offset + sizeof(EMR) <= bits.size();) {
        auto* record = reinterpret_cast<const ENHMETARECORD*>(&bits[offset]);
        if (record->nSize == 0)
            break;
        records.push_back(record);
        offset += record->nSize;
    }
    return records;
}

TEST(HyperLinkButtonTest, RepaintingManyTimesLeavesNoFontBehind) {
    CTestParent parent;
    CTestButton button;
    ASSERT_TRUE(button.Create(parent, L"&Reset", CRect(60, 60, 120, 75)));
    SetupButton(button, IDI_BTN_RESET, 1);
    Settle(button);

    // The metafile records every font the button makes, selects and deletes.
    HDC screen = GetDC(nullptr);
    HDC metafile = CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(nullptr, metafile);
    const int passes = 60;
    for (int i = 0; i < passes; ++i) {
        // Alternating a move with a leave makes every other pass hover, so in mode 2 half the
        // passes, 30 of 60, draw with an underlined caption font.
        if (i % 2 == 0)
            MouseMove(button, 3, 3);
        else
            SendMessageW(button, WM_MOUSELEAVE, 0, 0);
        SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(metafile), PRF_CLIENT);
    }
    HENHMETAFILE closed = CloseEnhMetaFile(metafile);
    ASSERT_NE(nullptr, closed);
    // The first call with size 0 returns the byte count; the second copies the bytes.
    std::vector<BYTE> bits(GetEnhMetaFileBits(closed, 0, nullptr));
    GetEnhMetaFileBits(closed, static_cast<UINT>(bits.size()), bits.data());
    DeleteEnhMetaFile(closed);

    // The first font in the record is the button's own, which the button selects before it
    // asks for drawing; every font made after it is the caption font of one pass.
    std::vector<DWORD> created;
    int underlined = 0;
    std::set<DWORD> liveFonts;
    DWORD lastSelectedFont = 0;
    // Font handles in a metafile are object-table indices that can be reused after deletion;
    // created keeps every index seen, and liveFonts keeps those not yet deleted.
    for (const ENHMETARECORD* record : Records(bits)) {
        if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
            auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
            created.push_back(font->ihFont);
            liveFonts.insert(font->ihFont);
            underlined += font->elfw.elfLogFont.lfUnderline ? 1 : 0;
        } else if (record->iType == EMR_DELETEOBJECT) {
            liveFonts.erase(reinterpret_cast<const EMRDELETEOBJECT*>(record)->ihObject);
        } else if (record->iType == EMR_SELECTOBJECT) {
            DWORD object = reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject;
            if (std::find(created.begin(), created.end(), object) != created.end())
                lastSelectedFont = object;
        }
    }
    // One font of the button's own plus one caption font per pass: 61 creations.
    ASSERT_EQ(static_cast<size_t>(passes + 1), created.size());
    DWORD ownFont = created.front();
    EXPECT_EQ(passes / 2, underlined); // the passes while hovering
    // Only the button's own font may remain undeleted, and it must be the last font selected, as
    // restored after the final pass.
    EXPECT_EQ(std::set<DWORD>{ownFont}, liveFonts) << "caption fonts left undeleted";
    EXPECT_EQ(ownFont, lastSelectedFont);
}
// The main window's seven buttons as its template makes them, bound and set up the way the
// window sets them up.
struct MainButton {
    int id;
    const wchar_t* caption;
    UINT icon;
    const wchar_t* tooltip; // null: the button gets none
};

// Order matters: entry i is bound to m_buttons[i].
constexpr MainButton kMainButtons[] = {
    {IDC_BTN_ALWAYS_ON_TOP, L"Always on top", IDI_BTN_TOPMOST_ON, L"Always on top (Enabled)"},
    {IDC_BTN_HELP, L"H&elp", IDI_BTN_HELP, L"Get help (E)"},
    {IDC_BTN_DONATE, L"&Donate", IDI_BTN_DONATE, L"I want it to be more better"},
    {IDC_BTN_CLOCK_SETTINGS, L"&Settings", IDI_BTN_CLOCK, L"Date/Time settings"},
    {IDC_BTN_START_STOP, L"Start", IDI_BTN_START, nullptr},
    {IDC_BTN_RESET, L"&Reset", IDI_BTN_RESET, L"Reset timer"},
    {IDC_BTN_TIMER_SETTINGS, L"&Settings", IDI_BTN_SETTINGS, L"Timer settings"},
};

class CMainButtonsDialog : public CDialog {
public:
    CMainButtonsDialog() : CDialog(IDD_VANTORA_DIALOG) {}
    // DDX_Control subclasses each template control by id with its CTestButton during the first
    // data exchange.
    void DoDataExchange(CDataExchange* pDX) override {
        for (size_t i = 0; i < std::size(kMainButtons); ++i)
            DDX_Control(pDX, kMainButtons[i].id, m_buttons[i]);
    }
    BOOL OnInitDialog() override {
        // The base call runs DoDataExchange, so the buttons are bound before SetupButton touches
        // them.
        CDialog::OnInitDialog();
        for (size_t i = 0; i < std::size(kMainButtons); ++i) {
            SetupButton(m_buttons[i], kMainButtons[i].icon, 1);
            if (kMainButtons[i].tooltip)
                m_buttons[i].SetTooltipText(kMainButtons[i].tooltip, TRUE);
        }
        return TRUE;
    }
    CTestButton m_buttons[std::size(kMainButtons)];
};

TEST(HyperLinkButtonTemplateTest, MainWindowButtonsGetTheirIconsCursorColourAndTooltips) {
    CMainButtonsDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_VANTORA_DIALOG));
    // Created modeless and kept hidden, so no window appears on screen.
    dialog.ShowWindow(SW_HIDE);
    for (size_t i = 0; i < std::size(kMainButtons); ++i) {
        const MainButton& expected = kMainButtons[i];
        CTestButton& button = dialog.m_buttons[i];
        SCOPED_TRACE(testing::Message() << "button " << expected.id);
        ASSERT_NE(nullptr, button.GetSafeHwnd());
        EXPECT_EQ(static_cast<UINT>(BS_OWNERDRAW), button.GetButtonStyle() & BS_TYPEMASK);
        EXPECT_STREQ(expected.caption, button.GetWindowText());
        EXPECT_EQ(expected.icon, button.GetIconId());
        EXPECT_NE(nullptr, button.m_hIcon);
        EXPECT_EQ(AfxGetApp()->LoadCursor(IDC_HANDCURSOR), button.m_hCursor);
        EXPECT_EQ(kLinkColour, button.m_textColor);
        EXPECT_EQ(2, button.m_underlineMode);
        // The texts are kept; no tooltip window is made before the mouse comes.
        EXPECT_STREQ(expected.tooltip ? expected.tooltip : L"", button.GetTooltipText());
        EXPECT_EQ(nullptr, button.m_toolTip.GetSafeHwnd());

        // Hidden ones included, each settles to its icon and caption around its centre.
        CRect before = Settle(button);
        EXPECT_EQ(ExpectedSettledRect(before, expected.caption, true), RectInParent(button));
    }
    // Destroyed here, before the buttons are, so the controls go with their dialog.
    dialog.DestroyWindow();
}

// The About box's two buttons inside a real modal loop: the loop hands the mouse messages of a
// button to its tooltip on the way through PreTranslateMessage.
class CAboutButtonsDialog : public CDialog {
public:
    CAboutButtonsDialog() : CDialog(IDD_ABOUTBOX) {}
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDOK, m_btnOK);
        DDX_Control(pDX, IDC_BTN_ABOUT_DONATE, m_btnDonate);
    }
    // The donate button gets an empty text and never receives a mouse message, so afterwards it
    // must still have no tooltip window.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetupButton(m_btnOK, IDI_BTN_OK, 1);
        SetupButton(m_btnDonate, IDI_BTN_ABOUT_DONATE, 1);
        m_btnOK.SetTooltipText(L"Close (O)", TRUE);
        m_btnDonate.SetTooltipText(L"", TRUE);
        // The static record is emptied once per dialog. Posting rather than sending puts both
        // messages in the modal loop's queue, so the move passes PreTranslateMessage before WM_APP
        // + 1 is handled.
        s_relayed.clear();
        // The first mouse message makes the OK button's tooltip; the one after it is watched.
        ::PostMessageW(m_btnOK, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        ::PostMessageW(m_hWnd, WM_APP + 1, 0, 0);
        return TRUE;
    }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        // By now the first move has made the OK tooltip. Its window procedure is swapped for
        // CountRelays so the next relay can be seen, then a second move and WM_APP are posted in
        // that order.
        if (message == WM_APP + 1) {
            m_okTooltipMade = m_btnOK.m_toolTip.GetSafeHwnd() != nullptr;
            if (m_okTooltipMade)
                s_tooltipProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                    m_btnOK.m_toolTip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountRelays)));
            ::PostMessageW(m_btnOK, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
            ::PostMessageW(m_hWnd, WM_APP, 0, 0);
            return TRUE;
        }
        // Reads the results after the second move, puts the tooltip's own procedure back before
        // the dialog goes, and ends the loop with IDOK.
        if (message == WM_APP) {
            m_okTip = m_btnOK.m_toolTip.GetText(&m_btnOK, 1);
            m_donateTip = m_btnDonate.GetTooltipText();
            m_donateTooltipMade = m_btnDonate.m_toolTip.GetSafeHwnd() != nullptr;
            m_okHover = m_btnOK.m_hover;
            m_okWindow = m_btnOK.m_hWnd;
            if (m_okTooltipMade)
                SetWindowLongPtrW(m_btnOK.m_toolTip, GWLP_WNDPROC,
                                  reinterpret_cast<LONG_PTR>(s_tooltipProc));
            EndDialog(IDOK);
            return TRUE;
        }
        return CDialog::OnWndMsg(message, wParam, lParam, pResult);
    }

    // Copies each MSG relayed to the tooltip and passes every message on to the saved procedure.
    static LRESULT CALLBACK CountRelays(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == TTM_RELAYEVENT)
            s_relayed.push_back(*reinterpret_cast<MSG*>(lParam));
        return CallWindowProcW(s_tooltipProc, hWnd, message, wParam, lParam);
    }

    CTestButton m_btnOK;
    CTestButton m_btnDonate;
    CString m_okTip;
    CString m_donateTip;
    // m_donateTooltipMade starts true, so the test passes only if WM_APP really ran and found no
    // donate tooltip.
    BOOL m_okHover = FALSE;
    bool m_okTooltipMade = false;
    bool m_donateTooltipMade = true;
    HWND m_okWindow = nullptr;
    // Static because a window procedure gets no object; inline so they need no definition outside
    // the class.
    static inline std::vector<MSG> s_relayed;
    static inline WNDPROC s_tooltipProc = nullptr;
};

TEST(HyperLinkButtonTemplateTest, ModalLoopRelaysAButtonsMouseMessagesToItsTooltip) {
    CAboutButtonsDialog dialog;
    // IDOK comes back only from the WM_APP handler, so both posted moves went through the loop
    // first.
    EXPECT_EQ(IDOK, dialog.DoModal());
    ASSERT_TRUE(dialog.m_okTooltipMade);
    EXPECT_FALSE(dialog.m_donateTooltipMade);
    EXPECT_STREQ(L"Close (O)", dialog.m_okTip);
    EXPECT_STREQ(L"", dialog.m_donateTip);
    EXPECT_TRUE(dialog.m_okHover);
    // At least one relayed message must be a WM_MOUSEMOVE of the OK button's window, which shows
    // that the second move was passed on by the modal loop.
    bool relayed =
        std::any_of(CAboutButtonsDialog::s_relayed.begin(), CAboutButtonsDialog::s_relayed.end(),
                    [&](const MSG& msg) {
                        return msg.message == WM_MOUSEMOVE && msg.hwnd == dialog.m_okWindow;
                    });
    EXPECT_TRUE(relayed);
}
} // namespace
