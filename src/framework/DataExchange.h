// CDataExchange and the DDX_/DDV_ functions: move values between a dialog's members and its
// controls. A failed check explains itself in a message box, puts the focus on the field and
// stops the exchange (UpdateData then answers FALSE).
#pragma once

#include "framework/String.h"

class CWnd;

// Thrown by CDataExchange::Fail and caught by UpdateData, never beyond it.
struct CUserException {};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    [[noreturn]] void Fail();

private:
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
// A check box or radio button: 0 clear, 1 checked (2 indeterminate for a three-state box).
void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);

// Reads a whole text as a decimal integer: blanks around it are allowed, nothing else.
bool AfxParseInteger(const wchar_t* text, int& value);
