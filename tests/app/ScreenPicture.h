// A copy of part of the screen, taken at once, whose pixels the tests compare: what a person
// looking at the window would see.
#pragma once

#include "framework/Rect.h"

#include <vector>

class CScreenPicture {
public:
    explicit CScreenPicture(const CRect& area);

    const CRect& Area() const { return m_area; }
    // A pixel by its screen coordinates.
    COLORREF Pixel(int x, int y) const;
    // The screen points of the area where the two pictures differ.
    std::vector<POINT> Differences(const CScreenPicture& other, const CRect& within) const;
    int Count(COLORREF colour, const CRect& within) const;

    // Saves the picture as a .bmp file.
    bool Save(const wchar_t* path) const;

private:
    CRect m_area;
    std::vector<COLORREF> m_pixels;
};

// Everything drawn so far reaches the screen: pending paints of the window and its children.
void PaintNow(HWND window);
