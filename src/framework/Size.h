// CSize: a SIZE with constructors.
#pragma once

#include "framework/Afx.h"

// Converts implicitly from a plain SIZE, so a SIZE that a Win32 call fills in can be assigned
// directly.
class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int width, int height) : SIZE{width, height} {}
    CSize(SIZE s) : SIZE(s) {}
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const CSize& o) const { return !(*this == o); }
};
