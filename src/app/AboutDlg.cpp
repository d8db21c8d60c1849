#include "app/AboutDlg.h"

#include "app/BuildSettings.h"
#include "app/VantoraDlg.h"
#include "framework/CenterWindow.h"
#include "framework/Dpi.h"
#include "framework/ShellExecutor.h"
#include "resource.h"

#include <algorithm>

CAboutDlg::CAboutDlg() : CNewDialog(IDD_ABOUTBOX, nullptr) {
    // The feedback link shows the bare mail address; opened as it stands the shell would look
    // for a file of that name, so it opens as a mail address for the user's mail program.
    m_lnkFeedback.SetLink(CString(L"mailto:") + VANTORA_FEEDBACK_ADDRESS);
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CNewDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_BTN_ABOUT_DONATE, m_btnDonate);
    DDX_Control(pDX, IDC_LINK_HOMEPAGE, m_lnkHomePage);
    DDX_Control(pDX, IDC_LINK_FEEDBACK, m_lnkFeedback);
}

BOOL CAboutDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    SetupButton(m_btnOK, IDI_BTN_OK, 1);
    SetupButton(m_btnDonate, IDI_BTN_ABOUT_DONATE, 1);
    m_btnOK.SetTooltipText(L"Close (O)", TRUE);
    m_btnDonate.SetTooltipText(L"", TRUE);
    m_lnkHomePage.SetTipText(L"Learn more information from our website.");
    m_lnkFeedback.SetTipText(L"I have some advices or bugs reporting.");
    m_strDonateURL = VANTORA_DONATE_URL;
    WidenToLinks();
    m_nDpi = Dpi::ForWindow(m_hWnd);
    // Over the main window, not over its countdown at the corner where the system puts it.
    CenterWindow(*this);
    return TRUE;
}

// The links show their whole address, however long the build made it and however wide the
// dialog font draws it: the box grows until they end a margin short of its right border. What
// stands in the right half moves with the border; what reaches across the middle stretches.
void CAboutDlg::WidenToLinks() {
    RECT margin{0, 0, 6, 0}; // the box's left margin, in dialog units
    ::MapDialogRect(m_hWnd, &margin);
    CRect client;
    GetClientRect(&client);
    LONG needed = 0;
    for (CHyperLinkText* link : {&m_lnkHomePage, &m_lnkFeedback}) {
        CRect rect;
        link->GetWindowRect(&rect);
        ScreenToClient(&rect);
        needed = std::max(needed, rect.right + margin.right);
    }
    const int grow = needed - client.right;
    if (grow <= 0)
        return;

    const LONG middle = client.right / 2;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == m_lnkHomePage.m_hWnd || child == m_lnkFeedback.m_hWnd)
            continue;
        CRect rect;
        ::GetWindowRect(child, &rect);
        ScreenToClient(&rect);
        if (rect.left >= middle)
            rect.OffsetRect(grow, 0);
        else if (rect.right > middle)
            rect.right += grow;
        else
            continue;
        ::SetWindowPos(child, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width() + grow, window.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CAboutDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode == CN_COMMAND && nID == IDC_BTN_ABOUT_DONATE)
        return RunCommand(pHandlerInfo, [this] { OnDonate(); });
    return CNewDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CAboutDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_DPICHANGED) {
        if (const auto change = Dpi::ReadChange(wParam, lParam))
            OnDpiChanged(change->dpi, &change->suggested);
        *pResult = 0;
        return TRUE;
    }
    return CNewDialog::OnWndMsg(message, wParam, lParam, pResult);
}

// On a monitor of another DPI the box keeps its proportions: texts and links in fonts of the new
// DPI, the buttons' icons of its small-icon size, in the rectangle the system suggests.
void CAboutDlg::OnDpiChanged(UINT dpi, const RECT* suggested) {
    if (m_dpiRescaler.Follow(m_hWnd, m_nDpi, dpi)) {
        m_btnOK.SetDpi(dpi);
        m_btnDonate.SetDpi(dpi);
    }
    CDpiRescaler::TakeSuggested(m_hWnd, suggested);
    Invalidate(TRUE);
}

void CAboutDlg::OnDonate() {
    CShellExecutor::Execute(nullptr, nullptr, m_strDonateURL, nullptr, nullptr, SW_HIDE);
}
