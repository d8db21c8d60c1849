// CButtonRowLayout: one row of link buttons of a dialog, laid out again once the buttons have
// taken their size at the dialog's DPI and font. The buttons are placed in dialog units, but
// their icons grow with the DPI alone and their captions with the font: at some DPIs a button
// would grow over the etched separator beside it or past the window's edge. The row keeps its
// order, its separators and its gaps instead.
#pragma once

#include "controls/HyperLinkButton.h"
#include "framework/Rect.h"

#include <initializer_list>
#include <vector>

class CButtonRowLayout {
public:
    // The row's buttons, left to right; the separators between them are found in the dialog.
    CButtonRowLayout(HWND dialog, std::initializer_list<CHyperLinkButton*> buttons);

    // Moves the buttons and separators of the row to their places.
    void Apply();

private:
    struct Item {
        HWND hWnd;
        CRect rect; // in the dialog's client coordinates
    };

    void TakeSeparators();
    void KeepGaps(int gap);
    void KeepInsideRoom(int gap);
    CRect Room(int margin) const;

    HWND m_hDialog;
    std::vector<Item> m_items; // sorted left to right once the separators are in
    CRect m_span;              // what the buttons cover at their settled size
};
