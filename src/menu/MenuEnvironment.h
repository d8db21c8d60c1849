// What the owner-drawn menus read from the system (version, colour depth, shadow, high
// contrast, remote session, menu font) and the colour arithmetic their look is made of.
// Colours are COLORREF values; every product and quotient is rounded per channel (MulDiv).
#pragma once

#include "framework/String.h"

// 0..4: the 9x family (2 for 4.0, 3 for 4.10, 4 for 4.90); 1: NT below 4; 5: NT 4; 6: 5.0;
// 7: 5.1 and every later version.
int GetWindowsVersionCode();
// The desktop's NUMCOLORS, read once; a true-colour display (-1) counts as 64000.
int GetDisplayColorCount();
BOOL IsSystemMenuShadowOn();
// The menu's MIM_BACKGROUND brush colour, else COLOR_MENU. The menu may be null.
COLORREF GetMenuBackgroundColor(HMENU menu);
COLORREF GetSelectionFillColor();

COLORREF DarkenColor(int amount, COLORREF color);
COLORREF LightenColor(int amount, COLORREF color);
COLORREF Blend86(COLORREF a, COLORREF b);
COLORREF Blend70(COLORREF a, COLORREF b);
COLORREF GrayOf(COLORREF color);
COLORREF ShadowOf(COLORREF color);

// Read once at start-up (ReadMenuEnvironment); later changes of the settings are not followed.
void ReadMenuEnvironment();
BOOL IsHighContrastOn();
BOOL IsRemoteSession();
// Tests drive the hot-tracking emulation and the high-contrast look through these; the
// program never calls them.
void SetRemoteSessionFlag(BOOL remote);
void SetHighContrastFlag(BOOL highContrast);

// Whether icons use their shaded and faded images (1) or are drawn from the plain image (0).
// Returns the previous value.
int SetIconVariantDrawing(int drawVariants);
int GetIconVariantDrawing();

// lfMenuFont of the non-client metrics.
BOOL GetMenuLogFont(LOGFONTW* font);

// Shows the system text of GetLastError() in a message box titled "Error"; 0 shows nothing.
void ReportLastError();
// Where ReportLastError's text goes; null restores the message box. Tests record the text.
using ErrorMessageSink = void (*)(const CString& text);
ErrorMessageSink SetErrorMessageSink(ErrorMessageSink sink);
