// How every benchmark prints: a title, rows of medians with their spread, and verdicts against
// the targets. Lines go out at once, so a script reading the output sees each as it comes.
#pragma once

#include "kit/BenchSeries.h"

namespace BenchReport {

void Title(const char* text);
// A free-form line under the current title.
void Note(const char* format, ...);
// One row: label, then the median, least and most of the series in the given unit.
void Row(const char* label, const CBenchSeries& series, const char* unit);
// A ratio of two medians and whether it stays within its target; returns whether it passed.
bool Ratio(const char* label, double ratio, double target);
// A ratio shown for reference only, judged against nothing.
void Reference(const char* label, double ratio);
// A measured value against an upper bound; returns whether it passed.
bool Bound(const char* label, double value, const char* unit, double bound);
// The last line of a benchmark; the exit code says the same (0 when every target holds).
int Finish(bool allPassed);

} // namespace BenchReport
