#include "settings/ToolTipComboBox.h"

#include "framework/DC.h"
#include "framework/RegisterWndClass.h"
#include "framework/SelectObject.h"

#include <cstddef>
#include <windowsx.h>

CWnd CToolTipComboBox::s_wndToolTip;
CFont CToolTipComboBox::s_fontToolTip;
std::unordered_map<HWND, WNDPROC> CToolTipComboBox::s_mapOldWndProc;
int CToolTipComboBox::s_nToolTipItem = -1;
UINT CToolTipComboBox::s_nToolTipHideDelay = 9000;
BOOL CToolTipComboBox::s_bTrackingMouse = FALSE;

namespace {
constexpr UINT_PTR kHideTimer = 1;
// Measured without vertical centring: centring in a rectangle taller than the text would move
// the measured bottom down by half the spare height, and the popup is as high as the text.
constexpr UINT kMeasureFlags = DT_CALCRECT | DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kDrawFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
} // namespace

CToolTipComboBox::CToolTipComboBox() {
    // The metrics as the oldest systems define them: the status font is among their fields,
    // and the newer, longer structure is not understood everywhere.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0) &&
        !s_fontToolTip.GetSafeHandle())
        s_fontToolTip.CreateFontIndirect(&metrics.lfStatusFont);
    CreateToolTipWindow();
}

CToolTipComboBox::~CToolTipComboBox() {
    // The list and edit die with the combo window; their procedures are not put back.
    if (m_cbInfo.hwndList)
        s_mapOldWndProc.erase(m_cbInfo.hwndList);
    if (m_cbInfo.hwndItem)
        s_mapOldWndProc.erase(m_cbInfo.hwndItem);
    if (s_wndToolTip.GetSafeHwnd()) {
        HWND popup = s_wndToolTip.GetSafeHwnd();
        s_wndToolTip.DestroyWindow();
        if (s_mapOldWndProc.size() == 1 && s_mapOldWndProc.count(popup))
            s_mapOldWndProc.clear();
    }
}

void CToolTipComboBox::CreateToolTipWindow() {
    if (s_wndToolTip.IsWindow())
        return;
    const wchar_t* windowClass =
        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!s_wndToolTip.CreateEx(WS_EX_TOOLWINDOW, windowClass, nullptr, WS_POPUP, 0, 0, 0, 0,
                               nullptr, nullptr))
        return;
    HookWindow(s_wndToolTip.GetSafeHwnd(), ToolTipWndProc);
}

void CToolTipComboBox::HookWindow(HWND hwnd, WNDPROC proc) {
    auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    s_mapOldWndProc[hwnd] = old;
}

void CToolTipComboBox::PreSubclassWindow() {
    CComboBox::PreSubclassWindow();
    HookComboParts();
}

void CToolTipComboBox::HookComboParts() {
    m_cbInfo = COMBOBOXINFO{};
    m_cbInfo.cbSize = sizeof(m_cbInfo);
    GetComboBoxInfo(&m_cbInfo);
    if (m_cbInfo.hwndList)
        HookWindow(m_cbInfo.hwndList, ListBoxHookProc);
    if (m_cbInfo.hwndItem)
        HookWindow(m_cbInfo.hwndItem, EditHookProc);
}

BOOL CToolTipComboBox::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam),
                      CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_DESTROY:
        // A popup left on screen would outlive the box (and the sheet around it).
        ForgetToolTip();
        break;
    default:
        break;
    }
    // Each of these goes on to the default processing as well.
    return CComboBox::OnWndMsg(message, wParam, lParam, pResult);
}

void CToolTipComboBox::OnMouseMove(UINT, CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        SendMessage(WM_MOUSELEAVE, 0, 0);
    if (!s_bTrackingMouse) {
        TrackMouse(m_hWnd, TME_HOVER | TME_LEAVE);
        s_bTrackingMouse = TRUE;
    }
}

// The mouse leaves the box also on its way into the dropped list: the popup of a list item is
// then the list's to hide, when the mouse leaves it or it closes.
void CToolTipComboBox::OnMouseLeave() {
    s_bTrackingMouse = FALSE;
    if (!GetDroppedState())
        HideToolTip();
}

void CToolTipComboBox::OnLButtonDown(UINT, CPoint) {
    if (s_wndToolTip.IsWindow() && s_wndToolTip.IsWindowVisible())
        ReleaseCapture();
}

void CToolTipComboBox::TrackMouse(HWND hwnd, DWORD flags) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = flags;
    track.hwndTrack = hwnd;
    track.dwHoverTime = HOVER_DEFAULT;
    _TrackMouseEvent(&track);
}

void CToolTipComboBox::HideToolTip() {
    if (s_wndToolTip.IsWindow())
        s_wndToolTip.ShowWindow(SW_HIDE);
}

// Hides the popup and forgets its item, so the item shows it again next time.
void CToolTipComboBox::ForgetToolTip() {
    s_nToolTipItem = -1;
    HideToolTip();
}

