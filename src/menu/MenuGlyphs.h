// Check marks and the caption-button pictures of system commands, drawn from the symbol font
// "Marlett" so that they scale with the menu.
#pragma once

#include "framework/Rect.h"

// The character centred in the rectangle shrunk by 2, in the current text colour.
void DrawMarlettGlyph(HDC dc, const CRect& rect, wchar_t ch, BOOL bold);
// "b" (check) or "i" (radio dot), grey for grey or inactive items.
void DrawCheckGlyph(HDC dc, const CRect& rect, wchar_t ch, UINT state);
// The picture of SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE or SC_RESTORE; nothing for other commands.
void DrawSystemGlyph(HDC dc, const CRect& rect, UINT command, UINT state, int iconHeight);
// Division that rounds towards minus infinity, for centring in rectangles smaller than a glyph.
int FloorHalf(int value);
