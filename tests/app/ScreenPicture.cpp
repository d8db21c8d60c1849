/*
 * Copies a screen rectangle once, at construction, into a row-major list of colours that `Pixel`
 * reads by screen coordinates, giving `CLR_INVALID` outside the rectangle. `Differences` and
 * `Count` walk any rectangle through `Pixel`, so points outside both pictures compare equal.
 */
#include "ScreenPicture.h"

#include "support/BmpFile.h"
#include "support/PixelSection.h"

CScreenPicture::CScreenPicture(const CRect& area) : m_area(area) {
    HDC screen = GetDC(nullptr);
    CPixelSection section(area.Width(), area.Height(), screen);
    section.CopyFrom(screen, area.left, area.top);
    m_pixels = section.Colors();
    ReleaseDC(nullptr, screen);
}

COLORREF CScreenPicture::Pixel(int x, int y) const {
    if (!m_area.PtInRect(CPoint(x, y)))
        return CLR_INVALID;
    // Row offset times width plus column offset: with area left 10, top 20, width 100, the point
    // (12, 21) is index 1*100+2 = 102.
    size_t index = static_cast<size_t>(y - m_area.top) * static_cast<size_t>(m_area.Width()) +
                   static_cast<size_t>(x - m_area.left);
    return m_pixels[index];
}

std::vector<POINT> CScreenPicture::Differences(const CScreenPicture& other,
                                               const CRect& within) const {
    std::vector<POINT> points;
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x) {
            if (Pixel(x, y) != other.Pixel(x, y))
                points.push_back({x, y});
        }
    }
    return points;
}

int CScreenPicture::Count(COLORREF colour, const CRect& within) const {
    int count = 0;
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x)
            count += Pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

bool CScreenPicture::Save(const wchar_t* path) const {
    return SaveBmp(path, m_area.Width(), m_area.Height(), m_pixels);
}

void PaintNow(HWND window) {
    // Sends pending paints now rather than queuing them, then pushes the thread's batched GDI
    // calls through.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
}
