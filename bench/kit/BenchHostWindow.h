// CBenchHostWindow: a visible top-level window on the benchmark's display that holds static
// controls at chosen places, each subclassed by a readout object (or any window object), so that
// repaints are measured on real, visible, unobscured windows of the readout's size.
#pragma once

#include "framework/Wnd.h"

class CBenchHostWindow {
public:
    // A popup of the given screen rectangle, made hidden; Show maps it once the controls are in.
    explicit CBenchHostWindow(const CRect& screenRect);
    ~CBenchHostWindow();
    CBenchHostWindow(const CBenchHostWindow&) = delete;
    CBenchHostWindow& operator=(const CBenchHostWindow&) = delete;

    // Makes a static control at rect (client coordinates of the host) and subclasses control
    // onto it. The object must outlive the host or be destroyed first.
    bool Add(CWnd& control, const CRect& rect, UINT id);
    // Shows the host without activating it and lets every control paint once.
    void Show();

    CWnd& Window() { return m_host; }

private:
    CWnd m_host;
};
