// COffscreenDC: buffers one paint pass. Everything drawn on it goes to a memory bitmap and
// reaches the target in a single BitBlt when the object goes out of scope, so the screen
// never shows a half-drawn picture. A printer cannot flicker: there it draws straight through.
#pragma once

#include "framework/DC.h"
#include "framework/GdiObject.h"

class COffscreenDC : public CDC {
public:
    // Buffers rect, or the target's clip box when rect is all zeros, in a memory DC and bitmap
    // of its own made for this pass.
    explicit COffscreenDC(CDC* pDC, CRect rect = CRect(0, 0, 0, 0));
    // Buffers rect in a memory DC its caller keeps between passes; the bitmap selected into
    // pKeptDC must cover rect. Nothing is made, and pKeptDC is left as it was found.
    COffscreenDC(CDC* pDC, CRect rect, CDC* pKeptDC);
    ~COffscreenDC() override;

private:
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr; // what m_bitmap displaced in the memory DC
    CDC* m_pDC;
    CRect m_rect;
    BOOL m_bMemDC;
    bool m_bKeptDC = false;
};
