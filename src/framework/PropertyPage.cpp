/*
 * Gives a page its window-side behaviour. AfxPropPageDlgProc binds the object at WM_INITDIALOG,
 * and OnWndMsg then marks the showing as new and records the window's DPI. The sheet's
 * notifications come through OnNotify to OnSheetNotify, which fits the page, calls the virtual
 * On... handlers and writes each answer in the form the sheet expects.
 */
#include "framework/PropertyPage.h"

#include "framework/Dpi.h"
#include "framework/PropertySheet.h"

CPropertyPage::CPropertyPage(UINT nIDTemplate) : CDialog(nIDTemplate) {
    m_psp.dwSize = sizeof(m_psp);
}

BOOL CPropertyPage::OnSetActive() {
    // The first activation after each WM_INITDIALOG keeps what OnInitDialog put in the controls.
    // Later ones copy the members back into the controls.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    // Copies the controls into the members. A failed validation returns FALSE, which keeps the
    // page.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_INITDIALOG) {
        m_bFirstSetActive = TRUE; // a new window for this showing
        m_nDpi = Dpi::ForWindow(m_hWnd);
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

void CPropertyPage::LayOutForDpi(UINT dpi) {
    // Nothing happens without a window, before the DPI is known, for zero, or when nothing
    // changes. For example, 96 to 144 rescales and records 144, and a second call with 144 is
    // ignored.
    if (!m_hWnd || !m_nDpi || !dpi || dpi == m_nDpi)
        return;
    m_dpiRescaler.Rescale(m_hWnd, m_nDpi, dpi);
    m_nDpi = dpi;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Only notifications sent by the parent sheet count as sheet notifications; a control's
    // notification with the same code goes on to CDialog.
    if (header->hwndFrom == ::GetParent(m_hWnd) && OnSheetNotify(header->code, pResult))
        return TRUE;
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// The sheet reads each answer from the notification's result.
BOOL CPropertyPage::OnSheetNotify(UINT code, LRESULT* pResult) {
    switch (code) {
    // The page is fitted before OnSetActive, so it already fills the sheet's page area when it
    // shows.
    case PSN_SETACTIVE:
        CPropertySheet::FitPage(*this);
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    // The sheet reads TRUE as "stay on this page", so OnKillActive's answer is inverted.
    case PSN_KILLACTIVE:
        *pResult = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    // A refusal keeps the sheet open, with this page shown.
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        *pResult = 0;
        return TRUE;
    // The answer is inverted here as well: TRUE stops the cancel.
    case PSN_QUERYCANCEL:
        *pResult = OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    // Other codes return FALSE, so OnNotify hands them to CDialog.
    default:
        return FALSE;
    }
}

BOOL CPropertyPage::PreTranslateMessage(MSG*) {
    return FALSE;
}

INT_PTR CALLBACK AfxPropPageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages before WM_INITDIALOG go unanswered, and a window that already has a bound object is
    // not bound again.
    if (message != WM_INITDIALOG || CWnd::FromHandlePermanent(hWnd))
        return FALSE;
    auto* psp = reinterpret_cast<PROPSHEETPAGEW*>(lParam);
    auto* page = psp ? reinterpret_cast<CPropertyPage*>(psp->lParam) : nullptr;
    if (!page)
        return FALSE;
    // As for every dialog: the object gets the messages first, the dialog manager the rest.
    page->SubclassWindow(hWnd);
    // The WM_INITDIALOG that did the binding is passed on to the object itself, so its OnWndMsg
    // records the DPI and resets the first-showing flag.
    return static_cast<INT_PTR>(AfxCallWndProc(page, message, wParam, lParam));
}
