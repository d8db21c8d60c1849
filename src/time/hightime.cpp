#include "time/hightime.h"

#include <ctime>
#include <cwchar>
#include <iterator>
#include <string>

namespace {

constexpr LONGLONG kTicksPerSecond = 10'000'000;
constexpr LONGLONG kTicksPerMillisecond = 10'000;
constexpr LONGLONG kTicksPerMicrosecond = 10;
constexpr LONGLONG kSecondsPerDay = 86'400;

// Day number of 1601-01-01 counted from 0000-01-01 (day 0), the origin of the calendar sums.
constexpr LONGLONG kDaysTo1601 = 584'754;
constexpr LONGLONG kDaysPer400Years = 146'097;
constexpr LONGLONG kDaysPer100Years = 36'524;
constexpr LONGLONG kDaysPer4Years = 1'461;

// Days before each month in a common year; the thirteenth entry closes December.
constexpr int kDaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Division rounding toward minus infinity. For years before 0 truncation would count the leap
// days of the wrong years (year -1 would come out 364 days long); for other years both agree.
LONGLONG FloorDivide(LONGLONG value, LONGLONG divisor) {
    const LONGLONG quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

bool IsLeapYear(LONGLONG year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

HighTimeStatus CombinedStatus(HighTimeStatus a, HighTimeStatus b) {
    if (a == HighTimeStatus::null || b == HighTimeStatus::null)
        return HighTimeStatus::null;
    if (a == HighTimeStatus::invalid || b == HighTimeStatus::invalid)
        return HighTimeStatus::invalid;
    return HighTimeStatus::valid;
}

CHighTimeSpan SpanWith(HighTimeStatus status, LONGLONG ticks) {
    CHighTimeSpan span = CHighTimeSpan::FromTicks(status == HighTimeStatus::valid ? ticks : 0);
    span.SetStatus(status);
    return span;
}

// Splits a day number (0 = 0000-01-01) into year, day of year, month and day. Year 0 starts a
// 400-year cycle and is a leap year, so the first century of a cycle and the first four years
// of a century (except in centuries two to four) carry the extra day.
void SetDateFromDayNumber(LONGLONG dayNumber, HighTimeParts& parts) {
    LONGLONG year = dayNumber / kDaysPer400Years * 400;
    LONGLONG rest = dayNumber % kDaysPer400Years;

    bool centuryStartsLeap = true;
    if (rest >= kDaysPer100Years + 1) {
        rest -= kDaysPer100Years + 1;
        year += 100 * (1 + rest / kDaysPer100Years);
        rest %= kDaysPer100Years;
        centuryStartsLeap = false;
    }

    bool blockStartsLeap = true;
    if (centuryStartsLeap) {
        year += 4 * (rest / kDaysPer4Years);
        rest %= kDaysPer4Years;
    } else if (rest < kDaysPer4Years - 1) {
        blockStartsLeap = false; // the century year itself is common
    } else {
        rest -= kDaysPer4Years - 1;
        year += 4 * (1 + rest / kDaysPer4Years);
        rest %= kDaysPer4Years;
    }

    bool leap = false;
    if (!blockStartsLeap) {
        year += rest / 365;
        rest %= 365;
    } else if (rest < 366) {
        leap = true;
    } else {
        rest -= 366;
        year += 1 + rest / 365;
        rest %= 365;
    }

    parts.year = static_cast<std::int32_t>(year);
    parts.dayOfYear = static_cast<std::int32_t>(rest + 1);

    constexpr LONGLONG kFebruary29 = 59; // zero-based day of year
    if (leap && rest == kFebruary29) {
        parts.month = 2;
        parts.day = 29;
        return;
    }
    const int dayInCommonYear = static_cast<int>(leap && rest > kFebruary29 ? rest : rest + 1);
    int month = dayInCommonYear / 32 + 1; // never past the right month: no month is 32 days
    while (dayInCommonYear > kDaysBeforeMonth[month])
        ++month;
    parts.month = month;
    parts.day = dayInCommonYear - kDaysBeforeMonth[month - 1];
}

// ---- Span formatting ----

// Writes value in decimal with at least minDigits digits (zero-filled); returns the count.
size_t WriteDecimal(wchar_t* out, unsigned long long value, size_t minDigits) {
    wchar_t digits[24];
    size_t count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count < minDigits)
        digits[count++] = L'0';
    for (size_t i = 0; i < count; ++i)
        out[i] = digits[count - 1 - i];
    return count;
}

unsigned long long Magnitude(LONGLONG value) {
    const auto bits = static_cast<unsigned long long>(value);
    return value < 0 ? 0 - bits : bits;
}

// The span's own codes; the day count has at most 8 digits, so one code grows at most 4-fold.
struct SpanValues {
    unsigned long long days;
    unsigned long long milliseconds;
    unsigned long long microseconds;
    unsigned long long nanoseconds;
};
constexpr size_t kSubstitutionGrowth = 4;

bool SpanValueFor(wchar_t letter, const SpanValues& values, unsigned long long& value,
                  size_t& zeroFill) {
    switch (letter) {
    case L'D':
        value = values.days;
        zeroFill = 1;
        return true;
    case L's':
        value = values.milliseconds;
        zeroFill = 3;
        return true;
    case L'u':
        value = values.microseconds;
        zeroFill = 3;
        return true;
    case L'n':
        value = values.nanoseconds;
        zeroFill = 3;
        return true;
    default:
        return false;
    }
}

// Replaces %D %#D %s %#s %u %#u %n %#n as plain text, a '%' before them notwithstanding. One
// left-to-right pass gives the same text as replacing each code in turn: two codes can never
// overlap (each starts with the only '%' it holds), and the digits put in can never join their
// neighbours into a new code. Returns the length written to out.
size_t SubstituteSpanCodes(const wchar_t* format, const SpanValues& values, wchar_t* out) {
    size_t length = 0;
    for (const wchar_t* p = format; *p != L'\0';) {
        const bool alternate = p[0] == L'%' && p[1] == L'#';
        const wchar_t letter = p[0] != L'%' ? L'\0' : (alternate ? p[2] : p[1]);
        unsigned long long value = 0;
        size_t zeroFill = 0;
        if (letter != L'\0' && SpanValueFor(letter, values, value, zeroFill)) {
            length += WriteDecimal(out + length, value, alternate ? 1 : zeroFill);
            p += alternate ? 3 : 2;
        } else {
            out[length++] = *p++;
        }
    }
    return length;
}

std::tm TmFromParts(const HighTimeParts& parts) {
    std::tm fields{};
    fields.tm_sec = parts.second;
    fields.tm_min = parts.minute;
    fields.tm_hour = parts.hour;
    fields.tm_mday = parts.day;
    fields.tm_mon = parts.month - 1;
    fields.tm_year = parts.year - 1601;
    fields.tm_wday = parts.dayOfWeek - 1;
    fields.tm_yday = parts.dayOfYear - 1;
    fields.tm_isdst = 0;
    return fields;
}

// How the time codes left after substitution are treated. The C library rejects a code it
// does not know (such as the "%1" that "%%s" leaves behind) by failing the whole call, and
// depending on the run-time may first call its invalid-parameter handler, which can end the
// program. So only codes it accepts reach it; any other '%' is printed as it stands.
enum class CodeKind {
    Percent,   // "%%": a literal '%'
    TimeOfDay, // %H %M %S: formatted here, the display's codes, saving a library call per tick
    Library,   // another code the C library formats
    Literal,   // a '%' that starts no usable code: printed as is
};

struct TimeCode {
    CodeKind kind;
    size_t length;
    wchar_t letter;
};

bool IsLibraryCode(wchar_t letter) {
    return letter != L'\0' && std::wcschr(L"aAbBcdHIjmMpSUwWxXyYzZ", letter) != nullptr;
}

// The C library refuses the year codes for years outside 1900-9999 (tm_year 0-8099). Spans
// from 1601 reach that limit only past some 8100 years; their year codes are printed as is.
bool IsYearCode(wchar_t letter) {
    return letter != L'\0' && std::wcschr(L"cxyY", letter) != nullptr;
}

bool YearCodesFit(const std::tm& fields) {
    return fields.tm_year >= 0 && fields.tm_year <= 9999 - 1900;
}

// Reads the code that starts at the '%' at text[at].
TimeCode ReadTimeCode(const wchar_t* text, size_t length, size_t at, bool yearCodesFit) {
    const size_t next = at + 1;
    if (next < length && text[next] == L'%')
        return {CodeKind::Percent, 2, L'%'};
    const bool alternate = next < length && text[next] == L'#';
    const size_t letterAt = alternate ? next + 1 : next;
    const wchar_t letter = letterAt < length ? text[letterAt] : L'\0';
    if (!IsLibraryCode(letter) || (!yearCodesFit && IsYearCode(letter)))
        return {CodeKind::Literal, 1, L'%'};
    if (!alternate && (letter == L'H' || letter == L'M' || letter == L'S'))
        return {CodeKind::TimeOfDay, 2, letter};
    return {CodeKind::Library, letterAt - at + 1, letter};
}

bool NeedsLibrary(const wchar_t* text, size_t length, bool yearCodesFit) {
    for (size_t i = 0; i < length;) {
        if (text[i] != L'%') {
            ++i;
            continue;
        }
        const TimeCode code = ReadTimeCode(text, length, i, yearCodesFit);
        if (code.kind == CodeKind::Library)
            return true;
        i += code.length;
    }
    return false;
}

int TimeOfDayField(wchar_t letter, const std::tm& fields) {
    return letter == L'H' ? fields.tm_hour : letter == L'M' ? fields.tm_min : fields.tm_sec;
}

// Output of a text that holds no library code; never longer than the text itself.
CString RenderWithoutLibrary(const wchar_t* text, size_t length, const std::tm& fields) {
    CString result;
    wchar_t* out = result.GetBuffer(static_cast<int>(length));
    size_t written = 0;
    for (size_t i = 0; i < length;) {
        if (text[i] != L'%') {
            out[written++] = text[i++];
            continue;
        }
        const TimeCode code = ReadTimeCode(text, length, i, YearCodesFit(fields));
        if (code.kind == CodeKind::TimeOfDay)
            written += WriteDecimal(out + written,
                                    static_cast<unsigned>(TimeOfDayField(code.letter, fields)), 2);
        else
            out[written++] = L'%';
        i += code.length;
    }
    result.ReleaseBuffer(static_cast<int>(written));
    return result;
}

// The text as a format for the C library, every unusable '%' escaped.
std::wstring LibraryFormat(const wchar_t* text, size_t length, bool yearCodesFit) {
    std::wstring format;
    format.reserve(2 * length);
    for (size_t i = 0; i < length;) {
        if (text[i] != L'%') {
            format += text[i++];
            continue;
        }
        const TimeCode code = ReadTimeCode(text, length, i, yearCodesFit);
        if (code.kind == CodeKind::Percent || code.kind == CodeKind::Literal)
            format += L"%%";
        else
            format.append(text + i, code.length);
        i += code.length;
    }
    return format;
}

// wcsftime succeeds with a count below the buffer size. A standard run-time answers 0 when the
// text does not fit; some return the buffer size and leave it truncated and unterminated.
bool FitsBuffer(size_t written, size_t capacity) {
    return written > 0 && written < capacity;
}

constexpr size_t kFormatBufferLength = 128;

// Text longer than the 128-character buffer is not cut off or dropped: the buffer grows until
// the whole text fits. The bound only stops the retries for a format whose output is empty.
CString FormatWithLibrary(const std::wstring& format, const std::tm& fields) {
    wchar_t buffer[kFormatBufferLength];
    size_t written = std::wcsftime(buffer, kFormatBufferLength, format.c_str(), &fields);
    if (FitsBuffer(written, kFormatBufferLength))
        return CString(buffer, static_cast<int>(written));

    const size_t limit = (format.size() + 1) * kFormatBufferLength;
    std::wstring larger;
    for (size_t capacity = 2 * kFormatBufferLength; capacity <= limit; capacity *= 2) {
        larger.resize(capacity);
        written = std::wcsftime(larger.data(), capacity, format.c_str(), &fields);
        if (FitsBuffer(written, capacity))
            return CString(larger.data(), static_cast<int>(written));
    }
    return CString();
}

} // namespace

// ---- CHighTime ----

CHighTime::CHighTime(const SYSTEMTIME& time) {
    HighTimeParts parts;
    parts.year = time.wYear;
    parts.month = time.wMonth;
    parts.day = time.wDay;
    parts.hour = time.wHour;
    parts.minute = time.wMinute;
    parts.second = time.wSecond;
    parts.millisecond = time.wMilliseconds;
    m_status = TicksFromParts(parts, m_ticks) ? HighTimeStatus::valid : HighTimeStatus::invalid;
}

CHighTime CHighTime::FromTicks(LONGLONG ticks) {
    CHighTime time;
    time.m_ticks = ticks;
    return time;
}

CHighTime CHighTime::Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return CHighTime(now);
}

