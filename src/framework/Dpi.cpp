#include "framework/Dpi.h"

namespace {
constexpr UINT kBaseDpi = USER_DEFAULT_SCREEN_DPI;

// Looked up at run time: older systems have neither function.
template <typename Function> Function User32Function(const char* name) {
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(::GetProcAddress(user32, name)) : nullptr;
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
