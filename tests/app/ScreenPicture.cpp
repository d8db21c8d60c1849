#include "ScreenPicture.h"

#include "support/PixelSection.h"

#include <cstdio>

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
