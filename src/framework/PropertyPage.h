// CPropertyPage: one tab of a property sheet, made from a dialog template of the program. The
// common controls create the page window the first time its tab is shown; the page object
// lives on between showings and keeps its values. The sheet's notifications arrive as the
// virtual On... calls below: leaving a page exchanges and validates its data, OK applies every
// page that was created, Cancel resets them.
#pragma once

#include "framework/Dialog.h"
#include "framework/DpiRescaler.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT nIDTemplate);

    // The page as the common controls need it; filled by the sheet before every showing.
    PROPSHEETPAGEW m_psp{};

    // The sheet the page was added to; null before AddPage.
    CPropertySheet* GetParentSheet() const { return m_pSheet; }

    // The page becomes visible: the first time its window shows the values its OnInitDialog
    // put there, later times the controls are refreshed from the members.
    virtual BOOL OnSetActive();
    // The page is left or OK is pressed: FALSE keeps the page (its data did not validate).
    virtual BOOL OnKillActive();
    // OK on the sheet: TRUE accepts; FALSE keeps the sheet open.
    virtual BOOL OnApply();
    // Cancel, Escape or closing the sheet.
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // A page does not end anything itself: the sheet decides when it closes.
    void OnOK() override;
    void OnCancel() override;

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Keyboard navigation belongs to the sheet, which sees every message after its pages.
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    friend class CPropertySheet;
    friend INT_PTR CALLBACK AfxPropPageDlgProc(HWND, UINT, WPARAM, LPARAM);

    // Answers one of the sheet's notifications; FALSE when the code is not one of them.
    BOOL OnSheetNotify(UINT code, LRESULT* pResult);
    // Lays the page's controls out again for `dpi`, when they are laid out for another.
    void LayOutForDpi(UINT dpi);

    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bFirstSetActive = TRUE;
    UINT m_nDpi = 0; // the DPI the page's window is laid out for
    CDpiRescaler m_dpiRescaler;
};

// The dialog procedure the common controls call for every page: binds the page object at
// WM_INITDIALOG (its lParam is the PROPSHEETPAGE whose lParam is the object).
INT_PTR CALLBACK AfxPropPageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
