/*
 * Runs dialogs built from the program's templates, either modeless through Create or modal through
 * DoModal. DoModal creates the window, disables the owner and pumps messages until EndDialog
 * clears m_bInModalLoop. AfxDlgProc attaches the CDialog passed as the creation parameter and
 * hands WM_INITDIALOG on, which OnWndMsg turns into OnInitDialog. OK validates through
 * UpdateData(TRUE), where a thrown CUserException becomes FALSE.
 */
#include "framework/Dialog.h"
#include "framework/MessageLoop.h"

#include "framework/WinApp.h"

namespace {
const LPCWSTR kDlgInitType = MAKEINTRESOURCEW(240);

// Locks a resource of the program; null when there is none.
const BYTE* FindResourceData(LPCWSTR name, LPCWSTR type, DWORD* size) {
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC resource = FindResourceW(module, name, type);
    if (!resource)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    if (!loaded)
        return nullptr;
    if (size)
        *size = SizeofResource(module, resource);
    return static_cast<const BYTE*>(LockResource(loaded));
}

// The window that should own a dialog made with no parent: the main window's active popup.
HWND DefaultOwner(CWnd* self) {
    // Gives no owner when the main window is missing, has no window or is this dialog itself;
    // otherwise it gives its last active popup, so a dialog opened from another dialog sits over
    // that one.
    CWnd* main = AfxGetMainWnd();
    if (!main || main == self || !main->GetSafeHwnd())
        return nullptr;
    return GetLastActivePopup(main->GetSafeHwnd());
}
} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

HWND CDialog::CreateFromTemplate(UINT templateId, HWND owner) {
    const BYTE* tmpl = FindResourceData(MAKEINTRESOURCEW(templateId), RT_DIALOG, nullptr);
    if (!tmpl)
        return nullptr;
    // this travels as the creation parameter, which AfxDlgProc reads on WM_INITDIALOG to attach
    // the object.
    return CreateDialogIndirectParamW(AfxGetResourceHandle(),
                                      reinterpret_cast<LPCDLGTEMPLATEW>(tmpl), owner, AfxDlgProc,
                                      reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    return CreateFromTemplate(templateId, parent ? parent->GetSafeHwnd() : nullptr) != nullptr;
}

INT_PTR CDialog::DoModal() {
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : DefaultOwner(this);
    // -1 is returned if the loop ends without EndDialog, as on a quit request.
    m_nModalResult = -1;
    m_bInModalLoop = TRUE;
    if (!CreateFromTemplate(m_nIDTemplate, owner) || !m_hWnd) {
        m_bInModalLoop = FALSE;
        return -1;
    }
    // The owner is disabled only if it is enabled now, so an owner that was already disabled is
    // not enabled again afterwards.
    bool ownerDisabled = owner && ::IsWindowEnabled(owner) && owner != m_hWnd;
    if (ownerDisabled)
        ::EnableWindow(owner, FALSE);
    // OnInitDialog runs inside the creation above and may already have called EndDialog, in which
    // case the dialog is never shown.
    if (m_bInModalLoop)
        ShowWindow(SW_SHOWNORMAL);

    MSG msg;
    while (m_bInModalLoop) {
        if (!NextMessage(msg)) {
            // Leave the quit request for the loop above us.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!WalkPreTranslate(&msg) && !PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    m_bInModalLoop = FALSE;

    // Give the activation back before the dialog goes, so the owner comes to the front.
    if (ownerDisabled)
        ::EnableWindow(owner, TRUE);
    if (owner && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    if (m_bInModalLoop) {
        m_bInModalLoop = FALSE;
        // Wake the loop in case the call came from outside any message.
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    } else if (m_hWnd) {
        // A modeless dialog is only hidden, not destroyed.
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    ExecuteDlgInit(m_nIDTemplate);
    // Fills controls from the init resource first, so the member values written next, such as a
    // combo index, find their items in place.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed check keeps the dialog open with the focus on the offending field.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::ExecuteDlgInit(UINT templateId) {
    DWORD size = 0;
    const BYTE* data = FindResourceData(MAKEINTRESOURCEW(templateId), kDlgInitType, &size);
    if (!data)
        return TRUE;
    const BYTE* end = data + size;
    // Each record is a WORD control id, a WORD message and a DWORD byte count, followed by that
    // many bytes; an id of 0 ends the list. A 5-byte record moves data on by 13.
    while (data + sizeof(WORD) <= end) {
        WORD id = *reinterpret_cast<const WORD*>(data);
        if (id == 0)
            break;
        if (data + 2 * sizeof(WORD) + sizeof(DWORD) > end)
            return FALSE;
        WORD message = *reinterpret_cast<const WORD*>(data + sizeof(WORD));
        DWORD length = *reinterpret_cast<const DWORD*>(data + 2 * sizeof(WORD));
        data += 2 * sizeof(WORD) + sizeof(DWORD);
        if (data + length > end)
            return FALSE;
        // The items are stored as 8-bit text; the controls take wide text.
        CString text;
        for (DWORD i = 0; i < length && data[i]; ++i)
            text += static_cast<wchar_t>(data[i]);
        SendDlgItemMessageW(m_hWnd, id, message, 0, reinterpret_cast<LPARAM>(text.GetString()));
        data += length;
    }
    return TRUE;
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_INITDIALOG) {
        *pResult = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode == CN_COMMAND) {
        switch (nID) {
        case IDOK:
            return RunCommand(pHandlerInfo, [this] { OnOK(); });
        case IDCANCEL:
            return RunCommand(pHandlerInfo, [this] { OnCancel(); });
        default:
            break;
        }
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (!m_hWnd)
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handles only the first WM_INITDIALOG of a window not yet attached; every other message gets
    // FALSE and is left to the dialog manager.
    if (message != WM_INITDIALOG || CWnd::FromHandlePermanent(hWnd))
        return FALSE;
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    if (!dialog)
        return FALSE;
    // From here on every message reaches the object through the common window procedure,
    // which falls back to the dialog manager's procedure for the default processing.
    dialog->SubclassWindow(hWnd);
    return static_cast<INT_PTR>(AfxCallWndProc(dialog, message, wParam, lParam));
}
