// What a command line asks to be told rather than done: the usage text (--help, /?), the
// program's version (--version), or why the line was refused. Shown in a message box, and also
// written to the console of the shell that started the program, when there is one.
#pragma once

#include "commandline/CommandLineParser.h"

#include <string>

namespace CommandLineAnswer {
constexpr int kGoOn = -1;    // nothing to tell: the program goes on with the request
constexpr int kBadInput = 2; // the exit code of a line that does not parse

// Tells what the result asks to be told and answers the exit code the process then ends with
// (0 after help or the version, kBadInput after an error), or kGoOn.
int Answer(const CommandLineParseResult& result);
// "Vantora 1.1.0.10408": the name and the file version of the running program.
std::wstring VersionText();
// Writes the text to the standard output when it leads anywhere, else to the console of the
// parent process when it has one; false when the text went nowhere.
bool WriteToConsole(const std::wstring& text);
} // namespace CommandLineAnswer
