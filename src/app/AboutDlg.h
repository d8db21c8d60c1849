// CAboutDlg: the About box, with the donation button and the home page and feedback links.
// Built anew for each showing.
#pragma once

#include "controls/HyperLinkButton.h"
#include "controls/HyperLinkText.h"
#include "framework/DpiRescaler.h"
#include "menu/NewDialog.h"

class CAboutDlg : public CNewDialog {
public:
    CAboutDlg();

    CHyperLinkButton m_btnDonate;
    CHyperLinkButton m_btnOK;
    CHyperLinkText m_lnkHomePage;
    CHyperLinkText m_lnkFeedback;
    CString m_strDonateURL;

    void OnDonate();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void WidenToLinks();
    void OnDpiChanged(UINT dpi, const RECT* suggested);

    UINT m_nDpi = 0; // the DPI the box is laid out for
    CDpiRescaler m_dpiRescaler;
};
