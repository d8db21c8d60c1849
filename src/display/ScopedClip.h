// CScopedClip: narrows a device context's clipping to a rectangle for one scope and gives the
// context its former clipping back, so a partial repaint leaves no clip behind.
#pragma once

#include "framework/Afx.h"
#include "framework/GdiObject.h"

class CScopedClip {
public:
    // Only the clipping is kept and given back. Saving and restoring the whole context would do
    // it too, but a restore selects every object of the context again, the font among them, and
    // under Wine a font selected into a display context costs a look at the X resource files.
    CScopedClip(HDC dc, const RECT& rect) : m_hDC(dc) {
        m_former.CreateRectRgn(0, 0, 0, 0);
        m_state = m_former.m_hObject ? ::GetClipRgn(dc, m_former) : kUnknown;
        if (m_state != kUnknown)
            ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    ~CScopedClip() {
        if (m_state != kUnknown)
            ::SelectClipRgn(m_hDC, m_state == kHadClip ? static_cast<HRGN>(m_former) : nullptr);
    }
    CScopedClip(const CScopedClip&) = delete;
    CScopedClip& operator=(const CScopedClip&) = delete;

private:
    // What GetClipRgn answers: a clip region copied, none set, or failure (then nothing is done).
    static constexpr int kHadClip = 1;
    static constexpr int kUnknown = -1;
    HDC m_hDC;
    CRgn m_former;
    int m_state = kUnknown;
};
