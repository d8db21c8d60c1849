#include "framework/PropertySheet.h"
#include "framework/MessageLoop.h"

#include "framework/Dpi.h"
#include "framework/PropertyPage.h"
#include "framework/WinApp.h"

#include <algorithm>

namespace {
// The sheet whose window the common controls are making; bound when they report it ready.
thread_local CPropertySheet* t_pSheetInit = nullptr;

// The window that owns a sheet made with no parent: the main window's active popup.
HWND DefaultOwner() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->GetSafeHwnd())
        return nullptr;
    return GetLastActivePopup(main->GetSafeHwnd());
}

// The width and height a dialog template states, in its own dialog units.
SIZE TemplateSize(UINT nIDTemplate) {
    HINSTANCE instance = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(instance, MAKEINTRESOURCEW(nIDTemplate), RT_DIALOG);
    HGLOBAL loaded = found ? ::LoadResource(instance, found) : nullptr;
    const auto* words = static_cast<const WORD*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!words)
        return {0, 0};
    // The extended form starts with version 1 and the signature 0xFFFF, and has its help id
    // before the styles: its x, y, cx, cy follow 13 words in, the plain form's 5 words in.
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    const auto* place = reinterpret_cast<const short*>(words + (extended ? 9 : 5));
    return {place[2], place[3]};
}

// The area a sheet shows its pages in, in the sheet's client coordinates.
RECT PageArea(HWND sheet) {
    RECT area{};
    HWND tab = PropSheet_GetTabControl(sheet);
    if (!tab)
        return area;
    ::GetClientRect(tab, &area);
    TabCtrl_AdjustRect(tab, FALSE, &area);
    ::MapWindowPoints(tab, sheet, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void GrowWindow(HWND window, int dx, int dy) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left + dx, rect.bottom - rect.top + dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveChild(HWND child, int dx, int dy) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    ::SetWindowPos(child, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The sheet, its tab control and its pages grow by dx x dy; the buttons below the tabs move
// with the sheet's bottom right corner.
void GrowSheet(HWND sheet, int dx, int dy) {
    HWND tab = PropSheet_GetTabControl(sheet);
    for (HWND child = ::GetWindow(sheet, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = L"";
        ::GetClassNameW(child, className, 16);
        if (child == tab || lstrcmpW(className, L"#32770") == 0)
            GrowWindow(child, dx, dy);
        else
            MoveChild(child, dx, dy);
    }
    GrowWindow(sheet, dx, dy);
}
} // namespace

// The caption comes from the string table.
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd) {
    m_strCaption.LoadString(nIDCaption);
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
    if (!pPage)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[static_cast<size_t>(i)] == pPage)
            return i;
    }
    return -1;
}

int CPropertySheet::GetActiveIndex() const {
    if (!m_hWnd)
        return static_cast<int>(m_psh.nStartPage);
    HWND page = PropSheet_GetCurrentPageHwnd(m_hWnd);
    for (int i = 0; i < GetPageCount(); ++i) {
        if (page && m_pages[static_cast<size_t>(i)]->m_hWnd == page)
            return i;
    }
    return -1;
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    return PropSheet_SetCurSel(m_hWnd, nullptr, index) ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
    return SetActivePage(GetPageIndex(pPage));
}

