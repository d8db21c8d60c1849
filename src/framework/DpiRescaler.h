// CDpiRescaler: lays a dialog out again when it moves to a monitor of another DPI. Every control
// keeps its place and size relative to the window, and the text keeps its size relative to the
// controls: each font the window shows is made anew at the new DPI. The fonts it makes live as
// long as the rescaler (or until the next change), since the controls only borrow them.
#pragma once

#include "framework/GdiObject.h"

#include <map>
#include <memory>
#include <vector>

class CDpiRescaler {
public:
    // Scales the window's font, its children's places and fonts, and those of the dialogs it
    // holds (property pages), from `from` to `to` DPI.
    void Rescale(HWND window, UINT from, UINT to);

    // The font a window that shows `shown` at `from` DPI shows at `to` DPI: the same face with
    // its characters as tall in proportion. A bitmap face comes only in a few sizes and would
    // come out far too small or doubled; the system's scalable dialog face takes its place then.
    static HFONT MakeScaledFont(HFONT shown, UINT from, UINT to);

private:
    using FontMap = std::map<HFONT, HFONT>;
    void RescaleTree(HWND window, UINT from, UINT to, FontMap& made);
    HFONT ScaledFont(HFONT shown, UINT from, UINT to, FontMap& made);

    std::vector<std::unique_ptr<CFont>> m_fonts;
};
