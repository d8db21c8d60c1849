// Processor time of a process as GetProcessTimes gives it, and the marks by which scripts/bench
// knows when to sample the Linux side of a measured span.
#pragma once

#include <windows.h>

struct ProcessCpu {
    double kernelSeconds;
    double userSeconds;

    double TotalSeconds() const { return kernelSeconds + userSeconds; }
};

// Both figures -1 when GetProcessTimes fails.
ProcessCpu CpuOf(HANDLE process);

// Prints "cpu-sampling: <text>" at once; scripts/bench samples /proc when it reads the line.
void MarkCpuSampling(const char* text);
