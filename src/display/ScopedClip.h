// CScopedClip: narrows a device context's clipping to a rectangle for one scope and gives the
// context back as it was found (SaveDC / RestoreDC), so a partial repaint leaves no clip behind.
#pragma once

#include "framework/Afx.h"

class CScopedClip {
public:
    CScopedClip(HDC dc, const RECT& rect) : m_hDC(dc), m_saved(::SaveDC(dc)) {
        if (m_saved)
            ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    ~CScopedClip() {
        if (m_saved)
            ::RestoreDC(m_hDC, m_saved);
    }
    CScopedClip(const CScopedClip&) = delete;
    CScopedClip& operator=(const CScopedClip&) = delete;

private:
    HDC m_hDC;
    int m_saved;
};
