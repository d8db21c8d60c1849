/*
 * Wraps the common controls' image-list functions around one owned list: Create and Attach destroy
 * any list held before, Detach gives it up, and the rest pass m_hImageList straight through.
 */
#include "framework/ImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

// Like Create, answers whether the new list is non-null, after the old one is destroyed.
BOOL CImageList::Attach(HIMAGELIST list) {
    DeleteImageList();
    m_hImageList = list;
    return list != nullptr;
}

HIMAGELIST CImageList::Detach() {
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList)
        return FALSE;
    BOOL result = ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return result;
}

// An empty object counts no images and, in GetIconSize, tells no size, rather than passing a null
// list on.
int CImageList::GetImageCount() const {
    return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const {
    return m_hImageList && ImageList_GetIconSize(m_hImageList, cx, cy);
}

int CImageList::Add(HBITMAP bitmap, COLORREF mask) {
    return ImageList_AddMasked(m_hImageList, bitmap, mask);
}

int CImageList::Add(HBITMAP bitmap, HBITMAP mask) {
    return ImageList_Add(m_hImageList, bitmap, mask);
}

int CImageList::Add(HICON icon) {
    return ImageList_AddIcon(m_hImageList, icon);
}

BOOL CImageList::Replace(int index, HBITMAP bitmap, HBITMAP mask) {
    return ImageList_Replace(m_hImageList, index, bitmap, mask);
}

// ILD_NORMAL takes the image as stored, with its mask.
HICON CImageList::ExtractIcon(int index) const {
    return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL);
}

BOOL CImageList::Draw(HDC dc, int index, POINT at, UINT style) const {
    return ImageList_Draw(m_hImageList, index, dc, at.x, at.y, style);
}
