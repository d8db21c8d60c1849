/*
 * Creates a combo box child from a rectangle and reads one item's text into a CString.
 */
#include "framework/ComboBox.h"

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, WC_COMBOBOXW, nullptr, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

void CComboBox::GetLBText(int index, CString& text) const {
    text.Empty();
    int length = GetLBTextLen(index);
    if (length == CB_ERR)
        return;
    wchar_t* buffer = text.GetBuffer(length + 1);
    // Makes the text empty if CB_GETLBTEXT fails; length + 1 leaves room for the terminator.
    buffer[0] = L'\0';
    SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
}
