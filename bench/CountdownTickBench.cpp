// What one countdown tick costs on screen: the readout's SetText followed by UpdateWindow, the
// synchronous repaint of the 196 x 59 countdown readout (CVTRTimer) on a real visible control,
// over the texts of a countdown ticking every 100 ms (the readout repaints when the seconds it
// shows change), judged against a paint pass that only blits a finished picture. A bare BitBlt
// of the same size from a memory DC to the readout's window DC is shown for reference, and so is
// a tick whose shown seconds change every time.
//
// Extra rows place the tick between floors that are not ours: the same BitBlt followed by
// GdiFlush, a paint pass that only blits a finished picture, and an empty paint pass (BeginPaint
// and EndPaint alone); our own drawing without any window; a repaint whose painter makes its
// objects afresh every pass; the floor of drawing from cell pictures kept between passes; and the
// main window's whole countdown tick. Last, the repaint rows again without the thread's menu hook.
#include "display/SevenSegmentLayout.h"
#include "display/VTRTimer.h"
#include "framework/DC.h"
#include "kit/BenchHostWindow.h"
#include "kit/BenchReport.h"
#include "kit/BenchSeries.h"
#include "kit/MainWindowDriver.h"
#include "kit/ReferenceReadout.h"
#include "kit/Stopwatch.h"
#include "menu/MenuWindowHook.h"
#include "support/TestApp.h"
#include "time/hightime.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kWidth = 196;
constexpr int kHeight = 59;
constexpr int kCellWidth = 26; // L + 2T: one cell's strokes with their round ends
constexpr int kOpsPerRun = 100;
constexpr int kRuns = 31;
constexpr double kTarget = 1.1; // of the paint pass that only blits
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kDimGreen = RGB(0, 40, 0); // what the main window gives its readout
constexpr int kRangeIndex23Hours = 20;

// The texts a countdown from 23:59:59.900 shows, one per tick of the given milliseconds.
std::vector<CString> CountdownTexts(int count, int tickMilliseconds) {
    std::vector<CString> texts;
    CHighTimeSpan remaining(0, 23, 59, 59, 900, 0, 0);
    const CHighTimeSpan tick(0, 0, 0, 0, tickMilliseconds, 0, 0);
    for (int i = 0; i < count; ++i) {
        texts.push_back(remaining.Format(L"%H:%M:%S %s"));
        remaining -= tick;
    }
    return texts;
}

struct Measurement {
    const char* label;
    std::function<void(int op)> operation;
    CBenchSeries perOperation; // microseconds
};

double TimeRun(const std::function<void(int)>& operation, int firstOp) {
    CStopwatch watch;
    for (int op = 0; op < kOpsPerRun; ++op)
        operation(firstOp + op);
    return watch.ElapsedMicroseconds() / kOpsPerRun;
}

// Every row once untimed, so no row pays for first use; then the runs, the rows taking turns so
// that a slow moment of the shared machine falls on all of them alike.
void MeasureRows(std::vector<Measurement>& rows, CReferenceReadout& empty, CBenchSeries& beginPaint,
                 CBenchSeries& endPaint) {
    for (Measurement& row : rows)
        TimeRun(row.operation, 0);
    empty.TakePaintCallTimes();
    for (int run = 0; run < kRuns; ++run) {
        for (Measurement& row : rows) {
            row.perOperation.Add(TimeRun(row.operation, run * kOpsPerRun));
            PumpMessages();
        }
        const CReferenceReadout::PaintCallTimes calls = empty.TakePaintCallTimes();
        beginPaint.Add(calls.beginPaint);
        endPaint.Add(calls.endPaint);
    }
}

