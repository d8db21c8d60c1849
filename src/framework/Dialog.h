// CDialog: a dialog made from a template of the program's resources. DoModal runs the modal
// loop itself (disable the owner, pump, offer each message to PreTranslateMessage on the way,
// then to the dialog manager) so that tooltips can relay mouse messages and tests can act
// while the dialog is up; Create makes the same dialog modeless.
#pragma once

#include "framework/DataExchange.h"
#include "framework/Wnd.h"

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    virtual INT_PTR DoModal();
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    BOOL IsModal() const { return m_bInModalLoop; }
    int GetModalResult() const { return m_nModalResult; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    // Fills controls from the template's initialisation data (resource type 240): records of
    // control id, message, byte length and data, ending with a zero id.
    BOOL ExecuteDlgInit(UINT templateId);
    HWND CreateFromTemplate(UINT templateId, HWND owner);

    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

private:
    BOOL m_bInModalLoop = FALSE;
    int m_nModalResult = -1;
};

// The dialog procedure of every template dialog: binds the object at WM_INITDIALOG and then
// leaves all default processing to the dialog manager.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
