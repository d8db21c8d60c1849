#include "controls/HyperLinkButton.h"

#include "controls/SharedIcons.h"
#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/SelectObject.h"
#include "framework/WinApp.h"
#include "resource.h"

#include <windowsx.h>

#include <algorithm>

namespace {
// The link colour of the dialogs' buttons.
constexpr COLORREF kButtonCaptionColor = RGB(40, 70, 140);
constexpr COLORREF kDisabledCaptionColor = RGB(128, 128, 128);
// The tooltip has one tool, covering the button.
constexpr UINT_PTR kToolId = 1;

// The caption without its first "&". Its character is the mnemonic, at the index returned,
// unless it is a second "&" (-1 then).
CString WithoutFirstAmpersand(const CString& caption, int& mnemonic) {
    CString drawn = caption;
    mnemonic = drawn.Find(L'&');
    if (mnemonic >= 0) {
        drawn.Delete(mnemonic, 1);
        if (mnemonic >= drawn.GetLength() || drawn[mnemonic] == L'&')
            mnemonic = -1;
    }
    return drawn;
}

// The caption as DrawText takes it: the mnemonic marked, every other "&" shown as itself.
CString MnemonicCaption(const CString& drawn, int mnemonic) {
    CString prefixed;
    for (int i = 0; i < drawn.GetLength(); ++i) {
        if (i == mnemonic || drawn[i] == L'&')
            prefixed += L'&';
        prefixed += drawn[i];
    }
    return prefixed;
}
} // namespace

CHyperLinkButton::CHyperLinkButton() : m_bkColor(GetSysColor(COLOR_BTNFACE)) {}

CHyperLinkButton::~CHyperLinkButton() = default;

void CHyperLinkButton::SetUnderlineMode(int mode) {
    m_underlineMode = mode;
    Invalidate(TRUE);
}

void CHyperLinkButton::SetCaptionColor(COLORREF color) {
    m_textColor = color;
    Invalidate(TRUE);
}

void CHyperLinkButton::SetIconId(UINT id) {
    m_iconId = id;
    LoadIconAtDpi();
    m_hasIcon = TRUE;
    Invalidate(TRUE);
}

void CHyperLinkButton::SetDpi(UINT dpi) {
    m_dpi = dpi;
    if (m_hasIcon)
        LoadIconAtDpi();
    Invalidate(TRUE);
}

UINT CHyperLinkButton::Dpi() const {
    return m_dpi ? m_dpi : Dpi::ForWindow(m_hWnd);
}

int CHyperLinkButton::Scale(int pixelsAt96) const {
    return Dpi::ScaleTo(Dpi(), pixelsAt96);
}

// At exactly the size it is drawn at, so that the system picks the icon's own image of that
// size rather than stretching another; shared with every other button that shows it at that size.
void CHyperLinkButton::LoadIconAtDpi() {
    m_iconSize = Dpi::SmallIconSize(Dpi());
    m_hIcon = SharedIcons::Get(m_iconId, m_iconSize);
}

void CHyperLinkButton::SetCursorId(UINT id) {
    m_hCursor = AfxGetApp()->LoadCursor(id);
    m_hasCursor = TRUE;
    Invalidate(TRUE);
}

void CHyperLinkButton::SetTooltipText(LPCTSTR text, BOOL activate) {
    if (!text)
        return;
    m_tooltipText = text;
    m_hasTooltipText = true;
    m_tooltipActive = activate;
    if (m_toolTip.GetSafeHwnd())
        ApplyTooltipText();
}

// A tooltip window is a top-level window of its own: made for every button at start, they cost
// the window more time before it shows than its whole first paint. The first mouse message
// makes it, before any tip could be due.
void CHyperLinkButton::EnsureToolTip() {
    if (m_toolTip.GetSafeHwnd())
        return;
    m_toolTip.Create(this, 0);
    m_toolTip.Activate(FALSE);
    if (m_hasTooltipText)
        ApplyTooltipText();
}

void CHyperLinkButton::ApplyTooltipText() {
    if (m_toolTip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        m_toolTip.AddTool(this, m_tooltipText, &client, kToolId);
    }
    m_toolTip.UpdateTipText(m_tooltipText, this, kToolId);
    m_toolTip.Activate(m_tooltipActive);
}

