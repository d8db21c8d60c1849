// The solid brushes of the menu styles, made once per colour and kept until process exit
// (a menu bar holds its background brush for as long as it lives).
#pragma once

#include "framework/Afx.h"

HBRUSH GetCachedSolidBrush(COLORREF color);
void DeleteCachedBrushes();
