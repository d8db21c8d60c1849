#include "ScreenPicture.h"

#include <cstdio>

CScreenPicture::CScreenPicture(const CRect& area) : m_area(area) {
    int width = area.Width();
    int height = area.Height();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* source = static_cast<const DWORD*>(bits);
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        DWORD p = source[i];
        m_pixels[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

COLORREF CScreenPicture::Pixel(int x, int y) const {
    if (!m_area.PtInRect(CPoint(x, y)))
        return CLR_INVALID;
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
    int width = m_area.Width();
    int height = m_area.Height();
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    DWORD imageBytes = static_cast<DWORD>(width * height * 4);
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + imageBytes;
    std::vector<DWORD> bits;
    bits.reserve(m_pixels.size());
    for (COLORREF c : m_pixels)
        bits.push_back((static_cast<DWORD>(GetRValue(c)) << 16) |
                       (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c));
    FILE* out = _wfopen(path, L"wb");
    if (!out)
        return false;
    bool written = fwrite(&file, sizeof(file), 1, out) == 1 &&
                   fwrite(&header, sizeof(header), 1, out) == 1 &&
                   fwrite(bits.data(), imageBytes, 1, out) == 1;
    fclose(out);
    return written;
}

void PaintNow(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
}
