// What the small program that the tests have run at zero (tests/alerts/envdump) wrote down: for
// each time it ran, the countdown's two variables, its whole command line and its words.
#pragma once

#include <string>
#include <vector>

struct EnvDumpRun {
    std::wstring name;
    std::wstring ended;
    std::wstring line;
    std::vector<std::wstring> args;
};

// The runs a dump file holds, in order, each begun by its "name=" line; none when there is no
// file. Read shared, since a run may be adding to it meanwhile; a run's lines are written at once,
// so a run is there whole or not at all.
std::vector<EnvDumpRun> ReadEnvDumpRuns(const std::wstring& path);