// The readout really repaints at every tick: a lit middle stroke appears and goes with the text.
bool TickReachesTheScreen(CVTRTimer& timer, const SevenSegment::CellSize& size) {
    CClientDC dc(&timer);
    const int x = 2 * size.thickness + 2, y = size.length + 3 * size.thickness;
    timer.SetText(L"88:88:88 888");
    timer.UpdateWindow();
    const bool litWithEight = dc.GetPixel(x, y) == kGreen;
    timer.SetText(L"00:00:00 000");
    timer.UpdateWindow();
    const bool dimWithZero = dc.GetPixel(x, y) == kDimGreen;
    return litWithEight && dimWithZero;
}
} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    CTestApp app;
    BenchReport::Title("Countdown tick: SetText + UpdateWindow of the 196 x 59 readout, against a "
                       "paint pass that only blits a finished picture");

    const SevenSegment::CellSize size = SevenSegment::SizeForHeight(kHeight);
    const SevenSegmentLook look{size,   size.thickness, CVTRTimer::kGapFactor, true, RGB(0, 0, 0),
                                kGreen, kDimGreen};
    CVTRTimer timer;
    timer.m_customUnlit = true;
    timer.m_unlitColor = kDimGreen;
    // A readout of its own for the ticks that change the seconds, so that neither row's texts
    // follow the other's.
    CVTRTimer changing;
    changing.m_customUnlit = true;
    changing.m_unlitColor = kDimGreen;
    CReferenceReadout blitOnly(CReferenceReadout::Pass::BlitOnly, look);
    CReferenceReadout empty(CReferenceReadout::Pass::Empty, look);
    CReferenceReadout perPass(CReferenceReadout::Pass::PerPass, look);

    CBenchHostWindow host(CRect(0, 0, 440, 230));
    const bool hosted = host.Add(timer, CRect(10, 10, 10 + kWidth, 10 + kHeight), 1111) &&
                        host.Add(blitOnly, CRect(220, 10, 220 + kWidth, 10 + kHeight), 1) &&
                        host.Add(empty, CRect(10, 80, 10 + kWidth, 80 + kHeight), 2) &&
                        host.Add(perPass, CRect(220, 80, 220 + kWidth, 80 + kHeight), 3) &&
                        host.Add(changing, CRect(10, 150, 10 + kWidth, 150 + kHeight), 4);
    if (!hosted) {
        BenchReport::Note("the readouts could not be made (error %lu): nothing measured",
                          ::GetLastError());
        return 2;
    }
    host.Show();
    CRect client;
    timer.GetClientRect(&client);
    BenchReport::Note("readout client %d x %d, T = %d, L = %d, visible: %s", client.Width(),
                      client.Height(), size.thickness, size.length,
                      timer.IsWindowVisible() ? "yes" : "no");

    // The main window, away from the host so that neither covers the other.
    auto mainWindow = std::make_unique<CMainWindowDriver>(kRangeIndex23Hours);
    if (!mainWindow->IsOpen()) {
        BenchReport::Note("the main window could not be opened: nothing measured");
        return 2;
    }
    mainWindow->Window().SetWindowPos(nullptr, 460, 0, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    mainWindow->ClickStartStop();
    PumpMessages();

    if (!TickReachesTheScreen(timer, size)) {
        BenchReport::Note("the readout's repaint did not reach the screen: nothing measured");
        return 2;
    }

    const std::vector<CString> texts = CountdownTexts(kRuns * kOpsPerRun + kOpsPerRun, 100);
    const std::vector<CString> newSeconds = CountdownTexts(kRuns * kOpsPerRun + kOpsPerRun, 1000);
    CClientDC timerDC(&timer);
    CBackBuffer source;
    CDC* sourceDC = source.Prepare(&timerDC, client.Size());
    sourceDC->FillSolidRect(&client, kGreen);
    CBackBuffer memoryTarget;
    CDC* memoryTargetDC = memoryTarget.Prepare(&timerDC, client.Size());
    CSevenSegmentPainter painter;
    SevenSegmentLook litOnly = look;
    litOnly.showUnlit = false;
    CBenchSeries beginPaint, endPaint; // inside the empty paint pass

    // Rows in the order they are printed; the names below index them.
    enum Row {
        Tick,
        ChangingTick,
        BareBlit,
        FreshDcBlit,
        BlitFlush,
        BlitOnlyPass,
        EmptyPass,
        Bookkeeping,
        SentMessage,
        Drawing,
        DrawingLitOnly,
        CellBlits,
        PerPassTick,
        WholeTick,
        RowCount
    };
    std::vector<Measurement> rows = {
        {"countdown tick: SetText + UpdateWindow (CVTRTimer)",
         [&](int op) {
             timer.SetText(texts[static_cast<size_t>(op)]);
             timer.UpdateWindow();
         },
         {}},
        {"  the same, the shown seconds changing at every tick",
         [&](int op) {
             changing.SetText(newSeconds[static_cast<size_t>(op)]);
             changing.UpdateWindow();
         },
         {}},
        {"baseline: bare BitBlt, memory DC -> readout's window DC",
         [&](int) { timerDC.BitBlt(0, 0, kWidth, kHeight, sourceDC, 0, 0, SRCCOPY); },
         {}},
        {"bare BitBlt through a fresh DC (GetDC, BitBlt, ReleaseDC)",
         [&](int) {
             HDC dc = ::GetDC(timer.m_hWnd);
             ::BitBlt(dc, 0, 0, kWidth, kHeight, sourceDC->m_hDC, 0, 0, SRCCOPY);
             ::ReleaseDC(timer.m_hWnd, dc);
         },
         {}},
        {"bare BitBlt followed by GdiFlush",
         [&](int) {
             timerDC.BitBlt(0, 0, kWidth, kHeight, sourceDC, 0, 0, SRCCOPY);
             ::GdiFlush();
         },
         {}},
        {"paint pass that only blits (BeginPaint, BitBlt, EndPaint)",
         [&](int) {
             blitOnly.Invalidate(FALSE);
             blitOnly.UpdateWindow();
         },
         {}},
        {"empty paint pass (BeginPaint, EndPaint)",
         [&](int) {
             empty.Invalidate(FALSE);
             empty.UpdateWindow();
         },
         {}},
        {"  Invalidate(FALSE), then ValidateRect, no paint",
         [&](int) {
             empty.Invalidate(FALSE);
             ::ValidateRect(empty.m_hWnd, nullptr);
         },
         {}},
        {"  a sent message (WM_NULL) to the readout", [&](int) { timer.SendMessage(WM_NULL); }, {}},
        {"readout drawing alone, onto a memory DC (no window)",
         [&](int op) {
             painter.Paint(memoryTargetDC, client, texts[static_cast<size_t>(op)], look);
         },
         {}},
        {"readout drawing alone, dim figure eights off",
         [&](int op) {
             painter.Paint(memoryTargetDC, client, texts[static_cast<size_t>(op)], litOnly);
         },
         {}},
        {"fill + 9 cell-sized blits between memory DCs",
         [&](int) {
             memoryTargetDC->FillSolidRect(&client, RGB(0, 0, 0));
             for (int cell = 0; cell < 9; ++cell)
                 memoryTargetDC->BitBlt(cell * 21, 0, kCellWidth, kHeight, sourceDC, 0, 0, SRCCOPY);
         },
         {}},
        {"tick with DC, bitmap and pens made every pass",
         [&](int op) {
             perPass.SetText(texts[static_cast<size_t>(op)]);
             perPass.UpdateWindow();
         },
         {}},
        {"main window's whole tick (WM_TIMER 1220, tray tip too)",
         [&](int) { mainWindow->Tick(100); },
         {}},
    };
    if (rows.size() != RowCount)
        return 2;

    BenchReport::Note("%d runs of %d operations per row, rows taking turns; per operation", kRuns,
                      kOpsPerRun);
    MeasureRows(rows, empty, beginPaint, endPaint);
    for (const Measurement& row : rows)
        BenchReport::Row(row.label, row.perOperation, "us");
    BenchReport::Row("  of the empty pass: inside BeginPaint", beginPaint, "us");
    BenchReport::Row("  of the empty pass: inside EndPaint", endPaint, "us");

    const double tick = rows[Tick].perOperation.Median();
    auto median = [&](Row row) { return rows[row].perOperation.Median(); };
    const bool passed = BenchReport::Ratio("tick / paint pass that only blits",
                                           tick / median(BlitOnlyPass), kTarget);
    BenchReport::Reference("tick / bare BitBlt", tick / median(BareBlit));
    BenchReport::Reference("tick changing its seconds / paint pass that only blits",
                           median(ChangingTick) / median(BlitOnlyPass));
    BenchReport::Reference("tick / BitBlt through a fresh DC", tick / median(FreshDcBlit));
    BenchReport::Reference("tick / (BitBlt + GdiFlush)", tick / median(BlitFlush));
    BenchReport::Reference("tick / empty paint pass", tick / median(EmptyPass));
    BenchReport::Note("a tick changing its seconds, above the blit-only pass: %.1f us",
                      median(ChangingTick) - median(BlitOnlyPass));

    // The thread's menu hook (installed at start-up so that every popup menu window is caught
    // as it is made) sees every sent message, WM_PAINT included. The same rows once more without
    // it, the main window closed first, then the hook put back.
    mainWindow.reset();
    ShutdownMenuDrawing();
    std::vector<Measurement> unhooked;
    for (Row row : {Tick, ChangingTick, BlitOnlyPass, EmptyPass, SentMessage}) {
        unhooked.push_back(rows[row]);
        unhooked.back().perOperation = CBenchSeries();
    }
    CBenchSeries unhookedBegin, unhookedEnd;
    MeasureRows(unhooked, empty, unhookedBegin, unhookedEnd);
    InitMenuDrawing();
    BenchReport::Note("without the menu hook of the thread:");
    for (const Measurement& row : unhooked)
        BenchReport::Row(row.label, row.perOperation, "us");
    return BenchReport::Finish(passed);
}
