// A notification-area icon as a person sees it: drawn with its mask and alpha over a taskbar of
// one colour and read back, with the colours of the countdown picture told apart by hue, so
// that a test can say what the icon shows without knowing how it was made.
#pragma once

#include <windows.h>

#include <vector>

class CTrayIconPicture {
public:
    // Draws the icon at its own size over the background; an empty picture if it cannot.
    CTrayIconPicture(HICON icon, COLORREF background);

    int Size() const { return m_size; }
    COLORREF At(int x, int y) const;

    // The geometry of the stopwatch's face at this size: its centre and the radius of the part
    // the countdown picture covers.
    double CentreX() const { return 16.0 * m_size / 32.0; }
    double CentreY() const { return 18.2 * m_size / 32.0; }
    double FaceRadius() const { return 12.3 * m_size / 32.0; }
    // The colour of the face at the given clock angle (degrees from twelve, clockwise) and
    // part of the face's radius.
    COLORREF OnFace(double degrees, double partOfRadius) const;

    // How many pixels of the picture have the counting, paused or alert colour.
    int CountIf(bool (*kind)(COLORREF)) const;

    static bool IsCounting(COLORREF c); // green
    static bool IsPaused(COLORREF c);   // amber
    static bool IsAlert(COLORREF c);    // red
    static bool IsLight(COLORREF c);    // the bare face, or white marks
    static bool IsDark(COLORREF c);     // the case's colour of the marks

    // The icon's width in pixels, 0 when it has no image.
    static int Width(HICON icon);

private:
    int m_size = 0;
    std::vector<COLORREF> m_pixels;
};
