#include "framework/CenterWindow.h"

#include <algorithm>

namespace {
// A hidden or minimised owner is no place to show anything over.
bool IsShowingOver(HWND owner) {
    return owner && ::IsWindowVisible(owner) && !::IsIconic(owner);
}

// The position along one axis: centred on the span given, then moved inside the work area;
// a window larger than the work area keeps its near edge there.
int PlaceInside(int centreFrom, int centreTo, int size, int areaFrom, int areaTo) {
    int from = centreFrom + (centreTo - centreFrom - size) / 2;
    return std::max(areaFrom, std::min(from, areaTo - size));
}
} // namespace

void CenterWindow(CWnd& window) {
    HWND hWnd = window.GetSafeHwnd();
    HWND owner = ::GetWindow(hWnd, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    HMONITOR where = ::MonitorFromWindow(owner ? owner : hWnd, MONITOR_DEFAULTTONEAREST);
    if (!::GetMonitorInfoW(where, &monitor))
        return;
    RECT area = monitor.rcWork;
    RECT centreOf = area;
    if (IsShowingOver(owner))
        ::GetWindowRect(owner, &centreOf);
    RECT rect{};
    ::GetWindowRect(hWnd, &rect);
    int left =
        PlaceInside(centreOf.left, centreOf.right, rect.right - rect.left, area.left, area.right);
    int top =
        PlaceInside(centreOf.top, centreOf.bottom, rect.bottom - rect.top, area.top, area.bottom);
    ::SetWindowPos(hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