LRESULT CToolTipComboBox::CallOldWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = s_mapOldWndProc.find(hWnd);
    if (it == s_mapOldWndProc.end() || !it->second)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return CallWindowProcW(it->second, hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CToolTipComboBox::ListBoxHookProc(HWND hWnd, UINT message, WPARAM wParam,
                                                   LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE: {
        CListBox list;
        list.m_hWnd = hWnd; // borrowed: the combo box owns the list
        CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        CRect client;
        list.GetClientRect(&client);
        if (client.PtInRect(point))
            ShowItemToolTip(&list, point);
        else
            ::SendMessageW(hWnd, WM_MOUSELEAVE, wParam, lParam);
        list.m_hWnd = nullptr;
        if (!s_bTrackingMouse) {
            TrackMouse(hWnd, TME_HOVER | TME_LEAVE);
            s_bTrackingMouse = TRUE;
        }
        break;
    }
    case WM_MOUSELEAVE:
        s_bTrackingMouse = FALSE;
        ForgetToolTip();
        break;
    case WM_CAPTURECHANGED:
        // The popup's hiding releases the capture the open list needs: the list must not hear
        // of it, or it would close.
        return 1;
    case WM_WINDOWPOSCHANGED:
        // The list closes (Escape, a click, a choice): its item's popup goes with it.
        if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW)
            ForgetToolTip();
        break;
    case WM_SHOWWINDOW:
        if (!wParam)
            ForgetToolTip();
        break;
    default:
        break;
    }
    return CallOldWndProc(hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CToolTipComboBox::EditHookProc(HWND hWnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE: {
        CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        CRect client;
        ::GetClientRect(hWnd, &client);
        if (!client.PtInRect(point))
            ::SendMessageW(hWnd, WM_MOUSELEAVE, wParam, lParam);
        if (!s_bTrackingMouse) {
            TrackMouse(hWnd, TME_HOVER | TME_LEAVE);
            s_bTrackingMouse = TRUE;
        }
        break;
    }
    case WM_MOUSEHOVER:
        ShowTextToolTip(CWnd::FromHandle(hWnd));
        break;
    case WM_MOUSELEAVE:
        s_nToolTipItem = -1;
        s_bTrackingMouse = FALSE;
        HideToolTip();
        break;
    default:
        break;
    }
    return CallOldWndProc(hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CToolTipComboBox::ToolTipWndProc(HWND hWnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintToolTip();
        break;
    case WM_TIMER:
        ::KillTimer(hWnd, wParam);
        ::ShowWindow(hWnd, SW_HIDE);
        break;
    case WM_SHOWWINDOW:
        // Whoever holds the capture for the popup gives it up when the popup goes.
        if (!wParam)
            ReleaseCapture();
        break;
    default:
        break;
    }
    return CallOldWndProc(hWnd, message, wParam, lParam);
}

BOOL CToolTipComboBox::MeasureText(const CString& text, const CRect& shown, CRect& measured) {
    measured = shown;
    CClientDC dc(&s_wndToolTip);
    CSelectObject font(dc, s_fontToolTip.GetSafeHandle());
    dc.DrawText(text, &measured, kMeasureFlags);
    return measured.right > shown.right;
}

template <typename TakeCapture>
void CToolTipComboBox::ShowToolTipAt(HWND hooked, CRect measured, const CString& text,
                                     TakeCapture&& capture) {
    measured.InflateRect(2, 2);
    ::MapWindowPoints(hooked, nullptr, reinterpret_cast<POINT*>(&measured), 2);
    s_wndToolTip.SetWindowText(text);
    HideToolTip();
    capture();
    s_wndToolTip.SetWindowPos(HWND_TOPMOST, measured.left, measured.top, measured.Width(),
                              measured.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    s_wndToolTip.SetTimer(kHideTimer, s_nToolTipHideDelay);
}

void CToolTipComboBox::ShowItemToolTip(CListBox* list, CPoint pt) {
    BOOL outside = FALSE;
    int index = static_cast<int>(list->ItemFromPoint(pt, outside));
    if (outside || index >= list->GetCount() || index == s_nToolTipItem)
        return;
    s_nToolTipItem = index;
    CString text;
    list->GetText(index, text);
    CRect item;
    list->GetItemRect(index, &item);
    CRect measured;
    if (!MeasureText(text, item, measured)) {
        HideToolTip();
        return;
    }
    HWND hList = list->GetSafeHwnd();
    ShowToolTipAt(hList, measured, text, [hList] {
        if (::GetCapture() != hList)
            ::SetCapture(hList);
    });
}

void CToolTipComboBox::ShowTextToolTip(CWnd* edit) {
    CRect client;
    edit->GetClientRect(&client);
    CString text = edit->GetWindowText();
    CRect measured;
    if (!MeasureText(text, client, measured)) {
        HideToolTip();
        return;
    }
    // The popup covers the whole height of the field, whatever the text's height.
    measured.bottom = client.bottom;
    HWND hEdit = edit->GetSafeHwnd();
    ShowToolTipAt(hEdit, measured, text, [hEdit] { ::SetCapture(hEdit); });
}

void CToolTipComboBox::PaintToolTip() {
    CPaintDC dc(&s_wndToolTip);
    CRect client;
    s_wndToolTip.GetClientRect(&client);
    CBrush background(::GetSysColor(COLOR_INFOBK));
    dc.FillRect(&client, background);
    dc.FrameRect(&client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    dc.SetBkMode(TRANSPARENT);
    CSelectObject font(dc, s_fontToolTip.GetSafeHandle());
    dc.DrawText(s_wndToolTip.GetWindowText(), &client, kDrawFlags);
}
