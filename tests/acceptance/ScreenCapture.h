// CScreenCapture: the pixels of a rectangle of the screen, as a screenshot holds them. Used to
// see what the program shows, whichever process painted it, and to read pictures painted into
// a memory DC the same way.
#pragma once

#include <windows.h>

#include <vector>

class CScreenCapture {
public:
    // Captures the window's whole rectangle from the screen.
    explicit CScreenCapture(HWND hWnd);
    explicit CScreenCapture(const RECT& screenRect);
    // Captures the rectangle of the device context, in its own coordinates.
    CScreenCapture(HDC source, const RECT& rect);

    bool IsEmpty() const { return m_pixels.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(int x, int y) const;
    // How many pixels have exactly this colour.
    int Count(COLORREF colour) const;
    bool operator==(const CScreenCapture& other) const;

private:
    void Capture(HDC source, const RECT& rect);

    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;
};
