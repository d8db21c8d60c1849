// CPropertySheet: a tabbed dialog of pages over the common controls' property sheet. DoModal
// makes the sheet modeless and runs its own loop (owner disabled, each message offered to the
// PreTranslateMessage chain and then to the sheet's dialog navigation), so tooltips can relay
// and tests can act while it is up. The loop ends when the sheet has no current page any more,
// which is how the common controls say that OK or Cancel has closed it.
#pragma once

#include "framework/DpiRescaler.h"
#include "framework/Wnd.h"

#include <vector>

class CPropertyPage;

class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // The header handed to the common controls; callers may add flags (PSH_NOAPPLYNOW,
    // PSH_USEHICON) and the icon before DoModal. The pages, caption and start page are filled
    // in by DoModal itself.
    PROPSHEETHEADERW m_psh{};

    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* pPage) const;
    // The page shown now, or while no window exists the page the next showing starts on.
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* pPage);
    // Several rows of tabs (TRUE, the default) or one row that scrolls.
    void EnableStackedTabs(BOOL stacked) { m_bStacked = stacked; }

    // IDOK when OK closed the sheet, IDCANCEL when Cancel, Escape or the close box did, -1 when
    // the sheet could not be made.
    virtual INT_PTR DoModal();
    // Runs once the sheet's window exists and is bound to this object.
    virtual BOOL OnInitDialog();

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The common controls measure every page in the sheet's own font, which can be narrower or
    // shorter than the page's: the sheet grows until the page's area holds the page's template
    // measured in the page's own font, and the page fills that area. A page made after the sheet
    // moved to a monitor of another DPI is first laid out for the sheet's DPI.
    static void FitPage(CPropertyPage& page);

protected:
    CWnd* m_pParentWnd = nullptr;

private:
    HWND CreateModeless(HWND owner);
    void ApplyTabStyle();
    void RunModalLoop();
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);
    void OnDpiChanged(UINT dpi, const RECT* suggested);

    CString m_strCaption;
    std::vector<CPropertyPage*> m_pages;
    std::vector<PROPSHEETPAGEW> m_pageHeaders;
    BOOL m_bStacked = TRUE;
    int m_nModalResult = IDCANCEL;
    UINT m_nDpi = 0; // the DPI the sheet is laid out for
    CDpiRescaler m_dpiRescaler;
};
