// CWindowShot: the pixels of a top-level window as it shows them, frame included, read from the
// window's own device context; and the checks the DPI tests make on them: whether a text shows
// whole, whether a link button's icon is drawn at the size and place it should be.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CWindowShot {
public:
    explicit CWindowShot(HWND topLevel);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(int x, int y) const;
    // Where a control of the window lies in the shot.
    RECT PlaceOf(HWND control) const;
    // The bounding box of the pixels in `area` that differ from `background`; empty when none.
    RECT Ink(const RECT& area, COLORREF background) const;
    // The colour most pixels of `area` have.
    COLORREF MostCommon(const RECT& area) const;
    // Saves the shot as a 24-bit BMP (for a person to look at when a check fails).
    bool SaveBmp(const std::wstring& path) const;

private:
    HWND m_window;
    RECT m_windowRect{};
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;
};

// The text a static or button shows: its window text with the mnemonic marks taken out.
std::wstring ShownText(HWND control);
// How wide the ink of `text` is, drawn whole in the control's own font.
int TextInkWidth(HWND control, const std::wstring& text);
// The same in the given font.
int TextInkWidth(HFONT font, const std::wstring& text);
// Pixels rendered from an icon: `icon` drawn at size x size on `background`.
std::vector<COLORREF> RenderIcon(HICON icon, int size, COLORREF background);
