// The processor time that the main window's former cadence costs before any of our code runs: a
// bare Win32 program that makes the system calls a counting Vantora made every second while it
// repainted its readouts at every tick, and nothing else. Its readouts draw nothing; each paint
// pass only blits a finished picture, the least a flicker-free readout can do. Vantora, which now
// repaints only what changes, is judged against it running alongside.
//
// Every 100 ms, as the countdown timer: the countdown readout is invalidated and repainted at
// once with UpdateWindow. (Its tray tip costs no call here: while the window shows, the tray icon
// is hidden and the tip is only kept for later.)
// Every 100 ms, as the clock timer: the clock readout is invalidated; its paint comes through the
// message loop. Every 6 s, as the date timer: the date line's text is set. A WH_CALLWNDPROC hook
// that only passes every message on is installed for the thread, as the menu drawing installs
// one at start-up; "--no-hook" leaves it out, to show its share.
//
// The program measures itself (GetProcessTimes of the calling process moves under Wine) and marks
// the measured span with "cpu-sampling: start" and "cpu-sampling: end", so that scripts/bench
// takes the Linux side of the same span.
//
// Usage: bench_RepaintFloor [seconds, default 60] [--no-hook]
#include "kit/BenchReport.h"
#include "kit/ProcessCpu.h"
#include "kit/Stopwatch.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {
constexpr UINT_PTR kClockTimer = 1218;
constexpr UINT_PTR kDateTimer = 1222;
constexpr UINT_PTR kCountdownTimer = 1220;
constexpr UINT_PTR kStartTimer = 1;
constexpr UINT_PTR kEndTimer = 2;
constexpr UINT kTickMs = 100;
constexpr UINT kDateMs = 6000;
constexpr UINT kSettleMs = 2000;
constexpr DWORD kAfterMarkMs = 500;
constexpr SIZE kReadoutSize{196, 59};
const wchar_t kFrameClass[] = L"VantoraRepaintFloorFrame";
const wchar_t kReadoutClass[] = L"VantoraRepaintFloorReadout";

struct Span {
    UINT seconds = 60;
    bool hook = true;
};

