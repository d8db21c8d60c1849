/*
 * Sends one paint pass either into a memory DC, made for the pass or kept by the caller, which the
 * destructor copies onto the target, or straight into a printer's handle borrowed for the pass.
 */
#include "display/OffscreenDC.h"

namespace {
CRect ClipBoxOf(CDC* pDC) {
    CRect box;
    ::GetClipBox(pDC->m_hDC, &box);
    return box;
}
} // namespace

COffscreenDC::COffscreenDC(CDC* pDC, CRect rect) : COffscreenDC(pDC, rect, nullptr) {}

COffscreenDC::COffscreenDC(CDC* pDC, CRect rect, CDC* pKeptDC)
    : m_pDC(pDC), m_bMemDC(!pDC->IsPrinting()), m_bKeptDC(pKeptDC != nullptr) {
    ASSERT(pDC != nullptr);
    if (!m_bMemDC) {
        // Borrow the printer's handle; the destructor gives it back untouched.
        m_bPrinting = pDC->m_bPrinting;
        Attach(pDC->m_hDC);
        return;
    }
    m_rect = rect == CRect(0, 0, 0, 0) ? ClipBoxOf(pDC) : rect;
    if (m_bKeptDC) {
        Attach(pKeptDC->m_hDC);
    } else {
        CreateCompatibleDC(pDC);
        m_bitmap.CreateCompatibleBitmap(pDC->m_hDC, m_rect.Width(), m_rect.Height());
        m_oldBitmap = SelectObject(m_bitmap);
    }
    // Drawing code uses the target's coordinates; the bitmap starts at the rectangle's corner.
    ::SetWindowOrgEx(m_hDC, m_rect.left, m_rect.top, nullptr);
}

COffscreenDC::~COffscreenDC() {
    if (m_bMemDC) {
        // Both sides use target coordinates, since the window origin already maps them onto the
        // bitmap.
        m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left,
                      m_rect.top, SRCCOPY);
        if (m_oldBitmap)
            SelectObject(m_oldBitmap);
        // A kept DC gets its origin back at zero and is detached, not deleted, so its owner can
        // use it next pass.
        if (m_bKeptDC) {
            ::SetWindowOrgEx(m_hDC, 0, 0, nullptr);
            Detach();
        }
    } else {
        Detach();
    }
    m_bitmap.DeleteObject();
}
