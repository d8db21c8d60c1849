// What the main window's readouts do on screen, seen from outside them: how many messages of one
// kind reach a window, and whether a readout's pixels are what a fresh paint of its text gives.
#pragma once

#include "display/SevenSegmentDisplay.h"

#include <windows.h>

// Counts one kind of message reaching a window, standing in front of the window's procedure for
// as long as it lives; one count per window at a time.
class CMessageCount {
public:
    CMessageCount(HWND window, UINT message);
    ~CMessageCount();
    CMessageCount(const CMessageCount&) = delete;
    CMessageCount& operator=(const CMessageCount&) = delete;

    int Count() const { return m_count; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window;
    UINT m_message;
    WNDPROC m_next = nullptr;
    int m_count = 0;
};

// How many pixels of the readout's client area on screen differ from a fresh paint of its
// present text with its present look (a painter that keeps nothing from earlier passes).
int PixelsUnlikeAFreshPaint(CSevenSegmentDisplay& readout, int gapFactor);

// Whether the window has a part waiting to be painted.
bool HasPendingPaint(HWND window);