// The finished picture every readout pass blits: made once, kept for the program's life.
class CKeptPicture {
public:
    CKeptPicture() {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, kReadoutSize.cx, kReadoutSize.cy);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, kReadoutSize.cx, kReadoutSize.cy};
        HBRUSH green = ::CreateSolidBrush(RGB(0, 255, 0));
        ::FillRect(m_dc, &all, green);
        ::DeleteObject(green);
    }
    ~CKeptPicture() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    CKeptPicture(const CKeptPicture&) = delete;
    CKeptPicture& operator=(const CKeptPicture&) = delete;

    void BlitTo(HDC target) const {
        ::BitBlt(target, 0, 0, kReadoutSize.cx, kReadoutSize.cy, m_dc, 0, 0, SRCCOPY);
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// A readout's procedure: the picture it blits comes with its creation and is kept in its window.
LRESULT CALLBACK ReadoutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* picture =
        reinterpret_cast<const CKeptPicture*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (picture && message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        picture->BlitTo(dc);
        ::EndPaint(window, &paint);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) {
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The frame: two readouts and a date line, and the timers of a counting main window.
class CFloorFrame {
public:
    CFloorFrame(const Span& span, const CKeptPicture& picture) : m_span(span), m_picture(picture) {}

    bool Create() {
        m_frame = ::CreateWindowExW(0, kFrameClass, L"Repaint floor", WS_OVERLAPPEDWINDOW, 0, 0,
                                    240, 230, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
        if (!m_frame)
            return false;
        m_countdown = Child(kReadoutClass, 10, 10);
        m_clock = Child(kReadoutClass, 10, 80);
        m_date = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 150, 196, 20,
                                   m_frame, nullptr, nullptr, nullptr);
        ::ShowWindow(m_frame, SW_SHOWNORMAL);
        ::UpdateWindow(m_frame);
        ::SetTimer(m_frame, kClockTimer, kTickMs, nullptr);
        ::SetTimer(m_frame, kDateTimer, kDateMs, nullptr);
        ::SetTimer(m_frame, kCountdownTimer, kTickMs, nullptr);
        ::SetTimer(m_frame, kStartTimer, kSettleMs, nullptr);
        return m_countdown && m_clock && m_date;
    }

    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            ::SetWindowLongPtrW(window, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* frame = reinterpret_cast<CFloorFrame*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (frame && message == WM_TIMER) {
            frame->OnTimer(wParam);
            return 0;
        }
        if (message == WM_DESTROY) {
            ::PostQuitMessage(0);
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    double cpuSeconds = -1;
    double wallSeconds = 0;

private:
    HWND Child(const wchar_t* windowClass, int x, int y) {
        return ::CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE, x, y, kReadoutSize.cx,
                                 kReadoutSize.cy, m_frame, nullptr, nullptr,
                                 const_cast<CKeptPicture*>(&m_picture));
    }

    void OnTimer(UINT_PTR id) {
        switch (id) {
        case kCountdownTimer:
            ::InvalidateRect(m_countdown, nullptr, FALSE);
            ::UpdateWindow(m_countdown);
            break;
        case kClockTimer:
            ::InvalidateRect(m_clock, nullptr, FALSE);
            break;
        case kDateTimer:
            ::SetWindowTextW(m_date, L"Saturday, December 12, 2026");
            break;
        case kStartTimer:
            ::KillTimer(m_frame, kStartTimer);
            MarkCpuSampling("start");
            m_cpuAtStart = CpuOf(::GetCurrentProcess()).TotalSeconds();
            m_wall.Restart();
            ::SetTimer(m_frame, kEndTimer, m_span.seconds * 1000, nullptr);
            break;
        case kEndTimer:
            ::KillTimer(m_frame, kEndTimer);
            cpuSeconds = CpuOf(::GetCurrentProcess()).TotalSeconds() - m_cpuAtStart;
            wallSeconds = m_wall.ElapsedMicroseconds() / 1e6;
            MarkCpuSampling("end");
            ::Sleep(kAfterMarkMs); // the script reading the marks samples this process first
            ::DestroyWindow(m_frame);
            break;
        default:
            break;
        }
    }

    Span m_span;
    const CKeptPicture& m_picture;
    HWND m_frame = nullptr;
    HWND m_countdown = nullptr;
    HWND m_clock = nullptr;
    HWND m_date = nullptr;
    double m_cpuAtStart = 0;
    CStopwatch m_wall;
};

bool RegisterClasses() {
    WNDCLASSW frame{};
    frame.lpfnWndProc = CFloorFrame::FrameProc;
    frame.hInstance = ::GetModuleHandleW(nullptr);
    frame.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    frame.lpszClassName = kFrameClass;
    WNDCLASSW readout{};
    readout.lpfnWndProc = ReadoutProc;
    readout.hInstance = frame.hInstance;
    readout.lpszClassName = kReadoutClass;
    return ::RegisterClassW(&frame) && ::RegisterClassW(&readout);
}

Span SpanFromArguments(int argc, char** argv) {
    Span span;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-hook") == 0)
            span.hook = false;
        else if (std::atoi(argv[i]) > 0)
            span.seconds = static_cast<UINT>(std::atoi(argv[i]));
    }
    return span;
}
} // namespace

int main(int argc, char** argv) {
    const Span span = SpanFromArguments(argc, argv);
    BenchReport::Title(span.hook
                           ? "Repaint floor: the main window's former cadence in a bare Win32 "
                             "program, thread hook installed"
                           : "Repaint floor: the same, without the thread hook");
    if (!RegisterClasses()) {
        BenchReport::Note("the window classes could not be registered: nothing measured");
        return 2;
    }
    HHOOK hook = span.hook
                     ? ::SetWindowsHookExW(WH_CALLWNDPROC, PassOn, nullptr, ::GetCurrentThreadId())
                     : nullptr;
    if (span.hook && !hook) {
        BenchReport::Note("the hook could not be installed (error %lu)", ::GetLastError());
        return 2;
    }
    CKeptPicture picture;
    CFloorFrame frame(span, picture);
    if (!frame.Create()) {
        BenchReport::Note("the windows could not be made (error %lu)", ::GetLastError());
        return 2;
    }
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    if (hook)
        ::UnhookWindowsHookEx(hook);

    if (frame.cpuSeconds < 0) {
        BenchReport::Note("GetProcessTimes failed: nothing measured");
        return 2;
    }
    BenchReport::Note("%.1f s of wall time; GetProcessTimes of this process: %.3f s, %.3f %% of "
                      "one core (reference)",
                      frame.wallSeconds, frame.cpuSeconds,
                      100.0 * frame.cpuSeconds / frame.wallSeconds);
    return 0;
}