CHighTimeSpan CHighTime::operator-(const CHighTime& other) const {
    return SpanWith(CombinedStatus(m_status, other.m_status), m_ticks - other.m_ticks);
}

BOOL CHighTime::TicksFromParts(const HighTimeParts& parts, LONGLONG& ticks) {
    const LONGLONG year = parts.year;
    if (year > 29000 || year < -29000 || parts.month < 1 || parts.month > 12)
        return FALSE;

    // The smaller fields carry into the larger ones, taken as non-negative.
    std::uint32_t hundreds = (static_cast<std::uint32_t>(parts.nanosecond) + 50) / 100;
    std::uint32_t microsecond = static_cast<std::uint32_t>(parts.microsecond) + hundreds / 10;
    hundreds %= 10;
    std::uint32_t millisecond = static_cast<std::uint32_t>(parts.millisecond) + microsecond / 1000;
    microsecond %= 1000;
    std::uint32_t second = static_cast<std::uint32_t>(parts.second) + millisecond / 1000;
    millisecond %= 1000;
    std::uint32_t minute = static_cast<std::uint32_t>(parts.minute) + second / 60;
    second %= 60;
    std::uint32_t hour = static_cast<std::uint32_t>(parts.hour) + minute / 60;
    minute %= 60;
    const std::uint32_t day = static_cast<std::uint32_t>(parts.day) + hour / 24;
    hour %= 24;

    LONGLONG dayNumber = LONGLONG{day} + 365 * year + FloorDivide(year, 4) -
                         FloorDivide(year, 100) + FloorDivide(year, 400) +
                         kDaysBeforeMonth[parts.month - 1] - kDaysTo1601;
    if (parts.month <= 2 && IsLeapYear(year))
        --dayNumber; // the table counts a common February

    const LONGLONG seconds =
        dayNumber * kSecondsPerDay + LONGLONG{hour} * 3600 + LONGLONG{minute} * 60 + second;
    ticks = seconds * kTicksPerSecond + LONGLONG{millisecond} * kTicksPerMillisecond +
            LONGLONG{microsecond} * kTicksPerMicrosecond + hundreds;
    return TRUE;
}

