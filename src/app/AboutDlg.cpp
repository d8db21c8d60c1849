#include "app/AboutDlg.h"

#include "app/BuildSettings.h"
#include "app/VantoraDlg.h"
#include "framework/CenterWindow.h"
#include "framework/ShellExecutor.h"
#include "resource.h"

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
    // Over the main window, not over its countdown at the corner where the system puts it.
    CenterWindow(*this);
    return TRUE;
}

BOOL CAboutDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode == CN_COMMAND && nID == IDC_BTN_ABOUT_DONATE)
        return RunCommand(pHandlerInfo, [this] { OnDonate(); });
    return CNewDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CAboutDlg::OnDonate() {
    CShellExecutor::Execute(nullptr, nullptr, m_strDonateURL, nullptr, nullptr, SW_HIDE);
}
