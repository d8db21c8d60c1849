#include "acceptance/ScreenCapture.h"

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
    m_width = std::max(0L, rect.right - rect.left);
    m_height = std::max(0L, rect.bottom - rect.top);
    if (m_width == 0 || m_height == 0)
        return;
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = -m_height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, m_width, m_height, source, rect.left, rect.top, SRCCOPY)) {
            GdiFlush();
            const auto* dib = static_cast<const DWORD*>(bits);
            m_pixels.resize(static_cast<size_t>(m_width) * m_height);
            for (size_t i = 0; i < m_pixels.size(); ++i) {
                const DWORD bgr = dib[i]; // 0x00RRGGBB in a DIB
                m_pixels[i] = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
            }
        }
        SelectObject(memory, previous);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
}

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
