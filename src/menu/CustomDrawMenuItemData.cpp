/*
 * Holds an owner-drawn item's text, flags, key and icon store reference; store references are
 * taken and given up only through SetIcons.
 */
#include "menu/CustomDrawMenuItemData.h"

#include "menu/CustomDrawMenuIcons.h"

CCustomDrawMenuItemData::CCustomDrawMenuItemData(UINT menuFlags, UINT_PTR key, const CString& text)
    : m_strText(text), m_nMenuFlags(menuFlags), m_nKey(key) {}

CCustomDrawMenuItemData::~CCustomDrawMenuItemData() {
    // Gives up the store reference, which can delete the store.
    SetIcons(nullptr, -1);
}

void CCustomDrawMenuItemData::SetIcons(CCustomDrawMenuIcons* store, int image) {
    // The new store is referenced before the old one is released, so setting the same store again
    // cannot delete it midway.
    if (store)
        store->AddRef();
    CCustomDrawMenuIcons* old = m_pIcons;
    m_pIcons = store;
    m_nImage = store ? image : -1;
    if (old)
        old->Release();
}

CString CCustomDrawMenuItemData::Dump() const {
    return L"MenuItem: " + m_strText;
}
