// CListBox: a list box the program talks to, such as the drop-down list of a combo box.
#pragma once

#include "framework/Wnd.h"

class CListBox : public CWnd {
public:
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    void GetText(int index, CString& text) const;
    int GetItemRect(int index, RECT* rect) const {
        return static_cast<int>(SendMessage(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(rect)));
    }
    // The item nearest to a client point; outside is TRUE when the point lies past every item.
    UINT ItemFromPoint(POINT pt, BOOL& outside) const;
};
