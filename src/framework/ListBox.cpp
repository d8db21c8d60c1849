/*
 * Wraps list box messages to read one item's text into a CString, and to find the item under a
 * client point.
 */
#include "framework/ListBox.h"

void CListBox::GetText(int index, CString& text) const {
    text.Empty();
    int length = static_cast<int>(SendMessage(LB_GETTEXTLEN, index));
    // An index out of range gives LB_ERR, and text stays empty.
    if (length == LB_ERR)
        return;
    // The length excludes the terminator, so the buffer has one extra character.
    wchar_t* buffer = text.GetBuffer(length + 1);
    buffer[0] = L'\0';
    SendMessage(LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
}

UINT CListBox::ItemFromPoint(POINT pt, BOOL& outside) const {
    DWORD result = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    outside = HIWORD(result) != 0;
    return LOWORD(result);
}
