/*
 * Loads a toolbar resource's command list and bitmap into an image list, scaled by a whole factor,
 * and puts a shaded and a faded copy after each image, so image i of the bitmap sits at 3i, 3i + 1
 * and 3i + 2. Item records that show a store hold references to it. Every store is listed in a
 * static list that is made on first use. FindStore searches that list, and RefreshIconStores walks
 * it to rebuild each store. LoadToolbarResource has to run before Reload, because Reload reuses
 * the name, instance and unscaled button size that it kept.
 */
#include "menu/CustomDrawMenuIcons.h"

#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/SelectObject.h"
#include "framework/WinApp.h"
#include "menu/MenuEnvironment.h"

#include <algorithm>

namespace {
const LPCWSTR kToolbarType = MAKEINTRESOURCEW(241);
// Starts at 0. Because RefreshIconStores subtracts unsigned values, the elapsed time stays correct
// when the tick count wraps.
DWORD s_dwLastRefresh = 0; // GetTickCount of the last refresh of all stores

HINSTANCE OrApplication(HINSTANCE instance) {
    return instance ? instance : AfxGetResourceHandle();
}

// The words of a toolbar resource: version, button width, height, count, then the commands.
const WORD* LockToolbar(LPCWSTR name, HINSTANCE instance, DWORD* words) {
    HINSTANCE module = OrApplication(instance);
    HRSRC resource = ::FindResourceW(module, name, kToolbarType);
    // When the given module lacks the toolbar, the application's resource module is tried; when
    // the two are the same, the second lookup is skipped.
    if (!resource && module != AfxGetResourceHandle()) {
        module = AfxGetResourceHandle();
        resource = ::FindResourceW(module, name, kToolbarType);
    }
    if (!resource)
        return nullptr;
    HGLOBAL loaded = ::LoadResource(module, resource);
    if (!loaded)
        return nullptr;
    *words = ::SizeofResource(module, resource) / sizeof(WORD);
    return static_cast<const WORD*>(::LockResource(loaded));
}

UINT ColorCountOf(const BITMAPINFOHEADER& header) {
    // A non-zero biClrUsed wins. Otherwise 1, 4 and 8 bits per pixel give 2, 16 and 256 colours,
    // and any other depth gives 0.
    if (header.biClrUsed != 0)
        return header.biClrUsed;
    switch (header.biBitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

UINT ReadBitmapColorCount(LPCWSTR name, HINSTANCE module) {
    HRSRC resource = ::FindResourceW(module, name, RT_BITMAP);
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    // A missing, unloadable or too short resource gives 0, so the header is never read past the
    // resource's end.
    if (!data || ::SizeofResource(module, resource) < sizeof(BITMAPINFOHEADER))
        return 0;
    return ColorCountOf(*static_cast<const BITMAPINFOHEADER*>(data));
}

COLORREF TopLeftPixel(HBITMAP bitmap) {
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CSelectObject select(memory, bitmap);
    return memory.GetPixel(0, 0);
}

// The bitmap with every pixel made a square of scale x scale pixels.
HBITMAP ScaleBitmap(HBITMAP bitmap, int scale) {
    BITMAP info{};
    // A scale of 1 or less gives null, which makes BuildImageList keep the unscaled bitmap.
    if (scale <= 1 || !::GetObjectW(bitmap, sizeof(info), &info))
        return nullptr;
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CSelectObject selectSource(source, bitmap);
    CClientDC screen(nullptr);
    // Both sides are multiplied: 16 x 15 at scale 2 becomes 32 x 30.
    HBITMAP scaled = ::CreateCompatibleBitmap(screen, info.bmWidth * scale, info.bmHeight * scale);
    if (!scaled)
        return nullptr;
    CDC target;
    target.CreateCompatibleDC(nullptr);
    CSelectObject selectTarget(target, scaled);
    ::SetStretchBltMode(target, COLORONCOLOR);
    ::StretchBlt(target, 0, 0, info.bmWidth * scale, info.bmHeight * scale, source, 0, 0,
                 info.bmWidth, info.bmHeight, SRCCOPY);
    return scaled;
}

COLORREF ShadedPixel(COLORREF pixel) {
    return DarkenColor(50, pixel);
}

COLORREF FadedPixel(COLORREF pixel) {
    // Grays the pixel, lightens it, then blends it with the menu background through Blend86.
    return Blend86(LightenColor(100, GrayOf(pixel)), GetMenuBackgroundColor(nullptr));
}
} // namespace

std::list<CCustomDrawMenuIcons*>* CCustomDrawMenuIcons::s_pStoreList = nullptr;

CCustomDrawMenuIcons::~CCustomDrawMenuIcons() {
    if (s_pStoreList)
        s_pStoreList->remove(this);
}

std::list<CCustomDrawMenuIcons*>& CCustomDrawMenuIcons::StoreList() {
    // Created on first use. DeleteStoreList frees only this list, not the stores in it.
    if (!s_pStoreList)
        s_pStoreList = new std::list<CCustomDrawMenuIcons*>;
    return *s_pStoreList;
}

CCustomDrawMenuIcons* CCustomDrawMenuIcons::FindStore(LPCWSTR name, HINSTANCE instance) {
    if (!s_pStoreList)
        return nullptr;
    for (CCustomDrawMenuIcons* store : *s_pStoreList) {
        if (store->IsSameResource(name, instance))
            return store;
    }
    return nullptr;
}

void CCustomDrawMenuIcons::DeleteStoreList() {
    delete s_pStoreList;
    s_pStoreList = nullptr;
}

void CCustomDrawMenuIcons::Release() {
    if (--m_nRefCount <= 0)
        delete this; // the destructor takes it out of the store list
}

CSize CCustomDrawMenuIcons::GetImageSize() const {
    int cx = 0;
    int cy = 0;
    if (!m_ImageList.GetIconSize(&cx, &cy))
        return CSize(0, 0);
    return CSize(cx, cy);
}

int CCustomDrawMenuIcons::ImageScale() {
    const int base = Dpi::SmallIconSize(USER_DEFAULT_SCREEN_DPI);
    // Rounds to the nearest whole multiple, never below 1. With a base of 16, a current size of 24
    // gives (24 + 8) / 16 = 2, and a size of 20 gives (20 + 8) / 16 = 1.
    return std::max(1, (Dpi::SmallIconSize(Dpi::ForWindow(nullptr)) + base / 2) / base);
}

int CCustomDrawMenuIcons::FindImage(UINT command) const {
    // The search runs from the end, so the last position wins: for ids {100, 200, 100}, command
    // 100 is found at index 2 and gives image 6.
    auto last = std::find(m_CommandIds.rbegin(), m_CommandIds.rend(), command);
    if (last == m_CommandIds.rend())
        return -1;
    return 3 * static_cast<int>(m_CommandIds.rend() - last - 1);
}

LPCWSTR CCustomDrawMenuIcons::ResourceName() const {
    // An integer id takes precedence. An empty string name gives null, which makes Reload return
    // FALSE.
    if (m_nResourceId)
        return MAKEINTRESOURCEW(m_nResourceId);
    return m_strResourceName.IsEmpty() ? nullptr : m_strResourceName.GetString();
}

void CCustomDrawMenuIcons::KeepName(LPCWSTR name) {
    // Integer ids are kept by value and string names are copied, so the caller's string need not
    // outlive the store.
    if (IS_INTRESOURCE(name)) {
        m_nResourceId = reinterpret_cast<UINT_PTR>(name);
        m_strResourceName.Empty();
    } else {
        m_nResourceId = 0;
        m_strResourceName = name;
    }
}

BOOL CCustomDrawMenuIcons::IsSameResource(LPCWSTR name, HINSTANCE instance) const {
    if (instance != m_hInstance)
        return FALSE;
    // An id never matches a store kept by string name, and a string never matches a store kept by
    // id.
    if (IS_INTRESOURCE(name))
        return m_nResourceId != 0 && m_nResourceId == reinterpret_cast<UINT_PTR>(name);
    return m_nResourceId == 0 && m_strResourceName == name;
}

BOOL CCustomDrawMenuIcons::LoadToolbarResource(LPCWSTR name, HINSTANCE instance) {
    KeepName(name);
    m_hInstance = instance;
    DWORD words = 0;
    const WORD* toolbar = LockToolbar(name, instance, &words);
    // Needs the four header words and version 1.
    if (!toolbar || words < 4 || toolbar[0] != 1)
        return FALSE;
    int width = toolbar[1];
    int height = toolbar[2];
    // The header's count is clamped to the words present: a header claiming 20 commands in a
    // 14-word resource yields 10.
    DWORD count = std::min<DWORD>(toolbar[3], words - 4);
    if (BuildImageList(width, height, name, instance)) {
        m_CommandIds.clear();
        for (DWORD i = 0; i < count; ++i) {
            // Zero entries are skipped, so positions in m_CommandIds count only non-zero commands.
            if (toolbar[4 + i] != 0)
                m_CommandIds.push_back(toolbar[4 + i]);
        }
    }
    BuildVariants();
    return !m_CommandIds.empty();
}

BOOL CCustomDrawMenuIcons::BuildImageList(int cx, int cy, LPCWSTR name, HINSTANCE instance) {
    // Reset first, so a failed lookup leaves 0.
    m_nBitmapColors = 0;
    HINSTANCE module = OrApplication(instance);
    if (!::FindResourceW(module, name, RT_BITMAP))
        return FALSE;
    m_nBitmapColors = ReadBitmapColorCount(name, module);
    HBITMAP bitmap = ::LoadBitmapW(module, name);
    if (!bitmap)
        return FALSE;
    // The unscaled size is kept so that Reload can apply whatever scale factor is current at that
    // time.
    m_sizeButton = CSize(cx, cy);
    const int scale = ImageScale();
    if (HBITMAP scaled = ScaleBitmap(bitmap, scale)) {
        ::DeleteObject(bitmap);
        bitmap = scaled;
        cx *= scale;
        cy *= scale;
    }
    m_ImageList.DeleteImageList();
    BOOL made = m_ImageList.Create(cx, cy, ILC_COLORDDB | ILC_MASK, 0, 10);
    if (made) {
        // When m_crMask equals CLR_DEFAULT, the bitmap's top-left pixel is used as the transparent
        // colour.
        COLORREF mask = m_crMask == CLR_DEFAULT ? TopLeftPixel(bitmap) : m_crMask;
        m_ImageList.Add(bitmap, mask);
    }
    ::DeleteObject(bitmap);
    return made;
}

BOOL CCustomDrawMenuIcons::BuildVariants() {
    int count = m_ImageList.GetImageCount();
    if (count == 0)
        return FALSE;
    CImageList source;
    // The old list moves into source and the member is rebuilt at the same image size. For each
    // image, the normal, shaded and faded copies are added in that order.
    source.Attach(m_ImageList.Detach());
    int cx = 0;
    int cy = 0;
    source.GetIconSize(&cx, &cy);
    m_ImageList.Create(cx, cy, ILC_COLORDDB | ILC_MASK, 0, 10);
    for (int i = 0; i < count; ++i) {
        HICON icon = source.ExtractIcon(i);
        m_ImageList.Add(icon);
        AddShadedImage(icon, -1);
        AddFadedImage(icon, -1);
        // ExtractIcon makes a new icon each time, so the icon is destroyed after its three copies
        // are added.
        if (icon)
            ::DestroyIcon(icon);
    }
    return TRUE;
}

int CCustomDrawMenuIcons::AddShadedImage(HICON icon, int index) {
    return AddVariantImage(icon, index, ShadedPixel);
}

int CCustomDrawMenuIcons::AddFadedImage(HICON icon, int index) {
    return AddVariantImage(icon, index, FadedPixel);
}

int CCustomDrawMenuIcons::AddVariantImage(HICON icon, int index, VariantColor recolor) {
    ICONINFO info{};
    // GetIconInfo returns bitmaps that the caller must delete; both are deleted at the end on
    // every path.
    if (!icon || !::GetIconInfo(icon, &info))
        return -1;
    int result = -1;
    if (info.hbmColor) {
        CSize size = GetImageSize();
        {
            CDC memory;
            memory.CreateCompatibleDC(nullptr);
            CSelectObject select(memory, info.hbmColor);
            // Every pixel within the store's image size goes through the recolour function.
            for (int x = 0; x < size.cx; ++x) {
                for (int y = 0; y < size.cy; ++y)
                    memory.SetPixel(x, y, recolor(memory.GetPixel(x, y)));
            }
        }
        if (index == -1)
            result = m_ImageList.Add(info.hbmColor, info.hbmMask);
        else
            result = m_ImageList.Replace(index, info.hbmColor, info.hbmMask) ? index : -1;
    }
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return result;
}

BOOL CCustomDrawMenuIcons::Reload() {
    LPCWSTR name = ResourceName();
    if (!name)
        return FALSE;
    const CSize size = m_sizeButton;
    if (!BuildImageList(size.cx, size.cy, name, m_hInstance))
        return FALSE;
    return BuildVariants();
}

void RefreshIconStores() {
    RefreshIconStores(::GetTickCount());
}

void RefreshIconStores(DWORD now) {
    // With the last refresh at 1000, a call at 2500 returns without rebuilding and a call at 3001
    // rebuilds every store.
    if (now - s_dwLastRefresh <= 2000)
        return;
    s_dwLastRefresh = now;
    if (!CCustomDrawMenuIcons::GetStoreList())
        return;
    for (CCustomDrawMenuIcons* store : *CCustomDrawMenuIcons::GetStoreList())
        store->Reload();
}
