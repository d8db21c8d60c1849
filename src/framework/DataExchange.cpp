/*
 * Each DDX_ function moves one value between a dialog member and the control with the given id,
 * reading the control when m_bSaveAndValidate is set and writing it otherwise. The Prepare calls
 * remember the last control touched. Fail uses that to put the focus back on the control,
 * selecting all its text if it is an edit field, and then throws CUserException to end the
 * exchange.
 */
#include "framework/DataExchange.h"

#include "framework/WinApp.h"
#include "framework/Wnd.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>

namespace {
const wchar_t kParseIntMessage[] = L"Please enter an integer.";
const wchar_t kRangeIntMessage[] = L"Please enter an integer between %1 and %2.";
} // namespace

HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() {
    // Focus moves only while controls are being read, and only when a control has been prepared.
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException{};
}

bool AfxParseInteger(const wchar_t* text, int& value) {
    if (!text)
        return false;
    while (iswspace(*text))
        ++text;
    if (!*text)
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    // Parsed wider than int so that overflow shows as a value outside INT_MIN to INT_MAX. For
    // example, " 42 " gives 42, while "12a" and "3000000000" give false.
    long long parsed = wcstoll(text, &end, 10);
    if (end == text || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    while (iswspace(*end))
        ++end;
    if (*end)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    // A control that is already attached is left as it is; a missing id subclasses nothing.
    if (control.m_hWnd)
        return;
    HWND hWnd = pDX->PrepareCtrl(id);
    if (hWnd)
        control.SubclassWindow(hWnd);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        CString text = CWnd::FromHandle(control)->GetWindowText();
        int parsed = 0;
        if (!AfxParseInteger(text, parsed)) {
            AfxMessageBox(kParseIntMessage);
            pDX->Fail();
        }
        // Reached only on success, since Fail never returns; a bad entry leaves value unchanged.
        value = parsed;
    } else {
        CString text;
        text.Format(L"%d", value);
        ::SetWindowTextW(control, text);
    }
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = CWnd::FromHandle(control)->GetWindowText();
    else
        ::SetWindowTextW(control, value);
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    HWND control = pDX->PrepareCtrl(id);
    // Reads CB_ERR, which is -1, when nothing is selected; writing -1 clears the selection.
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
    if (!pDX->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    CString low, high;
    low.Format(L"%d", minValue);
    high.Format(L"%d", maxValue);
    CString message(kRangeIntMessage);
    // For 1 and 99 the message reads: Please enter an integer between 1 and 99.
    message.Replace(L"%1", low);
    message.Replace(L"%2", high);
    AfxMessageBox(message);
    pDX->Fail();
}
