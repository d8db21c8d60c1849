// What the link control tests share: a real top-level parent window that records the commands
// of its controls, off-screen canvases to paint controls into and compare, a catcher for the
// message boxes a control shows, and scratch registry keys under HKEY_CLASSES_ROOT.
#pragma once

#include "framework/String.h"
#include "framework/Wnd.h"
#include "support/PixelSection.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Rectangles in test failures read as (left, top, right, bottom).
void PrintTo(const CRect& rect, std::ostream* os);

// The dialogs' font, so that sizes come out as they do in the program's windows.
HFONT DialogFont();

// A top-level popup of the program's own class, hidden until a test shows it; its controls'
// commands are recorded. A popup, because Wine waits seconds for a window manager to release
// a captioned window when it goes.
class CTestParent : public CWnd {
public:
    CTestParent();
    ~CTestParent() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    std::vector<std::pair<UINT, UINT>> m_commands; // (control id, notification code)
};

// A 32-bit top-down bitmap with its own memory DC, filled with one colour at the start.
class CCanvas : public CPixelSection {
public:
    CCanvas(int width, int height, COLORREF fill);

    HDC dc() const { return DC(); }
    COLORREF Pixel(int x, int y) const { return At(x, y); }
    // Number of pixels of the area that have exactly this colour.
    int CountColour(COLORREF colour, const RECT& area) const { return Count(area, colour); }
    // The first and last row of the area that hold this colour; (-1, -1) when none does.
    std::pair<int, int> RowsWithColour(COLORREF colour, const RECT& area) const;
};

// A picture of the canvas for failure messages: '.' where it still has the given fill, ' ' the
// button face, '#' anything else.
std::string AsciiPicture(const CCanvas& canvas, COLORREF untouched = RGB(1, 2, 3));

// Asks a control to paint its client area into the canvas, as it paints on screen.
void PrintClient(HWND control, const CCanvas& canvas);
// The control's window rectangle in its parent's client coordinates.
CRect RectInParent(HWND control);

// Closes every message box the thread shows while it lives, keeping their texts.
class CMessageBoxCatcher {
public:
    CMessageBoxCatcher();
    ~CMessageBoxCatcher();
    CMessageBoxCatcher(const CMessageBoxCatcher&) = delete;
    CMessageBoxCatcher& operator=(const CMessageBoxCatcher&) = delete;

    std::vector<CString> m_texts;
    std::vector<CString> m_captions;

private:
    static LRESULT CALLBACK OnCallWndProcRet(int code, WPARAM wParam, LPARAM lParam);
    HHOOK m_hook = nullptr;
};

// Stands in for the ".htm" association of HKEY_CLASSES_ROOT while it lives and puts back what
// was there before: either no ".htm" key at all, or one naming a test class with the given
// open command.
class CHtmAssociation {
public:
    CHtmAssociation();
    ~CHtmAssociation();
    CHtmAssociation(const CHtmAssociation&) = delete;
    CHtmAssociation& operator=(const CHtmAssociation&) = delete;

    void Remove();
    void SetOpenCommand(const wchar_t* command);

private:
    bool m_hadHtm = false;
    CString m_backupPath; // a copy of the machine's own ".htm" key, below the test company key
};
