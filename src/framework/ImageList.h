// CImageList: owns one image list of the common controls and deletes it when it goes.
#pragma once

#include "framework/Afx.h"

class CImageList {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    int GetImageCount() const;
    // The size of one image; FALSE when the list has none to tell.
    BOOL GetIconSize(int* cx, int* cy) const;
    // Adds a strip of images cut from the bitmap; pixels of the mask colour become transparent
    // (CLR_DEFAULT: the colour of the top-left pixel).
    int Add(HBITMAP bitmap, COLORREF mask);
    int Add(HBITMAP bitmap, HBITMAP mask);
    int Add(HICON icon);
    BOOL Replace(int index, HBITMAP bitmap, HBITMAP mask);
    // A new icon of one image; the caller destroys it.
    HICON ExtractIcon(int index) const;
    BOOL Draw(HDC dc, int index, POINT at, UINT style) const;
};
