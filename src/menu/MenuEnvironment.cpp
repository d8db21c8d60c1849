/*
 * Caches what the system reports about the display and menus in file-local statics, and derives
 * menu colours from system colours with clamped per-channel arithmetic. The version code and the
 * colour count are computed on first request. ReadMenuEnvironment recomputes the version and reads
 * the remote-session and high-contrast flags; the getters only return these flags and the setters
 * overwrite them. Errors from system calls go through ReportLastError, which formats the text for
 * GetLastError and hands it to the installed sink, or to a message box when there is none.
 */
#include "menu/MenuEnvironment.h"

#include <cstddef>

namespace {
// -1 means not computed yet; GetWindowsVersionCode fills it on first use and ReadMenuEnvironment
// overwrites it.
int s_nVersionCode = -1;
int s_nDisplayColors = 0; // 0: not read yet
BOOL s_bHighContrast = FALSE;
BOOL s_bRemoteSession = FALSE;
int s_nIconVariants = 1;
// Receives the text from ReportLastError while set; null selects the message box.
ErrorMessageSink s_pErrorSink = nullptr;

int ComputeVersionCode() {
    OSVERSIONINFOW info{sizeof(info)};
    // The high bit of GetVersion is clear on the NT family. It is read before GetVersionExW so
    // that a failed call can still fall back to 7 (NT) or 2 (9x).
    bool nt = (::GetVersion() & 0x80000000u) == 0;
    if (!::GetVersionExW(&info)) {
        ReportLastError();
        return nt ? 7 : 2;
    }
    DWORD major = info.dwMajorVersion;
    DWORD minor = info.dwMinorVersion;
    if (!nt) {
        if (major < 4)
            return 0;
        // 4.10 maps to 3 and 4.90 to 4; any other 9x version from 4 on, 4.0 included, gives 2.
        if (major == 4 && minor == 10)
            return 3;
        if (major == 4 && minor == 90)
            return 4;
        return 2;
    }
    if (major < 4)
        return 1;
    if (major == 4)
        return 5;
    if (major == 5 && minor == 0)
        return 6;
    return 7;
}

// Clamps to 0..255 so that the arithmetic below may overshoot: -5 becomes 0 and 300 becomes 255.
BYTE Channel(LONG value) {
    return static_cast<BYTE>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

COLORREF MakeColor(LONG r, LONG g, LONG b) {
    return RGB(Channel(r), Channel(g), Channel(b));
}

void ShowErrorText(const CString& text) {
    if (s_pErrorSink)
        s_pErrorSink(text);
    else
        ::MessageBoxW(nullptr, text, L"Error", MB_ICONINFORMATION);
}
} // namespace

int GetWindowsVersionCode() {
    // Computed once; later calls return the cached code until ReadMenuEnvironment recomputes it.
    if (s_nVersionCode < 0)
        s_nVersionCode = ComputeVersionCode();
    return s_nVersionCode;
}

int GetDisplayColorCount() {
    // A zero result is not cached, so a device reporting 0 colours is queried again on every call.
    if (s_nDisplayColors == 0) {
        HDC dc = ::GetDC(nullptr);
        int colors = ::GetDeviceCaps(dc, NUMCOLORS);
        ::ReleaseDC(nullptr, dc);
        // NUMCOLORS is -1 on displays deeper than 8 bits per pixel; 64000 places them above the
        // 256-colour threshold used by GetSelectionFillColor.
        s_nDisplayColors = colors == -1 ? 64000 : colors;
    }
    return s_nDisplayColors;
}

BOOL IsSystemMenuShadowOn() {
    BOOL on = FALSE;
    // A failed query counts as no shadow.
    if (!::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &on, 0))
        return FALSE;
    return on;
}

COLORREF GetMenuBackgroundColor(HMENU menu) {
    if (menu) {
        MENUINFO info{sizeof(info)};
        info.fMask = MIM_BACKGROUND;
        LOGBRUSH brush{};
        // Only a menu with a background brush whose LOGBRUSH can be read gives its own colour; a
        // null menu, a failed query or a missing brush falls back to COLOR_MENU.
        if (::GetMenuInfo(menu, &info) && info.hbrBack &&
            ::GetObjectW(info.hbrBack, sizeof(brush), &brush))
            return brush.lbColor;
    }
    return ::GetSysColor(COLOR_MENU);
}

COLORREF GetSelectionFillColor() {
    // High contrast uses the plain highlight colour, and 256 colours or fewer use the window
    // colour; otherwise Blend70 mixes 70% window colour with 30% highlight.
    if (IsHighContrastOn())
        return ::GetSysColor(COLOR_HIGHLIGHT);
    if (GetDisplayColorCount() <= 256)
        return ::GetSysColor(COLOR_WINDOW);
    return Blend70(::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_HIGHLIGHT));
}

