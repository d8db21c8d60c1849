#include "app/MainWindowPlace.h"

#include "framework/CenterWindow.h"
#include "framework/Dpi.h"
#include "framework/WinApp.h"
#include "settings/ProfileValues.h"

#include <climits>
#include <optional>

namespace {
const wchar_t kLeft[] = L"Left";
const wchar_t kTop[] = L"Top";

std::optional<POINT> KeptTopLeft() {
    if (!ProfileHoldsInt(kWindowPlaceSection, kLeft) || !ProfileHoldsInt(kWindowPlaceSection, kTop))
        return std::nullopt;
    CWinApp* app = AfxGetApp();
    return POINT{static_cast<int>(app->GetProfileInt(kWindowPlaceSection, kLeft, 0)),
                 static_cast<int>(app->GetProfileInt(kWindowPlaceSection, kTop, 0))};
}

// The window's rectangle on the screen; while minimised, the one it is restored to. That one is
// given in the coordinates of the work area, which start below or beside a taskbar at the top
// or the left.
RECT RestoredRect(HWND window) {
    RECT rect{};
    if (!::IsIconic(window)) {
        ::GetWindowRect(window, &rect);
        return rect;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!::GetWindowPlacement(window, &placement))
        return rect;
    rect = placement.rcNormalPosition;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) &&
        ::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY), &monitor))
        ::OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left,
                     monitor.rcWork.top - monitor.rcMonitor.top);
    return rect;
}

// The window's rectangle with its top left corner at `at`, as large as it is now; nothing when
// that is beyond the coordinates a screen has.
std::optional<RECT> RectAt(POINT at, int width, int height) {
    const long long right = static_cast<long long>(at.x) + width;
    const long long bottom = static_cast<long long>(at.y) + height;
    if (right > INT_MAX || bottom > INT_MAX)
        return std::nullopt;
    return RECT{at.x, at.y, static_cast<LONG>(right), static_cast<LONG>(bottom)};
}

// Whether the whole window lies on the work area of the monitor at `at`, with the size it takes
// at that monitor's DPI.
bool LiesOnAWorkArea(HWND window, POINT at) {
    RECT now{};
    ::GetWindowRect(window, &now);
    int width = now.right - now.left;
    int height = now.bottom - now.top;
    std::optional<RECT> there = RectAt(at, width, height);
    HMONITOR monitor = there ? ::MonitorFromRect(&*there, MONITOR_DEFAULTTONULL) : nullptr;
    if (!monitor)
        return false;
    if (monitor != ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)) {
        const int from = static_cast<int>(Dpi::ForWindow(window));
        const int to = static_cast<int>(Dpi::ForMonitor(monitor));
        width = ::MulDiv(width, to, from);
        height = ::MulDiv(height, to, from);
        there = RectAt(at, width, height);
    }
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!there || !::GetMonitorInfoW(monitor, &info))
        return false;
    const RECT& work = info.rcWork;
    return there->left >= work.left && there->top >= work.top && there->right <= work.right &&
           there->bottom <= work.bottom;
}
} // namespace

void KeepWindowPlace(HWND window) {
    if (!::IsWindow(window))
        return;
    const RECT rect = RestoredRect(window);
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt(kWindowPlaceSection, kLeft, rect.left);
    app->WriteProfileInt(kWindowPlaceSection, kTop, rect.top);
}

bool OpenAtKeptPlace(CWnd& window) {
    const std::optional<POINT> kept = KeptTopLeft();
    if (!kept || !LiesOnAWorkArea(window.GetSafeHwnd(), *kept)) {
        CenterWindow(window);
        return false;
    }
    ::SetWindowPos(window.GetSafeHwnd(), nullptr, kept->x, kept->y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}