BOOL CHyperLinkButton::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) {
        EnsureToolTip();
        m_toolTip.RelayEvent(pMsg);
    }
    return CButton::PreTranslateMessage(pMsg);
}

void CHyperLinkButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
}

BOOL CHyperLinkButton::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnMouseButton();
        break; // the button's own handling follows
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break; // the button's own handling follows
    case WM_MOUSELEAVE:
        *pResult = OnMouseLeave(wParam, lParam);
        return TRUE;
    case WM_UPDATEUISTATE:
        *pResult = DefWindowProc(message, wParam, lParam);
        OnUpdateUIState(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_GETDLGCODE:
        *pResult = DefWindowProc(message, wParam, lParam) |
                   (IsEnterDown(reinterpret_cast<const MSG*>(lParam)) ? DLGC_WANTMESSAGE : 0);
        return TRUE;
    case WM_KEYDOWN:
        if (wParam != VK_RETURN)
            break; // Space and the rest: the button's own handling
        OnEnterDown(lParam);
        *pResult = 0;
        return TRUE;
    default:
        break;
    }
    return CButton::OnWndMsg(message, wParam, lParam, pResult);
}

// An owner-drawn button is no push button to the dialog manager, which would take Enter on it
// for the dialog's default command: it takes the key itself, as every push button does.
BOOL CHyperLinkButton::IsEnterDown(const MSG* msg) {
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
}

