// AfxRegisterWndClass: a window class for windows that need nothing of a class but a name
// (message-only popups, owners). Classes with the same attributes are registered once and
// share a name; the returned name stays valid for the life of the process.
#pragma once

#include "framework/Afx.h"

// The class's procedure is the default one: CWnd::CreateEx subclasses the window it makes of
// such a class, so the object still receives every message after creation.
const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr,
                                   HBRUSH background = nullptr, HICON icon = nullptr);
