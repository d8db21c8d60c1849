// CStopwatch: elapsed wall time on the performance counter, in microseconds.
#pragma once

#include <windows.h>

class CStopwatch {
public:
    CStopwatch() {
        ::QueryPerformanceFrequency(&m_frequency);
        Restart();
    }

    void Restart() { ::QueryPerformanceCounter(&m_start); }

    double ElapsedMicroseconds() const {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        // Ticks since the last Restart, scaled to microseconds: 25 ticks at 10,000,000 per second
        // give 2.5. Reading does not restart the watch.
        return static_cast<double>(now.QuadPart - m_start.QuadPart) * 1e6 /
               static_cast<double>(m_frequency.QuadPart);
    }

private:
    LARGE_INTEGER m_frequency;
    LARGE_INTEGER m_start;
};
