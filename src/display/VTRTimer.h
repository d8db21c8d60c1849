// CVTRTimer: the large seven-segment readout of the countdown. It shows whatever text its
// owner gives it and paints its whole client area itself, flicker-free; it takes no input.
#pragma once

#include "display/SevenSegmentDisplay.h"

class CVTRTimer : public CSevenSegmentDisplay {
public:
    // A digit cell leaves three T after the one before it.
    static constexpr int kGapFactor = 3;

    CVTRTimer() : CSevenSegmentDisplay(kGapFactor) {}
};
