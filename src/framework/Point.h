// CPoint: a POINT with constructors.
#pragma once

#include "framework/Afx.h"

// Derives from POINT, so a CPoint passes wherever the API takes a POINT.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int px, int py) : POINT{px, py} {}
    // Also converts implicitly from a plain POINT.
    CPoint(POINT p) : POINT(p) {}
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
};
