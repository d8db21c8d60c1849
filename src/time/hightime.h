// High-resolution local instants and signed durations, both counted in 100-nanosecond ticks,
// with the calendar arithmetic behind them and the duration formatter of the countdown display.
#pragma once

#include "framework/String.h"

#include <cstdint>

class CHighTimeSpan;

// State of a time value. Stored as a 32-bit integer.
enum class HighTimeStatus : std::int32_t {
    valid = 0,   // the tick count is meaningful
    invalid = 1, // made from an impossible date, or from arithmetic on an invalid operand
    null = 2,    // no value
};

// Broken-down form of a tick count. Converting to ticks reads the first nine fields; converting
// from ticks fills all eleven.
struct HighTimeParts {
    std::int32_t year = 0;
    std::int32_t month = 0; // 1-12
    std::int32_t day = 0;   // 1-31
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t millisecond = 0;
    std::int32_t microsecond = 0;
    std::int32_t nanosecond = 0;
    std::int32_t dayOfYear = 0; // 1-based
    std::int32_t dayOfWeek = 0; // 1 = Sunday ... 7 = Saturday
};

// A local wall-clock instant: 100-ns ticks since 1601-01-01 00:00:00 local time, proleptic
// Gregorian calendar, no time zone. A plain value, copied member-wise.
class CHighTime {
public:
    CHighTime() = default;
    // Valid when the date converts; invalid (ticks meaningless) for an impossible date.
    explicit CHighTime(const SYSTEMTIME& time);
    // A valid instant at exactly this tick count.
    static CHighTime FromTicks(LONGLONG ticks);

    // The present local time, to the millisecond.
    static CHighTime Now();

    CHighTimeSpan operator-(const CHighTime& other) const;

    HighTimeStatus GetStatus() const { return m_status; }
    void SetStatus(HighTimeStatus status) { m_status = status; }
    LONGLONG GetTicks() const { return m_ticks; }

    // Calendar conversions. TicksFromParts fails (FALSE) for a year beyond +-29000 or a month
    // outside 1-12; the smaller fields carry upward. PartsFromTicks breaks down the absolute
    // value of the count, so a negative span reads like its positive counterpart.
    static BOOL TicksFromParts(const HighTimeParts& parts, LONGLONG& ticks);
    static HighTimeParts PartsFromTicks(LONGLONG ticks);

private:
    HighTimeStatus m_status = HighTimeStatus::valid;
    LONGLONG m_ticks = 0;
};

// A signed duration in 100-ns ticks. A plain value, copied member-wise.
class CHighTimeSpan {
public:
    CHighTimeSpan() = default;
    CHighTimeSpan(long days, int hours, int minutes, int seconds, int milliseconds,
                  int microseconds, int nanoseconds);
    // A valid span of exactly this many ticks (what a monotonic clock in 100-ns units yields).
    static CHighTimeSpan FromTicks(LONGLONG ticks);

    // Rebuilds the span from its parts, nanoseconds rounded to whole ticks; always valid.
    void SetSpan(long days, int hours, int minutes, int seconds, int milliseconds, int microseconds,
                 int nanoseconds);

    CHighTimeSpan operator+(const CHighTimeSpan& other) const;
    CHighTimeSpan operator-(const CHighTimeSpan& other) const;
    CHighTimeSpan& operator+=(const CHighTimeSpan& other);
    CHighTimeSpan& operator-=(const CHighTimeSpan& other);
    // Compares the tick counts alone; both operands are expected to be valid.
    bool operator<(const CHighTimeSpan& other) const { return m_ticks < other.m_ticks; }

    // Whole days, truncated toward zero. The part accessors keep the sign of the span.
    LONGLONG GetDayCount() const;
    int GetMillisecondPart() const;
    int GetMicrosecondPart() const;
    int GetNanosecondPart() const;

    // Formats the span, sign dropped: %D (days), %s (milliseconds), %u (microseconds) and
    // %n (nanoseconds), with '#' for no zero fill, then the C library's time codes applied to
    // the span read as a date from 1601-01-01 (%H:%M:%S is the time within the day). Empty
    // for a null format, or a null or invalid span.
    CString Format(LPCTSTR format) const;

    HighTimeStatus GetStatus() const { return m_status; }
    void SetStatus(HighTimeStatus status) { m_status = status; }
    LONGLONG GetTicks() const { return m_ticks; }

private:
    HighTimeStatus m_status = HighTimeStatus::valid;
    LONGLONG m_ticks = 0;
};
