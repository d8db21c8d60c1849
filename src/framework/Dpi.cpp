#include "framework/Dpi.h"

#include <climits>
#include <cstdint>

namespace {
constexpr UINT kBaseDpi = USER_DEFAULT_SCREEN_DPI;

// Looked up at run time: older systems have neither function.
template <typename Function> Function User32Function(const char* name) {
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(::GetProcAddress(user32, name)) : nullptr;
}

// Half and ten times the usual DPI: the range of the monitors a window can be shown on.
constexpr UINT kLowestDpi = 48;
constexpr UINT kHighestDpi = 960;

// Whether the bytes at `address` may be read: all of them in committed pages that allow reading.
// A pointer from another program's message may point anywhere in this one.
bool IsReadable(const void* address, size_t bytes) {
    constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY |
                                PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    uintptr_t at = reinterpret_cast<uintptr_t>(address);
    const uintptr_t end = at + bytes;
    if (!address || end < at)
        return false;
    while (at < end) {
        MEMORY_BASIC_INFORMATION region{};
        if (!::VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof(region)) ||
            region.State != MEM_COMMIT || !(region.Protect & kReadable) ||
            (region.Protect & PAGE_GUARD))
            return false;
        at = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

// A rectangle a window can take: not empty, of a size a window can have, and on some monitor.
bool IsWithinReach(const RECT& rect) {
    const long long width = static_cast<long long>(rect.right) - rect.left;
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    return width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX &&
           ::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
}

UINT DeviceDpi(HWND hWnd) {
    HDC dc = ::GetDC(hWnd);
    if (!dc)
        return kBaseDpi;
    int dpi = ::GetDeviceCaps(dc, LOGPIXELSX);
    ::ReleaseDC(hWnd, dc);
    return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}
} // namespace

UINT Dpi::ForWindow(HWND hWnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    if (hWnd) {
        if (auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow")) {
            if (UINT dpi = getDpiForWindow(hWnd))
                return dpi;
        }
    }
    return DeviceDpi(hWnd);
}

UINT Dpi::ForMonitor(HMONITOR monitor) {
    // MDT_EFFECTIVE_DPI: the DPI windows are scaled to there.
    constexpr int kEffectiveDpi = 0;
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    struct Library {
        HMODULE module = ::LoadLibraryW(L"shcore.dll");
        Library() = default;
        Library(const Library&) = delete;
        Library& operator=(const Library&) = delete;
        ~Library() {
            if (module)
                ::FreeLibrary(module);
        }
    } shcore;
    auto getDpiForMonitor = shcore.module ? reinterpret_cast<GetDpiForMonitorFn>(
                                                ::GetProcAddress(shcore.module, "GetDpiForMonitor"))
                                          : nullptr;
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (getDpiForMonitor && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY)) &&
        dpiX >= kLowestDpi && dpiX <= kHighestDpi)
        return dpiX;
    return DeviceDpi(nullptr);
}

int Dpi::ScaleTo(UINT dpi, int pixelsAt96) {
    return ::MulDiv(pixelsAt96, static_cast<int>(dpi), static_cast<int>(kBaseDpi));
}

int Dpi::Scale(HWND hWnd, int pixelsAt96) {
    return ScaleTo(ForWindow(hWnd), pixelsAt96);
}

int Dpi::SmallIconSize(UINT dpi) {
    using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
    if (auto metricsForDpi = User32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi")) {
        if (int size = metricsForDpi(SM_CXSMICON, dpi); size > 0)
            return size;
    }
    return ::MulDiv(::GetSystemMetrics(SM_CXSMICON), static_cast<int>(dpi),
                    static_cast<int>(DeviceDpi(nullptr)));
}

std::optional<Dpi::Change> Dpi::ReadChange(WPARAM wParam, LPARAM lParam) {
    const UINT dpiX = LOWORD(wParam);
    const UINT dpiY = HIWORD(wParam);
    if (dpiX < kLowestDpi || dpiX > kHighestDpi || dpiY < kLowestDpi || dpiY > kHighestDpi)
        return std::nullopt;
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    if (!IsReadable(suggested, sizeof(RECT)))
        return std::nullopt;
    Change change{dpiX, *suggested};
    if (!IsWithinReach(change.suggested))
        return std::nullopt;
    return change;
}