HighTimeParts CHighTime::PartsFromTicks(LONGLONG ticks) {
    // Unsigned, so that even the most negative count has a magnitude.
    const unsigned long long magnitude = Magnitude(ticks);
    const auto ticksPerSecond = static_cast<unsigned long long>(kTicksPerSecond);
    const unsigned long long sub = magnitude % ticksPerSecond;
    const unsigned long long seconds = magnitude / ticksPerSecond;
    const auto secondsOfDay = static_cast<std::int32_t>(seconds % kSecondsPerDay);
    const auto days = static_cast<LONGLONG>(seconds / kSecondsPerDay);

    HighTimeParts parts;
    const LONGLONG dayNumber = days + kDaysTo1601;
    parts.dayOfWeek = static_cast<std::int32_t>((dayNumber - 1) % 7 + 1);
    SetDateFromDayNumber(dayNumber, parts);

    parts.hour = secondsOfDay / 3600;
    parts.minute = secondsOfDay / 60 % 60;
    parts.second = secondsOfDay % 60;
    parts.millisecond = static_cast<std::int32_t>(sub / 10 / 1000);
    parts.microsecond = static_cast<std::int32_t>(sub / 10 % 1000);
    parts.nanosecond = static_cast<std::int32_t>(sub % 10 * 100);
    return parts;
}

