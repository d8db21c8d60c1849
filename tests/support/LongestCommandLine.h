// The longest command line the grammar accepts: as many arguments as it takes, each as long as
// an argument may be, carrying the most times, each in the most words a time can have. What must
// pass whole wherever a command line goes (the grammar, the handover to a running copy).
#pragma once

#include <string>
#include <vector>

// Twenty times of "1 hour 30 min 20 s" (5420 seconds each), "--rounds 99", "--paused" and
// "--tray", then blank arguments; every argument padded with blanks to the longest allowed.
std::vector<std::wstring> LongestAcceptedCommandLine();
