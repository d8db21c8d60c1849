/*
 * Loads an icon resource at a given size and owns it until it is replaced or destroyed.
 */
#include "framework/Icon.h"

#include "framework/WinApp.h"

BOOL CIcon::Load(UINT id, int size) {
    HICON icon = static_cast<HICON>(::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(id),
                                                 IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    // A failed load keeps the icon held before.
    if (!icon)
        return FALSE;
    Destroy();
    m_hIcon = icon;
    return TRUE;
}

void CIcon::Destroy() {
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
}
