// CCustomDrawMenuItemData: what an owner-drawn menu item shows. The menu holds a pointer to it
// as the item's data; the CCustomDrawMenu that holds the item owns it.
#pragma once

#include "framework/Object.h"
#include "framework/String.h"

class CCustomDrawMenuIcons;

class CCustomDrawMenuItemData : public CObject {
public:
    CCustomDrawMenuItemData(UINT menuFlags, UINT_PTR key, const CString& text);
    ~CCustomDrawMenuItemData() override;

    // Takes a reference on the new store and gives up the old one.
    void SetIcons(CCustomDrawMenuIcons* store, int image);
    // The diagnostic description: "MenuItem: " and the text.
    CString Dump() const;

    CString m_strText;     // label, then a tab and the shortcut when there is one
    UINT m_nFlags = 0;     // unused, always 0
    UINT m_nMenuFlags = 0; // MF_ flags of the item as converted, MF_OWNERDRAW included
    UINT_PTR m_nKey = 0;   // command id, submenu handle, or 0 for a separator
    BOOL m_bInUse = FALSE; // taken during the current conversion
    CCustomDrawMenuIcons* m_pIcons = nullptr;
    int m_nImage = -1; // index of the normal image in the store, -1 for none
};
