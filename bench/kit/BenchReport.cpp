/*
 * Writes each report line to standard output with printf and flushes it at once; every line but
 * the title starts with three spaces, and labels pad to 58 columns so the values line up.
 */
#include "kit/BenchReport.h"

#include <cstdarg>
#include <cstdio>

namespace BenchReport {

void Title(const char* text) {
    std::printf("\n== %s\n", text);
    std::fflush(stdout);
}

void Note(const char* format, ...) {
    std::printf("   ");
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

void Row(const char* label, const CBenchSeries& series, const char* unit) {
    std::printf("   %-58s median %10.3f %s   (min %.3f, max %.3f, %zu runs)\n", label,
                series.Median(), unit, series.Min(), series.Max(), series.Count());
    std::fflush(stdout);
}

bool Ratio(const char* label, double ratio, double target) {
    // Passes at the target itself: a ratio of exactly 2 against a target of 2 passes.
    const bool passed = ratio <= target;
    std::printf("   %-58s %10.2fx  target at most %gx: %s\n", label, ratio, target,
                passed ? "PASS" : "FAIL");
    std::fflush(stdout);
    return passed;
}

void Reference(const char* label, double ratio) {
    std::printf("   %-58s %10.2fx  (reference)\n", label, ratio);
    std::fflush(stdout);
}

bool Bound(const char* label, double value, const char* unit, double bound) {
    // Unlike Ratio this is strict: a value equal to the bound fails, so a bound of 1.0 on a count
    // passes only growth of 0 or less.
    const bool passed = value < bound;
    std::printf("   %-58s %10.3f %s  target under %g %s: %s\n", label, value, unit, bound, unit,
                passed ? "PASS" : "FAIL");
    std::fflush(stdout);
    return passed;
}

int Finish(bool allPassed) {
    std::printf("   result: %s\n", allPassed ? "every target holds" : "a target is missed");
    std::fflush(stdout);
    return allPassed ? 0 : 1;
}

} // namespace BenchReport