// ---- CHighTimeSpan ----

CHighTimeSpan::CHighTimeSpan(long days, int hours, int minutes, int seconds, int milliseconds,
                             int microseconds, int nanoseconds) {
    SetSpan(days, hours, minutes, seconds, milliseconds, microseconds, nanoseconds);
}

CHighTimeSpan CHighTimeSpan::FromTicks(LONGLONG ticks) {
    CHighTimeSpan span;
    span.m_ticks = ticks;
    return span;
}

void CHighTimeSpan::SetSpan(long days, int hours, int minutes, int seconds, int milliseconds,
                            int microseconds, int nanoseconds) {
    // Signed throughout: a part may be negative, and every carry and remainder keeps its sign.
    // Nanoseconds go to whole ticks, halves away from zero.
    const LONGLONG ns = nanoseconds;
    const LONGLONG hundreds = ns >= 0 ? (ns + 50) / 100 : (ns - 50) / 100;
    const LONGLONG us = microseconds + hundreds / 10;
    const LONGLONG ms = milliseconds + us / 1000;
    const LONGLONG s = seconds + ms / 1000;
    const LONGLONG m = minutes + s / 60;
    const LONGLONG h = hours + m / 60;
    const LONGLONG d = days + h / 24;

    const LONGLONG wholeSeconds = d * kSecondsPerDay + h % 24 * 3600 + m % 60 * 60 + s % 60;
    m_ticks = wholeSeconds * kTicksPerSecond + (ms % 1000 * 1000 + us % 1000) * 10 + hundreds % 10;
    m_status = HighTimeStatus::valid;
}

