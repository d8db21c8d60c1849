#include "timers/TimerWindowPlace.h"

#include <algorithm>
#include <optional>

namespace TimerWindowPlace {

namespace {
struct Column {
    LONG left;
    LONG firstTop;
};

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT At(LONG left, LONG top, SIZE size) {
    return RECT{left, top, left + size.cx, top + size.cy};
}

// The columns tried, nearest first: under the main window, then beside it on the right and on
// the left, then one window's width further out each time, as far as the work area reaches.
std::vector<Column> Columns(const RECT& main, const RECT& work, SIZE size, int gap) {
    std::vector<Column> columns{{main.left, main.bottom + gap}};
    const LONG step = std::max<LONG>(1, size.cx + gap);
    for (LONG right = main.right + gap, left = main.left - gap - size.cx;
         right + size.cx <= work.right || left >= work.left; right += step, left -= step) {
        if (right + size.cx <= work.right)
            columns.push_back({right, main.top});
        if (left >= work.left)
            columns.push_back({left, main.top});
    }
    return columns;
}

// The first free spot of a column from its top down: each window in the way moves the spot
// below it.
std::optional<POINT> FreeSpotIn(Column column, const RECT& work, const std::vector<RECT>& obstacles,
                                SIZE size, int gap) {
    const LONG left = std::clamp(column.left, work.left, std::max(work.left, work.right - size.cx));
    LONG top = std::max(column.firstTop, work.top);
    while (top + size.cy <= work.bottom) {
        const RECT spot = At(left, top, size);
        LONG below = top;
        for (const RECT& obstacle : obstacles)
            if (Overlap(spot, obstacle))
                below = std::max(below, obstacle.bottom + gap);
        if (below == top)
            return POINT{left, top};
        top = below;
    }
    return std::nullopt;
}

// Inside the work area as far as the window's size allows; a window larger than the work area
// keeps its top-left corner on it.
POINT Inside(POINT corner, const RECT& work, SIZE size) {
    return POINT{std::max(work.left, std::min(corner.x, work.right - size.cx)),
                 std::max(work.top, std::min(corner.y, work.bottom - size.cy))};
}
} // namespace

POINT Place(const RECT& mainWindow, const RECT& workArea, const std::vector<RECT>& others,
            SIZE size, int gap) {
    std::vector<RECT> obstacles = others;
    obstacles.push_back(mainWindow);
    for (const Column& column : Columns(mainWindow, workArea, size, gap))
        if (const std::optional<POINT> spot = FreeSpotIn(column, workArea, obstacles, size, gap))
            return *spot;
    return Inside(POINT{mainWindow.left, mainWindow.bottom + gap}, workArea, size);
}

} // namespace TimerWindowPlace
