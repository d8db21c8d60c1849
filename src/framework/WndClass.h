// AfxRegisterWndClass: a window class of the program for windows whose look is given by a few
// class attributes (style, cursor, background, icon); the same attributes give the same class.
// Windows of such a class run the default procedure until their object or code subclasses them.
#pragma once

#include "framework/Afx.h"

const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr,
                                   HBRUSH background = nullptr, HICON icon = nullptr);