// Enter presses the button that has the focus, as a click does; a key held down presses it once.
void CHyperLinkButton::OnEnterDown(LPARAM flags) {
    constexpr LPARAM kWasDown = 1 << 30;
    CWnd* parent = GetParent();
    if ((flags & kWasDown) || !parent || !IsWindowEnabled())
        return;
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

void CHyperLinkButton::OnMouseButton() {
    if (m_hasCursor)
        ::SetCursor(m_hCursor);
}

void CHyperLinkButton::OnMouseMove(UINT, CPoint) {
    if (m_hasCursor)
        ::SetCursor(m_hCursor);
    if (m_hover)
        return;
    m_hover = TRUE;
    Invalidate(TRUE);
    // Ask for the leave notification so the underline goes when the mouse does.
    TRACKMOUSEEVENT track{sizeof(track)};
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    ::TrackMouseEvent(&track);
}

LRESULT CHyperLinkButton::OnMouseLeave(WPARAM, LPARAM) {
    m_hover = FALSE;
    Invalidate(TRUE);
    return 0;
}

// The focus rectangle and the mnemonic come and go with the window's keyboard cues.
void CHyperLinkButton::OnUpdateUIState(UINT action, UINT flags) {
    if (action != UIS_INITIALIZE && !(flags & (UISF_HIDEFOCUS | UISF_HIDEACCEL)))
        return;
    Invalidate(TRUE);
}

// The button's own font, underlined while the mode asks for it. A button that was never given
// a font draws with the default GUI font.
void CHyperLinkButton::CreateCaptionFont(CFont& font) {
    HFONT source = GetFont();
    if (!source)
        source = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW logFont{};
    ::GetObjectW(source, sizeof(logFont), &logFont);
    logFont.lfUnderline = (m_underlineMode == 1 || (m_underlineMode == 2 && m_hover)) ? 1 : 0;
    font.CreateFontIndirect(&logFont);
}

// Where the button stands now, in its parent's client coordinates.
CRect CHyperLinkButton::RectInParent() const {
    CRect window;
    GetWindowRect(&window);
    if (HWND parent = ::GetParent(m_hWnd))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    return window;
}

// hw x hh are the half sizes of the settled button around the centre it has now, in its
// parent's client coordinates.
CRect CHyperLinkButton::SettledRect(int hw, int hh) const {
    CPoint centre = RectInParent().CenterPoint();
    return CRect(centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh);
}

CSize CHyperLinkButton::HalfSize(CSize text) const {
    const int margin = Scale(2);
    const int icon = m_hasIcon ? m_iconSize : 0;
    return CSize(static_cast<int>(text.cx) / 2 + icon / 2 + margin,
                 std::max(static_cast<int>(text.cy) / 2 + margin, (icon + 1) / 2));
}

CSize CHyperLinkButton::GetFittedSize() {
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return CSize(0, 0);
    CSize text;
    {
        CFont font;
        CreateCaptionFont(font);
        CSelectObject selectFont(dc, font);
        CString caption = GetWindowText();
        ::GetTextExtentPoint32W(dc, caption, caption.GetLength(), &text);
    }
    ::ReleaseDC(m_hWnd, dc);
    CSize half = HalfSize(text);
    return CSize(2 * half.cx, 2 * half.cy);
}

// Drawn without its first "&": the caption was measured with it, so the mnemonic's room stays.
// The mnemonic is underlined while the window shows keyboard cues. Returns where the text went.
CRect CHyperLinkButton::DrawCaption(HDC dc, const CString& caption, CPoint origin, UINT state) {
    CRect text(origin.x, origin.y, origin.x, origin.y);
    ::SetBkMode(dc, TRANSPARENT);
    if (state & ODS_DISABLED)
        ::SetTextColor(dc, kDisabledCaptionColor);
    int mnemonic = -1;
    CString drawn = WithoutFirstAmpersand(caption, mnemonic);
    UINT format = DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP;
    // Without keyboard cues the text is drawn as it stands, no letter underlined.
    CString shown = MnemonicCaption(drawn, mnemonic);
    if (state & ODS_NOACCEL) {
        shown = drawn;
        format |= DT_NOPREFIX;
    }
    ::DrawTextW(dc, shown, -1, &text, format | DT_CALCRECT);
    ::DrawTextW(dc, shown, -1, &text, format);
    return text;
}

// The system's dotted focus rectangle, one pixel around the caption, drawn black on white so
// that it inverts every other pixel whatever the colours of the pass.
void CHyperLinkButton::DrawFocusCue(HDC dc, CRect around, const CRect& client) {
    around.InflateRect(1, 1);
    around.IntersectRect(around, client);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::DrawFocusRect(dc, &around);
}

// Paints icon and caption, then moves the button so that it is exactly as large as they are,
// around the centre it has now: the caption with a margin all round, the icon at the left edge,
// both centred on one line. The selected state has no look of its own; the focus shows as the
// system's focus rectangle while the window shows keyboard cues.
void CHyperLinkButton::DrawItem(DRAWITEMSTRUCT* item) {
    CDC dc(item->hDC);
    CRect rcItem = item->rcItem;
    const CRect client = rcItem;
    UINT state = item->itemState;

    CFont font;
    CreateCaptionFont(font);
    CSelectObject selectFont(dc, font);

    CString caption = GetWindowText();
    CSize extent = dc.GetTextExtent(caption);
    dc.FillSolidRect(&rcItem, m_bkColor);

    const int margin = Scale(2);
    const int icon = m_hasIcon ? m_iconSize : 0;
    const CSize half = HalfSize(extent);
    const int halfWidth = static_cast<int>(half.cx);
    const int halfHeight = static_cast<int>(half.cy);
    CRect settled = SettledRect(halfWidth, halfHeight);

    dc.SetTextColor(m_textColor);
    if (m_hasIcon)
        ::DrawIconEx(dc, 0, halfHeight - icon / 2, m_hIcon, icon, icon, 0, nullptr, DI_NORMAL);
    CRect text = client;
    if (!caption.IsEmpty()) {
        CPoint origin(m_hasIcon ? icon + margin : margin,
                      halfHeight - static_cast<int>(extent.cy) / 2);
        text = DrawCaption(dc, caption, origin, state);
    }
    if ((state & ODS_FOCUS) && !(state & ODS_NOFOCUSRECT))
        DrawFocusCue(dc, text, client);

    // Settled already, as after the first paint: a move to the same place is a round of window
    // messages for nothing.
    if (settled != RectInParent())
        MoveWindow(&settled, TRUE);
}

CString CHyperLinkButton::GetTooltipText() {
    if (!m_toolTip.GetSafeHwnd() || m_toolTip.GetToolCount() == 0)
        return m_tooltipText;
    return m_toolTip.GetText(this, kToolId);
}

void SetupButton(CHyperLinkButton& button, UINT iconId, int underline) {
    button.SetUnderlineMode(underline == 1 ? 2 : 0);
    button.SetIconId(iconId);
    button.SetCursorId(IDC_HANDCURSOR);
    button.SetCaptionColor(kButtonCaptionColor);
}
