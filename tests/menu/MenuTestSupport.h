// Helpers of the menu tests: a true-colour drawing surface whose pixels can be read back
// exactly, the real Help menu of the program, and a screen capture saved as a bitmap file.
#pragma once

#include "framework/Rect.h"
#include "framework/String.h"
#include "menu/CustomDrawMenu.h"
#include "support/PixelSection.h"

#include <string>

// A true-colour DIB section selected into a memory DC, filled with one colour at the start.
class CDibSurface : public CPixelSection {
public:
    CDibSurface(int width, int height, COLORREF fill = RGB(255, 255, 255));

    HDC dc() const { return DC(); }
    COLORREF Pixel(int x, int y) const { return At(x, y); }
};

// Draws the character in a font of the face, as high as the rectangle, as one line centred
// across it from its top, in the colour, over what is there. Answers the face the system
// really gave, which is another one when it lacks the font.
std::wstring DrawInFace(CDibSurface& surface, const wchar_t* face, wchar_t ch, const CRect& rect,
                        COLORREF colour);

// Loads menu 129 (the menu bar with its "&Help" popup) into the object, converted.
void LoadHelpMenu(CCustomDrawMenu& bar);
// The Help popup's object of a menu loaded by LoadHelpMenu.
CCustomDrawMenu* HelpPopup(CCustomDrawMenu& bar);
// The record of the command in the tree, or null.
CCustomDrawMenuItemData* RecordOf(CCustomDrawMenu& root, UINT command);

// Saves the screen as a .bmp file in the folder named by VANTORA_SCREENSHOT_DIR, when set.
void SaveScreenshot(const wchar_t* name);

// Records what ReportLastError would have shown, for the life of the object.
class CErrorRecorder {
public:
    CErrorRecorder();
    ~CErrorRecorder();
    static CString s_texts;
    static int s_count;
};
