// CTrayProgressPicture: the notification-area icon's picture of the countdown, painted over the
// application icon's own image of one small-icon size. The stopwatch's face becomes a pie of the
// part of the range that is left, from twelve o'clock clockwise, in the taskbar button's colours:
// green while counting, amber with a pause mark while paused, and all red with an exclamation
// mark once the countdown has run out. No window code: it works on a row-major array of
// 0xAARRGGBB pixels (straight alpha), as a 32-bit DIB section holds them.
#pragma once

#include <cstdint>
#include <vector>

enum class TrayProgressState { Plain, Counting, Paused, Alerting };

class CTrayProgressPicture {
public:
    using Pixels = std::vector<std::uint32_t>;

    // How many parts of the range the pie can show at this size: about one pixel of the face's
    // edge per step, so that every step changes what the icon shows and no more are drawn.
    static int Steps(int size);
    // The step that shows partLeft (0 to 1) of the range: never empty while any time is left.
    static int StepFor(int size, double partLeft);

    // Paints the state over pixels, which hold the plain image of size x size pixels. The plain
    // state leaves them as they are; step counts only while counting or paused.
    static void Paint(Pixels& pixels, int size, TrayProgressState state, int step);
};
