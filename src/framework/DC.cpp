/*
 * Gives CDC its handle ownership. Only a DC from CreateCompatibleDC is deleted, either by the
 * destructor or by a later Attach. The scoped subclasses pair BeginPaint, GetDC and GetWindowDC
 * with EndPaint or ReleaseDC, and Detach first so the base deletes nothing.
 */
#include "framework/DC.h"

#include "framework/Wnd.h"

CDC::~CDC() {
    if (m_bOwned && m_hDC)
        ::DeleteDC(m_hDC);
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    HDC dc = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
    if (!dc)
        return FALSE;
    Attach(dc);
    // Set after Attach, because Attach marks every handle it takes as borrowed.
    m_bOwned = true;
    return TRUE;
}

BOOL CDC::Attach(HDC dc) {
    if (m_bOwned && m_hDC)
        ::DeleteDC(m_hDC);
    m_hDC = dc;
    m_bOwned = false;
    return dc != nullptr;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_bOwned = false;
    return dc;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour, which
    // is restored afterwards.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
    int x = rect->left, y = rect->top;
    int cx = rect->right - rect->left, cy = rect->bottom - rect->top;
    // For a 10 by 5 rectangle at the origin, the top row covers x 0 to 8 and the left column y 0
    // to 3, so the top-right and bottom-left corner pixels take the bottom-right colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

CSize CDC::GetTextExtent(const wchar_t* text, int count) const {
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return CSize(size);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) {
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : CWindowDC(pWnd ? pWnd->m_hWnd : nullptr) {}

CWindowDC::CWindowDC(HWND hWnd) : m_hWnd(hWnd) {
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC() {
    ::ReleaseDC(m_hWnd, Detach());
}
