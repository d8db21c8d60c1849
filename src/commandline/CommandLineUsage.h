// The texts the command line shows a person: the accepted forms (for --help, and after every
// error) and the message for a line that does not parse.
#pragma once

#include <string>

std::wstring CommandLineUsageText();
// The error first, then the accepted forms, so whoever typed the line sees what would work.
std::wstring CommandLineErrorText(const std::wstring& error);
