/*
 * Reads the clock as seconds since the epoch and formats them in local time through wcsftime into
 * a fixed buffer.
 */
#include "framework/Time.h"

#include <cwchar>

CTime CTime::GetCurrentTime() {
    return CTime(std::time(nullptr));
}

// Returns empty for a null format, for a time localtime cannot convert, and for a result longer
// than 255 characters, because wcsftime then returns 0.
CString CTime::Format(const wchar_t* format) const {
    if (!format)
        return CString();
    std::time_t t = m_time;
    std::tm* local = std::localtime(&t);
    if (!local)
        return CString();
    wchar_t buffer[256];
    size_t length = std::wcsftime(buffer, sizeof(buffer) / sizeof(buffer[0]), format, local);
    return CString(buffer, static_cast<int>(length));
}