CHighTimeSpan CHighTimeSpan::operator+(const CHighTimeSpan& other) const {
    return SpanWith(CombinedStatus(m_status, other.m_status), m_ticks + other.m_ticks);
}

CHighTimeSpan CHighTimeSpan::operator-(const CHighTimeSpan& other) const {
    return SpanWith(CombinedStatus(m_status, other.m_status), m_ticks - other.m_ticks);
}

CHighTimeSpan& CHighTimeSpan::operator+=(const CHighTimeSpan& other) {
    *this = *this + other;
    return *this;
}

CHighTimeSpan& CHighTimeSpan::operator-=(const CHighTimeSpan& other) {
    *this = *this - other;
    return *this;
}

LONGLONG CHighTimeSpan::GetDayCount() const {
    return m_ticks / kTicksPerSecond / kSecondsPerDay;
}

int CHighTimeSpan::GetMillisecondPart() const {
    return static_cast<int>(m_ticks % kTicksPerSecond / kTicksPerMillisecond);
}

int CHighTimeSpan::GetMicrosecondPart() const {
    return static_cast<int>(m_ticks % kTicksPerMillisecond / kTicksPerMicrosecond);
}

int CHighTimeSpan::GetNanosecondPart() const {
    return static_cast<int>(m_ticks % kTicksPerMicrosecond * 100);
}

CString CHighTimeSpan::Format(LPCTSTR format) const {
    if (format == nullptr || m_status != HighTimeStatus::valid)
        return CString();

    const HighTimeParts parts = CHighTime::PartsFromTicks(m_ticks);
    const SpanValues values{Magnitude(GetDayCount()), Magnitude(GetMillisecondPart()),
                            Magnitude(GetMicrosecondPart()), Magnitude(GetNanosecondPart())};

    // The display's formats are short: substitute on the stack, on the heap only for long ones.
    const size_t bound = std::wcslen(format) * kSubstitutionGrowth + 1;
    wchar_t local[256];
    std::wstring heap;
    wchar_t* text = local;
    if (bound > std::size(local)) {
        heap.resize(bound);
        text = heap.data();
    }
    const size_t length = SubstituteSpanCodes(format, values, text);

    const std::tm fields = TmFromParts(parts);
    const bool yearCodesFit = YearCodesFit(fields);
    if (!NeedsLibrary(text, length, yearCodesFit))
        return RenderWithoutLibrary(text, length, fields);
    return FormatWithLibrary(LibraryFormat(text, length, yearCodesFit), fields);
}
