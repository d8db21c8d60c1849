// CDpiRescaler: lays a dialog out again when it moves to a monitor of another DPI. Every control
// keeps its place and size relative to the window, and the text keeps its size relative to the
// controls: each font the window shows is made anew at the new DPI. The fonts it makes live as
// long as the rescaler (or until the next change), since the controls only borrow them.
#pragma once

#include "framework/GdiObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CDpiRescaler {
public:
    // Scales the window's font and its children's places and fonts from `from` to `to` DPI.
    // A dialog among the children (a property page) is only moved: it lays out its own
    // controls, in its own fonts.
    void Rescale(HWND window, UINT from, UINT to);

    // The font a window that shows `shown` at `from` DPI shows at `to` DPI: the same face with
    // its characters as tall in proportion. A bitmap face comes only in a few sizes and would
    // come out far too small or doubled; the system's scalable dialog face takes its place then,
    // made smaller where needed so that none of `texts` (those set in the font) grows more than
    // its control does.
    static HFONT MakeScaledFont(HFONT shown, UINT from, UINT to,
                                const std::vector<std::wstring>& texts = {});

private:
    using FontMap = std::map<HFONT, HFONT>;
    using TextsByFont = std::map<HFONT, std::vector<std::wstring>>;
    HFONT ScaledFont(HFONT shown, UINT from, UINT to, const TextsByFont& texts, FontMap& made);

    std::vector<std::unique_ptr<CFont>> m_fonts;
};
