#include "WindowShot.h"

#include <algorithm>
#include <cstdio>
#include <map>

CWindowShot::CWindowShot(HWND topLevel) : m_window(topLevel) {
    ::GetWindowRect(topLevel, &m_windowRect);
    m_width = m_windowRect.right - m_windowRect.left;
    m_height = m_windowRect.bottom - m_windowRect.top;
    HDC windowDC = ::GetWindowDC(topLevel);
    HDC memory = ::CreateCompatibleDC(windowDC);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = -m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, m_width, m_height, windowDC, 0, 0, SRCCOPY);
    ::GdiFlush();
    const auto* raw = static_cast<const DWORD*>(bits);
    m_pixels.resize(static_cast<size_t>(m_width) * m_height);
    for (size_t i = 0; i < m_pixels.size(); ++i)
        m_pixels[i] = RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(topLevel, windowDC);
}

COLORREF CWindowShot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

RECT CWindowShot::PlaceOf(HWND control) const {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::OffsetRect(&rect, -m_windowRect.left, -m_windowRect.top);
    return rect;
}

RECT CWindowShot::Ink(const RECT& area, COLORREF background) const {
    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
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
    return most == counts.end() ? CLR_INVALID : most->first;
}

bool CWindowShot::SaveBmp(const std::wstring& path) const {
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return false;
    const int stride = (m_width * 3 + 3) & ~3;
    BITMAPFILEHEADER header{};
    BITMAPINFOHEADER info{};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof(header) + sizeof(info);
    header.bfSize = header.bfOffBits + stride * m_height;
    info.biSize = sizeof(info);
    info.biWidth = m_width;
    info.biHeight = m_height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    fwrite(&header, sizeof(header), 1, file);
    fwrite(&info, sizeof(info), 1, file);
    std::vector<unsigned char> row(stride);
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x) {
            COLORREF c = At(x, y);
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
        fwrite(row.data(), 1, row.size(), file);
    }
    fclose(file);
    return true;
}

std::wstring ShownText(HWND control) {
    wchar_t text[512] = {};
    ::GetWindowTextW(control, text, 512);
    std::wstring shown;
    bool noPrefix = (::GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX) != 0;
    wchar_t className[32] = {};
    ::GetClassNameW(control, className, 32);
    if (lstrcmpiW(className, L"Static") != 0)
        noPrefix = false;
    for (const wchar_t* p = text; *p; ++p) {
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
    HDC controlDC = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(controlDC);
    HGDIOBJ oldFont = ::SelectObject(memory, font);
    SIZE extent{};
    ::GetTextExtentPoint32W(memory, text.c_str(), static_cast<int>(text.size()), &extent);
    // Room all round for glyphs that reach past their cells.
    const int pad = extent.cy;
    const int width = extent.cx + 2 * pad;
    const int height = extent.cy + 2 * pad;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(controlDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    RECT all{0, 0, width, height};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(memory, TRANSPARENT);
    ::SetTextColor(memory, RGB(0, 0, 0));
    ::TextOutW(memory, pad, pad, text.c_str(), static_cast<int>(text.size()));
    ::GdiFlush();
    const auto* raw = static_cast<const DWORD*>(bits);
    int left = width;
    int right = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((raw[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ::SelectObject(memory, oldBitmap);
    ::SelectObject(memory, oldFont);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, controlDC);
    return right < left ? 0 : right - left + 1;
}

std::vector<COLORREF> RenderIcon(HICON icon, int size, COLORREF background) {
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    HBRUSH brush = ::CreateSolidBrush(background);
    RECT all{0, 0, size, size};
    ::FillRect(memory, &all, brush);
    ::DeleteObject(brush);
    ::DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    ::GdiFlush();
    const auto* raw = static_cast<const DWORD*>(bits);
    std::vector<COLORREF> pixels(static_cast<size_t>(size) * size);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}
