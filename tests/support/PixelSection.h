// A 32-bit top-down DIB section selected into a memory DC of its own: the tests draw into it, or
// copy a window's or the screen's pixels into it, and read the pixels back exactly as colours.
#pragma once

#include <windows.h>

#include <vector>

class CPixelSection {
public:
    // compatibleWith may be null: the section is then made for the screen.
    CPixelSection(int width, int height, HDC compatibleWith = nullptr);
    ~CPixelSection();
    CPixelSection(const CPixelSection&) = delete;
    CPixelSection& operator=(const CPixelSection&) = delete;

    HDC DC() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsValid() const { return m_bits != nullptr; }

    void Fill(COLORREF colour);
    // Copies the section's size of the source's pixels from (x, y) to the section's origin.
    BOOL CopyFrom(HDC source, int x, int y);

    // CLR_INVALID outside the section.
    COLORREF At(int x, int y) const;
    // Every pixel, row by row from the top.
    std::vector<COLORREF> Colors() const;
    // How many pixels of the area have the colour.
    int Count(const RECT& area, COLORREF colour) const;
    // How many pixels of the area differ from the other section's.
    int CountDifferences(const CPixelSection& other, const RECT& area) const;

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    const DWORD* m_bits = nullptr;
};
