// How long the countdown's text takes to make: CHighTimeSpan::Format with "%H:%M:%S %s", against
// a baseline that takes the same four fields from the span's ticks by division and prints them
// with swprintf into a buffer on the stack. A second reference row also copies that text into a
// CString, the kind of result Format hands back. All format the same spans, and the benchmark
// checks that they give the same texts before it trusts any timing.
#include "kit/BenchReport.h"
#include "kit/BenchSeries.h"
#include "kit/Stopwatch.h"
#include "time/hightime.h"

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {
constexpr int kSpans = 1000;
constexpr int kPassesPerRun = 20; // 20,000 calls a run
constexpr int kRuns = 31;
constexpr double kTarget = 4.0;
constexpr LONGLONG kTicksPerMillisecond = 10000;

// Spans as a countdown meets them: anywhere below a day, to the millisecond, spread evenly by a
// fixed pseudo-random sequence so every run formats the same ones.
std::vector<CHighTimeSpan> CountdownSpans() {
    std::vector<CHighTimeSpan> spans;
    unsigned state = 12345;
    for (int i = 0; i < kSpans; ++i) {
        state = state * 1103515245u + 12345u;
        const LONGLONG milliseconds = static_cast<LONGLONG>(state % 86400000u);
        spans.push_back(CHighTimeSpan::FromTicks(milliseconds * kTicksPerMillisecond));
    }
    return spans;
}

struct SpanText {
    wchar_t text[32];
    int length;
};

SpanText PrintWithSwprintf(const CHighTimeSpan& span) {
    LONGLONG ticks = span.GetTicks();
    if (ticks < 0)
        ticks = -ticks;
    const LONGLONG seconds = ticks / 10000000;
    const int milliseconds = static_cast<int>(ticks % 10000000 / kTicksPerMillisecond);
    const int hours = static_cast<int>(seconds / 3600 % 24);
    const int minutes = static_cast<int>(seconds / 60 % 60);
    SpanText result;
    result.length = std::swprintf(result.text, 32, L"%02d:%02d:%02d %03d", hours, minutes,
                                  static_cast<int>(seconds % 60), milliseconds);
    return result;
}

CString FormatWithSwprintf(const CHighTimeSpan& span) {
    const SpanText printed = PrintWithSwprintf(span);
    return CString(printed.text, printed.length);
}

CString FormatWithSpan(const CHighTimeSpan& span) {
    return span.Format(L"%H:%M:%S %s");
}

bool SameTexts(const std::vector<CHighTimeSpan>& spans) {
    for (const CHighTimeSpan& span : spans) {
        if (FormatWithSpan(span) != FormatWithSwprintf(span)) {
            std::printf("   texts differ: Format gives %ls, swprintf %ls\n",
                        FormatWithSpan(span).GetString(), FormatWithSwprintf(span).GetString());
            return false;
        }
    }
    return true;
}

int Length(const CString& text) {
    return text.GetLength();
}
int Length(const SpanText& text) {
    return text.length;
}

// One run: every span formatted kPassesPerRun times; microseconds per call.
template <typename Formatter>
double TimeRun(const std::vector<CHighTimeSpan>& spans, Formatter format) {
    volatile int sink = 0;
    CStopwatch watch;
    for (int pass = 0; pass < kPassesPerRun; ++pass) {
        for (const CHighTimeSpan& span : spans)
            sink = sink + Length(format(span));
    }
    return watch.ElapsedMicroseconds() / (kPassesPerRun * static_cast<double>(spans.size()));
}
} // namespace

int main() {
    BenchReport::Title("Span formatting: CHighTimeSpan::Format(\"%H:%M:%S %s\") against swprintf");
    const std::vector<CHighTimeSpan> spans = CountdownSpans();
    if (!SameTexts(spans)) {
        BenchReport::Note("the two formatters disagree: no timing reported");
        return 2;
    }
    BenchReport::Note("%d runs of %d calls each, the kinds of run taking turns; per call", kRuns,
                      kSpans * kPassesPerRun);

    TimeRun(spans, FormatWithSpan); // warm the caches and the C library's locale data
    TimeRun(spans, PrintWithSwprintf);
    TimeRun(spans, FormatWithSwprintf);
    CBenchSeries format, baseline, intoString;
    for (int run = 0; run < kRuns; ++run) {
        format.Add(TimeRun(spans, FormatWithSpan));
        baseline.Add(TimeRun(spans, PrintWithSwprintf));
        intoString.Add(TimeRun(spans, FormatWithSwprintf));
    }
    BenchReport::Row("Format(\"%H:%M:%S %s\")", format, "us");
    BenchReport::Row("baseline: fields by division, swprintf to a stack buffer", baseline, "us");
    BenchReport::Row("the same, copied into a CString", intoString, "us");
    const bool passed =
        BenchReport::Ratio("Format / baseline", format.Median() / baseline.Median(), kTarget);
    BenchReport::Reference("Format / swprintf into a CString",
                           format.Median() / intoString.Median());
    return BenchReport::Finish(passed);
}
