/*
 * Reads a process's kernel and user times, and prints the sampling marks, flushed at once.
 */
#include "kit/ProcessCpu.h"

#include <cstdio>

namespace {
double Seconds(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    // FILETIME counts 100-nanosecond units: 10,000,000 of them make one second.
    return static_cast<double>(value.QuadPart) / 1e7;
}
} // namespace

ProcessCpu CpuOf(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user))
        return {-1, -1};
    return {Seconds(kernel), Seconds(user)};
}

void MarkCpuSampling(const char* text) {
    std::printf("   cpu-sampling: %s\n", text);
    std::fflush(stdout);
}
