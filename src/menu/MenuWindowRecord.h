// MenuWindowRecord: what the menu drawing keeps about one popup menu window it has subclassed.
#pragma once

#include "framework/GdiObject.h"
#include "framework/Point.h"

struct MenuWindowRecord {
    // Bits of m_dwFlags.
    static constexpr DWORD kRestoreVisible = 0x1; // caught by message 0x1E2: visible again
    static constexpr DWORD kStylesChanged = 0x2;  // OnSubclassed took the system frame away
    static constexpr DWORD kPrinting = 0x8;       // a WM_PRINT is being served

    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    CPoint m_ptPosition; // last screen position seen, (0, 0) until then
    DWORD m_dwFlags = 0;
    BOOL m_bFramePainted = FALSE;
    HMENU m_hMenu = nullptr; // the popup shown in the window, when known
    CBitmap m_bmpBackground; // the screen under the window, 10 pixels wider and higher
    BOOL m_bCustomBorder = TRUE;
};
