// What a command line asks to be told rather than done: the usage text (--help, /?), the
// program's version (--version), why the line was refused, or why the running copy did not do
// what it was handed. Shown in a box (the usage in a help box of its own), and also written to
// the console of the shell that started the program, when there is one.
#pragma once

#include "app/RequestWindow.h"
#include "commandline/CommandLineParser.h"

#include <string>

namespace CommandLineAnswer {
constexpr int kGoOn = -1;    // nothing to tell: the program goes on with the request
constexpr int kBadInput = 2; // the exit code of a line that does not parse
// The exit code of a command for a running copy when none runs: nothing went wrong, and nothing
// was done.
constexpr int kNotRunning = 1;

// Tells what the result asks to be told and answers the exit code the process then ends with
// (0 after help or the version, kBadInput after an error), or kGoOn.
int Answer(const CommandLineParseResult& result);
// Tells why the running copy did not do what a second launch handed over (a message box, and
// the console when there is one); answers the exit code, kBadInput. A command for a named timer
// there is none of (NoSuchTimer) is told as TellNoSuchTimer tells it.
int TellNotDone(RequestAnswer answer, const std::wstring& timerName = std::wstring());
// "There is no timer named "Tea"; nothing was done."
std::wstring NoSuchTimerText(const std::wstring& timerName);
// Prints NoSuchTimerText where the launch came from; answers kBadInput. No message box, for the
// reason TellNotRunning gives.
int TellNoSuchTimer(const std::wstring& timerName);
// Prints the running copy's answer to `list` where the launch came from; answers 0.
int TellList(const std::wstring& listText);
// Prints "Vantora is not running." where the launch came from; answers kNotRunning. No message
// box: a script that stops a timer which has already gone must not wait for someone to click.
int TellNotRunning();
// "Vantora 1.1.0.10408": the name and the file version of the running program.
std::wstring VersionText();
// Writes the text to the standard output when it leads anywhere, else to the console of the
// parent process when it has one; false when the text went nowhere.
bool WriteToConsole(const std::wstring& text);
} // namespace CommandLineAnswer
