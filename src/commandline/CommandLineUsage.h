// The texts the command line shows a person: the accepted forms (for --help) and the message for
// a line that does not parse.
#pragma once

#include <string>

// The line that says where the accepted forms are.
inline constexpr wchar_t kMoreHelp[] = L"Run \"Vantora --help\" for more.";

// A table of two columns, one form and what it means on each line; every line ends with "\n".
std::wstring CommandLineUsageText();
// What was wrong, and where to read more: two lines, short enough for any message box.
std::wstring CommandLineErrorText(const std::wstring& error);
