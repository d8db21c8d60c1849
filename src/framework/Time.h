// CTime: a calendar time in whole seconds, read from the system clock and formatted with the
// C run-time's strftime codes in local time.
#pragma once

#include "framework/String.h"

#include <ctime>

class CTime {
public:
    CTime() = default;
    explicit CTime(std::time_t t) : m_time(t) {}

    static CTime GetCurrentTime();
    std::time_t GetTime() const { return m_time; }
    CString Format(const wchar_t* format) const;

private:
    std::time_t m_time = 0;
};
