/*
 * Copies a rectangle of a device context into a vector of COLORREF values through CPixelSection.
 * The window and screen constructors both go through Capture with the screen DC, which is released
 * right after. At, Count and equality read only that vector and the two sizes.
 */
#include "acceptance/ScreenCapture.h"

#include "support/PixelSection.h"

#include <algorithm>

namespace {
RECT WindowRectOf(HWND hWnd) {
    RECT rect{};
    GetWindowRect(hWnd, &rect);
    return rect;
}
} // namespace

CScreenCapture::CScreenCapture(HWND hWnd) : CScreenCapture(WindowRectOf(hWnd)) {}

CScreenCapture::CScreenCapture(const RECT& screenRect) {
    HDC screen = GetDC(nullptr);
    Capture(screen, screenRect);
    ReleaseDC(nullptr, screen);
}

CScreenCapture::CScreenCapture(HDC source, const RECT& rect) {
    Capture(source, rect);
}

void CScreenCapture::Capture(HDC source, const RECT& rect) {
    // A reversed or empty rectangle gives a width or height of 0, and the capture then holds no
    // pixels. If CopyFrom fails, the sizes stay set but the pixels stay empty.
    m_width = std::max(0L, rect.right - rect.left);
    m_height = std::max(0L, rect.bottom - rect.top);
    if (m_width == 0 || m_height == 0)
        return;
    CPixelSection section(m_width, m_height, source);
    if (section.CopyFrom(source, rect.left, rect.top))
        m_pixels = section.Colors();
}

// Pixel (x, y) is at y * width + x. Outside the picture, or when nothing was copied, the answer is
// CLR_INVALID.
COLORREF CScreenCapture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty())
        return CLR_INVALID;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

int CScreenCapture::Count(COLORREF colour) const {
    return static_cast<int>(std::count(m_pixels.begin(), m_pixels.end(), colour));
}

bool CScreenCapture::operator==(const CScreenCapture& other) const {
    return m_width == other.m_width && m_height == other.m_height && m_pixels == other.m_pixels;
}
