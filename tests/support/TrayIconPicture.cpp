/*
 * Draws the icon once, at the width of its own bitmap, into a pixel section filled with the
 * background, and keeps the pixels as colours. Every later question reads that copy. OnFace turns
 * a clock angle into a point on the face, and the Is tests sort a colour by thresholds on its red,
 * green and blue.
 */
#include "support/TrayIconPicture.h"

#include "support/PixelSection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CTrayIconPicture::CTrayIconPicture(HICON icon, COLORREF background) : m_size(Width(icon)) {
    if (m_size <= 0)
        return;
    // The section lasts only as long as the constructor: the picture keeps the copied pixels, not
    // the section.
    CPixelSection section(m_size, m_size);
    section.Fill(background);
    // On failure m_pixels stays empty, so At answers CLR_INVALID and CountIf 0, while Size still
    // gives the width.
    if (!::DrawIconEx(section.DC(), 0, 0, icon, m_size, m_size, 0, nullptr, DI_NORMAL))
        return;
    m_pixels = section.Colors();
}

COLORREF CTrayIconPicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_size || y >= m_size || m_pixels.empty())
        return CLR_INVALID;
    return m_pixels[static_cast<size_t>(y) * m_size + x];
}

COLORREF CTrayIconPicture::OnFace(double degrees, double partOfRadius) const {
    const double angle = degrees * std::numbers::pi / 180.0;
    const double r = FaceRadius() * partOfRadius;
    // At 90 degrees and part 1 of the radius on a 32-pixel icon: x = floor(16 + 12.3) = 28 and y =
    // floor(18.2 - 0) = 18.
    return At(static_cast<int>(std::floor(CentreX() + r * std::sin(angle))),
              static_cast<int>(std::floor(CentreY() - r * std::cos(angle))));
}

int CTrayIconPicture::CountIf(bool (*kind)(COLORREF)) const {
    return static_cast<int>(std::count_if(m_pixels.begin(), m_pixels.end(), kind));
}

bool CTrayIconPicture::IsCounting(COLORREF c) {
    // Green must exceed both other channels by more than 60: RGB(40, 180, 60) counts, RGB(100,
    // 180, 130) does not.
    return GetGValue(c) > 120 && GetGValue(c) > GetRValue(c) + 60 &&
           GetGValue(c) > GetBValue(c) + 60;
}

bool CTrayIconPicture::IsPaused(COLORREF c) {
    return GetRValue(c) > 180 && GetGValue(c) > 110 && GetGValue(c) < 200 && GetBValue(c) < 80;
}

bool CTrayIconPicture::IsAlert(COLORREF c) {
    return GetRValue(c) > 160 && GetGValue(c) < 80 && GetBValue(c) < 80;
}

bool CTrayIconPicture::IsLight(COLORREF c) {
    return GetRValue(c) > 220 && GetGValue(c) > 220 && GetBValue(c) > 220;
}

bool CTrayIconPicture::IsDark(COLORREF c) {
    return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 100;
}

int CTrayIconPicture::Width(HICON icon) {
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    // GetIconInfo hands back bitmaps that the caller must delete.
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}