INT_PTR CPropertySheet::DoModal() {
    if (m_hWnd || m_pages.empty())
        return -1;
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : DefaultOwner();
    m_nModalResult = IDCANCEL;
    if (!CreateModeless(owner))
        return -1;

    bool ownerDisabled = owner && ::IsWindowEnabled(owner);
    if (ownerDisabled)
        ::EnableWindow(owner, FALSE);
    RunModalLoop();
    // OK can also come as PSM_PRESSBUTTON, which applies the pages and closes the sheet
    // without a WM_COMMAND passing here: the sheet itself knows how it ended.
    if (m_hWnd && PropSheet_GetResult(m_hWnd) > 0)
        m_nModalResult = IDOK;

    // Give the activation back before the sheet goes, so the owner comes to the front.
    if (ownerDisabled)
        ::EnableWindow(owner, TRUE);
    if (owner && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    DestroyWindow();
    return m_nModalResult;
}

HWND CPropertySheet::CreateModeless(HWND owner) {
    // Every showing builds the page records anew: the pages' windows died with the last one.
    m_pageHeaders.clear();
    for (CPropertyPage* page : m_pages) {
        PROPSHEETPAGEW psp = page->m_psp;
        psp.dwSize = sizeof(psp);
        psp.dwFlags &= ~static_cast<DWORD>(PSP_DLGINDIRECT);
        psp.hInstance = AfxGetResourceHandle();
        psp.pszTemplate = MAKEINTRESOURCEW(page->m_nIDTemplate);
        psp.pfnDlgProc = AfxPropPageDlgProc;
        psp.lParam = reinterpret_cast<LPARAM>(page);
        m_pageHeaders.push_back(psp);
    }
    PROPSHEETHEADERW header = m_psh;
    header.dwSize = sizeof(header);
    header.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK;
    header.hwndParent = owner;
    header.hInstance = AfxGetResourceHandle();
    header.pszCaption = m_strCaption;
    header.nPages = static_cast<UINT>(m_pageHeaders.size());
    header.ppsp = m_pageHeaders.data();
    header.pfnCallback = SheetCallback;

    t_pSheetInit = this;
    auto result = PropertySheetW(&header);
    t_pSheetInit = nullptr;
    HWND hWnd = reinterpret_cast<HWND>(result);
    if (result == -1 || !hWnd)
        return nullptr;
    // Bound already unless the callback never came.
    if (!m_hWnd) {
        SubclassWindow(hWnd);
        OnInitDialog();
    }
    if (!IsWindowVisible())
        ShowWindow(SW_SHOW);
    return m_hWnd;
}

int CALLBACK CPropertySheet::SheetCallback(HWND hWnd, UINT message, LPARAM) {
    if (message == PSCB_INITIALIZED && t_pSheetInit && hWnd) {
        CPropertySheet* sheet = t_pSheetInit;
        t_pSheetInit = nullptr;
        sheet->SubclassWindow(hWnd);
        sheet->OnInitDialog();
    }
    return 0;
}

void CPropertySheet::FitPage(CPropertyPage& page) {
    HWND pageWnd = page.m_hWnd;
    HWND sheet = pageWnd ? ::GetParent(pageWnd) : nullptr;
    if (!sheet)
        return;
    if (page.m_pSheet && page.m_pSheet->m_nDpi)
        page.LayOutForDpi(page.m_pSheet->m_nDpi);
    SIZE units = TemplateSize(page.m_nIDTemplate);
    RECT needed{0, 0, units.cx, units.cy};
    // The dialog units are those of the font the page was made in, at the DPI it was made at.
    ::MapDialogRect(pageWnd, &needed);
    const int made = static_cast<int>(Dpi::ForWindow(pageWnd));
    const int now = static_cast<int>(page.m_nDpi ? page.m_nDpi : made);
    needed.right = ::MulDiv(needed.right, now, made);
    needed.bottom = ::MulDiv(needed.bottom, now, made);
    RECT area = PageArea(sheet);
    const int dx = std::max(0L, needed.right - (area.right - area.left));
    const int dy = std::max(0L, needed.bottom - (area.bottom - area.top));
    if (dx > 0 || dy > 0) {
        GrowSheet(sheet, dx, dy);
        area = PageArea(sheet);
    }
    ::SetWindowPos(pageWnd, nullptr, area.left, area.top, area.right - area.left,
                   area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPropertySheet::OnInitDialog() {
    ApplyTabStyle();
    m_nDpi = Dpi::ForWindow(m_hWnd);
    return TRUE;
}

void CPropertySheet::ApplyTabStyle() {
    HWND tab = PropSheet_GetTabControl(m_hWnd);
    if (!tab)
        return;
    LONG_PTR style = GetWindowLongPtrW(tab, GWL_STYLE);
    LONG_PTR wanted = m_bStacked ? (style | TCS_MULTILINE) : (style & ~TCS_MULTILINE);
    if (wanted != style)
        SetWindowLongPtrW(tab, GWL_STYLE, wanted);
}

void CPropertySheet::RunModalLoop() {
    MSG msg;
    while (m_hWnd && PropSheet_GetCurrentPageHwnd(m_hWnd)) {
        if (!NextMessage(msg)) {
            // Leave the quit request for the loop above us.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!WalkPreTranslate(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    return m_hWnd && PropSheet_IsDialogMessage(m_hWnd, pMsg);
}

BOOL CPropertySheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        // The sheet applies its pages; it has closed exactly when it has no current page.
        *pResult = DefWindowProc(message, wParam, lParam);
        if (m_hWnd && !PropSheet_GetCurrentPageHwnd(m_hWnd))
            m_nModalResult = IDOK;
        return TRUE;
    }
    if (message == WM_DPICHANGED) {
        if (const auto change = Dpi::ReadChange(wParam, lParam))
            OnDpiChanged(change->dpi, &change->suggested);
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

// On a monitor of another DPI the sheet keeps its proportions in the rectangle the system
// suggests: its tabs and buttons in fonts of the new DPI, and each page made so far laid out
// again (the pages made later are laid out as they first show).
void CPropertySheet::OnDpiChanged(UINT dpi, const RECT* suggested) {
    if (m_dpiRescaler.Follow(m_hWnd, m_nDpi, dpi))
        for (CPropertyPage* page : m_pages)
            page->LayOutForDpi(dpi);
    CDpiRescaler::TakeSuggested(m_hWnd, suggested);
    Invalidate(TRUE);
}
