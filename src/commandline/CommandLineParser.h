// The command-line grammar: `Vantora [command] [options] [time...]`. Pure functions over the
// argument words and an injected "now" (for times of day), so that the first copy, a running
// copy handed a second launch's words and the tests all read a line the same way.
#pragma once

#include "commandline/CommandLineRequest.h"
#include "timers/TimerName.h"
#include "timers/TimerTexts.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct CommandLineParseResult {
    bool ok = false;
    std::wstring error; // names the bad part; empty when ok
    CommandLineRequest request;
};

namespace CommandLineLimits {
constexpr size_t kMaxArgumentChars = 64; // far beyond any real time, option or command
// A named timer's texts have lengths of their own: the argument that holds one (after
// --message, or as --message=TEXT) may be as long as the text it holds.
constexpr size_t kMaxNameChars = TimerName::kMaxChars;
constexpr size_t kMaxMessageChars = TimerMessage::kMaxChars; // 200
constexpr size_t kMaxSoundChars = TimerSound::kMaxChars;     // MAX_PATH - 1
constexpr size_t kMaxRunChars = TimerSound::kMaxChars;       // a path, as the sound's
// The longest argument of all: a sound file after "--sound=", with blanks around it.
constexpr size_t kLongestArgumentChars = kMaxSoundChars + 2 * kMaxArgumentChars;
// Twenty times of six words each ("1 hour 30 min 20 s"), every option and a command come to
// 128; the rest is room for empty arguments a script may pass.
constexpr size_t kMaxArguments = 200;
constexpr size_t kMaxTimes = 20;
constexpr int kMaxRounds = 99;
constexpr int kMinSeconds = 1;
constexpr int kMaxSeconds = 23 * 3600 + 59 * 60 + 59; // what the readout can show
} // namespace CommandLineLimits

// Turns a local date and time into UTC; false when it cannot.
using LocalToUtc = bool (*)(const SYSTEMTIME& local, SYSTEMTIME& utc);
// By the rules of the user's time zone, its changes to and from summer time included.
bool SystemLocalToUtc(const SYSTEMTIME& local, SYSTEMTIME& utc);

// Reads the words after the program's name. An argument may hold several words separated by
// blanks (a shortcut's quoted "5 minutes"); case does not matter. `now` is the local date and
// time the times of day count from, and `toUtc` places them on the time line.
CommandLineParseResult ParseCommandLine(const std::vector<std::wstring>& args,
                                        const SYSTEMTIME& now, LocalToUtc toUtc = SystemLocalToUtc);

// A file of the user's, as a full path: the system's way of reading a relative path from the
// current folder.
using FullPathFunction = std::function<std::wstring(const std::wstring& file)>;
// The arguments with the file of each file option (a named timer's --sound and --run) as the full
// path `fullPath` makes of it, in an argument of its own ("--run=C:\Tools\lock.exe"). A launch
// does this before anything else, in the folder it was started in: a running copy handed its
// line reads a relative path from a folder of its own, and the program may move to another
// folder before the file is used. A line that does not parse comes back as it was.
std::vector<std::wstring> WithFullFilePaths(const std::vector<std::wstring>& args,
                                            const SYSTEMTIME& now, const FullPathFunction& fullPath,
                                            LocalToUtc toUtc = SystemLocalToUtc);
