/*
 * Captures a top-level window's pixels, frame included, once in the constructor by copying its
 * window DC into a pixel section. At, Ink, MostCommon and SaveBmp all read that stored copy, so a
 * shot shows the window as it was when made. PlaceOf maps controls into the same window-relative
 * coordinates. The free helpers measure text by drawing it black on white and finding the
 * outermost inked columns, and render icons onto a chosen background.
 */
#include "WindowShot.h"

#include "support/BmpFile.h"
#include "support/PixelSection.h"

#include <algorithm>
#include <map>

CWindowShot::CWindowShot(HWND topLevel) : m_window(topLevel) {
    ::GetWindowRect(topLevel, &m_windowRect);
    m_width = m_windowRect.right - m_windowRect.left;
    m_height = m_windowRect.bottom - m_windowRect.top;
    // The window DC covers the non-client area too, so pixel (0,0) is the window's top-left
    // corner, which is what PlaceOf offsets against.
    HDC windowDC = ::GetWindowDC(topLevel);
    CPixelSection section(m_width, m_height, windowDC);
    section.CopyFrom(windowDC, 0, 0);
    m_pixels = section.Colors();
    ::ReleaseDC(topLevel, windowDC);
}

COLORREF CWindowShot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    // Row-major storage: with width 200, pixel (3,2) is index 2*200+3 = 403.
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

RECT CWindowShot::PlaceOf(HWND control) const {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::OffsetRect(&rect, -m_windowRect.left, -m_windowRect.top);
    return rect;
}

RECT CWindowShot::Ink(const RECT& area, COLORREF background) const {
    // Starts inverted so the first differing pixel sets all four edges; right and bottom are
    // exclusive, so a single ink pixel at (5,7) gives {5,7,6,8}.
    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    // Bounds are clamped to the shot, so any part of `area` outside the window is never read.
    for (LONG y = std::max(0L, area.top); y < std::min<LONG>(m_height, area.bottom); ++y)
        for (LONG x = std::max(0L, area.left); x < std::min<LONG>(m_width, area.right); ++x)
            if (At(x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    if (box.left == LONG_MAX)
        return RECT{};
    return box;
}

COLORREF CWindowShot::MostCommon(const RECT& area) const {
    std::map<COLORREF, int> counts;
    for (LONG y = std::max(0L, area.top); y < std::min<LONG>(m_height, area.bottom); ++y)
        for (LONG x = std::max(0L, area.left); x < std::min<LONG>(m_width, area.right); ++x)
            ++counts[At(x, y)];
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    // An area lying wholly outside the shot leaves the map empty. On ties, max_element keeps the
    // first maximum, which is the lowest COLORREF, since the map is ordered.
    return most == counts.end() ? CLR_INVALID : most->first;
}

bool CWindowShot::SaveBmp(const std::wstring& path) const {
    return ::SaveBmp(path.c_str(), m_width, m_height, m_pixels);
}

std::wstring ShownText(HWND control) {
    wchar_t text[512] = {};
    ::GetWindowTextW(control, text, 512);
    std::wstring shown;
    // Style bits mean different things per class, so SS_NOPREFIX is honoured only for Static
    // controls.
    bool noPrefix = (::GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX) != 0;
    wchar_t className[32] = {};
    ::GetClassNameW(control, className, 32);
    if (lstrcmpiW(className, L"Static") != 0)
        noPrefix = false;
    for (const wchar_t* p = text; *p; ++p) {
        // "&&" yields one literal '&' and a lone '&' is dropped, so "Save && &Exit" shows as "Save
        // & Exit".
        if (!noPrefix && *p == L'&') {
            if (p[1] == L'&')
                shown += *++p;
            continue;
        }
        shown += *p;
    }
    return shown;
}

int TextInkWidth(HWND control, const std::wstring& text) {
    return TextInkWidth(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), text);
}

int TextInkWidth(HFONT font, const std::wstring& text) {
    const int length = static_cast<int>(text.size());
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ screenFont = ::SelectObject(screen, font);
    SIZE extent{};
    ::GetTextExtentPoint32W(screen, text.c_str(), length, &extent);
    ::SelectObject(screen, screenFont);
    // Room all round for glyphs that reach past their cells.
    const int pad = extent.cy;
    CPixelSection section(extent.cx + 2 * pad, extent.cy + 2 * pad, screen);
    ::ReleaseDC(nullptr, screen);
    const COLORREF paper = RGB(255, 255, 255);
    section.Fill(paper);
    HGDIOBJ oldFont = ::SelectObject(section.DC(), font);
    ::SetBkMode(section.DC(), TRANSPARENT);
    ::SetTextColor(section.DC(), RGB(0, 0, 0));
    ::TextOutW(section.DC(), pad, pad, text.c_str(), length);
    ::SelectObject(section.DC(), oldFont);
    const std::vector<COLORREF> pixels = section.Colors();
    const int width = section.Width();
    int left = width;
    int right = -1;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != paper) {
            // A pixel's column is its index modulo the width; ink spanning columns 10 to 24 gives
            // 15. No ink leaves right below left, which yields 0.
            const int x = static_cast<int>(i % static_cast<size_t>(width));
            left = std::min(left, x);
            right = std::max(right, x);
        }
    return right < left ? 0 : right - left + 1;
}

std::vector<COLORREF> RenderIcon(HICON icon, int size, COLORREF background) {
    CPixelSection section(size, size);
    section.Fill(background);
    ::DrawIconEx(section.DC(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    return section.Colors();
}
