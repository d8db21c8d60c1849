/*
 * Creates a memory DC and, when both sides of the size are positive, a 32-bit top-down DIB section
 * selected into it. Whatever GDI draws or copies into that DC lands in memory that the object
 * reads directly. Each read flushes GDI's queue first and turns each 0x00RRGGBB word into a
 * COLORREF. Count and CountDifferences go through At pixel by pixel, so any part of an area
 * outside the section reads as CLR_INVALID.
 */
#include "support/PixelSection.h"

namespace {
// A 32-bit DIB holds 0x00RRGGBB.
COLORREF ColourOf(DWORD pixel) {
    // COLORREF keeps red in its low byte, so the bytes are swapped: 0x00112233 becomes RGB(0x11,
    // 0x22, 0x33).
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
} // namespace

CPixelSection::CPixelSection(int width, int height, HDC compatibleWith)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0) {
    m_dc = ::CreateCompatibleDC(compatibleWith);
    if (m_width == 0 || m_height == 0)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = -m_height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // With no DC given, the memory DC just made stands in; it was made compatible with the screen.
    m_bitmap = ::CreateDIBSection(compatibleWith ? compatibleWith : m_dc, &info, DIB_RGB_COLORS,
                                  &bits, nullptr, 0);
    // On failure m_bits stays null, so IsValid answers false and the readers return empty or
    // CLR_INVALID.
    if (!m_bitmap)
        return;
    m_bits = static_cast<const DWORD*>(bits);
    m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
}

CPixelSection::~CPixelSection() {
    // The DC's first bitmap goes back in before the section is deleted, since a bitmap still
    // selected into a DC is not deleted.
    if (m_oldBitmap)
        ::SelectObject(m_dc, m_oldBitmap);
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

void CPixelSection::Fill(COLORREF colour) {
    RECT all{0, 0, m_width, m_height};
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(m_dc, &all, brush);
    ::DeleteObject(brush);
}

BOOL CPixelSection::CopyFrom(HDC source, int x, int y) {
    return IsValid() && ::BitBlt(m_dc, 0, 0, m_width, m_height, source, x, y, SRCCOPY);
}

COLORREF CPixelSection::At(int x, int y) const {
    if (!IsValid() || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    // What GDI drew may still be queued.
    ::GdiFlush();
    return ColourOf(
        m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)]);
}

std::vector<COLORREF> CPixelSection::Colors() const {
    if (!IsValid())
        return {};
    ::GdiFlush();
    // Because the section is top-down, index y * width + x is row y from the top, as in At.
    std::vector<COLORREF> colours(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = ColourOf(m_bits[i]);
    return colours;
}

int CPixelSection::Count(const RECT& area, COLORREF colour) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += At(x, y) == colour ? 1 : 0;
    return count;
}

int CPixelSection::CountDifferences(const CPixelSection& other, const RECT& area) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += At(x, y) != other.At(x, y) ? 1 : 0;
    return count;
}
