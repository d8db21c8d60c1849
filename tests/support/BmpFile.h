// Pictures a test keeps for a person to look at: a .bmp file that any viewer opens.
#pragma once

#include <windows.h>

#include <vector>

// Writes the colours, row by row from the top, as a 32-bit .bmp file. False when the file
// cannot be written whole.
bool SaveBmp(const wchar_t* path, int width, int height, const std::vector<COLORREF>& colours);
