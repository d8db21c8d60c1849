// CBackBuffer: a memory DC with a bitmap of one size, kept from one paint pass to the next, so
// that a readout repainting ten times a second does not make and destroy them every time
// (a round trip to the display server each). Remade when the size or colour depth changes.
#pragma once

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/SelectObject.h"

#include <optional>

class CBackBuffer {
public:
    CBackBuffer() = default;
    CBackBuffer(const CBackBuffer&) = delete;
    CBackBuffer& operator=(const CBackBuffer&) = delete;

    // Whether Prepare asks the target for its colour depth. A change of the screen's depth
    // repaints every window, so a paint pass checks it; a draw between two paint passes trusts
    // the kept bitmap, since under Wine asking a window's DC for its depth costs more than the
    // whole draw.
    enum class Depth { Check, TrustKept };

    // The memory DC, compatible with pTarget, with a bitmap of the given size selected.
    CDC* Prepare(CDC* pTarget, CSize size, Depth depth = Depth::Check);
    // Gives back the DC and the bitmap.
    void Release();

    HDC GetSafeHdc() const { return m_dc.m_hDC; }
    HBITMAP GetBitmap() const { return m_bitmap; }
    // Goes up each time Prepare makes a new bitmap, whose content is then undefined.
    unsigned Generation() const { return m_generation; }

private:
    // Declared so that the bitmap is deselected before it is deleted, and both before the DC.
    CDC m_dc;
    CBitmap m_bitmap;
    std::optional<CSelectObject> m_selection;
    CSize m_size;
    int m_bitsPerPixel = 0;
    unsigned m_generation = 0;
};
