/*
 * Keeps one solid brush per colour in a process-wide list, and remembers the last hit so that
 * repeated requests for the same colour skip the search. Brushes are only freed by
 * DeleteCachedBrushes, which also clears the remembered pair so that a deleted handle is never
 * handed out again.
 */
#include "menu/MenuBrushCache.h"

#include <vector>

namespace {
struct CachedBrush {
    COLORREF color;
    HBRUSH brush;
};

std::vector<CachedBrush>& Brushes() {
    static std::vector<CachedBrush> brushes;
    return brushes;
}

HBRUSH s_hLastFound = nullptr;
// A null handle together with CLR_INVALID means the first lookup can never take the shortcut.
COLORREF s_crLastFound = CLR_INVALID;
} // namespace

HBRUSH GetCachedSolidBrush(COLORREF color) {
    if (s_hLastFound && s_crLastFound == color)
        return s_hLastFound;
    for (const CachedBrush& cached : Brushes()) {
        if (cached.color == color) {
            s_hLastFound = cached.brush;
            s_crLastFound = color;
            return cached.brush;
        }
    }
    HBRUSH brush = ::CreateSolidBrush(color);
    // If creation fails, nothing is cached and the caller gets null.
    if (!brush)
        return nullptr;
    Brushes().push_back({color, brush});
    s_hLastFound = brush;
    s_crLastFound = color;
    return brush;
}

void DeleteCachedBrushes() {
    for (const CachedBrush& cached : Brushes())
        ::DeleteObject(cached.brush);
    Brushes().clear();
    s_hLastFound = nullptr;
    s_crLastFound = CLR_INVALID;
}
