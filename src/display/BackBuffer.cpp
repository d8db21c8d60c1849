/*
 * Keeps one memory DC and bitmap across calls to Prepare, remaking both only when the size or,
 * unless the kept one is trusted, the colour depth differs.
 */
#include "display/BackBuffer.h"

CDC* CBackBuffer::Prepare(CDC* pTarget, CSize size, Depth depth) {
    if (m_dc.m_hDC && size == m_size && depth == Depth::TrustKept)
        return &m_dc;
    const int bitsPerPixel = pTarget->GetDeviceCaps(BITSPIXEL);
    if (m_dc.m_hDC && size == m_size && bitsPerPixel == m_bitsPerPixel)
        return &m_dc;
    Release();
    m_dc.CreateCompatibleDC(pTarget);
    m_bitmap.CreateCompatibleBitmap(pTarget->m_hDC, size.cx, size.cy);
    m_selection.emplace(m_dc.m_hDC, m_bitmap.m_hObject);
    m_size = size;
    m_bitsPerPixel = bitsPerPixel;
    // A rise tells a painter that the picture it drew last is no longer in the bitmap.
    ++m_generation;
    return &m_dc;
}

void CBackBuffer::Release() {
    m_selection.reset();
    m_bitmap.DeleteObject();
    m_dc.Attach(nullptr);
}