COLORREF DarkenColor(int amount, COLORREF c) {
    // Scales each channel by (255 - amount) / 255: amount 51 turns a channel of 200 into
    // MulDiv(200, 204, 255) = 160.
    int keep = 255 - amount;
    return MakeColor(MulDiv(GetRValue(c), keep, 255), MulDiv(GetGValue(c), keep, 255),
                     MulDiv(GetBValue(c), keep, 255));
}

COLORREF LightenColor(int amount, COLORREF c) {
    // Moves each channel towards 255 by amount/255 of the remaining distance: amount 51 turns 100
    // into 100 + MulDiv(155, 51, 255) = 131.
    auto lighten = [amount](int channel) { return channel + MulDiv(255 - channel, amount, 255); };
    return MakeColor(lighten(GetRValue(c)), lighten(GetGValue(c)), lighten(GetBValue(c)));
}

COLORREF Blend86(COLORREF a, COLORREF b) {
    // 86% of a plus 14% of b, each part rounded on its own by MulDiv; white with black gives 219
    // in every channel.
    auto blend = [](int x, int y) { return MulDiv(x, 86, 100) + MulDiv(y, 14, 100); };
    return MakeColor(blend(GetRValue(a), GetRValue(b)), blend(GetGValue(a), GetGValue(b)),
                     blend(GetBValue(a), GetBValue(b)));
}

COLORREF Blend70(COLORREF a, COLORREF b) {
    // White with black gives MulDiv(255, 7, 10) = 179 per channel (178.5 rounded up).
    auto blend = [](int x, int y) { return MulDiv(x, 7, 10) + MulDiv(y, 3, 10); };
    return MakeColor(blend(GetRValue(a), GetRValue(b)), blend(GetGValue(a), GetGValue(b)),
                     blend(GetBValue(a), GetBValue(b)));
}

COLORREF GrayOf(COLORREF c) {
    // Unweighted mean, truncated: (10, 20, 40) becomes 23 in each channel.
    int gray = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
    return MakeColor(gray, gray, gray);
}

COLORREF ShadowOf(COLORREF c) {
    // Seventy percent of each channel, with blue raised by 55 first: white becomes (179, 179, 217)
    // and black becomes (0, 0, 39).
    return MakeColor(MulDiv(GetRValue(c), 7, 10), MulDiv(GetGValue(c), 7, 10),
                     MulDiv(GetBValue(c) + 55, 7, 10));
}

void ReadMenuEnvironment() {
    // Recomputes the version unconditionally, replacing any cached code.
    s_nVersionCode = ComputeVersionCode();
    // The remote-session metric is queried only for codes above 5, that is 5.0 and later; older
    // systems always count as local.
    s_bRemoteSession = s_nVersionCode > 5 && ::GetSystemMetrics(SM_REMOTESESSION) != 0;
    HIGHCONTRASTW contrast{sizeof(contrast)};
    // Cleared first so that a failed query leaves high contrast off.
    s_bHighContrast = FALSE;
    if (::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0))
        s_bHighContrast = (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

BOOL IsHighContrastOn() {
    return s_bHighContrast;
}

BOOL IsRemoteSession() {
    return s_bRemoteSession;
}

void SetRemoteSessionFlag(BOOL remote) {
    s_bRemoteSession = remote;
}

void SetHighContrastFlag(BOOL highContrast) {
    s_bHighContrast = highContrast;
}

// Returns the previous value so that a caller can restore it.
int SetIconVariantDrawing(int drawVariants) {
    int previous = s_nIconVariants;
    s_nIconVariants = drawVariants;
    return previous;
}

int GetIconVariantDrawing() {
    return s_nIconVariants;
}

BOOL GetMenuLogFont(LOGFONTW* font) {
    // The size the metrics had before the padded border width was added.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    // On failure *font is left untouched and FALSE is returned.
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        return FALSE;
    *font = metrics.lfMenuFont;
    return TRUE;
}

void ReportLastError() {
    // Read before any other call can overwrite it; 0 means there is nothing to report.
    DWORD error = ::GetLastError();
    if (error == 0)
        return;
    wchar_t* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the buffer argument, hence the pointer-to-pointer cast; LocalFree releases it below.
    DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
        nullptr, error, LANG_USER_DEFAULT, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    CString text;
    // Without a system text, the message shows the code in hex.
    if (length && buffer)
        text = buffer;
    else
        text.Format(L"Error message 0x%lx not found", error);
    if (buffer)
        ::LocalFree(buffer);
    ShowErrorText(text);
}

// Returns the previous sink so that a test can put it back afterwards.
ErrorMessageSink SetErrorMessageSink(ErrorMessageSink sink) {
    ErrorMessageSink previous = s_pErrorSink;
    s_pErrorSink = sink;
    return previous;
}
