// CDpiRescaler: lays a dialog out again when it moves to a monitor of another DPI. Every control
// keeps its place and size relative to the window, and the text keeps its size relative to the
// controls: each font the window shows is made anew at the new DPI. Every layout is worked out
// from the one the window had at the first change, never from the last one: sizes rounded at
// one DPI and scaled again at the next would drift with every change. The fonts it makes live
// as long as the rescaler (or until the next change), since the controls only borrow them.
#pragma once

#include "framework/GdiObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CDpiRescaler {
public:
    // Lays the window's font and its children's places and fonts out for `to` DPI. At the first
    // call for a window its layout then, made for `from` DPI, becomes the one every later change
    // starts from; `from` names the DPI it is laid out for now. A dialog among the children (a
    // property page) is only moved: it lays out its own controls, in its own fonts. A child made
    // after the first call is left to whoever made it.
    void Rescale(HWND window, UINT from, UINT to);
    // The window went to a monitor of `dpi` (a WM_DPICHANGED): laid out again as Rescale does
    // when that differs from laidOutDpi, the DPI it is laid out for (0: the window's own), which
    // then becomes dpi. Answers the DPI it came from, or 0 when nothing changed, so that the
    // window rescales what it draws itself.
    UINT Follow(HWND window, UINT& laidOutDpi, UINT dpi);
    // The rectangle the system suggests with the change, taken as it is (none: nothing moves).
    static void TakeSuggested(HWND window, const RECT* suggested);

    // The font a window that shows `shown` at `from` DPI shows at `to` DPI: the same face with
    // its characters as tall in proportion. A bitmap face comes only in a few sizes and would
    // come out far too small or doubled; the system's scalable dialog face takes its place then,
    // made smaller where needed so that none of `texts` (those set in the font) grows more than
    // its control does.
    static HFONT MakeScaledFont(HFONT shown, UINT from, UINT to,
                                const std::vector<std::wstring>& texts = {});

private:
    // A font the window showed at the first change, kept as a copy of its own: the control that
    // showed it may delete it once it is given another.
    struct FirstFont {
        std::unique_ptr<CFont> copy;
        std::vector<std::wstring> texts; // the texts set in it
    };
    // The window itself or one of its children as it stood at the first change.
    struct FirstPlace {
        HWND hWnd;
        RECT rect;  // in the window's client coordinates; unused for the window itself
        HFONT font; // the key of its font in m_firstFonts, or null
        bool isDialog;
    };

    void TakeFirstLayout(HWND window, UINT dpi);
    HFONT FontAt(HFONT first, UINT dpi, std::map<HFONT, HFONT>& made);

    HWND m_window = nullptr;
    UINT m_firstDpi = 0;
    std::vector<FirstPlace> m_places;
    std::map<HFONT, FirstFont> m_firstFonts;
    std::vector<std::unique_ptr<CFont>> m_fonts; // made for the DPI of the last change
};
