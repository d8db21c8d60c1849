// CCustomDrawMenuIcons: the images of one toolbar resource for menu items. Loaded once and
// shared by every item, in every menu, that shows an icon of that toolbar; each image is kept
// three times: normal (3i), shaded (3i + 1) and faded (3i + 2).
#pragma once

#include "framework/ImageList.h"
#include "framework/Object.h"
#include "framework/Size.h"
#include "framework/String.h"

#include <list>
#include <vector>

class CCustomDrawMenuIcons : public CObject {
public:
    CCustomDrawMenuIcons() = default;
    ~CCustomDrawMenuIcons() override;

    // 3 x the last position of the command on the toolbar, or -1.
    virtual int FindImage(UINT command) const;
    // Builds the images again from the bitmap, at the current image size.
    virtual BOOL Reload();
    virtual BOOL LoadToolbarResource(LPCWSTR name, HINSTANCE instance);
    // Same instance (null matches only null) and same name (ids by value, names by text).
    virtual BOOL IsSameResource(LPCWSTR name, HINSTANCE instance) const;
    // cx x cy is the size of one image in the bitmap; the images are kept at the whole multiple
    // of it that ImageScale gives.
    virtual BOOL BuildImageList(int cx, int cy, LPCWSTR name, HINSTANCE instance);
    // Add a variant of the icon as a new image (index -1) or in place of one; -1 on failure.
    virtual int AddShadedImage(HICON icon, int index);
    virtual int AddFadedImage(HICON icon, int index);
    virtual BOOL BuildVariants();
    CString Dump() const { return L"CustomDrawMenuIcons: "; }

    // One reference per item record that shows an image of the store; the last release
    // takes the store out of the store list and deletes it.
    void AddRef() { ++m_nRefCount; }
    void Release();
    int GetRefCount() const { return m_nRefCount; }
    CSize GetImageSize() const;
    // The whole multiple the toolbar's images are drawn at: the one that brings their 16 pixels
    // nearest the system's small-icon size. Pixels doubled whole stay sharp where a stretch by
    // a fraction would blur or smear them.
    static int ImageScale();
    // A new icon of the image; the caller destroys it.
    HICON ExtractIcon(int index) const { return m_ImageList.ExtractIcon(index); }

    // Every live store; null until the first store is made.
    static std::list<CCustomDrawMenuIcons*>* GetStoreList() { return s_pStoreList; }
    static std::list<CCustomDrawMenuIcons*>& StoreList();
    static CCustomDrawMenuIcons* FindStore(LPCWSTR name, HINSTANCE instance);
    // Deletes the list object (not the stores) at process exit.
    static void DeleteStoreList();

    UINT_PTR m_nResourceId = 0; // an integer resource id, or 0 when the name is a string
    CString m_strResourceName;  // the owned copy of a string name
    HINSTANCE m_hInstance = nullptr;
    UINT m_nBitmapColors = 0;
    COLORREF m_crMask = static_cast<COLORREF>(-1);
    CImageList m_ImageList;
    std::vector<DWORD> m_CommandIds;

private:
    using VariantColor = COLORREF (*)(COLORREF pixel);
    int AddVariantImage(HICON icon, int index, VariantColor recolor);
    LPCWSTR ResourceName() const;
    void KeepName(LPCWSTR name);

    int m_nRefCount = 0;
    CSize m_sizeButton{16, 15}; // one image in the bitmap, before ImageScale
    static std::list<CCustomDrawMenuIcons*>* s_pStoreList;
};

// Rebuilds every store after a colour change, at most once in 2000 ms (GetTickCount).
void RefreshIconStores();
void RefreshIconStores(DWORD now);
