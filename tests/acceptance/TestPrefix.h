// Where the acceptance tests run: the built program, and the build's own test prefix, the only
// one in which they may delete the program's settings.
#pragma once

#include <string>

// The built Vantora.exe, as a path Wine's programs reach.
std::wstring ProgramPath();
// True when WINEPREFIX is the build's test prefix; prefix tells what it is.
bool InTestPrefix(std::wstring& prefix);
// Deletes the program's settings of the current user (the whole company key).
void DeleteProgramSettings();
